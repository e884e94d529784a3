// Boxes deep in a subtree that moves again and again keep their moves in
// the order's table until something may read them (see tree_layout.h).

#include "layout/tree_layout.h"
#include "model/box.h"

#include <algorithm>

namespace vorrel {

namespace {
// In a build with checks a frozen box stands this far right of its place
// (Thaw puts it back from the table), so that a read of it that no thaw
// came before moves something in every layout test that reaches it.
#ifdef NDEBUG
constexpr int kFrozenOffPlace = 0;
#else
constexpr int kFrozenOffPlace = 1 << 26;
#endif
}  // namespace

void TreeLayout::Freeze(int index, Box* box) {
  RunBox& run = m_runBoxes[static_cast<std::size_t>(index)];
  run.x = box->GetCenter().x;
  run.halfWidth = box->GetHalfSize().cx;
  run.alternation = box->GetAlternation();
  run.frozen = true;
  if (kFrozenOffPlace != 0) box->OffsetXQuietly(kFrozenOffPlace);
  m_frozen.push_back(index);
  for (std::size_t i = static_cast<std::size_t>(index) + 1; i < m_frozenCounts.size(); i += i & (~i + 1))
    ++m_frozenCounts[i];
}

void TreeLayout::Thaw() {
  if (m_frozen.empty()) return;
  for (const int index : m_frozen) {
    RunBox& run = m_runBoxes[static_cast<std::size_t>(index)];
    Box* box = m_runs.At(index);
    box->OffsetXQuietly(run.x - box->GetCenter().x);
    box->SetAlternationValue(run.alternation);
    run.frozen = false;
  }
  m_frozen.clear();
  std::fill(m_frozenCounts.begin(), m_frozenCounts.end(), 0);
}

bool TreeLayout::AnyFrozenIn(int first, int end) const {
  const auto before = [this](int index) {
    int count = 0;
    for (auto i = static_cast<std::size_t>(index); i > 0; i -= i & (~i + 1)) count += m_frozenCounts[i];
    return count;
  };
  return before(end) > before(first);
}

void TreeLayout::ThawIfAnyFrozen(const std::vector<Box*>& boxes) {
  if (m_frozen.empty()) return;
  for (const Box* box : boxes) {
    const int index = m_runs.IndexOf(box);
    if (index >= 0 && m_runBoxes[static_cast<std::size_t>(index)].frozen) {
      Thaw();
      return;
    }
  }
}

void TreeLayout::ThawSubtree(const Box* box) {
  if (m_frozen.empty() || !box) return;
  const int index = m_runs.IndexOf(box);
  if (index >= 0 && AnyFrozenIn(index, m_runs.EndOf(index))) Thaw();
}

}  // namespace vorrel
