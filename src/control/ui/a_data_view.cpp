/*
 * Lets a container read, select and edit the data grid by field and row number. ToGridCell turns
 * those numbers into grid coordinates and records a range error for bad ones, so cell calls go
 * through it before touching the grid. Writes go through WriteCell, which follows the path of a
 * typed edit, and the clipboard, export and field commands are forwarded to the view. The last
 * grid row holds the totals: it can be read and selected, but not written.
 */
#include "control/ui/a_data_view.h"

#include "control/ui/zorbocx_ctrl.h"
#include "control/zorbocx_view_dispatch_tables.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "windows/data/data_field_grid.h"
#include "windows/data/data_view.h"

#include <algorithm>

namespace vorrel {

namespace {

// Offset from a caller's row to the grid's: row 0 is grid row 1, so grid row 0 cannot be addressed
// from outside.
constexpr int kADataFirstRow = 1;

}  // namespace

ADataView::ADataView(CZorbocxCtrl* control, DataView* view, QObject* parent)
    : ViewAutomationObject(control, view, kADataViewDispatchTable, parent) {}

DataView* ADataView::Begin() {
  ClearError();
  return RequireShown() ? static_cast<DataView*>(GetView()) : nullptr;
}

// The outputs are assigned before the check and mean something only when it returns true. In a
// grid of five rows, caller rows 0 to 3 pass, and 3 lands on grid row 4, the totals.
bool ADataView::ToGridCell(DataView& view, int col, int row, int& gridRow, int& gridColumn) {
  const DataFieldGrid& grid = view.GetGrid();
  gridColumn = DataFieldGrid::ColumnOfFieldIndex(col);
  gridRow = row + kADataFirstRow;
  if (col >= 0 && row >= 0 && gridColumn < grid.GetColumnCount() && gridRow < grid.GetRowCount()) return true;
  Fail(kViewErrorInvalidDataRange);
  return false;
}

// Gives 0 once the view has been handed the command; whether the command did anything is not
// reported.
int ADataView::RunDataCommand(unsigned id) {
  DataView* view = Begin();
  if (!view) return -1;
  view->RunCommand(id);
  return 0;
}

void ADataView::WriteCell(DataView& view, int gridRow, int gridColumn, double value) {
  // As typed into the cell: an undo step, the box's value and the totals.
  view.GetGrid().SetCellText(gridRow, gridColumn, QString::number(value, 'g', 15));
  view.OnGridEndEdit(gridRow, gridColumn);
}

// A shown view without a model has 0 fields; -1 is kept for a view that is not available.
int ADataView::GetDataFieldsCount() {
  DataView* view = Begin();
  DiagramModel* model = view ? view->GetModel() : nullptr;
  if (!view) return -1;
  return model ? model->GetDataFields().GetFieldCount() : 0;
}

int ADataView::SelectDataField(int col) {
  DataView* view = Begin();
  int gridRow = 0;
  int gridColumn = 0;
  // Row 0 serves only to complete the range check, so this also fails in a grid that has nothing
  // below its first row.
  if (!view || !ToGridCell(*view, col, 0, gridRow, gridColumn)) return -1;
  view->GetGrid().SelectColumn(gridColumn);
  return 0;
}

int ADataView::InsertDataField() { return RunDataCommand(DataView::kCmdInsertDataField); }
int ADataView::DeleteDataField() { return RunDataCommand(DataView::kCmdRemoveDataField); }
int ADataView::Cut() { return RunDataCommand(DataView::kCmdEditCut); }
int ADataView::Copy() { return RunDataCommand(DataView::kCmdEditCopy); }
int ADataView::Paste() { return RunDataCommand(DataView::kCmdEditPaste); }
int ADataView::ExportToExcel() { return RunDataCommand(DataView::kCmdExportToExcel); }
int ADataView::ExportCsv() { return RunDataCommand(DataView::kCmdExportToCsv); }

// Counts grid rows, including the first one and the totals, so the highest row argument the other
// calls accept is this count minus 2.
int ADataView::GetRowsCount() {
  DataView* view = Begin();
  return view ? view->GetGrid().GetRowCount() : -1;
}

int ADataView::SelectCell(int col, int row) {
  DataView* view = Begin();
  int gridRow = 0;
  int gridColumn = 0;
  if (!view || !ToGridCell(*view, col, row, gridRow, gridColumn)) return -1;
  view->GetGrid().SelectCell(gridRow, gridColumn);
  return 0;
}

// The two corners may come in any order. Rows 4 and 2 become grid rows 5 and 3, the range is
// stored as 3 to 5, and the current cell stays at the first corner given, row 5.
int ADataView::SelectRange(int col1, int row1, int col2, int row2) {
  DataView* view = Begin();
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (!view || !ToGridCell(*view, col1, row1, top, left) || !ToGridCell(*view, col2, row2, bottom, right)) return -1;
  DataFieldGrid& grid = view->GetGrid();
  grid.SetSelectedRange({std::min(top, bottom), std::min(left, right), std::max(top, bottom), std::max(left, right)});
  grid.SetCurrentCell(top, left);
  grid.SetFocusCell(top, left);
  grid.viewport()->update();
  return 0;
}

int ADataView::SetCellValue(int col, int row, double val) {
  DataView* view = Begin();
  int gridRow = 0;
  int gridColumn = 0;
  if (!view || !ToGridCell(*view, col, row, gridRow, gridColumn)) return -1;
  // Only a box's row holds values; the totals row follows them.
  if (!view->GetGrid().GetBoxOfRow(gridRow)) {
    Fail(kViewErrorInvalidDataRange);
    return -1;
  }
  WriteCell(*view, gridRow, gridColumn, val);
  return 0;
}

// Unlike SetCellValue, accepts the totals row too. A cell may itself hold -1, so the last error
// tells a failure from a value.
double ADataView::GetCellValue(int col, int row) {
  DataView* view = Begin();
  int gridRow = 0;
  int gridColumn = 0;
  if (!view || !ToGridCell(*view, col, row, gridRow, gridColumn)) return -1.0;
  return view->GetGrid().GetCellValue(gridRow, gridColumn);
}

// Reads the last grid row; row 0 is passed just to have the column checked.
double ADataView::GetDataFieldTotal(int col) {
  DataView* view = Begin();
  int gridRow = 0;
  int gridColumn = 0;
  if (!view || !ToGridCell(*view, col, 0, gridRow, gridColumn)) return -1.0;
  return view->GetGrid().GetCellValue(view->GetGrid().GetRowCount() - 1, gridColumn);
}

// Starts at field 0 unless a selection within this row gives another column. Values that do not
// fit are dropped without an error: in a grid of six columns, starting at column 4, five values
// fill columns 4 and 5 and the call still returns 0.
int ADataView::SetDataToRow(int row, int count, const QList<double>& values) {
  DataView* view = Begin();
  int gridRow = 0;
  int gridColumn = 0;
  if (!view || !ToGridCell(*view, 0, row, gridRow, gridColumn)) return -1;
  DataFieldGrid& grid = view->GetGrid();
  if (!grid.GetBoxOfRow(gridRow)) {
    Fail(kViewErrorInvalidDataRange);
    return -1;
  }
  // From the selection's left column when the selection lies in this row.
  const CellRange selected = grid.GetSelectedCellRange();
  if (selected.IsValid() && selected.minRow == gridRow && selected.maxRow == gridRow &&
      selected.minCol >= DataFieldGrid::kFirstDataColumn && selected.minCol < grid.GetColumnCount())
    gridColumn = selected.minCol;
  // A negative count is taken as 0 and writes nothing; a count beyond the list is cut to its
  // length.
  const int written = std::min<qsizetype>(std::max(count, 0), values.size());
  for (int i = 0; i < written && gridColumn < grid.GetColumnCount(); ++i, ++gridColumn)
    WriteCell(*view, gridRow, gridColumn, values[i]);
  return 0;
}

// The counterpart of SetDataToRow for one field, going down from the first row or from the top of
// a selection that lies in this column alone.
int ADataView::SetDataToCol(int col, int count, const QList<double>& values) {
  DataView* view = Begin();
  int gridRow = 0;
  int gridColumn = 0;
  if (!view || !ToGridCell(*view, col, 0, gridRow, gridColumn)) return -1;
  DataFieldGrid& grid = view->GetGrid();
  // From the selection's top row when the selection lies in this column.
  const CellRange selected = grid.GetSelectedCellRange();
  if (selected.IsValid() && selected.minCol == gridColumn && selected.maxCol == gridColumn &&
      selected.minRow >= kADataFirstRow)
    gridRow = selected.minRow;
  // The loop ends before this row, so surplus values never overwrite the totals.
  const int totalsRow = grid.GetRowCount() - 1;
  const int written = std::min<qsizetype>(std::max(count, 0), values.size());
  // The value index advances together with the row, so a row without a box uses up its value and
  // the later values stay aligned with their rows.
  for (int i = 0; i < written && gridRow < totalsRow; ++i, ++gridRow)
    if (grid.GetBoxOfRow(gridRow)) WriteCell(*view, gridRow, gridColumn, values[i]);
  return 0;
}

}  // namespace vorrel
