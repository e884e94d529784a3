#pragma once

// The page grid of one layer: the spacing and display switches of the
// drawing grid and the division of the diagram into page tiles.

#include "platform/geometry.h"

namespace vorrel {

class Archive;
class DiagramModel;

class PageGrid {
 public:
  // Stored size of the record written at the current version.
  static constexpr int kStoredSize = 40;

  PageGrid() { SetDefaults(); }

  // One page of 800 x 1000, grid 24 x 24 shown, no page breaks or locked
  // boxes shown.
  void SetDefaults();

  // Sets both and the page count to their product.
  void SetColumnsRows(int columns, int rows);
  void GetColumnsRows(int& columns, int& rows) const {
    columns = m_columns;
    rows = m_rows;
  }
  int GetPageCount() const { return m_pageCount; }
  void SetPageSize(int width, int height) { m_pageSize = {width, height}; }
  void GetPageSize(int& width, int& height) const {
    width = m_pageSize.cx;
    height = m_pageSize.cy;
  }
  Size GetPageSizeAsSize() const { return m_pageSize; }

  Size GetGridSpacing() const { return m_gridSpacing; }
  void SetGridSpacing(Size spacing) { m_gridSpacing = spacing; }
  int GetShowGrid() const { return m_showGrid; }
  void SetShowGrid(int value) { m_showGrid = value; }
  int GetShowPageBreaks() const { return m_showPageBreaks; }
  void SetShowPageBreaks(int value) { m_showPageBreaks = value; }
  int GetShowLockedBoxes() const { return m_showLockedBoxes; }
  void SetShowLockedBoxes(int value) { m_showLockedBoxes = value; }

  DiagramModel* GetOwner() const { return m_owner; }
  void SetOwner(DiagramModel* owner) { m_owner = owner; }

  // Page count, columns, rows, page size, grid spacing, show grid, show
  // locked boxes, show page breaks.
  void Store(Archive& ar) const;
  // The fields the current file version holds; the others keep their values.
  void Load(Archive& ar);

 private:
  Size m_gridSpacing;
  int m_showGrid = 1;
  int m_showPageBreaks = 0;
  int m_showLockedBoxes = 0;
  int m_pageCount = 1;
  int m_columns = 1;
  int m_rows = 1;
  Size m_pageSize;
  DiagramModel* m_owner = nullptr;
};

}  // namespace vorrel
