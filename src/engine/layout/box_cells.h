#pragma once

// The rectangles of placed boxes in cells of a box's size, for the one
// question whether any of them overlaps a rectangle. Only the cells that
// hold rectangles are kept, so clusters laid out millions of units apart
// cost no more than clusters side by side; a grid over the whole span would
// give each of its few cells whole clusters. The answer does not depend on
// the order the rectangles are looked at in, nor on the size of the cells.

#include "engine/platform/geometry.h"

#include <QtGlobal>

#include <cstddef>
#include <span>
#include <vector>

namespace vorrel {

class BoxCells {
 public:
  // Files rects[first] up to rects[first + count], in cells fitted to them.
  void Build(const std::vector<Rect>* rects, std::size_t first, std::size_t count);
  // Nothing filed, the cells fitted to the rectangles given: only their
  // sizes and where they start count, so rectangles that will be filed
  // after moves fit the cells as well as where they stand now.
  void Plan(std::span<const Rect> sample);
  // Files one more rectangle; a rectangle filed once is filed for good.
  void Add(const Rect& r);
  // Whether a filed rectangle overlaps the area, edges that only touch not
  // counted.
  bool AnyOverlaps(const Rect& area) const;

 private:
  struct Span {
    qint64 firstColumn = 0;
    qint64 firstRow = 0;
    qint64 lastColumn = 0;
    qint64 lastRow = 0;
  };
  static constexpr quint32 kNoFiling = 0xffffffffu;

  // A rectangle filed in a cell, and the one filed there before it. A
  // cell's rectangles are chained through one array, newest first, so that
  // filing the thousands of boxes of a layer costs no allocation for each
  // cell.
  struct Filing {
    quint32 rect;
    quint32 next;
  };
  // A cell that holds rectangles, by its key, and its newest filing; an
  // open table, grown to stay at most half full.
  struct Cell {
    quint64 key = 0;
    quint32 newest = kNoFiling;
  };

  Span SpanOf(const Rect& r) const;
  static quint64 KeyOf(qint64 column, qint64 row);
  bool Overlaps(std::size_t n, const Rect& area) const;
  std::size_t SlotOf(quint64 key) const;
  // The newest filing of the cell, or kNoFiling.
  quint32 NewestIn(quint64 key) const;
  void File(quint64 key, quint32 rect);
  void GrowCells();

  std::vector<Rect> m_rects;
  qint64 m_originX = 0;
  qint64 m_originY = 0;
  qint64 m_cellWidth = 1;
  qint64 m_cellHeight = 1;
  std::vector<Cell> m_cells;
  std::size_t m_cellCount = 0;
  std::vector<Filing> m_filings;
  // Rectangles over too many cells to file: looked at by every question.
  std::vector<quint32> m_wide;
};

}  // namespace vorrel
