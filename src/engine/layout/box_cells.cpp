/*
 * Answers whether a filed rectangle overlaps an area by hashing the grid cells the rectangles
 * cover. Plan empties the store and fixes the origin and cell size; Add then files a rectangle's
 * index under its cells or in the wide list, and AnyOverlaps gathers candidates from both. The
 * grid only narrows the search, since Overlaps decides on the coordinates themselves. Origin and
 * cell size must stay fixed while anything is filed, because the keys derive from them.
 */
#include "engine/layout/box_cells.h"

#include <algorithm>
#include <cstdlib>

namespace vorrel {

namespace {

// A rectangle over more cells than this is looked at by every question.
constexpr qint64 kMostCellsPerRect = 64;

// Rounds down for negative a too, as areas may start left of or above the origin: -1 over 10 gives
// -1, where plain division would give 0. b must be positive.
qint64 FloorDiv(qint64 a, qint64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

qint64 CellCount(qint64 first, qint64 last) { return last - first + 1; }

}  // namespace

void BoxCells::Build(const std::vector<Rect>* rects, std::size_t first, std::size_t count) {
  const std::span<const Rect> filed(rects->data() + first, count);
  Plan(filed);
  for (const Rect& r : filed) Add(r);
}

void BoxCells::Plan(std::span<const Rect> sample) {
  m_rects.clear();
  m_cells.clear();
  m_cellCount = 0;
  m_filings.clear();
  m_wide.clear();
  m_originX = 0;
  m_originY = 0;
  m_cellWidth = 1;
  m_cellHeight = 1;
  if (sample.empty()) return;
  // Cells about twice a typical rectangle.
  qint64 left = sample.front().left;
  qint64 top = sample.front().top;
  qint64 widths = 0;
  qint64 heights = 0;
  for (const Rect& r : sample) {
    left = std::min<qint64>(left, std::min(r.left, r.right));
    top = std::min<qint64>(top, std::min(r.top, r.bottom));
    widths += std::abs(qint64(r.right) - r.left);
    heights += std::abs(qint64(r.bottom) - r.top);
  }
  const auto count = static_cast<qint64>(sample.size());
  m_originX = left;
  m_originY = top;
  // Twice the mean width: widths 100 and 300 give 2 * 400 / 2 = 400. The floor of 1 keeps FloorDiv
  // from dividing by zero when the sample has no width.
  m_cellWidth = std::max<qint64>(1, 2 * widths / count);
  m_cellHeight = std::max<qint64>(1, 2 * heights / count);
}

void BoxCells::Add(const Rect& r) {
  const auto k = static_cast<quint32>(m_rects.size());
  m_rects.push_back(r);
  const Span s = SpanOf(r);
  const qint64 columns = CellCount(s.firstColumn, s.lastColumn);
  const qint64 rows = CellCount(s.firstRow, s.lastRow);
  // Testing each side first keeps the product small. 8 by 8 cells are still filed; 9 by 8 make 72
  // and go to the wide list.
  if (columns > kMostCellsPerRect || rows > kMostCellsPerRect || columns * rows > kMostCellsPerRect) {
    m_wide.push_back(k);
    return;
  }
  for (qint64 row = s.firstRow; row <= s.lastRow; ++row)
    for (qint64 column = s.firstColumn; column <= s.lastColumn; ++column) File(KeyOf(column, row), k);
}

// Needs a non-empty table whose size is a power of two, for the mask. The probing ends because
// File keeps free slots.
std::size_t BoxCells::SlotOf(quint64 key) const {
  // Neighbouring cells differ in the low bits of the row and the column:
  // the multiplication spreads both over the bits the table uses.
  const std::size_t mask = m_cells.size() - 1;
  std::size_t slot = static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ull) >> 32) & mask;
  while (m_cells[slot].newest != kNoFiling && m_cells[slot].key != key) slot = (slot + 1) & mask;
  return slot;
}

quint32 BoxCells::NewestIn(quint64 key) const { return m_cells.empty() ? kNoFiling : m_cells[SlotOf(key)].newest; }

void BoxCells::File(quint64 key, quint32 rect) {
  // Growing comes before the lookup because it moves the cells. With 32 of 64 slots used, the next
  // filing doubles the table.
  if (2 * (m_cellCount + 1) > m_cells.size()) GrowCells();
  Cell& cell = m_cells[SlotOf(key)];
  if (cell.newest == kNoFiling) {
    cell.key = key;
    ++m_cellCount;
  }
  m_filings.push_back({rect, cell.newest});
  cell.newest = static_cast<quint32>(m_filings.size() - 1);
}

void BoxCells::GrowCells() {
  std::vector<Cell> old(std::max<std::size_t>(64, 2 * m_cells.size()));
  old.swap(m_cells);
  // Slots depend on the table size, so used cells are entered anew; their chains hold indices into
  // m_filings and stay valid.
  for (const Cell& cell : old)
    if (cell.newest != kNoFiling) m_cells[SlotOf(cell.key)] = cell;
}

BoxCells::Span BoxCells::SpanOf(const Rect& r) const {
  const qint64 x1 = std::min(r.left, r.right);
  const qint64 x2 = std::max(r.left, r.right);
  const qint64 y1 = std::min(r.top, r.bottom);
  const qint64 y2 = std::max(r.top, r.bottom);
  return {FloorDiv(x1 - m_originX, m_cellWidth), FloorDiv(y1 - m_originY, m_cellHeight),
          FloorDiv(x2 - m_originX, m_cellWidth), FloorDiv(y2 - m_originY, m_cellHeight)};
}

// The mask keeps a negative row's sign bits out of the column half.
quint64 BoxCells::KeyOf(qint64 column, qint64 row) {
  // Two cells that share a key only bring more rectangles to the exact test.
  return (static_cast<quint64>(column) << 32) ^ (static_cast<quint64>(row) & 0xffffffffu);
}

bool BoxCells::Overlaps(std::size_t n, const Rect& area) const {
  const Rect& r = m_rects[n];
  return r.left < area.right && area.left < r.right && r.top < area.bottom && area.top < r.bottom;
}

bool BoxCells::AnyOverlaps(const Rect& area) const {
  if (m_rects.empty()) return false;
  for (const quint32 n : m_wide)
    if (Overlaps(n, area)) return true;
  const Span s = SpanOf(area);
  const qint64 columns = CellCount(s.firstColumn, s.lastColumn);
  const qint64 rows = CellCount(s.firstRow, s.lastRow);
  const auto count = static_cast<qint64>(m_rects.size());
  // With 10 rectangles, an area over 4 by 3 cells takes this pass, one over 3 by 3 the cell walk.
  if (columns > count || rows > count || columns * rows > count) {
    // Over more cells than rectangles: each rectangle once is cheaper.
    for (std::size_t n = 0; n < m_rects.size(); ++n)
      if (Overlaps(n, area)) return true;
    return false;
  }
  for (qint64 row = s.firstRow; row <= s.lastRow; ++row) {
    for (qint64 column = s.firstColumn; column <= s.lastColumn; ++column) {
      for (quint32 f = NewestIn(KeyOf(column, row)); f != kNoFiling; f = m_filings[f].next)
        if (Overlaps(m_filings[f].rect, area)) return true;
    }
  }
  return false;
}

}  // namespace vorrel
