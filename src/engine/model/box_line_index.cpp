/*
 * Finds the box position that holds a given script line, or the nearest one before or after it,
 * without asking the boxes again. Assign stores one line per position and derives the tables the
 * searches need, so it has to run before them, directly or through Rebuild. Lines in rising order
 * are binary searched; otherwise the forward searches scan them.
 */
#include "engine/model/box_line_index.h"

#include "engine/model/box.h"

#include <algorithm>
#include <utility>

namespace vorrel {

namespace {
constexpr std::size_t kBlock = 64;
}  // namespace

void BoxLineIndex::Rebuild(const std::vector<ListElement*>& boxes, quint64 version) {
  std::vector<int> lines(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) lines[i] = static_cast<const Box*>(boxes[i])->GetFirstScriptLine();
  Assign(std::move(lines));
  // Has to follow Assign, which sets the version to 0.
  m_version = version;
}

void BoxLineIndex::Assign(std::vector<int> lines) {
  m_lines = std::move(lines);
  const std::size_t n = m_lines.size();
  m_rising = std::is_sorted(m_lines.begin(), m_lines.end());
  m_leastFrom.resize(n);
  // Runs from the back, so each entry is the least of its own line and all later ones: 5, 3, 9, 7
  // gives 3, 3, 7, 7, which never falls and can be binary searched.
  for (std::size_t i = n; i-- > 0;) m_leastFrom[i] = i + 1 < n ? std::min(m_lines[i], m_leastFrom[i + 1]) : m_lines[i];
  m_blockMost.clear();
  if (!m_rising) {
    m_blockMost.resize((n + kBlock - 1) / kBlock);
    for (std::size_t b = 0; b < m_blockMost.size(); ++b)
      m_blockMost[b] = *std::max_element(m_lines.begin() + static_cast<std::ptrdiff_t>(b * kBlock),
                                         m_lines.begin() + static_cast<std::ptrdiff_t>(std::min(n, (b + 1) * kBlock)));
  }
  m_version = 0;
  m_valid = true;
}

int BoxLineIndex::LastAtOrBefore(int line) const {
  // The last position whose least-from is at most line holds that least
  // line itself, and every later line is greater.
  const auto it = std::upper_bound(m_leastFrom.begin(), m_leastFrom.end(), line);
  return static_cast<int>(it - m_leastFrom.begin()) - 1;
}

int BoxLineIndex::FirstAtOrAfter(int line, int from) const {
  const std::size_t n = m_lines.size();
  std::size_t i = static_cast<std::size_t>(std::max(from, 0));
  if (i >= n) return kNone;
  if (m_rising) {
    const auto it = std::lower_bound(m_lines.begin() + static_cast<std::ptrdiff_t>(i), m_lines.end(), line);
    return it == m_lines.end() ? kNone : static_cast<int>(it - m_lines.begin());
  }
  while (i < n) {
    // A block is skipped only from its first position; a start inside one goes line by line to the
    // next boundary.
    if (i % kBlock == 0 && m_blockMost[i / kBlock] < line) {
      i += kBlock;
      continue;
    }
    if (m_lines[i] >= line) return static_cast<int>(i);
    ++i;
  }
  return kNone;
}

int BoxLineIndex::FirstAt(int line, int from) const {
  const std::size_t n = m_lines.size();
  std::size_t i = static_cast<std::size_t>(std::max(from, 0));
  if (m_rising) {
    const int at = FirstAtOrAfter(line, from);
    return at != kNone && m_lines[static_cast<std::size_t>(at)] == line ? at : kNone;
  }
  for (; i < n; ++i)
    if (m_lines[i] == line) return static_cast<int>(i);
  return kNone;
}

int BoxLineIndex::FirstOfLeastAtOrAfter(int line) const {
  if (m_rising) return FirstAtOrAfter(line, 0);
  int found = kNone;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (i % kBlock == 0 && m_blockMost[i / kBlock] < line) {
      i += kBlock - 1;
      continue;
    }
    if (m_lines[i] >= line && (found == kNone || m_lines[i] < m_lines[static_cast<std::size_t>(found)]))
      found = static_cast<int>(i);
  }
  return found;
}

}  // namespace vorrel
