// Super headers: following the parent, handing shared parts to it, turning,
// and the moves and turns of a table that carry its super headers along.
// Super headers stack on super headers as deep as a document says, and
// links never form a circle, so every walk here is a loop over a list of
// pending tables rather than a recursion.

#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/deployment_table.h"
#include "engine/platform/message_beep.h"

#include <deque>

namespace vorrel {

namespace {
constexpr int kMoveWithCluster = 1;

// Tells ResizeByHandle whether to resize the super header itself, pass the drag to the parent, or
// refuse it with a beep.
enum class PartOwner { kSelf, kParent, kNobody };

bool IsCornerGrip(int code) { return code == 0 || code == 2 || code == 4 || code == 6; }

// Who resizes a part of an attached, synchronized super header.
PartOwner OwnerOfPart(int side, int code, const DeploymentTable& parent) {
  if (IsCornerGrip(code)) return PartOwner::kNobody;
  const bool horizontal = side == DeploymentTableBase::kTopSide || side == DeploymentTableBase::kBottomSide;
  const bool vertical = side == DeploymentTableBase::kLeftSide || side == DeploymentTableBase::kRightSide;
  // A horizontal super header takes its width from the parent, so that change has to be made
  // there. For kTopSide, codes 3 and 7 go to the parent, 5 is refused, and 1 falls through to the
  // super header itself.
  if (horizontal) {
    if (code == 7 || code == 3) return PartOwner::kParent;
    if ((code == 1 && side == DeploymentTableBase::kBottomSide) || (code == 5 && side == DeploymentTableBase::kTopSide))
      return PartOwner::kNobody;
  }
  if (vertical) {
    if (code == 1 || code == 5) return PartOwner::kParent;
    if ((code == 3 && side == DeploymentTableBase::kLeftSide) || (code == 7 && side == DeploymentTableBase::kRightSide))
      return PartOwner::kNobody;
  }
  // A boundary the parent also has must be moved there, because MatchBoundaries would undo a
  // change made only here.
  if (code >= 300 && parent.HasBoundary(code)) return PartOwner::kParent;
  return PartOwner::kSelf;
}

// A positive direction goes top, right, bottom, left and back to top; zero or a negative one goes
// the other way round. An unknown side comes back unchanged.
quint8 TurnSide(quint8 side, int direction) {
  using B = DeploymentTableBase;
  if (direction > 0) {
    switch (side) {
      case B::kTopSide:
        return B::kRightSide;
      case B::kBottomSide:
        return B::kLeftSide;
      case B::kLeftSide:
        return B::kTopSide;
      case B::kRightSide:
        return B::kBottomSide;
      default:
        return side;
    }
  }
  switch (side) {
    case B::kTopSide:
      return B::kLeftSide;
    case B::kBottomSide:
      return B::kRightSide;
    case B::kLeftSide:
      return B::kBottomSide;
    case B::kRightSide:
      return B::kTopSide;
    default:
      return side;
  }
}
}  // namespace

std::vector<DeploymentTable*> DeploymentTable::CollectSuperHeaderTree() {
  std::vector<DeploymentTable*> tree{this};
  // The vector is both result and queue: super headers appended here are visited by later rounds,
  // so each parent stands before its own super headers. Indexing is needed because insert may move
  // the storage.
  for (std::size_t i = 0; i < tree.size(); ++i)
    tree.insert(tree.end(), tree[i]->m_superHeaders.begin(), tree[i]->m_superHeaders.end());
  return tree;
}

// Places everything stacked on this table but not the table itself. Parents go first because
// PlaceAtParent reads the parent's current rects.
void DeploymentTable::UpdateSuperHeaders() {
  // Parents first, each in attachment order.
  std::deque<DeploymentTable*> pending(m_superHeaders.begin(), m_superHeaders.end());
  while (!pending.empty()) {
    DeploymentTable* superHeader = pending.front();
    pending.pop_front();
    superHeader->PlaceAtParent();
    pending.insert(pending.end(), superHeader->m_superHeaders.begin(), superHeader->m_superHeaders.end());
  }
}

void DeploymentTable::SyncToParent() {
  if (!m_parentTable) return;
  PlaceAtParent();
  UpdateSuperHeaders();
}

void DeploymentTable::PlaceAtParent() {
  const DeploymentTable* parent = m_parentTable;
  if (!parent) return;
  int dx = 0;
  int dy = 0;
  // With the row band shown, the super header stands beside the parent, its top level with the
  // parent's lanes. On the left, a right edge at 150 and a parent starting at 200 give dx = 50, so
  // that the two touch.
  if (m_rowHeaders.GetFirstBandShown()) {
    dy = parent->m_lanesRect.top - m_tableRect.top;
    dx = m_side == kRightSide ? parent->m_tableRect.right - m_tableRect.left
                              : parent->m_tableRect.left - m_tableRect.right;
    if (m_synchronized) {
      // The offsets are already worked out, so resizing must leave the top edge and the side that
      // touches the parent in place. Without synchronization the super header keeps its own size
      // and is only moved.
      SetLanesHeight(parent->m_lanesRect.Height());
      m_rowHeaders.MatchBoundaries(parent->m_rowHeaders);
    }
  } else {
    dx = parent->m_lanesRect.left - m_tableRect.left;
    dy = m_side == kBottomSide ? parent->m_tableRect.bottom - m_tableRect.top
                               : parent->m_tableRect.top - m_tableRect.bottom;
    if (m_synchronized) {
      SetLanesWidth(parent->m_lanesRect.Width());
      m_columnHeaders.MatchBoundaries(parent->m_columnHeaders);
    }
  }
  // Super headers stacked on this one are not followed up here; SyncToParent and
  // UpdateSuperHeaders do that.
  OffsetWithMembers(dx, dy);
}

void DeploymentTable::OffsetWithMembers(int dx, int dy) {
  // The base version is named explicitly, because DeploymentTable::MoveBy calls this method and
  // would recurse without end.
  DeploymentTableBase::MoveBy(dx, dy, kFollowParentMove);
  for (RectObject* member : m_members) member->MoveBy(dx, dy, kMoveWithCluster);
}

void DeploymentTable::MoveBy(int dx, int dy, int flag) {
  // Dragging an attached super header drags the table it hangs on.
  DeploymentTable* moved = this;
  // Climbs to the bottom of the stack unless the move comes from following a parent. If A hangs on
  // B and B on C, dragging A moves C, and UpdateSuperHeaders then brings B and A along.
  if (flag != kFollowParentMove) {
    while (moved->m_parentTable) moved = moved->m_parentTable;
  }
  moved->OffsetWithMembers(dx, dy);
  moved->UpdateSuperHeaders();
}

void DeploymentTable::ResizeByHandle(Point delta, int code, int keyFlags) {
  DeploymentTable* resized = this;
  // Passes the drag down the stack one parent at a time, judging the same code by the side of each
  // super header reached. It ends at a table that isn't a synchronized, attached super header or
  // that owns the part.
  while (resized->m_superHeader && resized->m_parentTable && resized->m_synchronized) {
    const PartOwner owner = OwnerOfPart(resized->m_side, code, *resized->m_parentTable);
    if (owner == PartOwner::kNobody) {
      MessageBeep(kDefaultBeep);
      return;
    }
    if (owner == PartOwner::kSelf) break;
    resized = resized->m_parentTable;
  }
  // Calls the base version so that the climb doesn't start again. The update after it fits the
  // super header that was dragged to its resized parent.
  resized->DeploymentTableBase::ResizeByHandle(delta, code, keyFlags);
  resized->UpdateSuperHeaders();
}

bool DeploymentTable::CanAddSuperHeader() const {
  // A super header carries at most one other, while an ordinary table may have one on each side.
  if (m_superHeader) return m_superHeaders.empty();
  // Negative when no header is active, and then there is no side to attach to.
  const int side = GetActiveHeaderSide();
  if (side < 0) return false;
  for (const DeploymentTable* superHeader : m_superHeaders) {
    if (superHeader->m_side == side) return false;
  }
  return true;
}

void DeploymentTable::TurnSuperHeader(int direction) {
  const bool top = m_columnHeaders.GetFirstBandShown();
  const bool left = m_rowHeaders.GetFirstBandShown();
  // Both flags are read before the exchange, so each is inverted from its old value: a shown
  // column band and a hidden row band become hidden and shown.
  m_columnHeaders.ExchangeWith(m_rowHeaders);
  m_columnHeaders.SetFirstBandShown(!top);
  m_rowHeaders.SetFirstBandShown(!left);
  const Rect& t = m_tableRect;
  // Width and height change places around the fixed top left corner, so 300 by 40 becomes 40 by
  // 300.
  SetTableRect({t.left, t.top, t.left + t.Height(), t.top + t.Width()});
  CollapseSuperHeaderLanes();
  // A super header on another takes the side its parent has already been turned to. Only one
  // hanging on an ordinary table works out a new side, so parents must be turned first.
  if (m_parentTable) m_side = m_parentTable->m_superHeader ? m_parentTable->m_side : TurnSide(m_side, direction);
  m_textLayoutPending = 1;
}

void DeploymentTable::RotateSuperHeader(int direction) {
  // The whole stack is turned before anything is placed, because PlaceAtParent chooses the axis by
  // the band now shown.
  for (DeploymentTable* table : CollectSuperHeaderTree()) table->TurnSuperHeader(direction);
  if (m_parentTable)
    SyncToParent();
  else
    UpdateSuperHeaders();
}

void DeploymentTable::Rotate(int direction) {
  for (RectObject* member : m_members) {
    auto* box = dynamic_cast<Box*>(member);
    if (!box) continue;
    int turned = static_cast<int>(box->GetFormat().Get(BoxFormat::Field::Orientation)) + direction;
    // Orientations run from 0 to 3: one step up from 3 gives 0, one step down from 0 gives 3. This
    // wrap fits a direction of 1 or -1.
    if (turned < 0) turned = 3;
    if (turned >= 4) turned = 0;
    box->GetFormat().Set(BoxFormat::Field::Orientation, turned);
    box->SetState(Box::kRotated, true);
  }
  if (m_superHeader) {
    RotateSuperHeader(direction);
  } else {
    RotateLanes(direction);
    // Only the direct super headers are visited, as RotateSuperHeader collects those stacked on
    // them.
    for (DeploymentTable* superHeader : std::vector<DeploymentTable*>(m_superHeaders))
      superHeader->RotateSuperHeader(direction);
  }
  UpdateSuperHeaders();
}

void DeploymentTable::RemoveSelectedHeader() {
  const bool columns = m_columnHeaders.HasSelection();
  DeploymentHeaderList& list = columns ? m_columnHeaders : m_rowHeaders;
  if (list.GetHeaderCount() < 2) {
    MessageBeep(kDefaultBeep);
    return;
  }
  // Removes one selected header per round and shrinks the table by its size at the right or
  // bottom. If all are selected, the last one stays and only loses its selection.
  while (list.HasSelection() && list.GetHeaderCount() > 1) {
    const int size = list.RemoveSelected();
    if (columns) {
      m_lanesRect.right -= size;
      m_tableRect.right -= size;
    } else {
      m_lanesRect.bottom -= size;
      m_tableRect.bottom -= size;
    }
  }
  list.ClearSelection();
  SetTableRect(m_tableRect);
  // The smaller lanes may no longer hold the members, so they grow again where needed before the
  // lane change is followed up.
  FitMembers();
  m_textLayoutPending = 1;
  FollowAfterLaneChange();
}

void DeploymentTable::ReverseOrder(int which) {
  GetListFor(which).Reverse();
  m_textLayoutPending = 1;
  FollowAfterLaneChange();
}

}  // namespace vorrel
