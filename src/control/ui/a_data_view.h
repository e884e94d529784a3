#pragma once

// The control's Data view as a container drives it: the current layer's
// data fields, the grid's cells, rows and columns, the clipboard and the
// exports. Every member needs the Data view shown in the right pane. Data
// column col is grid column col + 2 and data row row grid row row + 1; the
// grid's last row holds the totals.

#include "control/ui/view_automation_object.h"

#include <QList>

namespace vorrel {

class DataView;

class ADataView : public ViewAutomationObject {
  Q_OBJECT

 public:
  ADataView(CZorbocxCtrl* control, DataView* view, QObject* parent = nullptr);

  Q_INVOKABLE int GetDataFieldsCount();
  Q_INVOKABLE int SelectDataField(int col);
  Q_INVOKABLE int InsertDataField();
  Q_INVOKABLE int DeleteDataField();
  Q_INVOKABLE int Cut();
  Q_INVOKABLE int Copy();
  Q_INVOKABLE int Paste();
  Q_INVOKABLE int ExportToExcel();
  Q_INVOKABLE int ExportCsv();
  Q_INVOKABLE int GetRowsCount();
  Q_INVOKABLE int SelectCell(int col, int row);
  Q_INVOKABLE int SelectRange(int col1, int row1, int col2, int row2);
  Q_INVOKABLE int SetCellValue(int col, int row, double val);
  Q_INVOKABLE double GetCellValue(int col, int row);
  Q_INVOKABLE double GetDataFieldTotal(int col);
  // Up to count values of the list (the smaller of the two) into the row
  // or the column.
  Q_INVOKABLE int SetDataToRow(int row, int count, const QList<double>& values);
  Q_INVOKABLE int SetDataToCol(int col, int count, const QList<double>& values);

 private:
  // The shown Data view with the error cleared; null with 6802 when it is
  // hidden or gone.
  DataView* Begin();
  // The grid cell of a data cell; false with "Invalid Data Range" outside
  // the grid.
  bool ToGridCell(DataView& view, int col, int row, int& gridRow, int& gridColumn);
  // The view's command, 0; -1 when the view is not shown.
  int RunDataCommand(unsigned id);
  void WriteCell(DataView& view, int gridRow, int gridColumn, double value);
};

}  // namespace vorrel
