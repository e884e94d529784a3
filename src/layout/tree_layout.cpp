/*
 * Places a tree of boxes along x, children before their parent: a leaf goes right of its level's
 * edge, and a parent goes over the middle of its children or, where its level is already filled
 * too far, moves right and takes them along. LayoutBox is both the entry and the step of the
 * recursion, and Dispatch picks the routine by the box's style. The routines share the level
 * channels, whose right edges keep later subtrees clear of earlier ones, so code that moves a box
 * must also extend its level. Channels and spacing have to be set first.
 */
#include "layout/tree_layout.h"

#include "document/diagram_model.h"
#include "lines/connector_line.h"
#include "lines/level_channels.h"
#include "lines/line_list.h"
#include "model/box.h"
#include "platform/large_stack.h"

#include <QScopeGuard>

#include <algorithm>
#include <climits>
#include <vector>

namespace vorrel {

namespace {
constexpr int kFirstDecisionStyle = 9;
constexpr int kLastDecisionStyle = 20;
// The case styles form three groups: 21 to 23 centred, 24 to 26 over, 27 to 32 stepped.
constexpr int kCaseCentredStyle = 21;
constexpr int kFirstCaseOverStyle = 24;
constexpr int kFirstCaseSteppedStyle = 27;
constexpr int kLastCaseStyle = 32;
// Tree styles whose children are measured by their edges, not centres.
constexpr int kFirstEdgeMeasuredStyle = 4;
constexpr int kLastEdgeMeasuredStyle = 8;

// Styles whose branch lines run down through the levels below the head.
bool SpreadsBranchChannels(int style) {
  switch (style) {
    case 9: case 10: case 17: case 18: case 21: case 22: case 27: case 28: case 29: case 31: case 32: return true;
    default: return false;
  }
}

// Trees up to this depth are laid out on the calling thread's stack.
constexpr std::size_t kDirectDepth = 1000;
// Room per generation for the placement routines' frames, and beyond them.
constexpr std::size_t kStackPerGeneration = 2048;
constexpr std::size_t kStackReserve = std::size_t{1} << 20;

int StyleOf(const Box* box) { return box->GetFormat().GetShapeType(); }
}  // namespace

TreeLayout::TreeLayout() { FillTable(); }

void TreeLayout::FillTable() {
  // The default has to be filled in first, as the loops overwrite only the case styles. Decision
  // styles stay with LayoutChildren unless Dispatch turns them into a case.
  m_handlers.fill(&TreeLayout::LayoutChildren);
  for (int style = kCaseCentredStyle; style < kFirstCaseOverStyle; ++style) m_handlers[style] = &TreeLayout::PlaceCaseCentred;
  for (int style = kFirstCaseOverStyle; style < kFirstCaseSteppedStyle; ++style) m_handlers[style] = &TreeLayout::PlaceCaseOver;
  for (int style = kFirstCaseSteppedStyle; style <= kLastCaseStyle; ++style) m_handlers[style] = &TreeLayout::PlaceCaseStepped;
}

// The spacing is copied, so a later change in the model needs another call. A null model leaves
// the old spacing in force.
void TreeLayout::BindModel(DiagramModel* model) {
  m_model = model;
  if (model) SetSpacing(model->GetSpacing().cx, model->GetSpacing().cy, model->GetGotoLineDistance().cx / 2);
}

// The GOTO line distance is for the trunk styles, which are not placed here yet.
void TreeLayout::SetSpacing(int horizontal, int vertical, int /*halfGotoDistance*/) {
  m_horizontalSpacing = horizontal;
  m_verticalSpacing = vertical;
}

void TreeLayout::LayoutBox(Box* box) {
  if (!box) return;
  // The placement recurses once per generation; a tree deeper than the
  // ordinary stack holds is laid out on a stack of its size.
  const auto place = [this, box] {
    ++m_nesting;
    // Lowers the count on every way out, exceptions included; a count left too high would skip the
    // depth check from then on.
    const auto leave = qScopeGuard([this] { --m_nesting; });
    Dispatch(box);
  };
  // Only the outermost call measures the depth; measuring in each generation would walk the same
  // subtrees again and again.
  if (m_nesting == 0) {
    if (const std::size_t depth = SubtreeDepth(box); depth > kDirectDepth) {
      // A depth of 5000 asks for 5000 * 2048 + 1048576 = 11288576 bytes.
      RunOnLargeStack(depth * kStackPerGeneration + kStackReserve, place);
      return;
    }
  }
  place();
}

// Uses its own list of pending boxes, since recursion would run out of stack on the very trees it
// looks for. A lone box has depth 1.
std::size_t TreeLayout::SubtreeDepth(Box* box) {
  std::size_t deepest = 0;
  std::vector<std::pair<const Box*, std::size_t>> pending{{box, 1}};
  while (!pending.empty()) {
    const auto [b, depth] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, depth);
    for (const Box* c = b->GetFirstChild(); c; c = c->GetNextSibling()) pending.emplace_back(c, depth + 1);
  }
  return deepest;
}

void TreeLayout::Dispatch(Box* box) {
  int style = StyleOf(box);
  if (style < 0 || style >= kStyleCount) style = 0;
  // A decision of more than two choices is drawn as a CASE cluster.
  if (style >= kFirstDecisionStyle && style <= kLastDecisionStyle && box->CountBranchChildren() > 2)
    style = kCaseCentredStyle;
  (this->*m_handlers[static_cast<std::size_t>(style)])(box);
}

// --- Shared placement operations.

void TreeLayout::LayoutChildren(Box* box) {
  if (!box) return;
  if (!box->IsExpanded() || !box->FindFirstUnflaggedChild()) {
    PlaceLeaf(box);
    return;
  }
  for (Box* c = box->FindFirstUnflaggedChild(); c; c = c->FindNextUnflaggedSibling()) {
    // Cleared before the child is placed, because ShiftSubtree adds its offset to any alternation
    // that is not 0.
    c->SetAlternationValue(0);
    LayoutBox(c);
  }
  PlaceOnLevel(box);
}

void TreeLayout::PlaceLeaf(Box* box) {
  if (!box || !m_channels || !m_channels->GetLevelOf(box)) return;
  // The first span lifts this level to the widest one the leaf's line passes, so the edge must be
  // read after it. With edge 100 here and 180 one level down, the leaf starts from 180. The second
  // span carries the leaf's new right side to the same levels.
  AddLevelSpan(box, nullptr);
  const int right = m_channels->GetLevelOf(box)->rightEdge;
  box->SetCenterX(right + m_horizontalSpacing + box->GetHalfSize().cx);
  m_channels->ExtendToBox(box);
  AddLevelSpan(box, nullptr);
}

void TreeLayout::PlaceOnLevel(Box* box) {
  LevelRecord* level = m_channels ? m_channels->GetLevelOf(box) : nullptr;
  if (!level) return;
  const int half = box->GetHalfSize().cx;
  const int m = ChildrenMidpoint(box);
  int x = m;
  // With midpoint 100, half width 30, edge 90 and spacing 20, the left side 70 falls short of 110:
  // the box goes to 140 and its children move by 40.
  if (m - half < level->rightEdge + m_horizontalSpacing) {
    x = level->rightEdge + m_horizontalSpacing + half;
    if (box->IsExpanded()) {
      if (!box->FindFirstAssistant()) {
        ShiftChildren(box, x - m);
      } else {
        for (Box* c = box->FindFirstUnflaggedChild(); c; c = c->FindNextUnflaggedSibling()) ShiftSubtree(c, x - m);
      }
    }
  }
  box->SetCenterX(x);
  m_channels->ExtendToBox(box);
}

int TreeLayout::ChildrenMidpoint(const Box* box) const {
  if (!box || !box->GetFirstChild() || !box->IsExpanded()) return 0;
  // A box placed already keeps its place.
  if (box->GetCenter().x != 0) return box->GetCenter().x;
  const int style = StyleOf(box);
  const bool byEdges = style >= kFirstEdgeMeasuredStyle && style <= kLastEdgeMeasuredStyle;
  int low = INT_MAX;
  int high = INT_MIN;
  for (const Box* c = box->FindFirstUnflaggedChild(); c; c = c->FindNextUnflaggedSibling()) {
    // Edges 40 and 240 give the middle 140, where their centres 50 and 200 would give 125.
    low = std::min(low, byEdges ? c->GetRect().left : c->GetCenter().x);
    high = std::max(high, byEdges ? c->GetRect().right : c->GetCenter().x);
  }
  return low > high ? 0 : low + (high - low) / 2;
}

void TreeLayout::AddLevelSpan(Box* box, Box* target) {
  if (!box || !m_channels) return;
  const int level = box->GetLayoutLevel();
  if (target) {
    if (level >= 0 && target->GetLayoutLevel() >= 0) m_channels->SpreadMax(level, target->GetLayoutLevel());
    return;
  }
  auto* lines = m_model ? dynamic_cast<LineList*>(m_model->GetObjectList(DiagramModel::kConnectorLineSlot)) : nullptr;
  if (!lines) return;
  // A leaf follows its first line; a box with children the first line that
  // leaves its own tree.
  const Box* end = nullptr;
  for (ConnectorLine* line = lines->FindByStartBox(box); line; line = lines->FindNextByStartBox(box)) {
    if (box->GetFirstChild() && box->IsChild(line->GetEndBox())) continue;
    end = line->GetEndBox();
    break;
  }
  // Only a line running down spreads, and the end box's own level stays out because SpreadMax
  // excludes its upper end.
  if (end && level >= 0 && end->GetLayoutLevel() > level) m_channels->SpreadMax(level, end->GetLayoutLevel());
}

void TreeLayout::ShiftChildren(Box* box, int offset) {
  if (!box) return;
  for (Box* c = box->GetFirstChild(); c; c = c->GetNextSibling()) ShiftSubtree(c, offset);
}

void TreeLayout::ShiftSubtree(Box* box, int dx) {
  if (!box) return;
  // Each box moves on the way down; its branch channels are spread on the
  // way back up, once its whole subtree stands at the new place.
  struct Frame {
    Box* box;
    Box* next;
  };
  const auto enter = [this, dx](Box* b) {
    if (b->GetAlternation() != 0) b->SetAlternationValue(b->GetAlternation() + dx);
    b->Offset(dx, 0);
    // Edges only grow here; a move to the left leaves them where they were.
    if (m_channels) m_channels->ExtendToBox(b);
    return Frame{b, b->GetFirstChild()};
  };
  std::vector<Frame> stack{enter(box)};
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (Box* child = top.next) {
      // Must come before push_back, which may move the stack's memory and leave top dangling.
      top.next = child->GetNextSibling();
      stack.push_back(enter(child));
      continue;
    }
    const Box* done = top.box;
    stack.pop_back();
    if (!m_channels || !SpreadsBranchChannels(StyleOf(done)) || !done->GetFirstChild()) continue;
    // The end is exclusive: a head on level 3 whose last such child is visible on level 6 spreads
    // levels 3 to 6. Otherwise the range is the head's level alone.
    int end = done->GetLayoutLevel() + 1;
    if (const Box* last = done->GetLastChildOfKind(1); last && last->IsVisible()) end = last->GetLayoutLevel() + 1;
    m_channels->SpreadMax(done->GetLayoutLevel(), end);
  }
}

void TreeLayout::ShiftBranches(Box* box, int dx) {
  if (!box) return;
  box->Offset(dx, 0);
  if (m_channels) m_channels->ExtendToBox(box);
  // A loop's first child moves along whatever its kind; for other boxes a child of another kind
  // stays where it is.
  Box* first = box->IsLoop() ? box->GetFirstChild() : box->FindChild(1);
  if (first && box->IsLoop()) {
    ShiftSubtree(first, dx);
    first = first->FindNextSibling(1);
  }
  for (Box* c = first; c; c = c->FindNextSibling(1)) ShiftSubtree(c, dx);
}

void TreeLayout::AlignWithFirstChild(Box* box) {
  if (!box) return;
  Box* c = box->FindChild(0);
  if (c && box->IsLoop()) c = c->GetNextSibling();
  if (!c) return;
  LayoutBox(c);
  // Whichever of the two stands further left moves right: box 200 and child 150 move the child's
  // subtree by 50, the reverse moves the box and its branches. Nothing moves left, so the level
  // edges stay valid.
  const int d = box->GetCenter().x - c->GetCenter().x;
  if (d > 0) ShiftSubtree(c, d);
  if (d < 0) ShiftBranches(box, -d);
}

void TreeLayout::CentreOverChildren(Box* box) {
  LevelRecord* level = m_channels && box ? m_channels->GetLevelOf(box) : nullptr;
  if (!level) return;
  int low = INT_MAX;
  int high = INT_MIN;
  for (const Box* c = box->FindChild(1); c; c = c->FindNextSibling(1)) {
    low = std::min(low, c->GetCenter().x);
    high = std::max(high, c->GetCenter().x);
  }
  // Unlike ChildrenMidpoint this ignores a centre the box already has. Without matching children
  // the middle is 0, and the level's edge normally decides the place.
  const int m = low > high ? 0 : low + (high - low) / 2;
  const int half = box->GetHalfSize().cx;
  int x = m;
  if (m - half < level->rightEdge + m_horizontalSpacing) {
    x = level->rightEdge + m_horizontalSpacing + half;
    for (Box* c = box->FindChild(1); c; c = c->FindNextSibling(1)) ShiftSubtree(c, x - m);
  }
  box->SetCenterX(x);
  m_channels->ExtendToBox(box);
}

}  // namespace vorrel
