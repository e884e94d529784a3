// The automation members that choose the selection and the current object:
// by kind and position, along the box tree, along the lines between boxes,
// and the counts of the current layer's lists.

#include "engine/document/document_automation.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/line_list.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/partner_view.h"
#include "engine/platform/view_window.h"
#include "engine/platform/window_messages.h"
#include "engine/view/view_controller.h"

#include <algorithm>
#include <limits>

namespace vorrel {

namespace {

// The selection flag of the automation members: make current.
constexpr int kMakeCurrent = 0;

// Caps the value at 32767, the largest a short holds: 40000 comes out as 32767, where a plain cast
// would wrap it to a negative number.
short ShortCount(int n) { return static_cast<short>(std::min(n, static_cast<int>(std::numeric_limits<short>::max()))); }

// A list that does not exist counts as empty, so the callers need no null check of their own.
int CountOf(ObjectList* list) { return list ? list->CountObjects() : 0; }

}  // namespace

ObjectList* DocumentAutomation::ListOfKind(int kind) const { return Steps().ListOfKind(kind); }

Box* DocumentAutomation::BoxAtPosition(int position) const { return Steps().BoxAtPosition(position); }

// The id is the position in the list plus one, so the first object has id 1. The answer is -1 when
// nothing is current, when the current object belongs to another list, or when its position is not
// found.
short DocumentAutomation::CurrentIdIn(ObjectList* list) const {
  DiagramObject* current = Current();
  if (!list || !current || current->GetOwnerList() != list) return -1;
  const int index = Steps().PositionOf(current);
  return index < 0 ? short{-1} : ShortCount(index + 1);
}

// --- First generation.

int DocumentAutomation::SelectObject(int kind, int position) {
  // The members of this generation clear the error before they act, so that an error left by an
  // earlier call is not taken for one of this call. The second generation below makes no such call
  // and reports failure through its result.
  ClearError();
  return Steps().SelectObject(kind, position);
}

int DocumentAutomation::AddSelection(int position) {
  ClearError();
  return Steps().AddSelection(position);
}

int DocumentAutomation::GetSelectionType() {
  ClearError();
  return Steps().GetSelectionType();
}

int DocumentAutomation::GetSelectionCount() {
  ClearError();
  return Controller().GetSelection().GetCount();
}

int DocumentAutomation::SelectAll(int kind) {
  ClearError();
  return Steps().SelectAll(kind);
}

void DocumentAutomation::UnselectAll() {
  ClearError();
  Steps().UnselectAll();
}

int DocumentAutomation::GetSelectionId() {
  ClearError();
  return Steps().GetSelectionId();
}

int DocumentAutomation::SelectUnfitedTextBoxes() {
  ClearError();
  // The result is 0 whether or not a box was selected.
  Steps().SelectUnfittedBoxes();
  return 0;
}

// --- Second generation: boxes.

bool DocumentAutomation::SelectBox(short id) {
  // Ids count from 1 and positions from 0, so id 1 asks for position 0. An id without a box
  // returns false before the selection is touched.
  Box* box = BoxAtPosition(id - 1);
  if (!box) return false;
  Controller().GetSelection().SelectObject(box, kMakeCurrent);
  m_document.ShowSelectionInViews();
  return true;
}

short DocumentAutomation::GetSelectedBox() { return CurrentIdIn(ListOfKind(kBoxes)); }

bool DocumentAutomation::SelectAllBoxes() {
  ObjectList* boxes = ListOfKind(kBoxes);
  // With no boxes the call fails early and the previous selection stays as it was.
  if (CountOf(boxes) == 0) return false;
  Controller().GetSelection().SelectAll(boxes);
  return true;
}

bool DocumentAutomation::SelectLikeBoxes() {
  // The current box is read before the selection is cleared, because its type is the pattern to
  // match and it has to become current again at the end.
  Box* start = CurrentBox();
  DiagramModel* model = Model();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  if (!start || !boxes) return false;
  Selection& selection = Controller().GetSelection();
  selection.SelectObject(nullptr, kMakeCurrent);
  const int type = start->GetBoxType();
  // The starting box matches its own type, so it is flagged along with the others. The flags are
  // set on the boxes directly; the selection is told only afterwards, once, with the starting box
  // as the current object.
  for (Box* box : boxes->GetBoxes())
    if (box->GetBoxType() == type) box->SetSelected(1);
  selection.SetCurrentAndRedraw(start);
  return true;
}

// Returns true even when no box is current; the selection is then unchanged and only the view is
// invalidated.
bool DocumentAutomation::SelectClusterBoxes() {
  DiagramModel* model = Model();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  DiagramObject* current = Current();
  if (boxes && current && current->GetKind() == kBoxKind) {
    boxes->SelectSubtrees();
    Controller().GetSelection().SetCurrentAndRedraw(current);
  }
  InvalidateView();
  return true;
}

// Both outputs are written only when something is current; on false they keep the caller's values.
// The id can still be -1 on true, for an object that has no owner list.
bool DocumentAutomation::GetSelectedObject(short& kind, short& id) {
  DiagramObject* current = Current();
  if (!current) return false;
  kind = current->GetKind();
  id = CurrentIdIn(current->GetOwnerList());
  return true;
}

// A null object means there is nothing to walk to, and the selection stays where it is. A caller
// can therefore repeat SelectNextSibling until it returns false and still have the last sibling
// current.
bool DocumentAutomation::WalkTo(DiagramObject* object) {
  if (!object) return false;
  Controller().GetSelection().SelectObject(object, kMakeCurrent);
  return true;
}

bool DocumentAutomation::SelectNextSibling() {
  Box* box = CurrentBox();
  return box && WalkTo(box->GetNextSibling());
}

bool DocumentAutomation::SelectPrevSibling() {
  Box* box = CurrentBox();
  return box && WalkTo(box->GetPrevSibling());
}

bool DocumentAutomation::SelectChild() {
  Box* box = CurrentBox();
  return box && WalkTo(box->GetFirstChild());
}

bool DocumentAutomation::SelectParent() {
  Box* box = CurrentBox();
  DiagramModel* model = Model();
  if (!box || !model) return false;
  Box* parent = box->GetParent();
  // A top-level box hangs from the layer's root, which is no box of the list.
  if (!parent || parent == model->GetRootBox()) return false;
  return WalkTo(parent);
}

// The head is the box at position 0, the same one that SelectBox selects for id 1.
bool DocumentAutomation::SelectHeadHierarchy() { return WalkTo(BoxAtPosition(0)); }

// --- Second generation: lines.

namespace {

// True means that both boxes exist, not that a line joins them. Without such a line, null is
// selected in its place, so the earlier selection does not survive.
bool SelectLineBetween(Selection& selection, LineList* list, Box* from, Box* to) {
  if (!from || !to) return false;
  ConnectorLine* line = list ? list->FindBetween(from, to) : nullptr;
  selection.SelectObject(line, kMakeCurrent);
  return true;
}

}  // namespace

bool DocumentAutomation::SelectLine(short fromId, short toId) {
  DiagramModel* model = Model();
  return SelectLineBetween(Controller().GetSelection(), model ? model->GetConnectorLines() : nullptr,
                           BoxAtPosition(fromId - 1), BoxAtPosition(toId - 1));
}

bool DocumentAutomation::SelectGoTo(short fromId, short toId) {
  DiagramModel* model = Model();
  return SelectLineBetween(Controller().GetSelection(), model ? model->GetGotoLines() : nullptr,
                           BoxAtPosition(fromId - 1), BoxAtPosition(toId - 1));
}

// Shared by the four members below: fromBox chooses which end of a line must be the box. The
// result is true whenever the box exists, even if no line matched.
int DocumentAutomation::SelectBoxLines(short id, LineList* list, bool fromBox, bool selectBoxFirst) {
  Box* box = BoxAtPosition(id - 1);
  if (!box) return false;
  Selection& selection = Controller().GetSelection();
  if (selectBoxFirst) selection.SelectObject(box, kMakeCurrent);
  // The lines' selection replaces whatever was selected.
  selection.SelectObject(nullptr, kMakeCurrent);
  if (!list) return true;
  // The connector lines that leave a box count only while shown.
  if (fromBox && selectBoxFirst) list->HideUnshownLines();
  ConnectorLine* first = nullptr;
  for (ListElement* e = list->GetFirst(); e; e = e->GetNext()) {
    auto* line = static_cast<ConnectorLine*>(e);
    // Only the one end is compared, so a line that starts and ends at the same box is found in
    // both directions. Invisible lines are passed over.
    if ((fromBox ? line->GetStartBox() : line->GetEndBox()) != box || !line->IsVisible()) continue;
    line->SetSelected(1);
    if (!first) first = line;
  }
  // The first match in list order becomes current; with no match the selection stays cleared.
  if (first) selection.SetCurrentAndRedraw(first);
  return true;
}

bool DocumentAutomation::SelectLinesFromBox(short id) {
  DiagramModel* model = Model();
  return SelectBoxLines(id, model ? model->GetConnectorLines() : nullptr, true, true);
}

bool DocumentAutomation::SelectLinesToBox(short id) {
  DiagramModel* model = Model();
  return SelectBoxLines(id, model ? model->GetConnectorLines() : nullptr, false, false);
}

bool DocumentAutomation::SelectGoTosFromBox(short id) {
  DiagramModel* model = Model();
  return SelectBoxLines(id, model ? model->GetGotoLines() : nullptr, true, false);
}

bool DocumentAutomation::SelectGotosToBox(short id) {
  DiagramModel* model = Model();
  return SelectBoxLines(id, model ? model->GetGotoLines() : nullptr, false, false);
}

bool DocumentAutomation::SelectClusterLines(short id) {
  Box* box = BoxAtPosition(id - 1);
  DiagramModel* model = Model();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  LineList* lines = model ? model->GetConnectorLines() : nullptr;
  if (!box || !boxes) return false;
  Selection& selection = Controller().GetSelection();
  selection.SelectObject(nullptr, kMakeCurrent);
  // SelectClusterLines is given no box and relies on the subtree marks, so marks left from another
  // subtree must go before this one is marked.
  boxes->ClearSubtreeMarks();
  boxes->MarkSubtree(box);
  ConnectorLine* first = lines ? lines->SelectClusterLines() : nullptr;
  // The marks are only working state of this call and are removed again, whether or not a line was
  // found.
  boxes->ClearSubtreeMarks();
  if (first) selection.SetCurrentAndRedraw(first);
  return true;
}

short DocumentAutomation::GetSelectedLine() { return CurrentIdIn(ListOfKind(kConnectorLines)); }

short DocumentAutomation::GetSelectedGoTo() { return CurrentIdIn(ListOfKind(kGotoLines)); }

// --- Second generation: free objects and the title.

namespace {

// The id is checked against 1 to the count before the list is asked: with five objects, id 5 gives
// position 4, while 0 and 6 give null.
DiagramObject* ObjectAtId(ObjectList* list, short id) {
  if (!list || id < 1 || id > list->CountObjects()) return nullptr;
  return list->SetPosition(id - 1);
}

}  // namespace

bool DocumentAutomation::SelectFreeBox(short id) { return WalkTo(ObjectAtId(ListOfKind(kFreeBoxes), id)); }

bool DocumentAutomation::SelectFreeLine(short id) { return WalkTo(ObjectAtId(ListOfKind(kFreeLines), id)); }

short DocumentAutomation::GetSelectedFreeBox() { return CurrentIdIn(ListOfKind(kFreeBoxes)); }

short DocumentAutomation::GetSelectedFreeLine() { return CurrentIdIn(ListOfKind(kFreeLines)); }

// Returns true even without a title; null is then selected.
bool DocumentAutomation::SelectTitle() {
  DiagramModel* model = Model();
  TitleBoxCollection* titles = model ? model->GetTitleBoxes() : nullptr;
  Controller().GetSelection().SelectObject(titles ? titles->GetTitleBox() : nullptr, kMakeCurrent);
  return true;
}

// --- Expanding and collapsing through the Outline view, which owns the
// operation and records its undo step.

bool DocumentAutomation::ToggleThroughOutline(bool expand) {
  PartnerView* outline = m_document.GetOutlineView();
  Box* box = CurrentBox();
  if (!outline || !outline->IsWindowVisible() || !box) return false;
  const bool collapsed = box->GetExpandState() == 0;
  // State 0 is collapsed. Expand goes on only from 0 and Collapse only from another value, so
  // asking for the state the box already has returns false.
  if (expand != collapsed) return false;
  // This writes the state just tested, not the new one: 0 for Expand, 1 for Collapse. The change
  // itself is left to the Outline view, which gets a toggle message and not a target state.
  box->GetFormat().Set(BoxFormat::Field::ExpandState, expand ? 0 : 1);
  // The message is queued, so true means that the toggle was requested; the box may still show its
  // old state when the caller looks. The box is named by its id, not by a pointer.
  PostMessage(outline, kMsgToggleCollapse, 0, box->GetId());
  return true;
}

bool DocumentAutomation::Expand() { return ToggleThroughOutline(true); }

bool DocumentAutomation::Collapse() { return ToggleThroughOutline(false); }

// --- Counts.

short DocumentAutomation::GetBoxCount() { return ShortCount(CountOf(ListOfKind(kBoxes))); }

// A result of 32767 means at least that many, because larger counts are capped; a layer without
// the list gives 0.
short DocumentAutomation::GetLineCount() { return ShortCount(CountOf(ListOfKind(kConnectorLines))); }

short DocumentAutomation::GetGoToCount() { return ShortCount(CountOf(ListOfKind(kGotoLines))); }

short DocumentAutomation::GetFreeBoxCount() { return ShortCount(CountOf(ListOfKind(kFreeBoxes))); }

short DocumentAutomation::GetFreeLineCount() { return ShortCount(CountOf(ListOfKind(kFreeLines))); }

}  // namespace vorrel
