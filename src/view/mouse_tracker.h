#pragma once

// The mouse editing state of one diagram view: the tool in use and what a
// press, a drag and a release act on. The controller owns it and binds it
// to itself, the view window and the current layer; the mouse edits
// themselves join it with the diagram view.

namespace vorrel {

class DiagramModel;
class ViewController;
class ViewWindow;

class MouseTracker {
 public:
  // The tool of a new tracker: selecting and moving objects.
  static constexpr int kSelectTool = 0;

  void SetController(ViewController* controller) { m_controller = controller; }
  ViewController* GetController() const { return m_controller; }
  void SetView(ViewWindow* view) { m_view = view; }
  ViewWindow* GetView() const { return m_view; }
  void SetModel(DiagramModel* model) { m_model = model; }
  DiagramModel* GetModel() const { return m_model; }

  int GetTool() const { return m_tool; }

 private:
  ViewController* m_controller = nullptr;
  ViewWindow* m_view = nullptr;
  DiagramModel* m_model = nullptr;
  int m_tool = kSelectTool;
};

}  // namespace vorrel
