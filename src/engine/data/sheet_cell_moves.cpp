// Sheet: inserting, deleting and clearing blocks of cells.

#include "engine/data/sheet.h"

#include <algorithm>

namespace vorrel {

namespace {
bool InBlock(const SheetRange& block, int row, int column) {
  return row >= block.firstRow && row <= block.lastRow && column >= block.firstColumn && column <= block.lastColumn;
}

// A default SheetRange, all zeros, is no block, and neither is one whose corners are reversed.
// Inserting and deleting do nothing for these.
bool IsBlock(const SheetRange& block) {
  return block.firstRow >= 1 && block.firstColumn >= 1 && block.lastRow >= block.firstRow &&
         block.lastColumn >= block.firstColumn;
}

// The used extent again after cells moved.
void MeasureUsed(Sheet::Worksheet& sheet) {
  // Measured again from zero because cells may have gone or moved back, while CellAt only ever
  // widens the extent.
  sheet.lastRow = 0;
  sheet.lastColumn = 0;
  for (const auto& [place, cell] : sheet.cells) {
    sheet.lastRow = std::max(sheet.lastRow, place.first);
    sheet.lastColumn = std::max(sheet.lastColumn, place.second);
  }
}

// Every cell moved by the mover, which answers false for a cell that goes.
template <typename Mover>
void MoveCells(Sheet::Worksheet& sheet, Mover mover) {
  // The keys of a map cannot be changed in place, and a shifted cell could land on one not yet
  // moved, so the cells are gathered in a new map.
  std::map<std::pair<int, int>, SheetCell> moved;
  for (auto& [place, cell] : sheet.cells) {
    int row = place.first;
    int column = place.second;
    if (mover(row, column) && row >= 1 && column >= 1 && row <= Sheet::kMaxRows && column <= Sheet::kMaxColumns)
      moved.emplace(std::make_pair(row, column), std::move(cell));
  }
  sheet.cells = std::move(moved);
  MeasureUsed(sheet);
}
}  // namespace

void Sheet::InsertCells(const SheetRange& block, bool shiftDown) {
  Worksheet* sheet = Current();
  if (!sheet || !IsBlock(block)) return;
  // For rows 3 to 5 the height is 3: shifting down, a cell in row 3 goes to row 6 and one in row 2
  // stays.
  const int height = block.lastRow - block.firstRow + 1;
  const int width = block.lastColumn - block.firstColumn + 1;
  MoveCells(*sheet, [&](int& row, int& column) {
    if (shiftDown && column >= block.firstColumn && column <= block.lastColumn && row >= block.firstRow)
      row += height;
    else if (!shiftDown && row >= block.firstRow && row <= block.lastRow && column >= block.firstColumn)
      column += width;
    return true;
  });
}

void Sheet::DeleteCells(const SheetRange& block, bool shiftUp) {
  Worksheet* sheet = Current();
  if (!sheet || !IsBlock(block)) return;
  const int height = block.lastRow - block.firstRow + 1;
  const int width = block.lastColumn - block.firstColumn + 1;
  MoveCells(*sheet, [&](int& row, int& column) {
    // Cells of the block go first, which leaves their places free. With rows 3 to 5 deleted and
    // shifted up, row 6 lands in row 3.
    if (InBlock(block, row, column)) return false;
    if (shiftUp && column >= block.firstColumn && column <= block.lastColumn && row > block.lastRow)
      row -= height;
    else if (!shiftUp && row >= block.firstRow && row <= block.lastRow && column > block.lastColumn)
      column -= width;
    return true;
  });
}

// Cleared cells are erased, not blanked, so their formats go too and the used extent can shrink.
// The mover leaves row and column alone, so the other cells keep their places.
void Sheet::ClearCells(const SheetRange& block) {
  Worksheet* sheet = Current();
  if (!sheet) return;
  MoveCells(*sheet, [&](int& row, int& column) { return !InBlock(block, row, column); });
}

}  // namespace vorrel
