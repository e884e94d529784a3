#include "engine/xml/goto_join_depths.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/line_list.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <vector>

namespace vorrel {

namespace {

// A box reached from its parent by a GOTO line, not as one of its branches.
bool IsGotoJoin(const Box& box, LineList& gotoLines) {
  const Box* parent = box.GetParent();
  return parent && !box.IsTopLevel() && !box.IsBranch() && gotoLines.FindBetween(parent, &box);
}

// A box that a step after it may continue at its depth: it has no
// continuation of its own (a child that is neither a branch nor a join) and
// is no loop, whose children are its body.
bool EndsItsFlow(Box& box, const std::vector<char>& joins, const std::unordered_map<const Box*, int>& index) {
  if (box.IsLoop()) return false;
  for (Box* child = box.GetFirstChild(); child; child = child->GetNextSibling()) {
    const auto found = index.find(child);
    const bool join = found != index.end() && joins[static_cast<std::size_t>(found->second)];
    if (!child->IsBranch() && !join) return false;
  }
  return true;
}

}  // namespace

void SetGotoJoinDepths(BoxList& boxes, LineList& gotoLines) {
  const std::vector<Box*> list = boxes.GetBoxes();
  const std::size_t n = list.size();
  if (n == 0) return;
  std::unordered_map<const Box*, int> index;
  index.reserve(n);
  for (std::size_t i = 0; i < n; ++i) index.emplace(list[i], static_cast<int>(i));
  const auto indexOf = [&index](const Box* box) {
    const auto found = index.find(box);
    return found == index.end() ? -1 : found->second;
  };
  std::vector<char> joins(n, 0);
  // Each box's depth below its parent as the tree gives it, and the last
  // list position of its subtree.
  std::vector<int> offset(n, 0);
  std::vector<int> parentOf(n, -1);
  std::vector<int> subtreeEnd(n);
  for (std::size_t i = 0; i < n; ++i) {
    Box* box = list[i];
    joins[i] = IsGotoJoin(*box, gotoLines) ? 1 : 0;
    subtreeEnd[i] = static_cast<int>(i);
    if (box->GetParent() && !box->IsTopLevel()) {
      parentOf[i] = indexOf(box->GetParent());
      if (parentOf[i] >= static_cast<int>(i)) return;  // a parent after its child: the tree is not in list order
      if (parentOf[i] >= 0) offset[i] = box->GetDepth() - box->GetParent()->GetDepth();
    }
  }
  for (std::size_t i = n; i-- > 0;)
    if (parentOf[i] >= 0)
      subtreeEnd[static_cast<std::size_t>(parentOf[i])] =
          std::max(subtreeEnd[static_cast<std::size_t>(parentOf[i])], subtreeEnd[i]);

  for (std::size_t i = 0; i < n; ++i) {
    Box* box = list[i];
    const int parent = parentOf[i];
    if (parent < 0) continue;
    if (!joins[i]) {
      box->SetDepth(list[static_cast<std::size_t>(parent)]->GetDepth() + offset[i]);
      continue;
    }
    // No deeper than the step before it, or that step would take it as its
    // own; no shallower than the step after its subtree, or it would take
    // that step.
    const int ceiling = list[i - 1]->GetDepth();
    int floor = 0;
    const auto next = static_cast<std::size_t>(subtreeEnd[i]) + 1;
    if (next < n && !joins[next] && parentOf[next] >= 0 && parentOf[next] < static_cast<int>(i))
      floor = list[static_cast<std::size_t>(parentOf[next])]->GetDepth() + offset[next];
    int depth = std::max(floor, ceiling);
    // The outermost step before it that it may continue.
    int shallowest = INT_MAX;
    for (std::size_t j = i; j-- > 0 && shallowest > floor;) {
      const int d = list[j]->GetDepth();
      if (d >= shallowest) continue;
      shallowest = d;
      if (d >= floor && d <= ceiling && EndsItsFlow(*list[j], joins, index)) depth = d;
    }
    box->SetDepth(depth);
  }
}

}  // namespace vorrel
