/*
 * Makes the connector lines of the box structure and answers which boxes the flow goes to or comes
 * from. LinkChildren and LinkBranchEnds look a line up before making it, and mark the boxes and
 * lines they handle. BuildBranchRecord turns the visible lines into a branch record, so lines and
 * their visibility must be settled before it runs. The successor queries read the record kept by
 * the box list, while GetConnectorTargets and GetPreviousInPath look at the lines themselves.
 */
#include "engine/model/box.h"

#include "engine/model/box_list.h"
#include "engine/model/box_shapes.h"
#include "engine/model/branch_record.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"

#include <memory>

namespace vorrel {

namespace {
using LineField = LineAttributes::Field;

LineList* ConnectorLinesOf(const Box* box) {
  const DiagramModel* model = box->GetModel();
  return model ? model->GetConnectorLines() : nullptr;
}

LineList* GotoLinesOf(const Box* box) {
  const DiagramModel* model = box->GetModel();
  return model ? model->GetGotoLines() : nullptr;
}

// A new line of the box structure, owned by the list from the start.
ConnectorLine* AddLine(LineList& lines, Box* from, Box* to) {
  auto line = std::make_unique<ConnectorLine>(from, to, lines.GetLineLayer());
  ConnectorLine* added = line.get();
  lines.Add(line.release());
  // Callers set arrows and text end after this call, so their values win over the style.
  added->ApplyGotoStyle();
  return added;
}

bool HasReturnLine(const Box* box) {
  const int shape = box->GetFormat().GetShapeType();
  return shape == box_shapes::kLoopReturnLeft || shape == box_shapes::kLoopReturnRight;
}

bool IsUntilBox(const Box* box) { return box->GetBoxType() == kBoxTypeLoopUntil; }

Box* PrevInList(const Box* box) { return static_cast<Box*>(box->GetPrev()); }

// Visible lines from the box to visible boxes, in list order.
void AddLineBranches(LineList* lines, const Box* box, BranchRecord& record) {
  if (!lines) return;
  for (ConnectorLine* l : lines->LinesFrom(box)) {
    Box* end = l->GetEndBox();
    if (l->IsVisible() && end && end->IsVisible()) record.AddLineBranch(end, l);
  }
}

// Null when no visible line comes in, which lets GetPreviousInPath go on to the next list.
Box* FirstVisibleStart(LineList* lines, const Box* box) {
  if (!lines) return nullptr;
  for (ConnectorLine* l : lines->LinesInto(box))
    if (l->IsVisible()) return l->GetStartBox();
  return nullptr;
}
}  // namespace

void Box::LinkChildren() {
  LineList* lines = ConnectorLinesOf(this);
  if (!lines) return;
  const bool loop = IsLoop();
  const bool ret = HasReturnLine(this);
  // The first child of a plain box and the last child of a loop with a return line are left out
  // here; LinkBranchEnds makes their direct lines.
  const Box* skip = IsPlainBox() ? FindChild(0) : nullptr;
  const Box* last = GetLastChild();
  const int shape = m_format.GetShapeType();
  const bool arrowless = shape >= box_shapes::kFirstFishbone && shape <= box_shapes::kLastFishbone;
  const bool manyChildren = GetChildCount() > 1;
  const int type = GetBoxType();
  for (Box* p = m_firstChild; p; p = p->m_nextSibling) {
    if (p == skip || (loop && ret && p == last)) continue;
    // The UNTIL box that closes a loop leads back to the head. The lookup
    // and the creation go the same way, so a rerun finds what it made.
    const bool back = loop && !ret && p == last && IsUntilBox(p);
    Box* from = back ? p : this;
    Box* to = back ? this : p;
    ConnectorLine* line = lines->FindBetween(from, to);
    // Only a new line gets the defaults below; a line found keeps the attributes it has.
    if (!line) {
      line = AddLine(*lines, from, to);
      if (arrowless) {
        line->GetAttributes().Set(LineField::StartArrow, 0);
        line->GetAttributes().Set(LineField::EndArrow, 0);
      }
      if (manyChildren && type != kBoxTypeIfHead && type != kBoxTypeLoopHead)
        line->GetAttributes().Set(LineField::TextEnd, 1);
    }
    p->SetMark(1);
    line->SetMark(1);
    // This only hides: a line hidden earlier is not shown again here when the flag is off.
    if (HasNoLines()) line->SetShown(false);
  }
}

void Box::LinkBranchEnds() {
  const bool loop = IsLoop();
  if (!IsPlainBox() && !loop) return;
  LineList* lines = ConnectorLinesOf(this);
  if (!lines) return;
  // Cont is where the branches meet again: the last child of a loop, child 0 of a plain box.
  Box* cont = loop ? GetLastChild() : FindChild(0);
  if (!cont) return;
  Box* target = HasReturnLine(this) ? this : cont;
  // The list is in pre-order, so walking back from cont to this box meets the boxes of the
  // branches before cont. With this box at position 4 and cont at 9, it visits 8, 7, 6 and 5.
  for (Box* p = PrevInList(cont); p && p != this; p = PrevInList(p)) {
    // A box with children is no branch end, as its flow goes on below it. A marked box is passed
    // over, so an end joined by one call is not joined again by another until its mark is cleared.
    if (p->m_firstChild || p->IsMarked() || p->IsTreeBox()) continue;
    ConnectorLine* join = lines->FindBetween(p, target);
    if (!join) {
      join = AddLine(*lines, p, target);
      join->GetAttributes().Set(LineField::TextEnd, 0);
    }
    p->SetMark(1);
    join->SetMark(1);
    if (p->HasNoLines()) join->SetShown(false);
  }
  const int childCount = GetChildCount();
  ConnectorLine* direct = lines->FindBetween(this, cont);
  if (!direct) {
    direct = AddLine(*lines, this, cont);
    if (childCount > 1 && !loop) direct->GetAttributes().Set(LineField::TextEnd, 1);
  }
  direct->SetMark(1);
  // Visibility is set afresh first, as an earlier run may have turned it off for branches that are
  // gone now.
  if (direct->IsShown()) direct->SetVisible(true);
  if (!IsExpanded()) return;
  // The flow runs through the branches instead of the direct line.
  const int branches = CountBranchChildren();
  const bool throughBody = loop && childCount > 1 && m_format.GetShapeType() < box_shapes::kFirstOpenLoop;
  // A CASE head with one branch already loses its direct line. An IF head with one branch keeps it
  // as the way past that branch, and loses it from two on.
  const bool throughBranches = (GetBoxType() == kBoxTypeCaseHead && branches >= 1) ||
                               (GetBoxType() == kBoxTypeIfHead && branches > 1);
  if (throughBody || throughBranches) direct->SetVisible(false);
}

int Box::BuildBranchRecord(BranchRecord& record) {
  if (!IsVisible() || IsHidden()) return 0;
  LineList* lines = ConnectorLinesOf(this);
  LineList* gotoLines = GotoLinesOf(this);
  AddLineBranches(lines, this, record);
  if (IsPlainBox()) {
    // GOTO lines of hidden branch children count as branches of this box, since those children
    // cannot show them.
    for (Box* c = FindFirstHiddenBranchChild(); c; c = c->FindNextHiddenBranchSibling())
      AddLineBranches(gotoLines, c, record);
  }
  record.SortByTarget();
  // Added after the sort, so the box's own GOTO branches are not ordered among the sorted ones by
  // it.
  AddLineBranches(gotoLines, this, record);
  if (BoxList* list = dynamic_cast<BoxList*>(GetOwnerList())) list->AddLinkBranches(this, record);
  return record.Normalize();
}

std::vector<Box*> Box::GetConnectorTargets() const {
  std::vector<Box*> targets;
  LineList* lines = ConnectorLinesOf(this);
  if (!lines || HasNoLines()) return targets;
  for (ConnectorLine* l : lines->LinesFrom(this)) {
    Box* end = l->GetEndBox();
    if (l->IsVisible() && end && end->IsVisible()) targets.push_back(end);
  }
  return targets;
}

// The box list drops its records whenever its index is rebuilt, so the pointer must not be kept
// across a change of the list.
BranchRecord* Box::GetBranchRecord() const {
  const DiagramModel* model = GetModel();
  BoxList* list = model ? model->GetBoxList() : nullptr;
  return list ? list->GetBranchRecord(this) : nullptr;
}

Box* Box::GetRandomSuccessor() {
  BranchRecord* record = GetBranchRecord();
  return record ? record->PickRandom() : nullptr;
}

Box* Box::GetMostLikelySuccessor() {
  BranchRecord* record = GetBranchRecord();
  return record ? record->PickMostProbable() : nullptr;
}

int Box::GetProbabilityOf(const Box* target) {
  BranchRecord* record = GetBranchRecord();
  return record ? record->GetProbabilityOf(target) : 0;
}

Box* Box::GetRandomSuccessors(BoxArray& out) {
  BranchRecord* record = GetBranchRecord();
  return record ? record->PickRandomGroup(out) : nullptr;
}

void Box::MarkLineTo(ViewWindow* view, const Box* target) {
  if (!view || !target) return;
  if (BranchRecord* record = GetBranchRecord()) record->MarkAndRedrawLineTo(view, target);
}

void Box::CollectLineTargets(BoxArray& out) {
  const BranchRecord* record = GetBranchRecord();
  if (HasNoLines() || !record) return;
  // Targets are appended to what out already holds.
  for (int i = 0; i < record->GetLineCount(); ++i) out.push_back(record->GetTarget(i));
}

Box* Box::GetPreviousInPath() {
  if (IsChildOfRoot()) return nullptr;
  LineList* lines = ConnectorLinesOf(this);
  if (lines && m_parent) {
    // The parent comes first if its line to this box is visible; otherwise connector lines are
    // tried before GOTO lines.
    const ConnectorLine* tree = lines->FindBetween(m_parent, this);
    if (tree && tree->IsVisible()) return m_parent;
  }
  if (Box* start = FirstVisibleStart(lines, this)) return start;
  return FirstVisibleStart(GotoLinesOf(this), this);
}

}  // namespace vorrel
