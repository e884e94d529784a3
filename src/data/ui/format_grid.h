#pragma once

// The list of data fields with their value formats: a name column ("Data
// Field Name") and a "Format" column, each half the list's width, full-row
// selection and grid lines. So far the two-column preview that the Load
// Data Template dialog shows.

#include <QTreeWidget>

namespace vorrel {

class FormatGrid : public QTreeWidget {
  Q_OBJECT

 public:
  explicit FormatGrid(QWidget* parent = nullptr);

  // The two columns, each half the present width.
  void SetUpColumns();
  // A row of the column texts at a position, -1 for the end; the text of a
  // third column is kept for the data grid to come.
  void InsertRow(const QString& column0, const QString& column1, const QString& column2, int row);
  QString GetText(int row, int column) const;
  int GetRowCount() const { return topLevelItemCount(); }
};

}  // namespace vorrel
