/*
 * Holds a box's outgoing branches and picks among them by probability. Branch i is entry i of
 * m_targets, paired with m_lines[i] while i is below the line count and with m_links[i - line
 * count] after that, so whatever reorders one list must keep the others in step. Probabilities and
 * groups are not stored here but read from and written through to the lines and link entries. The
 * random picks turn one draw into a branch index, and Normalize evens out the percentages
 * beforehand where it can.
 */
#include "engine/model/branch_record.h"

#include "engine/model/box.h"
#include "engine/model/connector_line.h"
#include "engine/model/link_entry.h"
#include "engine/util/random_generator.h"

#include <algorithm>
#include <numeric>

namespace vorrel {

namespace {
constexpr int kPercent = 100;
}  // namespace

Box* BranchRecord::GetTarget(int i) const {
  return i >= 0 && i < GetCount() ? m_targets[static_cast<std::size_t>(i)] : nullptr;
}

// With two lines and one link present, the new target goes in at index 2 and the link's target
// moves to 3.
void BranchRecord::AddLineBranch(Box* target, ConnectorLine* line) {
  // Line branches stand before the link branches.
  m_targets.insert(m_targets.begin() + GetLineCount(), target);
  // Must follow the insert, which uses the line count as it was before this line is added.
  m_lines.push_back(line);
}

void BranchRecord::AddLinkBranch(Box* target, LinkEntry* entry) {
  m_targets.push_back(target);
  m_links.push_back(entry);
}

// With three lines, branch 4 is link 1; a line's index or a negative one gives a negative k and so
// null.
LinkEntry* BranchRecord::LinkAt(int i) const {
  const int k = i - GetLineCount();
  return k >= 0 && k < static_cast<int>(m_links.size()) ? m_links[static_cast<std::size_t>(k)] : nullptr;
}

int BranchRecord::FirstBranchTo(const Box* target) const {
  if (!target) return -1;
  const auto it = std::find(m_targets.begin(), m_targets.end(), target);
  return it == m_targets.end() ? -1 : static_cast<int>(it - m_targets.begin());
}

// A branch may hold a null target, so a null result alone does not prove the end; HasMoreTargets
// tells the two apart.
Box* BranchRecord::NextTarget() {
  if (m_cursor >= GetCount()) return nullptr;
  return m_targets[static_cast<std::size_t>(m_cursor++)];
}

void BranchRecord::PreviousTarget() {
  if (m_cursor > 0) --m_cursor;
}

int BranchRecord::DrawPercent() {
  // A Next() of 0.374 gives 1 + 37 = 38; the clamp keeps the draw within 1 to 100 even if Next()
  // returned exactly 1.
  const int draw = 1 + static_cast<int>(GetGlobalRandomGenerator().Next() * kPercent);
  return std::clamp(draw, 1, kPercent);
}

// With probabilities 30, 0 and 69, a draw of 30 gives branch 0 and 31 gives branch 2. A draw of
// 100 exceeds the sum of 99 and falls back to branch 2, so rounding losses never leave a draw
// without a branch.
int BranchRecord::ChooseByDraw(int draw) const {
  int sum = 0;
  int lastWithProbability = -1;
  for (int i = 0; i < GetCount(); ++i) {
    const int p = GetProbability(i);
    if (p <= 0) continue;
    sum += p;
    lastWithProbability = i;
    if (sum >= draw) return i;
  }
  return lastWithProbability;
}

Box* BranchRecord::PickRandom() {
  if (m_targets.empty()) return nullptr;
  if (m_targets.size() == 1) return m_targets.front();
  // When no branch has a probability the index is -1, which GetTarget turns into null.
  return GetTarget(ChooseByDraw(DrawPercent()));
}

// The strict comparison keeps the earliest branch on a tie. An unset probability reads as 100 and
// so beats every smaller one.
Box* BranchRecord::PickMostProbable() const {
  if (m_targets.empty()) return nullptr;
  int best = 0;
  for (int i = 1; i < GetCount(); ++i)
    if (GetProbability(i) > GetProbability(best)) best = i;
  return m_targets[static_cast<std::size_t>(best)];
}

int BranchRecord::GetProbabilityOf(const Box* target) const {
  if (GetCount() < 2) return 0;
  const int i = FirstBranchTo(target);
  return i < 0 ? 0 : std::min(GetProbability(i), kPercent);
}

Box* BranchRecord::FirstNonUntilTarget() const {
  for (Box* t : m_targets)
    if (t && t->GetBoxType() != kBoxTypeLoopUntil) return t;
  return nullptr;
}

Box* BranchRecord::FirstUntilTarget() const {
  for (Box* t : m_targets)
    if (t && t->GetBoxType() == kBoxTypeLoopUntil) return t;
  return nullptr;
}

// Targets are appended to out, which is not cleared first; when nothing can be drawn, out stays as
// it was.
Box* BranchRecord::PickRandomGroup(BoxArray& out) {
  if (m_targets.empty()) return nullptr;
  const int chosen = m_targets.size() == 1 ? 0 : ChooseByDraw(DrawPercent());
  if (chosen < 0) return nullptr;
  const int group = GetGroup(chosen);
  // Group 0 means the branch belongs to no group, so other branches with 0 are not brought along.
  if (group == 0) {
    out.push_back(m_targets[static_cast<std::size_t>(chosen)]);
  } else {
    for (int i = 0; i < GetCount(); ++i)
      if (GetGroup(i) == group) out.push_back(m_targets[static_cast<std::size_t>(i)]);
  }
  return m_targets[static_cast<std::size_t>(chosen)];
}

void BranchRecord::SortByTarget() {
  // Only the line branches are sorted; the link branches keep their places behind them.
  const int n = std::min(GetLineCount(), GetCount());
  std::vector<int> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  const auto position = [this](int i) {
    const Box* t = m_targets[static_cast<std::size_t>(i)];
    // A null target counts as position -1.
    return t ? t->GetPosition() : -1;
  };
  // Stable, as the exchange sort it stands for.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return position(a) < position(b); });
  // The sorted entries are gathered in copies first, since writing in place would overwrite
  // entries still to be read.
  std::vector<Box*> targets;
  std::vector<ConnectorLine*> lines;
  for (int i : order) {
    targets.push_back(m_targets[static_cast<std::size_t>(i)]);
    lines.push_back(m_lines[static_cast<std::size_t>(i)]);
  }
  std::copy(targets.begin(), targets.end(), m_targets.begin());
  std::copy(lines.begin(), lines.end(), m_lines.begin());
}

int BranchRecord::GetProbability(int i) const {
  if (IsLineBranch(i)) return m_lines[static_cast<std::size_t>(i)]->GetProbability();
  const LinkEntry* entry = LinkAt(i);
  return entry ? entry->m_probability : -1;
}

int BranchRecord::GetGroup(int i) const {
  if (IsLineBranch(i)) return m_lines[static_cast<std::size_t>(i)]->GetProbabilityGroup();
  const LinkEntry* entry = LinkAt(i);
  return entry ? entry->m_group : -1;
}

// A link entry takes the value as eight bits, so only 0 to 255 survive unchanged.
void BranchRecord::SetProbability(int i, int value) {
  if (IsLineBranch(i)) m_lines[static_cast<std::size_t>(i)]->SetProbability(value);
  else if (LinkEntry* entry = LinkAt(i)) entry->m_probability = static_cast<quint8>(value);
}

void BranchRecord::SetGroup(int i, int value) {
  if (IsLineBranch(i)) m_lines[static_cast<std::size_t>(i)]->SetProbabilityGroup(value);
  else if (LinkEntry* entry = LinkAt(i)) entry->m_group = static_cast<quint8>(value);
}

QString BranchRecord::GetBranchText(int i) const {
  if (IsLineBranch(i)) {
    const Box* end = m_lines[static_cast<std::size_t>(i)]->GetEndBox();
    return end ? end->GetText() : QString();
  }
  const LinkEntry* entry = LinkAt(i);
  return entry ? entry->GetText() : QString();
}

QString BranchRecord::GetTargetText(int i) const {
  const Box* target = GetTarget(i);
  return target ? target->GetText() : QString();
}

QString BranchRecord::GetLineText(int i) const {
  return IsLineBranch(i) ? m_lines[static_cast<std::size_t>(i)]->GetText() : QString();
}

// As lines precede links, a target reached by both yields its line; an unknown target's -1 fails
// IsLineBranch and gives null.
ConnectorLine* BranchRecord::FindLineTo(const Box* target) const {
  const int i = FirstBranchTo(target);
  return IsLineBranch(i) ? m_lines[static_cast<std::size_t>(i)] : nullptr;
}

ConnectorLine* BranchRecord::MarkLineTo(const Box* target) {
  ConnectorLine* line = FindLineTo(target);
  if (line) line->SetFlag(ConnectorLine::kPathMark, true);
  return line;
}

ConnectorLine* BranchRecord::MarkAndRedrawLineTo(ViewWindow* view, const Box* target) {
  ConnectorLine* line = MarkLineTo(target);
  // The whole line is drawn anew in the path colours, not only its grips.
  if (line && view) line->InvalidateSegments(view);
  return line;
}

int BranchRecord::Normalize() {
  const int n = GetCount();
  if (n == 0) return 1;
  int sum = 0;
  int setSum = 0;
  int unset = 0;
  int smallest = kNoProbability;
  for (int i = 0; i < n; ++i) {
    const int p = GetProbability(i);
    sum += p;
    smallest = std::min(smallest, p);
    if (p == kNoProbability) ++unset;
    else setSum += p;
  }
  // Shares rounded down still pass: three branches need only 3 * 33 = 99. An unset one counts as
  // 100 here, so two unset branches total 200 and go on.
  if (sum <= kPercent && sum >= n * (kPercent / n)) return 1;
  bool equal = true;
  for (int i = 0; i < n; ++i) {
    const int p = GetProbability(i);
    if (p != kNoProbability && p != smallest) equal = false;
  }
  // With several branches, unset ones are left to the sharing step below: two unset branches get
  // (100 - 0) / 2 = 50 each there.
  if (n > 1 && unset > 0) equal = false;
  if (equal) {
    // 30 and 30 become 50 and 50; a single branch at 40 becomes 100.
    for (int i = 0; i < n; ++i) SetProbability(i, kPercent / n);
    return 1;
  }
  // The set probabilities must leave something to share: more than 100 in
  // them is as inconsistent as too little.
  if (n > 1 && unset > 0 && setSum <= kPercent) {
    // With 20 and two unset, each unset branch gets (100 - 20) / 2 = 40. Both setSum and unset
    // were counted beforehand, so the writes do not shift the later shares.
    for (int i = 0; i < n; ++i)
      if (GetProbability(i) == kNoProbability) SetProbability(i, (kPercent - setSum) / unset);
    return 1;
  }
  // Reached with the probabilities untouched, for example with 70 and 50.
  m_inconsistent = 1;
  return 0;
}

}  // namespace vorrel
