// Laying the current layer out again after a change, and the page and
// scroll extents that follow from it.

#include "engine/layout/layout_engine.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/view_window.h"
#include "engine/view/view_controller.h"

namespace vorrel {

namespace {
// One for the program: it compares everything the placement reads, so a
// relayout of another window or layer only places afresh.
PlacementMemo& WindowPlacementMemo() {
  static PlacementMemo memo;
  return memo;
}

void RunEngine(LayoutEngine& engine, DiagramModel& model, Box* startBox) {
  engine.BindModel(&model);
  // A drag changes only offsets applied after the placement, so the
  // placement of the relayout before it is usually still valid.
  engine.SetPlacementMemo(&WindowPlacementMemo());
  if (startBox) engine.SetStartBox(startBox);
  engine.Prepare();
  engine.Run();
}

void RunLayoutEngine(DiagramModel& model, Box* startBox) {
  LayoutEngine engine;
  RunEngine(engine, model, startBox);
}

ViewController::LayoutRunner& Runner() {
  static ViewController::LayoutRunner runner = RunLayoutEngine;
  return runner;
}

bool RunsLayoutEngine() {
  using Function = void (*)(DiagramModel&, Box*);
  const Function* installed = Runner().target<Function>();
  return installed && *installed == RunLayoutEngine;
}
}  // namespace

void ViewController::SetLayoutRunner(LayoutRunner runner) { Runner() = runner ? std::move(runner) : RunLayoutEngine; }

void ViewController::RelayoutAndRedraw(Box* startBox) {
  Relayout(startBox, [startBox](DiagramModel& model) { Runner()(model, startBox); });
}

void ViewController::RelayoutWithBoxMoves(const std::function<bool()>& moveBoxes) {
  // A runner put in the engine's place lays the layer out twice as it is.
  if (!RunsLayoutEngine()) {
    RelayoutAndRedraw(nullptr);
    if (moveBoxes()) RelayoutAndRedraw(nullptr);
    return;
  }
  bool moved = false;
  {
    LayoutEngine engine;
    engine.SetBoxPlacesOnly(true);
    bool ran = false;
    Relayout(nullptr, [&engine, &ran](DiagramModel& model) {
      RunEngine(engine, model, nullptr);
      ran = true;
    });
    moved = moveBoxes();
    // The first layout stays: its routes are finished, and the pages fit
    // them.
    if (!moved && ran) {
      engine.FinishPendingRoutes();
      UpdatePageExtent();
      if (m_viewWnd) InvalidateView();
    }
  }
  if (moved) RelayoutAndRedraw(nullptr);
}

void ViewController::Relayout(Box* startBox, const std::function<void(DiagramModel&)>& run) {
  DiagramModel* model = GetModel();
  if (m_layoutSuspended || !model) return;
  BoxList* boxes = model->GetBoxList();
  if (!boxes || boxes->GetCount() == 0) {
    model->SetPreviousDirection(model->GetDiagramDirection());
    InvalidateView();
    UpdatePageExtent();
    return;
  }
  SendToView(kMsgBeforeChange);
  if (m_viewWnd) m_viewWnd->BeginWaitCursor();
  model->LayoutTexts();
  run(*model);
  // The layout has made the lines the boxes imply; they take their texts.
  model->UpdateLineTexts();
  UpdatePageExtent();
  if (m_viewWnd) {
    InvalidateView();
    m_viewWnd->EndWaitCursor();
  }
  m_modelChanged = 0;
  m_refreshPending = 0;
  model->SetTextGrown(0);
  PostToView(kMsgAfterLayout);
  model->SetPreviousDirection(model->GetDiagramDirection());
}

void ViewController::UpdateViewExtent() {
  DiagramModel* model = GetModel();
  if (!m_viewWnd || !model) return;
  int width = 0;
  int height = 0;
  model->GetPageGrid().GetTotalWidthHeight(&width, &height);
  width = m_zoom.ToDevice(width);
  height = m_zoom.ToDevice(height);
  if (width < 1) width = 0;
  if (height < 1) height = 0;
  SendToView(kMsgSetScrollSizes, static_cast<WPARAM>(width), height);
}

void ViewController::UpdatePageExtent() {
  DiagramModel* model = GetModel();
  if (!model) return;
  const Rect extent = model->GetExtent();
  // The pages begin at the origin, so they must reach the extent's far
  // corner; a layer without objects needs one page.
  const Size content = extent.IsRectNull() ? Size() : Size(extent.right, extent.bottom);
  if (model->GetPageGrid().UpdateForExtent(content)) UpdateViewExtent();
}

}  // namespace vorrel
