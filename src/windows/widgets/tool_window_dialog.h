#pragma once

// The base of the modeless tool windows: a dialog that the window list can
// find, focus, move and close, that deletes itself when closed and leaves
// the list as it goes. Enter does not close it. Subclasses show their
// target and answer the selection broadcast; those that remember their
// place name their key of the dialog rectangles.

#include "engine/view/tool_window.h"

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
  // Called in the subclass's constructor: the window opens where it was
  // last moved to (keeping its size), else centred over its owner (on the
  // screen without one), and records its rectangle under the key on every
  // later move; with the icon it shows the application's icon.
  void RememberPlace(int rectKey, bool applicationIcon = false);
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  // Enter, down or up, is swallowed so that it does not close the window.
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  // A button of the window with its control id, one that Enter never presses.
  QPushButton* AddButton(int textId, int id);
  // After the target changed.
  virtual void OnTargetChanged() {}
  // The selection changed: the number of selected objects and the current
  // one (null for none).
  virtual void OnSelectionChanged(int /*count*/, DiagramObject* /*current*/) {}

 private:
  DiagramObject* m_target = nullptr;
  // No key: the window does not remember its place.
  int m_rectKey = -1;
  // Set until the window has first been shown; moves meanwhile are its own.
  bool m_initialising = true;
};

}  // namespace vorrel
