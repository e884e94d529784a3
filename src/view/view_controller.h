#pragma once

// The controller of one diagram view: it owns the view's selection, knows
// the layer the view shows, the view's window and the frame that hears of
// its changes. So far the part that the selection and the utility functions
// reach through it.

#include "model/selection.h"

#include <functional>

namespace vorrel {

class Box;
class DiagramModel;
class MessageTarget;
class ViewWindow;

class ViewController {
 public:
  ViewController();
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  Selection& GetSelection() { return m_selection; }

  // The current layer.
  DiagramModel* GetModel() const { return m_model; }
  // Clears the selection, makes the model current and lets the selection
  // take over its object lists.
  void SetModel(DiagramModel* model);

  // The window that hears of the controller's changes: the frame when one
  // is set, else the program's main window.
  MessageTarget* GetFrame() const;
  void SetFrame(MessageTarget* frame) { m_frame = frame; }
  // The view's window, or null.
  ViewWindow* GetViewWnd() const { return m_viewWnd; }
  void SetViewWnd(ViewWindow* view) { m_viewWnd = view; }

  // The program's main window, set by the shell at start-up.
  static MessageTarget* GetMainWindow();
  static void SetMainWindow(MessageTarget* window);

  // --- Layout.
  // What lays a layer out, starting at a box or, with null, everywhere.
  using LayoutRunner = std::function<void(DiagramModel& model, Box* startBox)>;
  static void SetLayoutRunner(LayoutRunner runner);
  // When the current layer has boxes: lays it out and repaints the view.
  void RelayoutAndRedraw(Box* startBox);

 private:
  Selection m_selection;
  DiagramModel* m_model = nullptr;
  MessageTarget* m_frame = nullptr;
  ViewWindow* m_viewWnd = nullptr;
};

}  // namespace vorrel
