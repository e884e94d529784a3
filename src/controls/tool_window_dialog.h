#pragma once

// The base of the modeless tool windows: a dialog that the window list can
// find, focus, move and close, that deletes itself when closed and leaves
// the list as it goes. Enter does not close it. Subclasses show their
// target and answer the selection broadcast.

#include "view/tool_window.h"

#include <QDialog>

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
  // After the target changed.
  virtual void OnTargetChanged() {}
  // The selection changed: the number of selected objects and the current
  // one (null for none).
  virtual void OnSelectionChanged(int /*count*/, DiagramObject* /*current*/) {}

 private:
  DiagramObject* m_target = nullptr;
};

}  // namespace vorrel
