#pragma once

// The control's Editor: the program's Editor, which also prints every
// layer's script and previews it by the commands the program's document
// handles there, and tells the control of a click, whose caret may now
// stand in another statement.

#include "script/ui/edit_view.h"

namespace vorrel {

class CZorbocxCtrl;

class EDIT_VIEW : public EditView {
  Q_OBJECT

 public:
  static constexpr int kCmdPrintEditorScript = 32813;
  static constexpr int kCmdPreviewEditorScript = 32817;

  EDIT_VIEW(CZorbocxCtrl& control, QWidget* parent);

  bool RunEditorCommand(int id) override;
  bool IsEditorCommandEnabled(int id) override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  CZorbocxCtrl& m_control;
};

}  // namespace vorrel
