#include "engine/model/box_list.h"

#include "engine/model/box_line_links.h"
#include "engine/model/box_walks.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/locked_ancestor_lookup.h"
#include "engine/model/property_record.h"
#include "engine/model/value_text.h"

namespace vorrel {

namespace {
using Field = BoxFormat::Field;

bool HasLinkBit(const Box* box) {
  return box->GetFormat().Get(Field::LinkLabel) != 0 || box->GetFormat().Get(Field::LinkTo) != 0;
}

bool HasAttachments(const Box* box) { return !box->GetAttachments().IsEmpty(); }

// Numbers the box next in list order; a box of no width takes no number.
void NumberInTurn(Box* box, int& number) { box->SetNumber(box->GetHalfSize().cx == 0 ? 0 : number++); }
}  // namespace

BoxList::BoxList(DiagramModel* model) : ShapeList(model) { UseIndexArray(); }

BoxList::~BoxList() {
  BeforeIndexRebuild();
  ForgetLinks();
  RemoveAll();
}

void BoxList::RemoveAll() {
  // The root box stays with the model; it must not keep children that are gone.
  if (DiagramModel* model = GetModel()) {
    Box* root = model->GetRootBox();
    if (root && root->GetFirstChild() && root->GetFirstChild()->GetOwner() == this) root->SetFirstChild(nullptr);
  }
  ShapeList::RemoveAll();
}

void BoxList::BeforeIndexRebuild() {
  // Positions change: the indexes by position go.
  m_lineIndex.Forget();
  m_savedRectTree.Forget();
  m_currentRectTree.Forget();
  m_scopeSpanKnown = false;
  m_scopeSpanSearches = 0;
  m_workingRects.clear();
  m_sortedByX.clear();
  // Branch records go by position: they do not outlive a change of the list.
  m_branchRecords.clear();
  m_attachmentBoxes.clear();
  m_linkBoxes.clear();
  // Link entries follow their boxes to their new positions (a layout
  // rebuilds the index without any change of the list, and the links must
  // not go with it); the entries of boxes that left go.
  m_linkTo.HoldBoxes(GetBuiltIndex());
  m_linkLabels.HoldBoxes(GetBuiltIndex());
}

void BoxList::ForgetLinks() {
  m_linkTo.RemoveAll();
  m_linkLabels.RemoveAll();
}

void BoxList::AfterIndexRebuild() {
  // What CollectBoxesWithAttachments, CollectLinkBoxes and NumberBoxes do,
  // in one walk: after every rebuild of the index, and a large layer's
  // boxes come from memory one after the other as the list is followed.
  m_linkTo.PlaceHeldBoxes();
  m_linkLabels.PlaceHeldBoxes();
  m_attachmentBoxes.clear();
  m_linkBoxes.clear();
  int number = 1;
  WalkBoxes([&](Box* box) {
    if (HasAttachments(box)) m_attachmentBoxes.push_back(box);
    if (HasLinkBit(box)) m_linkBoxes.push_back(box);
    NumberInTurn(box, number);
  });
}

void BoxList::AddBox(Box* box) {
  if (!box) return;
  Add(box);
  m_layoutPending = 1;
}

std::vector<Box*> BoxList::GetBoxes() {
  const std::vector<ListElement*>& elements = GetIndexArray();
  std::vector<Box*> boxes;
  boxes.reserve(elements.size());
  for (ListElement* e : elements) boxes.push_back(static_cast<Box*>(e));
  return boxes;
}

void BoxList::CollectBoxesWithAttachments() {
  m_attachmentBoxes.clear();
  WalkBoxes([this](Box* box) {
    if (HasAttachments(box)) m_attachmentBoxes.push_back(box);
  });
}

void BoxList::CollectLinkBoxes() {
  m_linkBoxes.clear();
  WalkBoxes([this](Box* box) {
    if (HasLinkBit(box)) m_linkBoxes.push_back(box);
  });
}

void BoxList::NumberBoxes() {
  int number = 1;
  // Over the index while it holds, the boxes asked for ahead rather than
  // reached through each other's links; an index due for a rebuild is left
  // to the next pass that needs it.
  const std::vector<ListElement*>& index = GetBuiltIndex();
  if (!IsCountDirty() && index.size() == static_cast<std::size_t>(GetCount())) {
    ForEachIndexedBox(index, [&number](Box* box) { NumberInTurn(box, number); });
    return;
  }
  WalkBoxes([&number](Box* box) { NumberInTurn(box, number); });
}

// --- Marks and flags.

void BoxList::SetMarkOfSelected() {
  SetMarkAll(0);
  ForEachBox([](Box* box) {
    if (box->IsSelected()) box->SetMark(1);
  });
}

int BoxList::ClearSubtreeMarks() {
  int count = 0;
  ForEachBox([&count](Box* box) {
    box->SetState(Box::kSubtreeMark, false);
    ++count;
  });
  return count;
}

void BoxList::SetSubtreeMarks(Box* box, const Box* except) {
  if (!box || box->GetSubtreeFlag()) return;
  if (m_gotoLogic) {
    box->MarkSubtree();
    return;
  }
  RebuildIndex(0);
  box->SetState(Box::kSubtreeMark, true);
  for (Box* b = box->GetNextInList(); b; b = b->GetNextInList()) {
    if (!b->IsVisible() || !b->GetParent() || !b->GetParent()->GetSubtreeFlag()) continue;
    if (except && b->IsDescendantOf(except)) continue;
    b->SetState(Box::kSubtreeMark, true);
  }
}

void BoxList::MarkSubtree(Box* box) { SetSubtreeMarks(box, nullptr); }

void BoxList::MarkSubtreeExcept(Box* box) { SetSubtreeMarks(box, box); }

void BoxList::MarkSelectedSubtrees() {
  ClearSubtreeMarks();
  ForEachBox([this](Box* box) {
    if (box->IsSelected()) MarkSubtree(box);
  });
}

void BoxList::ClearMoveFlags() {
  ForEachBox([](Box* box) { box->SetMoveFlag(0); });
}

int BoxList::FlagSubtreeForMove(Box* box, int value) {
  if (!box || box->GetMoveFlag()) return 1;
  box->SetMoveFlag(1);
  if (m_gotoLogic) {
    box->MarkSubtree();
    return 1;
  }
  RebuildIndex(0);
  for (Box* b = box->GetNextInList(); b; b = b->GetNextInList()) {
    if (b->IsVisible() && b->GetParent() && b->GetPositionLock() != kLockOff && b->IsDescendantOf(box))
      b->SetMoveFlag(value);
  }
  return 1;
}

void BoxList::ClearRotatedFlags() {
  ForEachIndexedBox(GetIndexArray(), [](Box* box) { box->SetState(Box::kRotated, false); });
}

// --- Moves and offsets.

void BoxList::OffsetAll(int dx, int dy, int onlyFlagged) {
  ForEachBox([=](Box* box) {
    if (!onlyFlagged || box->GetSubtreeFlag()) box->Offset(dx, dy);
  });
}

void BoxList::OffsetFlagged(int dx, int dy) { OffsetAll(dx, dy, 1); }

void BoxList::ResetMoveValuesOutsideTables() {
  DeploymentTableList* tables = GetModel() ? GetModel()->GetDeploymentTables() : nullptr;
  ForEachBox([tables](Box* box) {
    if (!tables || !tables->ContainsBox(box)) box->ResetMoves();
  });
}

void BoxList::RefreshSelectedConnections() {
  if (BoxLineLinks* lines = BoxLineLinks::ConnectorLines(GetModel())) lines->ClearEditedAtSelectedBoxes();
  ForEachBox([](Box* box) {
    if (!box->IsSelected()) return;
    if (box->IsTopLevel() && box->GetPositionLock() != kLockOff) return;
    box->ResetMoves();
  });
}

void BoxList::ResetBoxMoveOfSubtree(Box* box) {
  if (!box) return;
  MarkSubtree(box);
  box->SetBoxMove({});
  box->SetState(Box::kSubtreeMark, false);
  for (Box* b = box->GetNextInList(); b; b = b->GetNextInList()) {
    if (!b->GetSubtreeFlag()) continue;
    b->ResetMoves();
    b->SetState(Box::kSubtreeMark, false);
  }
}

void BoxList::ApplyClusterMove(Box* box) {
  ClearSubtreeMarks();
  if (!box) return;
  const Point move = box->GetClusterMove();
  if (move == Point()) return;
  MarkSubtree(box);
  OffsetFlagged(move.x, move.y);
}

void BoxList::ResetForLayout() {
  m_pageShiftsAcross.clear();
  m_pageShiftsDown.clear();
  // Over the index: each box is reset on its own, and a large layer's boxes
  // are asked for ahead instead of one after the other along the list. The
  // moves are told once for all, so that no box reads its owner.
  ForEachIndexedBox(GetIndexArray(), [](Box* box) {
    box->SetCenterQuietly({});
    box->SetAlternationValue(0);
    box->SetLayoutLevel(0);
  });
  NoteIndexMovedQuietly();
}

void BoxList::ClearLayoutWorkValues() {
  ForEachBox([](Box* box) {
    box->SetAlternationValue(0);
    box->SetLayoutLevel(0);
  });
}

// --- Bounds and hit tests.

Rect BoxList::UniteRects(auto test) {
  Rect bounds;
  ForEachIndexedBox(GetIndexArray(), [&](const Box* box) {
    if (box->IsVisible() && test(box)) bounds.UnionRect(bounds, box->GetRect());
  });
  return bounds;
}

Rect BoxList::GetBounds() {
  return UniteRects([](const Box*) { return true; });
}

Rect BoxList::GetMarkedBounds() {
  return UniteRects([](const Box* box) { return box->GetSubtreeFlag() != 0; });
}

Rect BoxList::GetMovableMarkedBounds() {
  // Only a marked box with an absolute lock holds the marked boxes below
  // it. A drag mostly marks none, and a large subtree then needs no table
  // of its ancestors: the walk that looks for a lock, over every marked
  // box, shown or not, gathers the bounds of the shown ones on its way.
  bool anyLockedMark = false;
  Rect marked;
  ForEachIndexedBox(GetIndexArray(), [&](const Box* box) {
    if (!box->GetSubtreeFlag()) return;
    anyLockedMark = anyLockedMark || box->GetPositionLock() == kLockAbsolute;
    if (box->IsVisible()) marked.UnionRect(marked, box->GetRect());
  });
  if (!anyLockedMark) return marked;
  LockedAncestorLookup locked;
  return UniteRects([&locked](const Box* box) {
    return box->GetSubtreeFlag() && box->GetPositionLock() != kLockAbsolute && !locked.IsHeld(box);
  });
}

Rect BoxList::GetNewBoxBounds() {
  return UniteRects([](const Box* box) { return box->HasState(Box::kNewBox); });
}

Rect BoxList::GetSubtreeBounds(Box* box) {
  if (!box) return {};
  ClearSubtreeMarks();
  MarkSubtree(box);
  const Rect bounds = GetMarkedBounds();
  ClearSubtreeMarks();
  return bounds;
}

Rect BoxList::GetSubtreeBoundsExcept(Box* box) {
  if (!box) return {};
  ClearSubtreeMarks();
  MarkSubtreeExcept(box);
  const Rect bounds = GetMarkedBounds();
  ClearSubtreeMarks();
  return bounds;
}

Rect BoxList::GetSubtreeBoundsWithLines(Box* box, Size grow) {
  if (!box) return {};
  ClearSubtreeMarks();
  MarkSubtree(box);
  Rect bounds = GetMarkedBounds();
  const DiagramModel* model = GetModel();
  for (BoxLineLinks* lines : {BoxLineLinks::ConnectorLines(model), BoxLineLinks::GotoLines(model)})
    if (lines) bounds.UnionRect(bounds, lines->GetSubtreeBoundingRect());
  ClearSubtreeMarks();
  bounds.InflateRect(grow.cx, grow.cy);
  return bounds;
}

Box* BoxList::FindBoxAt(int x, int y) {
  RebuildIndex(0);
  for (ListElement* e = GetLast(); e; e = e->GetPrev()) {
    auto* box = static_cast<Box*>(e);
    if (box->IsVisible() && box->ContainsPoint(x, y)) return box;
  }
  return nullptr;
}

int BoxList::CountVisible() {
  int count = 0;
  ForEachBox([&count](Box* box) {
    if (box->IsVisible()) ++count;
  });
  return count;
}

// --- Data values.

int BoxList::AddValuesToAllBoxes(const QList<ValueText>& values) {
  if (values.isEmpty()) return 0;
  ForEachBox([&values](Box* box) { box->GetDataValues().AddNumbers(values); });
  return GetCount();
}

int BoxList::RenumberValuesOfAllBoxes(const QList<int>& numbers) {
  if (numbers.isEmpty()) return 0;
  ForEachBox([&numbers](Box* box) { box->GetDataValues().Renumber(numbers); });
  return GetCount();
}

void BoxList::InsertValueInAllBoxes(int position, double number) {
  ForEachBox([=](Box* box) { box->GetDataValues().InsertNumber(position, number); });
}

void BoxList::RemoveValueFromAllBoxes(int position) {
  ForEachBox([position](Box* box) { box->GetDataValues().RemoveAt(position); });
}

void BoxList::KeepValuesOfAllBoxes(const QList<int>& positions) {
  ForEachBox([&positions](Box* box) { box->GetDataValues().KeepOnly(positions); });
}

// --- Formats and texts.

void BoxList::ApplyPropertiesToSelected(const PropertyRecord& record) {
  bool changed = false;
  ForEachBox([&](Box* box) {
    if (!box->IsSelected()) return;
    box->ApplyProperties(record);
    if (record.halfSize.cx != PropertyRecord::kUnchanged) box->SetHalfSize(record.halfSize);
    box->UpdateTextLayout();
    changed = true;
  });
  if (changed) m_layoutPending = 1;
}

void BoxList::SetShapeOfScopedBoxes(int shape) {
  ForEachBox([shape](Box* box) {
    if (box->HasState(Box::kInScope)) box->GetFormat().SetShape(shape);
  });
}

void BoxList::UpdateLabelOnlyBranches() {
  BoxLineLinks* lines = BoxLineLinks::ConnectorLines(GetModel());
  const auto hasLineFrom = [lines](const Box* box) { return lines && lines->HasLineFromBox(box); };
  ForEachIndexedBox(GetIndexArray(), [&](Box* box) {
    if (!box->IsVisible() || !box->IsBranch()) return;
    Box* parent = box->GetParent();
    const bool parentIsRoot = parent && parent == box->GetRootBox();
    // The text is looked at last: most branches are ruled out before it.
    const auto labelOnly = [box] { return !box->HasTextBesidePrefix(); };
    if (box->GetHalfSize().cx == 0) {
      if (!parent || parentIsRoot || !labelOnly() || !hasLineFrom(box)) {
        box->SetHalfSize(Box::kDefaultHalfSize);
        m_layoutPending = 1;
      }
    } else if (parent && !parentIsRoot && parent->GetBoxType() == kBoxTypeIfHead && labelOnly() && hasLineFrom(box)) {
      box->SetHalfSize({});
      m_layoutPending = 1;
    }
  });
}

int BoxList::SizeEmptyLabelBoxes(Box* head, Size halfSize) {
  int sized = 0;
  Box::WalkSubtree(head, [&sized, halfSize](Box* box) {
    if (box->IsVisible() && box->IsBranch() && (box->GetHalfSize().cx == 0 || box->GetHalfSize().cy == 0)) {
      box->SetHalfSize(halfSize);
      ++sized;
    }
    return true;
  });
  return sized;
}

void BoxList::ResetTextLayouts() {
  ForEachBox([](Box* box) { box->GetSubObjects().RemoveAll(); });
  m_layoutPending = 1;
}

}  // namespace vorrel
