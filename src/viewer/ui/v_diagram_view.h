#pragma once

// The viewer's diagram view: the shared diagram view, whose link commands
// it keeps, with a context menu of one entry: the current box's (or the
// empty space's) Process Information. A free object offers nothing.

#include "windows/view/diagram_view.h"

#include <memory>

class QMenu;

namespace vorrel::viewer {

class VDiagramView : public DiagramView {
  Q_OBJECT

 public:
  explicit VDiagramView(QWidget* parent = nullptr);

  // The menu a right click shows now; null where it shows none.
  std::unique_ptr<QMenu> BuildViewerContextMenu();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace vorrel::viewer
