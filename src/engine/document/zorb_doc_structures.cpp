// New boxes that enter the current layer by way of its script: a structure
// dropped from the structure tool window, and boxes pasted from the
// clipboard. The text goes into the Editor, which compiles it, and the
// layer builds its boxes from what was compiled, so that script and
// diagram stay one.

#include "engine/document/layer_content_steps.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/paste_anchor.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/partner_view.h"
#include "engine/platform/view_window.h"
#include "engine/script/editor_partner.h"
#include "engine/script/structure_request.h"
#include "engine/script/structure_template.h"
#include "engine/view/undo_step.h"

namespace vorrel {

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
  EditorPartner* editor = GetEditView();
  const bool inserted = InsertRequestedStructure(
      GetViewController(), editor,
      [this](Point screen) { return dynamic_cast<Box*>(FindBoxAtScreenPoint(screen.x, screen.y)); },
      [this](Point screen) { return ScreenToDiagram(screen); });
  if (!inserted) return 0;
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
