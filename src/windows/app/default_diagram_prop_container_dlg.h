#pragma once

// Default Diagram Properties: the pages of Diagram Properties, with the
// zoom and splitter position documents open with, over the default records
// that new layers take. OK stores into them; nothing is undone.

#include "windows/app/diagram_prop_container_dlg.h"

namespace vorrel {

class DEFAULT_DIAGRAM_PROP_CONTAINER_DLG : public DiagramPropertiesContainer {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 397;
  static constexpr int kRectKey = 12;

  explicit DEFAULT_DIAGRAM_PROP_CONTAINER_DLG(QWidget* parent = nullptr);

 protected:
  void Store(int relayout) override;
};

}  // namespace vorrel
