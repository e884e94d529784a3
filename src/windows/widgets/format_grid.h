#pragma once

// The list of data-field definitions: name, format code and, in the
// three-column form, the initial value. Full-row selection and grid lines;
// a click on a column header sorts the rows by that column (the format
// column excepted), a second click on the same header the other way round.

#include "engine/model/number_format_list.h"

#include <QTreeWidget>

namespace vorrel {

class FormatGrid : public QTreeWidget {
  Q_OBJECT

 public:
  // The format codes do not sort.
  static constexpr int kFormatColumn = 1;

  explicit FormatGrid(QWidget* parent = nullptr);

  // "Data Field Name", "Format" and "Init Value", each a third of the width.
  void SetupDefinitionColumns();
  // "Data Field Name" and "Format", each half the width.
  void SetupNameFormatColumns();
  // A row at a position, -1 for the end; the third text goes to the third
  // column where there is one.
  void InsertRow(const QString& name, const QString& format, const QString& initialValue, int row);
  QString GetText(int row, int column) const;
  void SetText(int row, int column, const QString& text);
  int GetRowCount() const { return topLevelItemCount(); }
  // The selected row, -1 when none.
  int GetSelectedRow() const;
  void SelectRow(int row);
  // Both refuse equal or negative positions and give 0 then.
  int CopyRow(int from, int to);
  int MoveRow(int from, int to);

  // Sorts the rows first to last (-1: the last row) by the texts of a
  // column: the initial values as whole numbers, the other columns as text.
  void SortByColumn(int column, bool ascending, int first = 0, int last = -1);
  void OnHeaderClicked(int column);
  // Lists whose row order means something switch the header sorting off.
  void SetHeaderSorting(bool on) { m_headerSorting = on; }
  int GetSortColumn() const { return m_sortColumn; }
  bool IsAscending() const { return m_ascending != 0; }

 private:
  void SetUpColumns(const QStringList& titles);
  void SwapRows(int a, int b);
  int CompareRowText(int row, int column, const QString& pivot) const;

  int m_sortColumn = -1;
  int m_ascending = 1;
  int m_columnCount = 0;
  bool m_headerSorting = true;
  NumberFormatList m_formats;
};

}  // namespace vorrel
