// The member boxes of a deployment table: joining, following them after a
// layout, and the lane-wise Select Boxes, Center Boxes and Adjust Table.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/deployment_table.h"
#include "engine/model/diagram_model.h"

#include <algorithm>

namespace vorrel {

namespace {
// The move flag of a member that moves with its subtree.
constexpr int kClusterMove = 1;
// For moving a box by itself, where the caller already lists the descendants that should move.
constexpr int kBoxMove = 0;

// Both corners inside; a corner on the right or bottom limit is outside.
bool LiesIn(const Rect& lane, const Rect& r) {
  return lane.PtInRect({r.left, r.top}) && lane.PtInRect({r.right, r.bottom});
}
}  // namespace

bool DeploymentTable::ContainsMember(const RectObject* box) const {
  return std::find(m_members.begin(), m_members.end(), box) != m_members.end();
}

// Erases the first occurrence only, and does nothing when the box is no member.
void DeploymentTable::RemoveMember(const RectObject* box) {
  const auto it = std::find(m_members.begin(), m_members.end(), box);
  if (it != m_members.end()) m_members.erase(it);
}

bool DeploymentTable::LanesIntersect(const RectObject* box) const {
  Rect common;
  return box && common.IntersectRect(m_lanesRect, box->GetRect());
}

// Tries only the direct children of the root, in sibling order, and takes the first whose own rect
// meets the lanes; deeper boxes are not looked at.
Box* DeploymentTable::FindHeadBoxInLanes() const {
  const DiagramModel* model = GetModel();
  const Box* root = model ? model->GetRootBox() : nullptr;
  for (Box* head = root ? root->GetFirstChild() : nullptr; head; head = head->GetNextSibling()) {
    if (LanesIntersect(head)) return head;
  }
  return nullptr;
}

void DeploymentTable::AddMember(RectObject* box) {
  if (!box) box = FindHeadBoxInLanes();
  if (!box) return;
  // Appended without a check for duplicates, so a box joined twice is listed twice.
  m_members.push_back(box);
  auto* head = dynamic_cast<Box*>(box);
  if (!head) return;
  const Rect subtree = head->GetSubtreeRect();
  // Only a subtree that sticks out at the left or top is moved, to one margin inside. With lanes
  // from 100, a margin of 10 and a subtree from 80, dx is 30 and the subtree then starts at 110.
  // Overhang at the right or bottom stays until FitMembers grows the lanes.
  const int dx = subtree.left < m_lanesRect.left ? m_lanesRect.left + m_horizontalMargin - subtree.left : 0;
  const int dy = subtree.top < m_lanesRect.top ? m_lanesRect.top + m_verticalMargin - subtree.top : 0;
  head->MoveBy(dx, dy, kClusterMove);
}

void DeploymentTable::PurgeMembers() {
  const DiagramModel* model = GetModel();
  if (!model) return;
  const Box* root = model->GetRootBox();
  // Keeps only boxes directly below the root. The cast reads each member, so a deleted box must
  // already have been taken out through RemoveBox.
  std::erase_if(m_members, [root](RectObject* member) {
    const auto* box = dynamic_cast<const Box*>(member);
    return !box || box->GetParent() != root;
  });
}

// Unites the subtree bounds of the members that are boxes, each widened by half the line distance.
// The result stays empty when there are none, which callers test before using it.
Rect DeploymentTable::GetMembersRect() const {
  const DiagramModel* model = GetModel();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  // Each subtree keeps half the layer's GOTO-line distances to the lanes.
  const Size distance = model ? model->GetGotoLineDistance()
                              : Size(DiagramModel::kDefaultGotoLineDistance, DiagramModel::kDefaultGotoLineDistance);
  const Size grow(distance.cx / 2, distance.cy / 2);
  Rect united;
  for (RectObject* member : m_members) {
    auto* box = dynamic_cast<Box*>(member);
    if (!box) continue;
    Rect bounds = box->GetSubtreeRect();
    if (boxes)
      bounds = boxes->GetSubtreeBoundsWithLines(box, grow);
    else
      bounds.InflateRect(grow.cx, grow.cy);
    united.UnionRect(united, bounds);
  }
  return united;
}

// Grows the lanes and table until they hold the members, and never shrinks them. The table rect
// gets the same change as the lanes at each edge, so the bands keep their width.
void DeploymentTable::FitMembers() {
  if (m_members.empty()) {
    UpdateSuperHeaders();
    return;
  }
  // Worked out once: it walks every member's subtree and lines.
  const Rect members = GetMembersRect();
  if (members.IsRectEmpty()) return;
  Rect& lanes = m_lanesRect;
  Rect table = m_tableRect;
  if (members.left < lanes.left) {
    // The extra 1 puts the edge just beyond the members: with lanes from 100 and members from 90,
    // d is 11 and the lanes start at 89.
    const int d = lanes.left - members.left + 1;
    lanes.left -= d;
    table.left -= d;
    // Offsets count from the lanes' left edge, so adding d keeps the boundaries where they are on
    // the page and only the first lane widens.
    m_columnHeaders.ShiftAll(d);
  }
  if (members.top < lanes.top) {
    const int d = lanes.top - members.top + 1;
    lanes.top -= d;
    table.top -= d;
    m_rowHeaders.ShiftAll(d);
  }
  if (members.right > lanes.right) {
    const int d = members.right - lanes.right + 1;
    lanes.right += d;
    table.right += d;
    // The last offset has to equal the lanes' full width, so the last lane takes up all the
    // growth. Growth at the left is already included in that width.
    if (DeploymentHeader* last = m_columnHeaders.GetLastHeader()) last->SetLaneOffset(lanes.Width());
  }
  if (members.bottom > lanes.bottom) {
    const int d = members.bottom - lanes.bottom + 1;
    lanes.bottom += d;
    table.bottom += d;
    if (DeploymentHeader* last = m_rowHeaders.GetLastHeader()) last->SetLaneOffset(lanes.Height());
  }
  SetTableRect(table);
  // Comes after SetTableRect because super headers are placed by the finished rects of their
  // parent.
  UpdateSuperHeaders();
  m_textLayoutPending = 1;
}

void DeploymentTable::FitToDiagram() {
  if (m_members.empty()) return;
  const Rect members = GetMembersRect();
  if (members.IsRectEmpty()) return;
  // The four band widths are saved before the lanes rect is overwritten. With the table at 100 and
  // lanes at 120 the left band is 20; members from 300 with a margin of 10 then put the lanes at
  // 290 and the table at 270. Unlike in FitMembers, the lanes may shrink.
  const int left = m_lanesRect.left - m_tableRect.left;
  const int top = m_lanesRect.top - m_tableRect.top;
  const int right = m_tableRect.right - m_lanesRect.right;
  const int bottom = m_tableRect.bottom - m_lanesRect.bottom;
  m_lanesRect = members;
  m_lanesRect.InflateRect(m_horizontalMargin, m_verticalMargin);
  SetTableRect(
      {m_lanesRect.left - left, m_lanesRect.top - top, m_lanesRect.right + right, m_lanesRect.bottom + bottom});
  m_columnHeaders.Equalize(m_lanesRect.Width());
  m_rowHeaders.Equalize(m_lanesRect.Height());
  UpdateSuperHeaders();
  m_textLayoutPending = 1;
}

// Marks the subtrees of all members, then takes the mark off every box that doesn't lie wholly in
// the active lane. Old marks are cleared first, or they would count as members. Walking the box
// list instead of the members returns a box once even if it was joined twice.
std::vector<Box*> DeploymentTable::MarkMembersInActiveLane() {
  std::vector<Box*> inLane;
  const DiagramModel* model = GetModel();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  if (!boxes) return inLane;
  boxes->ClearSubtreeMarks();
  for (RectObject* member : m_members) {
    if (auto* box = dynamic_cast<Box*>(member)) boxes->MarkSubtree(box);
  }
  const Rect lane = GetActiveLaneRect();
  for (ListElement* e = boxes->GetFirst(); e; e = e->GetNext()) {
    auto* box = static_cast<Box*>(e);
    if (!box->GetSubtreeFlag()) continue;
    if (LiesIn(lane, box->GetRect()))
      inLane.push_back(box);
    else
      box->SetState(Box::kSubtreeMark, false);
  }
  return inLane;
}

int DeploymentTable::SelectLaneBoxes() {
  for (Box* box : MarkMembersInActiveLane()) box->SetSelected(1);
  // Returned even when the lane holds no box, whereas CenterLaneBoxes returns 0 then.
  return 1;
}

int DeploymentTable::CenterLaneBoxes() {
  const std::vector<Box*> inLane = MarkMembersInActiveLane();
  Rect united;
  for (const Box* box : inLane) united.UnionRect(united, box->GetRect());
  if (united.IsRectEmpty()) return 0;
  const Point laneCentre = GetActiveLaneRect().CenterPoint();
  const Point centre = united.CenterPoint();
  const bool column = m_columnHeaders.HasSelection();
  // A selected column centres sideways only, a row only up and down. For a lane from 100 to 300
  // and boxes from 120 to 180, dx is 200 - 150 = 50, and the shared shift keeps the boxes'
  // arrangement.
  const int dx = column ? laneCentre.x - centre.x : 0;
  const int dy = column ? 0 : laneCentre.y - centre.y;
  for (Box* box : inLane) box->MoveBy(dx, dy, kBoxMove);
  // The model can't be null here, since without it no box would have been found and the method
  // would have returned above.
  if (BoxList* boxes = GetModel()->GetBoxList()) boxes->RebuildTreeBounds();
  return 1;
}

}  // namespace vorrel
