// Fishbone styles 39 to 43: the head's children are bones, a bone's
// children its branches, and so on by generation. The head goes through the
// style table; every other box of the cluster is placed by PlaceBone and
// PlaceBoneBranch. The handler also stacks and slants the bones, so it
// finishes the cluster's geometry.

#include "engine/layout/subtree_walk.h"
#include "engine/layout/tree_layout.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/cluster_styles.h"
#include "engine/routing/level_channels.h"

#include <algorithm>

namespace vorrel {

namespace {

// Moves the subtree so that the box's own top stands at y.
void MoveBelow(Box* box, int y) { box->OffsetSubtree(0, y - box->GetRect().top); }

}  // namespace

LayoutTask TreeLayout::PlaceFishbone(Box* head) {
  if (!head->IsExpanded()) {
    PlaceWithDefaultStyle(head);
    co_return;
  }
  if (!head->GetFirstChild()) co_return;  // left unplaced
  const int style = head->GetFormat().GetShapeType();
  const int level = head->GetLayoutLevel();
  MeasureDeepestLevels(head);
  const int end = DeepestLevelOf(head) + 1;
  const bool keep = head->GetFormat().Get(BoxFormat::Field::OptimizeSpace) != 0;
  m_levels->SpreadMax(level, end);
  if (style == kFishboneBottomOnly) {
    // The head stands left of its bones.
    m_levels->PlaceRightOf(head);
    m_levels->SpreadMax(level, end);
  }
  const int base = RightEdgeOf(level);
  int reach = 0;
  bool branches = false;
  std::vector<Box*> bones;
  std::vector<int> ends;
  // The bones and their branches spread over the levels of their subtrees
  // on runs of the edges; the table gets them back before the head is placed.
  m_boneEdges.Load(*m_levels, level, end);
  for (Box* c = head->GetFirstChild(); c; c = c->GetNextSibling()) {
    // Every bone starts from the same x.
    m_boneEdges.SetRange(level, end, base);
    co_await PlaceBone(c, c->GetLayoutLevel());
    bones.push_back(c);
    ends.push_back(m_boneEdges.RightEdgeOf(c->GetLayoutLevel()));
    reach = std::max(reach, ends.back());
    if (c->GetFirstChild() && c->IsExpanded()) branches = true;
  }
  m_boneEdges.Store();
  int extra = reach - base;
  if (style != kFishboneBottomOnly && !branches) extra += head->GetRect().Width();
  if (reach > 0) {
    // Bones with branches end together at the common right edge; every
    // second bone (every bone for style 43) goes to the other side,
    // reversed.
    std::vector<bool> mirrored(bones.size(), false);
    int turn = 1;
    for (std::size_t i = 0; i < bones.size(); ++i) {
      const int d = reach - ends[i];
      if (d > 0 && !keep) bones[i]->OffsetChildren(d, 0);
      turn = style == kFishboneBottomOnly ? 1 : 1 - turn;
      mirrored[i] = turn == 1;
    }
    if (style != kFishboneTopOnly) {
      for (std::size_t i = 0; i < bones.size(); ++i) {
        if (!mirrored[i]) continue;
        Box* bone = bones[i];
        const Rect r = SubtreeRect(bone);
        if (r != bone->GetRect()) {
          ForEachMarkedInSubtree(bone, [&r](Box* b) {
            if (b->IsVisible()) b->SetCenterX(r.left + r.right - b->GetCenter().x);
          });
        }
        const int dx = (style == kFishboneBottomOnly ? extra : 2 * extra) - r.Width();
        bone->OffsetSubtree(dx, 0);
        reach = std::max(reach, r.right + dx);
      }
    }
  }
  StackBones(head);
  if (style == kFishboneStyle || style == kFishboneStaggered || style == kFishboneStaggeredPairs) PlaceOnLevel(head);
  m_levels->SetRange(level, end, reach);
  if (style == kFishboneTopOnly) m_levels->PlaceRightOf(head);
  if (keep) {
    // Optimize Space: each bone up to the head's axis, with the spacing as
    // margin, on the side where it stood.
    const int x = head->GetCenter().x;
    for (Box* c = head->GetFirstChild(); c; c = c->GetNextSibling()) {
      Rect r = SubtreeRect(c);
      r.InflateRect(m_h, 0);
      const int d = r.CenterPoint().x > x ? x - r.left : x - r.right;
      if (d != 0) c->OffsetSubtree(d, 0);
    }
  }
  m_levels->SpreadMax(level, end);
  // The bones slope down by their distance from their parent's axis.
  head->SlantSubtree();
}

LayoutTask TreeLayout::PlaceBone(Box* c, int level) {
  // The bone box stands left of its branches.
  m_boneEdges.PlaceRightOf(c);
  const int end = DeepestLevelOf(c) + 1;
  m_boneEdges.SpreadMax(level, end);
  if (!c->IsExpanded()) co_return;
  for (Box* q = c->GetFirstChild(); q; q = q->GetNextSibling()) co_await PlaceBoneBranch(q, c->GetLayoutLevel());
  m_boneEdges.SpreadMax(c->GetLayoutLevel(), end);
}

LayoutTask TreeLayout::PlaceBoneBranch(Box* q, int level) {
  if (!q) co_return;
  m_boneEdges.SpreadMax(level, DeepestLevelOf(q) + 1);
  std::vector<Box*> placed;
  std::vector<int> ends;
  int widest = 0;
  for (Box* p = q->GetFirstChild(); p && p->IsVisible(); p = p->GetNextSibling()) {
    co_await PlaceBone(p, q->GetLayoutLevel());
    placed.push_back(p);
    ends.push_back(m_boneEdges.RightEdgeOf(p->GetLayoutLevel()));
    widest = std::max(widest, ends.back());
  }
  // The children's subtrees end together.
  if (widest > 0) {
    for (std::size_t i = 0; i < placed.size(); ++i) {
      if (widest - ends[i] > 0) placed[i]->OffsetSubtree(widest - ends[i], 0);
    }
  }
  // The branch box stands right of its own children.
  const int end = DeepestLevelOf(q) + 1;
  m_boneEdges.SpreadMax(level, end);
  m_boneEdges.PlaceRightOf(q);
  m_boneEdges.SpreadMax(level, end);
}

void TreeLayout::MeasureDeepestLevels(Box* head) {
  m_deepestLevels.assign(m_list ? static_cast<std::size_t>(m_list->GetCount()) : 0, {nullptr, 0});
  if (m_deepestLevels.empty()) return;
  const std::vector<Box*> order = Box::SubtreeInPreOrder(head);
  // Children before their parents; a hidden child and what hangs below it
  // do not count.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Box* b = *it;
    const int position = b->GetPosition();
    if (position < 0 || position >= static_cast<int>(m_deepestLevels.size()) || m_list->GetAt(position) != b) continue;
    int deepest = b->GetLayoutLevel();
    for (Box* c = b->GetFirstChild(); c; c = c->GetNextSibling()) {
      if (c->IsVisible()) deepest = std::max(deepest, DeepestLevelOf(c));
    }
    m_deepestLevels[static_cast<std::size_t>(position)] = {b, deepest};
  }
}

int TreeLayout::DeepestLevelOf(Box* box) const {
  const int position = box->GetPosition();
  if (position >= 0 && position < static_cast<int>(m_deepestLevels.size())) {
    const auto& [measured, deepest] = m_deepestLevels[static_cast<std::size_t>(position)];
    if (measured == box) return deepest;
  }
  // A box the measure did not reach.
  return box->GetMaxSubtreeLevel();
}

void TreeLayout::StackBones(Box* head) {
  // Moving every later sibling below a bone at once ends where moving each
  // one below the bone just before it ends, since each move puts the box's
  // own top at a fixed y.
  const int style = head->GetFormat().GetShapeType();
  std::vector<Box*> bones;
  for (Box* c = head->GetFirstChild(); c; c = c->GetNextSibling()) bones.push_back(c);
  const auto grown = [this](Rect r) {
    r.InflateRect(0, m_v);
    return r;
  };
  bool moved = false;
  int below = 0;
  switch (style) {
    case kFishboneStaggered:
    case kFishboneTopOnly:
    case kFishboneBottomOnly:
      // Each bone on a row of its own.
      for (Box* bone : bones) {
        if (moved) MoveBelow(bone, below);
        below = grown(SubtreeRect(bone)).bottom;
        moved = true;
      }
      break;
    case kFishboneStyle:
      // The two bones of a pair share a row.
      for (std::size_t i = 0; i < bones.size(); i += 2) {
        if (i + 1 >= bones.size()) {
          if (moved) MoveBelow(bones[i], below);
          break;
        }
        Rect pair;
        for (std::size_t j = i; j < i + 2; ++j) {
          if (moved) MoveBelow(bones[j], below);
          pair.UnionRect(pair, SubtreeRect(bones[j]));
        }
        below = grown(pair).bottom;
        moved = true;
      }
      break;
    case kFishboneStaggeredPairs:
      // Within each pair the second bone stands above the first.
      for (std::size_t i = 0; i < bones.size(); i += 2) {
        if (i + 1 >= bones.size()) {
          if (moved) MoveBelow(bones[i], below);
          break;
        }
        Box* first = bones[i];
        Box* second = bones[i + 1];
        if (moved) {
          MoveBelow(first, below);
          MoveBelow(second, below);
        }
        Rect r = grown(SubtreeRect(second));
        MoveBelow(first, r.bottom);
        r.UnionRect(r, SubtreeRect(first));
        below = grown(r).bottom;
        moved = true;
      }
      break;
    default:
      break;
  }
}

}  // namespace vorrel
