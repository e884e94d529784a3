// New boxes that enter the current layer by way of its script: a structure
// dropped from the structure tool window, and boxes pasted from the
// clipboard. The text goes into the Editor, which compiles it, and the
// layer builds its boxes from what was compiled, so that script and
// diagram stay one.

#include "document/zorb_doc.h"
#include "model/box.h"
#include "model/box_format.h"
#include "model/box_list.h"
#include "model/diagram_model.h"
#include "model/paste_anchor.h"
#include "platform/message_bus.h"
#include "platform/partner_view.h"
#include "platform/view_window.h"
#include "script/editor_partner.h"
#include "script/structure_request.h"
#include "script/structure_template.h"
#include "view/undo_step.h"

namespace vorrel {

namespace {
// The fishbone styles turn an empty layer's diagram to Right-to-Left.
constexpr int kFirstFishboneStyle = 39;
constexpr int kLastFishboneStyle = 43;
constexpr int kRightToLeft = 1;
}  // namespace

Box* CZorbDoc::FindStructureTarget(const StructureRequest& request) {
  if (request.targetBox) return request.targetBox;
  DiagramModel* model = GetCurrentModel();
  if (!model) return nullptr;
  if (request.coordinateKind != 0) return model->GetBoxList()->FindBoxAt(request.dropX, request.dropY);
  return dynamic_cast<Box*>(FindBoxAtScreenPoint(request.dropX, request.dropY));
}

Point CZorbDoc::ScreenToDiagram(Point screen) const {
  ViewWindow* view = GetFirstView();
  if (!view) return screen;
  Point point = view->ScreenToClient(screen);
  const Point scroll = view->GetScrollPosition();
  point.Offset(scroll.x, scroll.y);
  const_cast<CZorbDoc*>(this)->GetZoom().PointToLogical(point);
  return point;
}

int CZorbDoc::InsertStructure() {
  ViewController& controller = GetViewController();
  DiagramModel* model = GetCurrentModel();
  if (!model) return 0;
  ReadEditorText();
  controller.RecordUndo(kUndoInsertHierarchy, -1, model->GetBoxList(), 0, 0, -1, QString());
  const StructureRequest request = StructureRequest::Global();
  controller.GetSelection().SelectObject(nullptr, 0);
  const bool branchChoice = request.IsBranchChoice();

  Box* target = FindStructureTarget(request);
  int line = -1;
  int level = 0;
  if (target) {
    line = controller.GetScriptBlockEnd(target, &level, 0);
    if (branchChoice) line = controller.GetScriptBlockEnd(target, nullptr, 1);
    if (request.structureType == kStructureDecision && request.variant == 1 && target->GetFormat().IsBranch()) --level;
  }
  StructureTemplate structure(request, level);
  // A structure the template has no lines for inserts nothing, not even
  // the HEAD line of a new head.
  structure.Write(false);
  if (structure.GetText().isEmpty()) return 0;
  structure.Write(target == nullptr);
  const bool chainOrList = request.structureType == kStructureList || request.structureType == kStructureChain;
  const int headLayout = chainOrList ? request.variant : -1;

  EditorPartner* editor = GetEditView();
  const int lineShift = editor ? editor->InsertLines(structure.GetText(), line) : 0;
  const int layoutCode = request.GetLayoutCode();
  if (layoutCode >= kFirstFishboneStyle && layoutCode <= kLastFishboneStyle && model->GetBoxList()->GetCount() == 0)
    model->SetDiagramDirection(kRightToLeft);
  Box* first = model->InsertCompiledBoxes(target, line, lineShift, layoutCode, headLayout);
  if (first && (request.flags & StructureRequest::kKeepLayoutPosition) == 0) {
    // A point the window gave in diagram coordinates is used as it is.
    const Point drop(request.dropX, request.dropY);
    first->SetCenter(request.coordinateKind != 0 ? drop : ScreenToDiagram(drop));
  }

  if (editor) SendMessage(editor, kMsgAfterRebuild);
  controller.RelayoutAndRedraw(first);
  if (PartnerView* outline = GetOutlineView(); outline && outline->IsWindowVisible())
    SendMessage(outline, kMsgRebuildAndRedraw);
  if (editor && editor->IsWindowVisible()) SendMessage(editor, kMsgRefresh, 1, 1);
  SetModifiedFlag(true);
  return 0;
}

int CZorbDoc::InsertPastedBoxes() {
  ViewController& controller = GetViewController();
  DiagramModel* model = GetCurrentModel();
  EditorPartner* editor = GetEditView();
  if (!model) return 1;
  int line = editor ? editor->LastNonBlankLine() : 0;
  // The pasted boxes stand in the list right after the box they were pasted
  // under; their lines must follow that box's, or the rebuild, which pairs
  // boxes and lines by number, gives the boxes after them other boxes' lines.
  if (Box* box = FindPasteAnchor(*model->GetBoxList(), controller.GetSelection().GetCurrentObject())) {
    line = FindPasteLine(*model->GetBoxList(), model->GetStatements(), *box);
    if (box->GetExpandState() != 1) box->SetSubtreeExpanded(1);
  }
  const QString text = model->GetBoxList()->WriteScript(line);
  if (editor) {
    editor->InsertLines(text, line);
    SendMessage(editor, kMsgApplyScript);
  }
  PartnerView* outline = GetOutlineView();
  if (outline && outline->IsWindowVisible()) SendMessage(outline, kMsgRebuildAndRedraw);
  if (editor && editor->IsWindowVisible()) SendMessage(editor, kMsgRefresh, 1, 1);
  SetModifiedFlag(true);
  if (outline) SendMessage(outline, kMsgRebuildAndRedraw);
  if (editor) SendMessage(editor, kMsgRefresh);
  return 1;
}

}  // namespace vorrel
