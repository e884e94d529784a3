#include "engine/document/read_document_adoption.h"

#include "engine/analyzer/analyzer_base.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/cluster_styles.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/layer_stream.h"
#include "engine/model/picture_list.h"
#include "engine/model/shape_library.h"
#include "engine/script/script_compiler.h"
#include "engine/view/view_controller.h"

#include <vector>

namespace vorrel {

namespace {
// The box move that shifts a box by the given amount in the drawn diagram.
// The layout offsets a box before it turns the diagram its layer's way: a
// sideways layer swaps x and y, and one running right to left or bottom to
// top is mirrored along the way it runs.
Point BoxMoveForShift(int direction, Point shift) {
  const bool mirrored = direction == kRightToLeft || direction == kBottomToTop;
  if (IsSideways(direction)) return mirrored ? Point(shift.y, -shift.x) : Point(shift.y, shift.x);
  return mirrored ? Point(shift.x, -shift.y) : shift;
}

// A previous-version document gets its script from the converted script
// lines. The new layout places boxes the old one had put elsewhere; each such
// box keeps where it stood through its box move.
void ConvertPreviousVersionLayer(ViewController& controller, DiagramModel* model) {
  controller.SetDocumentFlags(controller.GetDocumentFlags() | ViewController::kConvertedDocumentFlag);
  if (!model) return;
  model->SetScriptText(model->GetCompiler().GetText());
  BoxList* boxes = model->GetBoxList();
  if (!boxes) return;
  const std::vector<Box*> list = boxes->GetBoxes();
  std::vector<Point> before;
  before.reserve(list.size());
  for (const Box* box : list) before.push_back(box->GetCenter());
  controller.RelayoutWithBoxMoves([&] {
    const int direction = model->GetProperties().direction;
    bool moved = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Point d = before[i] - list[i]->GetCenter();
      if (d == Point()) continue;
      list[i]->SetBoxMove(list[i]->GetBoxMove() + BoxMoveForShift(direction, d));
      moved = true;
    }
    return moved;
  });
}
}  // namespace

void AdoptReadDocument(ViewController& controller, std::unique_ptr<LayerList> layers, int version,
                       AnalyzerBase* analyzer) {
  controller.ReadDocument(std::move(layers), version);
  if (analyzer) analyzer->LoadWorkSheet();
  if (version < kFirstCurrentFormatVersion) ConvertPreviousVersionLayer(controller, controller.GetModel());
  CompileCurrentLayerScript(controller);
}

// Only the current layer is compiled again; the others keep their stored
// statements until they are shown. The statements are bound to the boxes
// again by the view's next refresh of the layer.
void CompileCurrentLayerScript(ViewController& controller) {
  DiagramModel* model = controller.GetModel();
  if (!model) return;
  ScriptCompiler& compiler = model->GetCompiler();
  compiler.SetShapeCounts(GetShapeLibrary().GetShapeCount(), UserShapePictures().GetCount());
  compiler.Compile(model->GetScriptText());
}

}  // namespace vorrel
