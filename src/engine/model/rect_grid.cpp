/*
 * Files rectangles into equal cells so that a search can look at a few cells instead of at all
 * rectangles. A build lets Plan choose origin, cell size and cell counts, then File stores the
 * rectangle numbers cell by cell; SpanOf depends on what Plan has set. AskForVersion decides when
 * a version is worth a build. m_marks serves File as scratch space and afterwards holds one mark
 * per rectangle, so Build resets it after File.
 */
#include "engine/model/rect_grid.h"

#include <algorithm>
#include <cmath>

namespace vorrel {

namespace {
// A rectangle over more cells than this is kept aside rather than filed.
constexpr qint64 kMostCellsPerRect = 64;
// Cells per rectangle at most, so the grid stays linear in memory.
constexpr qint64 kCellsPerRect = 2;

// Rounds down where plain division rounds towards zero; b must be positive. FloorDiv(-1, 10) is
// -1, not 0.
qint64 FloorDiv(qint64 a, qint64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
}  // namespace

Rect RectGrid::Ordered(const Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

void RectGrid::Clear() {
  // The version and its search count stay, so a version that had earned its build is filed again
  // at the next request.
  m_built = false;
  m_count = 0;
}

void RectGrid::Forget() {
  m_built = false;
  m_versionAsked = false;
  m_searchesOfVersion = 0;
}

RectGrid::Filing RectGrid::AskForVersion(quint64 version, std::size_t count) {
  if (m_versionAsked && m_version == version) {
    if (m_built && m_count == count) return Filing::kHeld;
  } else {
    m_version = version;
    m_versionAsked = true;
    m_searchesOfVersion = 0;
    m_built = false;
  }
  // Stops at the limit and so cannot overflow. With a limit of 4, the first three searches wait
  // and the fourth files.
  if (m_searchesOfVersion < s_searchesBeforeFiling) ++m_searchesOfVersion;
  return m_searchesOfVersion < s_searchesBeforeFiling ? Filing::kWait : Filing::kFile;
}

void RectGrid::Plan(const std::vector<Rect>& ordered) {
  m_originX = m_originY = 0;
  m_cellWidth = m_cellHeight = 1;
  m_columns = m_rows = 1;
  if (ordered.empty()) return;
  qint64 left = ordered.front().left, top = ordered.front().top;
  qint64 right = ordered.front().right, bottom = ordered.front().bottom;
  qint64 widths = 0, heights = 0;
  for (const Rect& r : ordered) {
    left = std::min<qint64>(left, r.left);
    top = std::min<qint64>(top, r.top);
    right = std::max<qint64>(right, r.right);
    bottom = std::max<qint64>(bottom, r.bottom);
    widths += qint64(r.right) - r.left;
    heights += qint64(r.bottom) - r.top;
  }
  const auto n = static_cast<qint64>(ordered.size());
  // Cells about twice a typical rectangle: most rectangles lie in one to
  // four cells, and a short segment looks at a few.
  double cellWidth = std::max<double>(1.0, 2.0 * double(widths) / double(n));
  double cellHeight = std::max<double>(1.0, 2.0 * double(heights) / double(n));
  const double spanX = double(right - left + 1);
  const double spanY = double(bottom - top + 1);
  // Worked out in double, as the product can exceed 64 bits. For 100 rectangles of 10 by 10 over
  // 10000 by 10000, cells of 20 give 250000 against a limit of 201; growing makes them 706 wide,
  // 15 by 15 is still 225, so the loop below doubles the width once and ends at 8 by 15.
  const double cells = std::ceil(spanX / cellWidth) * std::ceil(spanY / cellHeight);
  const double most = double(kCellsPerRect * n + 1);
  if (cells > most) {
    const double grow = std::sqrt(cells / most);
    cellWidth *= grow;
    cellHeight *= grow;
  }
  m_cellWidth = std::max<qint64>(1, static_cast<qint64>(std::ceil(cellWidth)));
  m_cellHeight = std::max<qint64>(1, static_cast<qint64>(std::ceil(cellHeight)));
  m_originX = left;
  m_originY = top;
  const qint64 mostCells = kCellsPerRect * n + 1;
  const auto countFor = [mostCells](qint64 span, qint64 cell) {
    return static_cast<int>(std::clamp<qint64>(span / cell + 1, 1, mostCells));
  };
  m_columns = countFor(right - left, m_cellWidth);
  m_rows = countFor(bottom - top, m_cellHeight);
  while (qint64(m_columns) * m_rows > mostCells) {
    // Rounding made too many: the longer side gives way.
    if (m_columns >= m_rows) {
      m_cellWidth *= 2;
      m_columns = countFor(right - left, m_cellWidth);
    } else {
      m_cellHeight *= 2;
      m_rows = countFor(bottom - top, m_cellHeight);
    }
  }
}

// Positions outside the grid fall into its border cells, so the span is never empty as long as the
// edges are in order.
RectGrid::CellSpan RectGrid::SpanOf(const Rect& ordered) const {
  const auto column = [this](qint64 x) {
    return static_cast<int>(std::clamp<qint64>(FloorDiv(x - m_originX, m_cellWidth), 0, m_columns - 1));
  };
  const auto row = [this](qint64 y) {
    return static_cast<int>(std::clamp<qint64>(FloorDiv(y - m_originY, m_cellHeight), 0, m_rows - 1));
  };
  return {column(ordered.left), row(ordered.top), column(ordered.right), row(ordered.bottom)};
}

void RectGrid::File(const std::vector<Rect>& ordered) {
  const std::size_t cells = static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows);
  m_cellStart.assign(cells + 1, 0);
  m_wide.clear();
  const auto isWide = [](const CellSpan& s) {
    return qint64(s.lastColumn - s.firstColumn + 1) * (s.lastRow - s.firstRow + 1) > kMostCellsPerRect;
  };
  const auto forEachCell = [this](const CellSpan& s, auto fn) {
    for (int row = s.firstRow; row <= s.lastRow; ++row)
      for (int column = s.firstColumn; column <= s.lastColumn; ++column)
        fn(static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + column);
  };
  // Counted first, then filed in place: two passes and no cell vectors. The
  // spans are worked out once, for both.
  m_spans.resize(ordered.size());
  for (std::size_t n = 0; n < ordered.size(); ++n) {
    const CellSpan s = SpanOf(ordered[n]);
    m_spans[n] = s;
    if (!isWide(s)) forEachCell(s, [this](std::size_t cell) { ++m_cellStart[cell + 1]; });
  }
  // Turns counts into start places: counts 2, 0, 1 become 0, 2, 2, 3, so cell 1 is empty and cell
  // 2 holds member 2.
  for (std::size_t cell = 0; cell < cells; ++cell) m_cellStart[cell + 1] += m_cellStart[cell];
  m_members.resize(m_cellStart[cells]);
  // A moving write place per cell; m_cellStart itself has to stay as it is for the searches.
  std::vector<quint32>& next = m_marks;
  next.assign(m_cellStart.begin(), m_cellStart.end() - 1);
  for (std::size_t n = 0; n < ordered.size(); ++n) {
    const CellSpan& s = m_spans[n];
    if (isWide(s)) {
      m_wide.push_back(static_cast<quint32>(n));
      continue;
    }
    forEachCell(s, [&](std::size_t cell) { m_members[next[cell]++] = static_cast<quint32>(n); });
  }
}

quint32 RectGrid::NextMark() {
  // Raising the mark makes earlier marks stale without clearing them. When it wraps to 0, old
  // marks could match again, so they are cleared and the count restarts at 1.
  if (++m_mark == 0) {
    std::fill(m_marks.begin(), m_marks.end(), 0);
    m_mark = 1;
  }
  return m_mark;
}

}  // namespace vorrel
