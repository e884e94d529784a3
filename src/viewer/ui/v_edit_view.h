#pragma once

// The viewer's Editor: the shared Editor with its read-only context menu
// (Copy, Select all, the zooms), built from the viewer's menu description.
// Keys only move the caret: nothing typed, deleted or pasted reaches the
// text.

#include "windows/script/edit_view.h"

namespace vorrel::viewer {

class VEditView : public EditView {
  Q_OBJECT

 public:
  explicit VEditView(QWidget* parent = nullptr);

  std::unique_ptr<QMenu> BuildEditorMenu() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
};

}  // namespace vorrel::viewer
