#pragma once

// The controller of one diagram view: it owns the view's selection, knows
// the layer the view shows, the view's window and the frame that hears of
// its changes. So far the part that the selection and the utility functions
// reach through it.

#include "model/selection.h"

#include <functional>
#include <memory>

namespace vorrel {

class Box;
class DiagramModel;
class LayerList;
class MessageTarget;
class ViewWindow;

class ViewController {
 public:
  ViewController();
  ~ViewController();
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

  // --- The document's layers and the refresh after the script changed.
  LayerList& GetLayerList() { return *m_layers; }
  // Set by every Editor edit; the refresh clears it.
  int GetEditPending() const { return m_editPending; }
  void SetEditPending(int pending) { m_editPending = pending; }
  // Clears the selection, rebuilds the current layer from its statements,
  // lays it out again when that changed it (else repaints), clears the
  // edit-pending flag, hands the layer's warnings to the frame and resets
  // the layer's script state. The number of changes the rebuild
  // found; -1 without a current layer.
  int RefreshModel();

  // --- Layout.
  // What lays a layer out, starting at a box or, with null, everywhere.
  using LayoutRunner = std::function<void(DiagramModel& model, Box* startBox)>;
  static void SetLayoutRunner(LayoutRunner runner);
  // When the current layer has boxes: lays it out and repaints the view.
  void RelayoutAndRedraw(Box* startBox);

  // --- The document stream.
  // Takes over the layers of a document that was read, or of a new one;
  // the list's current layer becomes the controller's. The old layers go.
  void SetLayerList(std::unique_ptr<LayerList> layers);

 private:
  Selection m_selection;
  DiagramModel* m_model = nullptr;
  MessageTarget* m_frame = nullptr;
  ViewWindow* m_viewWnd = nullptr;
  std::unique_ptr<LayerList> m_layers;
  int m_editPending = 0;
};

}  // namespace vorrel
