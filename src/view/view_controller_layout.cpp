#include "document/diagram_model.h"
#include "layout/layout_engine.h"
#include "model/box_list.h"
#include "view/view_controller.h"
#include "view/view_window.h"

namespace vorrel {

namespace {
void RunLayoutEngine(DiagramModel& model, Box* startBox) {
  LayoutEngine engine;
  engine.BindModel(&model);
  if (startBox) engine.SetStartBox(startBox);
  engine.Prepare();
  engine.Run();
}

ViewController::LayoutRunner& Runner() {
  static ViewController::LayoutRunner runner = RunLayoutEngine;
  return runner;
}
}  // namespace

// An empty runner puts the layout engine back.
void ViewController::SetLayoutRunner(LayoutRunner runner) { Runner() = runner ? std::move(runner) : RunLayoutEngine; }

void ViewController::RelayoutAndRedraw(Box* startBox) {
  if (!m_model) return;
  BoxList* boxes = m_model->GetBoxList();
  if (boxes && boxes->GetCount() > 0 && Runner()) Runner()(*m_model, startBox);
  // The layout has made the lines the boxes imply; they take their texts.
  m_model->UpdateLineTexts();
  if (m_viewWnd) m_viewWnd->InvalidateRect(kWholeViewRect, true);
}

}  // namespace vorrel
