/*
 * Fills a dialog's table and reads its selection back, on top of the cells, selection and editing
 * of GridCtrl. The header methods size the table to their texts before writing row 0 or column 0,
 * so they belong before the filling of the other cells. Row 0 later serves as the source of column
 * names when a selection is copied out as numbers.
 */
#include "windows/data/dialog_grid.h"

#include "engine/model/number_format_list.h"
#include "engine/platform/draw_text_format.h"

namespace vorrel {

namespace {

constexpr unsigned kGridHeaderFormat = kDtCenter | kDtWordBreak;

}  // namespace

DialogGrid::DialogGrid(QWidget* parent) : GridCtrl(parent) {}

void DialogGrid::Setup() {
  SetEditable(true);
  SetDragAndDrop(true);
  AutoSizeColumns();
}

void DialogGrid::Clear() {
  DeleteNonFixedRows();
  viewport()->update();
}

int DialogGrid::SetHeaderRow(const QStringList& texts) {
  if (texts.isEmpty()) return 0;
  if (GetRowCount() < 1) SetRowCount(1);
  // The column count becomes exactly the number of texts, so a shorter header drops columns, while
  // existing rows stay.
  SetColumnCount(static_cast<int>(texts.size()));
  for (int i = 0; i < texts.size(); ++i) SetItem(0, i, texts[i], kGridHeaderFormat);
  return static_cast<int>(texts.size());
}

void DialogGrid::SetHeaderColumn(const QStringList& texts) {
  if (texts.isEmpty()) return;
  if (GetColumnCount() < 1) SetColumnCount(1);
  SetRowCount(static_cast<int>(texts.size()));
  for (int i = 0; i < texts.size(); ++i) SetItem(i, 0, texts[i], kGridHeaderFormat);
}

int DialogGrid::CopySelectionToNumbers(QList<double>& numbers, QStringList& headers) const {
  const CellRange range = GetSelectedCellRange();
  numbers.append(range.GetRowSpan());
  numbers.append(range.GetColSpan());
  // The General reading drops currency symbols, group separators and the
  // parentheses of negative amounts before the number is read.
  const NumberFormatList formats(0);
  // An invalid selection skips both loops, but the two counts are already in the list. Two rows by
  // three columns add 2, 3 and six values, with three header texts.
  for (int r = range.minRow; range.IsValid() && r <= range.maxRow; ++r)
    for (int c = range.minCol; c <= range.maxCol; ++c) numbers.append(formats.ParseValue(0, GetItemText(r, c)));
  for (int c = range.minCol; range.IsValid() && c <= range.maxCol; ++c) headers.append(GetItemText(0, c));
  return 1;
}

void DialogGrid::SetStateRange(int firstRow, int firstCol, int lastRow, int lastCol, unsigned state) {
  // The last row and column are included; a last index below the first changes nothing.
  for (int r = firstRow; r <= lastRow; ++r)
    for (int c = firstCol; c <= lastCol; ++c) SetItemState(r, c, state);
}

void DialogGrid::SetFormatRange(int firstRow, int firstCol, int lastRow, int lastCol, unsigned format) {
  for (int r = firstRow; r <= lastRow; ++r)
    for (int c = firstCol; c <= lastCol; ++c) SetItemFormat(r, c, format);
}

bool DialogGrid::EditCell(int row, int col, const QPoint& /*point*/) { return GridCtrl::EditCell(row, col); }

}  // namespace vorrel
