// Diagram Properties and Show Diagram Extras over a 10,000-box procedure:
// OK of Show Diagram Extras (the undo step, every box text laid out again
// and one repaint of the view), and OK of Diagram Properties with only a
// display switch changed (the undo step and no layout).

#include "engine/app/diagram_extras.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/diagram_model.h"
#include "engine/model/model_properties.h"
#include "engine/model/shape_library.h"
#include "engine/view/view_controller.h"
#include "generated_scripts.h"
#include "widget_benchmark_main.h"
#include "windows/app/diagram_prop_container_dlg.h"
#include "windows/app/diagram_spacing_page.h"
#include "windows/dialogs/show_extras_dialog.h"
#include "windows/view/dview_base.h"

#include <QCheckBox>
#include <QImage>

namespace vorrel::bench {
namespace {

constexpr int kPropertiesBenchBoxes = 10000;

struct ViewWithProcedure {
  ViewWithProcedure() {
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
    view.resize(1280, 960);
    document.AttachViewController(&view.GetController());
    document.OnNewDocument();
    Controller().GetUndoManager().OpenSnapshotFile();
    Controller().SetScriptAndApply(MakeProcedureScript(kPropertiesBenchBoxes));
    Controller().GetZoom().SetPercent(100);
    view.OnInitialUpdate();
    Controller().UpdateViewExtent();
  }
  ~ViewWithProcedure() { document.AttachViewController(nullptr); }
  ViewController& Controller() { return view.GetController(); }
  DiagramModel& Layer() { return *Controller().GetModel(); }
  DviewBase view;
  CZorbDoc document;
};

ViewWithProcedure& Procedure() {
  static ViewWithProcedure procedure;
  return procedure;
}

void BM_ShowDiagramExtrasOk(benchmark::State& state) {
  ViewWithProcedure& p = Procedure();
  for (auto _ : state) {
    BreakCharacterFlags edited = p.Layer().GetProperties().breakCharacters;
    ShowExtrasDialog dialog(edited, false);
    dialog.accept();
    StoreDiagramExtras(p.Controller(), p.Layer(), edited);
    QImage image = p.view.RenderClientImage();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_ShowDiagramExtrasOk)->Unit(benchmark::kMillisecond);

void BM_DiagramPropertiesOkWithADisplaySwitch(benchmark::State& state) {
  ViewWithProcedure& p = Procedure();
  for (auto _ : state) {
    DIAGRAM_PROP_CONTAINER_DLG dialog(p.Layer());
    dialog.GetSpacingPage().GetCheck(DiagramSpacingPage::kShowGridCheck)->click();
    dialog.accept();
    benchmark::DoNotOptimize(dialog.GetRelayout());
  }
}
BENCHMARK(BM_DiagramPropertiesOkWithADisplaySwitch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel::bench

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithWidgetApplication(argc, argv); }
