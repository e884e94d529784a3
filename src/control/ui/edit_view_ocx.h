#pragma once

// The control's Editor: the program's Editor, which also prints every
// layer's script and previews it by the commands the program's document
// handles there, tells the control of a click or a caret key that moved
// the caret into another statement, hands out its default character format
// and gives the tips of the format bar it owns.

#include "windows/script/edit_view.h"

namespace vorrel {

class CZorbocxCtrl;

class EDIT_VIEW : public EditView {
  Q_OBJECT

 public:
  static constexpr int kCmdPrintEditorScript = 32813;
  static constexpr int kCmdPreviewEditorScript = 32817;
  // A tip is as long as the tip request's buffer allows.
  static constexpr int kLongestToolTip = 79;

  // A command's tip: its string up to the line break.
  static QString ToolTipText(int id);
  // Gives the bar's buttons and boxes their tips by their command ids.
  static void GiveToolTips(QWidget& bar);

  EDIT_VIEW(CZorbocxCtrl& control, QWidget* parent);

  bool RunEditorCommand(int id) override;
  bool IsEditorCommandEnabled(int id) override;
  // Also 0x877: the default character format, every field under the mask,
  // into the MaskedCharFormat that lParam points to.
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // In the control's own preview window; its Print prints the current
  // layer's script as Print does, once the preview has ended.
  bool ShowPrintPreview(const std::function<void(QPrinter*)>& paint) override;

 private:
  CZorbocxCtrl& m_control;
};

}  // namespace vorrel
