/*
 * Builds and maintains the grid's index. Plan derives origin, cell size and cell counts from the
 * ordered rectangles, and File then sorts their numbers into one flat array with a start offset
 * per cell. In filed order a cell's number follows from its row and column; in any order a hash
 * table gives numbers to the cells that hold something. Calling Plan before File matters, because
 * the spans depend on the planned layout.
 */
#include "model/rect_grid.h"

#include <algorithm>
#include <cmath>

namespace vorrel {

namespace {
// A rectangle over more cells than this is kept aside rather than filed.
constexpr qint64 kMostCellsPerRect = 64;
// Cells per rectangle at most, so the grid stays linear in memory.
constexpr qint64 kCellsPerRect = 2;

// Rounds towards minus infinity, where plain division rounds towards zero: -1 by 10 gives -1, and
// -11 by 10 gives -2.
qint64 FloorDiv(qint64 a, qint64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

std::size_t HashCell(qint64 column, qint64 row) {
  quint64 h = static_cast<quint64>(column) * 0x9e3779b97f4a7c15ull ^ static_cast<quint64>(row);
  // The table picks a slot from the low bits, so the high bits are folded down into them.
  h ^= h >> 31;
  h *= 0xbf58476d1ce4e5b9ull;
  h ^= h >> 29;
  return static_cast<std::size_t>(h);
}
}  // namespace

Rect RectGrid::Ordered(const Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

// Drops the filing but keeps the version and its search count, unlike Forget, which makes the next
// search start counting afresh.
void RectGrid::Clear() {
  m_built = false;
  m_filed = false;
  m_count = 0;
}

void RectGrid::Forget() {
  m_built = false;
  m_filed = false;
  m_versionAsked = false;
  m_searchesOfVersion = 0;
}

// Counts the searches of one version. With a threshold of 4 the first three get kWait and the
// fourth kFile; a new version starts again at 1.
RectGrid::Filing RectGrid::AskForVersion(quint64 version, std::size_t count) {
  if (m_versionAsked && m_version == version) {
    if (m_built && m_count == count) return Filing::kHeld;
  } else {
    m_version = version;
    m_versionAsked = true;
    m_searchesOfVersion = 0;
    m_built = false;
  }
  // The count stops at the threshold, so it cannot overflow however often a version is asked for.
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
  if (m_anyOrder) {
    // Cells stay of the typical size; only those that hold rectangles are
    // kept, so the span does not bound their number.
    m_cellWidth = std::max<qint64>(1, static_cast<qint64>(std::ceil(cellWidth)));
    m_cellHeight = std::max<qint64>(1, static_cast<qint64>(std::ceil(cellHeight)));
    m_originX = left;
    m_originY = top;
    // The cell count covers both ends: a span of 1000 with cells of 100 gives 11 columns.
    m_columns = (right - left) / m_cellWidth + 1;
    m_rows = (bottom - top) / m_cellHeight + 1;
    return;
  }
  // Worked out in floating point, since the product of two long spans could exceed 64 bits.
  const double spanX = double(right - left + 1);
  const double spanY = double(bottom - top + 1);
  const double cells = std::ceil(spanX / cellWidth) * std::ceil(spanY / cellHeight);
  const double most = double(kCellsPerRect * n + 1);
  if (cells > most) {
    // Both sides grow by the square root, so the cell area grows by the full ratio. For 100
    // rectangles the limit is 201 cells; a plan of 804 is four times that, and both sides double.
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
    return std::clamp<qint64>(span / cell + 1, 1, mostCells);
  };
  m_columns = countFor(right - left, m_cellWidth);
  m_rows = countFor(bottom - top, m_cellHeight);
  while (m_columns * m_rows > mostCells) {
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

// Coordinates outside the planned area are clamped to the border cells, so every span has valid
// indices and at least one cell. Search's own overlap test drops the strangers this brings in.
RectGrid::CellSpan RectGrid::SpanOf(const Rect& ordered) const {
  const auto column = [this](qint64 x) {
    return std::clamp<qint64>(FloorDiv(x - m_originX, m_cellWidth), 0, m_columns - 1);
  };
  const auto row = [this](qint64 y) {
    return std::clamp<qint64>(FloorDiv(y - m_originY, m_cellHeight), 0, m_rows - 1);
  };
  return {column(ordered.left), row(ordered.top), column(ordered.right), row(ordered.bottom)};
}

qint64 RectGrid::CellsOf(const CellSpan& s, qint64 limit) {
  const qint64 columns = s.lastColumn - s.firstColumn + 1;
  const qint64 rows = s.lastRow - s.firstRow + 1;
  // Dividing instead of multiplying avoids overflow. With a limit of 64, 8 by 8 passes, while 10
  // by 7 fails because 64 / 7 is 9, and the result is 65 rather than the true 70.
  if (columns > limit || rows > limit || columns > limit / rows) return limit + 1;
  return columns * rows;
}

quint32 RectGrid::CellAt(qint64 column, qint64 row) const {
  if (!m_anyOrder) return static_cast<quint32>(row * m_columns + column);
  const std::size_t mask = m_cellSlots.size() - 1;
  // The probe ends because AddCell leaves at least half the slots empty; a full table would make
  // it loop for ever on a cell that is not kept.
  for (std::size_t slot = HashCell(column, row) & mask;; slot = (slot + 1) & mask) {
    const CellSlot& s = m_cellSlots[slot];
    if (s.cell == kNoCell) return kNoCell;
    if (s.column == column && s.row == row) return s.cell;
  }
}

quint32 RectGrid::AddCell(qint64 column, qint64 row) {
  if (!m_anyOrder) return static_cast<quint32>(row * m_columns + column);
  // Sixteen slots hold eight cells; adding a ninth makes the test 18 > 16 and doubles the table.
  // Doubling keeps the size a power of two, which the mask needs.
  if (2 * (m_keptCells + 1) > m_cellSlots.size()) {
    // Half full at most, so that a probe ends soon.
    std::vector<CellSlot> old(std::max<std::size_t>(16, 2 * m_cellSlots.size()), CellSlot{0, 0, kNoCell});
    old.swap(m_cellSlots);
    const std::size_t mask = m_cellSlots.size() - 1;
    for (const CellSlot& s : old) {
      if (s.cell == kNoCell) continue;
      // A slot depends on the table size, so entries are placed anew, but their cell numbers stay,
      // as m_cellStart already counts by them.
      std::size_t slot = HashCell(s.column, s.row) & mask;
      while (m_cellSlots[slot].cell != kNoCell) slot = (slot + 1) & mask;
      m_cellSlots[slot] = s;
    }
  }
  const std::size_t mask = m_cellSlots.size() - 1;
  std::size_t slot = HashCell(column, row) & mask;
  for (; m_cellSlots[slot].cell != kNoCell; slot = (slot + 1) & mask) {
    if (m_cellSlots[slot].column == column && m_cellSlots[slot].row == row) return m_cellSlots[slot].cell;
  }
  m_cellSlots[slot] = {column, row, static_cast<quint32>(m_keptCells)};
  return static_cast<quint32>(m_keptCells++);
}

void RectGrid::File(const std::vector<Rect>& ordered) {
  const auto isWide = [](const CellSpan& s) { return CellsOf(s, kMostCellsPerRect) > kMostCellsPerRect; };
  const auto forEachCell = [](const CellSpan& s, auto fn) {
    for (qint64 row = s.firstRow; row <= s.lastRow; ++row)
      for (qint64 column = s.firstColumn; column <= s.lastColumn; ++column) fn(column, row);
  };
  m_wide.clear();
  // Counted first, then filed in place: two passes and no cell vectors. The
  // spans are worked out once, for both. Kept cells are numbered as they
  // are first met.
  if (m_anyOrder) {
    m_cellSlots.assign(16, CellSlot{0, 0, kNoCell});
    m_keptCells = 0;
    m_cellStart.assign(1, 0);
  } else {
    m_cellStart.assign(static_cast<std::size_t>(m_columns * m_rows) + 1, 0);
  }
  m_spans.resize(ordered.size());
  for (std::size_t n = 0; n < ordered.size(); ++n) {
    const CellSpan s = SpanOf(ordered[n]);
    m_spans[n] = s;
    if (isWide(s)) continue;
    forEachCell(s, [this](qint64 column, qint64 row) {
      const std::size_t cell = AddCell(column, row);
      // Kept cells are numbered without gaps, so the array grows along with them. Counts go one
      // place further on, leaving entry 0 at zero for the running sum.
      if (cell + 1 >= m_cellStart.size()) m_cellStart.resize(cell + 2, 0);
      ++m_cellStart[cell + 1];
    });
  }
  const std::size_t cells = m_cellStart.size() - 1;
  // Turns counts into start offsets: cells with 2, 0 and 3 members give 0, 2, 2, 5.
  for (std::size_t cell = 0; cell < cells; ++cell) m_cellStart[cell + 1] += m_cellStart[cell];
  m_members.resize(m_cellStart[cells]);
  // Borrows the marks as write positions per cell. Build has to reset them to one zero per
  // rectangle afterwards, before any search uses them.
  std::vector<quint32>& next = m_marks;
  next.assign(m_cellStart.begin(), m_cellStart.end() - 1);
  for (std::size_t n = 0; n < ordered.size(); ++n) {
    const CellSpan& s = m_spans[n];
    if (isWide(s)) {
      m_wide.push_back(static_cast<quint32>(n));
      continue;
    }
    // Going through the rectangles by number leaves each cell's members in ascending order.
    forEachCell(s,
                [&](qint64 column, qint64 row) { m_members[next[CellAt(column, row)]++] = static_cast<quint32>(n); });
  }
}

void RectGrid::FileAside() {
  if (!m_asideGrid) m_asideGrid = std::make_unique<RectGrid>(Order::kAny);
  // Number k in the aside grid means m_aside[k], so that list may only be appended to until the
  // next filing. The rectangles are filed where m_ordered has them now, which is why none remains
  // loose.
  m_asideGrid->Build(m_aside.size(), [this](std::size_t k) { return m_ordered[m_aside[k]]; });
  for (const quint32 n : m_aside) m_isAside[n] = kAsideFiled;
  m_asideLoose.clear();
}

// Zero is the mark of a rectangle not yet handed out, so it is skipped. When the counter wraps,
// old marks are wiped, or a stale one could equal a new mark and hide its rectangle from a search.
quint32 RectGrid::NextMark() {
  if (++m_mark == 0) {
    std::fill(m_marks.begin(), m_marks.end(), 0);
    m_mark = 1;
  }
  return m_mark;
}

}  // namespace vorrel
