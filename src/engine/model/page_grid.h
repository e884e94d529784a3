#pragma once

// The page tiling of one layer: the size of one page tile and how many
// tiles the diagram spans across and down, with the drawing grid's spacing
// and display switches, and their stored form.

#include "engine/platform/colorref.h"
#include "engine/platform/geometry.h"

namespace vorrel {

class Archive;
class CDC;
class DiagramModel;

class PageGrid {
 public:
  static constexpr int kDefaultPageWidth = 800;
  static constexpr int kDefaultPageHeight = 1000;
  static constexpr int kDefaultGridSpacing = 24;
  // Stored size of the record written at the current version.
  static constexpr int kStoredSize = 40;
  // The largest page side and grid spacing a file may give; with at most
  // kMostTilesAcross tiles each way the grid's total size stays within int.
  static constexpr int kMostPageSide = 32767;
  static constexpr int kMostTilesAcross = 0xFFFE;

  PageGrid() { SetDefaults(); }

  // One page of 800 x 1000, grid 24 x 24 shown, no page breaks or locked
  // boxes shown.
  void SetDefaults();

  void SetPageSize(int width, int height) { m_pageSize = Size(width, height); }
  void GetPageSize(int* width, int* height) const;
  Size GetPageSizeAsSize() const { return m_pageSize; }
  // Sets both counts and the page count to their product.
  void SetColumnsRows(int columns, int rows);
  void GetColumnsRows(int* columns, int* rows) const;
  int GetPageCount() const { return m_pageCount; }
  // Page width times pages across, page height times pages down; within
  // int however large the stored counts.
  void GetTotalWidthHeight(int* width, int* height) const;
  // Pages across = extent width / page width + 1 and down likewise (the
  // extent measured from the origin); a page side of 0 or less gives one
  // page, and the counts stay within kMostTilesAcross.
  void FitToExtent(Size extent);
  // 0 at once when the extent equals the page size; otherwise fits the
  // grid to the extent and answers 1 when a count changed, else 0.
  int UpdateForExtent(Size extent);

  Size GetGridSpacing() const { return m_gridSpacing; }
  void SetGridSpacing(Size spacing) { m_gridSpacing = spacing; }
  // The nearest grid point; on a tie the lower one on each axis.
  Point SnapToGrid(int x, int y) const;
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
  // A damaged file's page size or spacing outside 1 to kMostPageSide and
  // counts outside 1 to kMostTilesAcross are brought within them (a size or
  // spacing of 0 or less becomes the default), and the page count becomes
  // the product of the counts.
  void Load(Archive& ar);

  // --- Drawing of the page area. Only what lies in the device context's
  // clip box is drawn, so the cost of a paint follows the visible area, not
  // the grid's size.
  // Grid lines RGB(192,192,192) when the grid is shown and dashed page
  // breaks RGB(128,128,128) when they are shown (not on the outer edges);
  // drawn on screen only.
  static constexpr COLORREF kGridLineColour = RGB(192, 192, 192);
  static constexpr COLORREF kPageBreakColour = RGB(128, 128, 128);
  void Draw(CDC* dc) const;
  // The page backgrounds from the owner layer's background settings: each
  // tile in the page colour, inset by the page border's width; or, with the
  // fill style on, the page colour and the fill over all pages at once or
  // over each page.
  void DrawBackground(CDC* dc, int borderWidth) const;

  // --- Page cells.
  // (column, row) of the page tile that holds the point; points left of or
  // above the first tile count as in it.
  Point PageAtPoint(int x, int y) const;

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
