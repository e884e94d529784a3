#pragma once

// The Data view's entry bar: a strip above the grid that shows the current
// cell's reference and lets the user type the cell's content, with Enter and
// Cancel buttons that appear while the content is being edited. It hands
// what was typed to the Data view (its parent) as messages and leaves the
// modeless-window list when it is destroyed.

#include "engine/view/tool_window.h"

#include <QDialog>

class QLineEdit;
class QToolButton;

namespace vorrel {

class EnterDialog : public QDialog, public ToolWindow {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 220;
  static constexpr int kAddressControl = 2249;
  static constexpr int kCancelButton = 2250;
  static constexpr int kEnterButton = 2251;
  static constexpr int kFormulaButton = 2252;
  static constexpr int kContentControl = 2253;
  static constexpr int kCancelBitmap = 221;
  static constexpr int kEnterBitmap = 222;

  // The parent answers the bar's messages (the Data view).
  explicit EnterDialog(QWidget* parent);
  ~EnterDialog() override;

  // Stores both texts and shows them.
  void SetPrompt(const QString& address, const QString& content);
  const QString& GetAddress() const { return m_address; }
  const QString& GetContent() const { return m_content; }

  // Top-left of the parent's client area, as wide as it less 2 pixels, as
  // high as the bar was when it opened.
  void Place();
  void HideButtons();

  // The tool tip of a control id; empty for an id without one.
  static QString ToolTipText(int controlId);

  QLineEdit* GetAddressEdit() const { return m_addressEdit; }
  QLineEdit* GetContentEdit() const { return m_contentEdit; }
  QToolButton* GetEnterButton() const { return m_enterButton; }
  QToolButton* GetCancelButton() const { return m_cancelButton; }

  // The window list's view of the bar.
  void SetTarget(DiagramObject*) override {}
  bool HasWindow() const override { return true; }
  Rect GetWindowRect() const override;
  void MoveWindow(const Rect& rect) override;
  void TakeFocus() override;
  void ShowNormal() override { show(); }
  void Close() override { close(); }
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Enter: the typed text goes to the Data view; from the button the edit
  // keeps the buttons and the focus.
  void Commit(bool fromButton);
  // Escape: the text last set goes back to the Data view and the controls.
  void Revert(bool fromButton);
  void ReadControls();
  void ShowMembers();
  void SendToParent(MessageId id, const QString& text);

  QLineEdit* m_addressEdit;
  QLineEdit* m_contentEdit;
  QToolButton* m_cancelButton;
  QToolButton* m_enterButton;
  QString m_address;
  QString m_content;
  int m_clientHeight = 0;
};

}  // namespace vorrel
