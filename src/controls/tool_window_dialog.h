#pragma once

// The base of the modeless tool windows: a dialog that the window list can
// find, focus, move and close, that deletes itself when closed and leaves
// the list as it goes. Enter does not close it. Subclasses show their
// target and answer the selection broadcast.

#include "view/tool_window.h"

#include <QDialog>

class QPushButton;

namespace vorrel {

class ToolWindowDialog : public QDialog, public ToolWindow {
  Q_OBJECT

 public:
  // The owner becomes the parent window, so the dialog stays over it.
  explicit ToolWindowDialog(MessageTarget* owner);

  DiagramObject* GetTarget() const { return m_target; }
  void SetTarget(DiagramObject* target) override;
  bool HasWindow() const override { return true; }
  Rect GetWindowRect() const override;
  void MoveWindow(const Rect& rect) override;
  void TakeFocus() override;
  void ShowNormal() override;
  void Close() override { close(); }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Enter, down or up, is swallowed so that it does not close the window.
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  // The window opens where it stood last (its top-left corner from the
  // dialog-rectangle map under key), else centred on the screen, and every
  // move after it has shown is stored there.
  void KeepPlaceUnder(int key);
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  // A button of the window with its control id, one that Enter never presses.
  QPushButton* AddButton(int textId, int id);
  // After the target changed.
  virtual void OnTargetChanged() {}
  // The selection changed: the number of selected objects and the current
  // one (null for none).
  virtual void OnSelectionChanged(int /*count*/, DiagramObject* /*current*/) {}

 private:
  DiagramObject* m_target = nullptr;
  int m_placeKey = -1;
  bool m_shown = false;
};

}  // namespace vorrel
