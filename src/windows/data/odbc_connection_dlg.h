#pragma once

// The hidden worker of the Data view's data from outside: it runs a query
// against a data source or reads a workbook or tab-separated file into its
// sheet, then copies a block of the sheet into the data cells of the grid,
// each value committed into its box. It is never shown.

#include "engine/data/sheet.h"

#include <QString>

class QWidget;

namespace vorrel {

class DataFieldGrid;
class UserNotice;

class ODBC_CONNECTION_DLG {
 public:
  static constexpr int kResourceId = 365;
  // The file types of the data import.
  static constexpr int kExcelFilesType = 6019;
  static constexpr int kTabbedTextType = 6714;
  static constexpr int kConnectFailedText = 6707;
  static constexpr int kQueryFailedText = 6708;

  ODBC_CONNECTION_DLG(DataFieldGrid* grid, UserNotice* notice, QWidget* parent);

  // 1 when the query ran: its result lies in the sheet at the range, which
  // an all-zero range takes from the grid's selection (and gives back).
  // The range is clipped to the grid's data cells first.
  int RunQuery(const QString& connection, const QString& select, int range[4]);
  // 1 when the file was read and a block of it placed at the grid's
  // selection; a workbook with defined names asks which one first.
  int ReadFile(const QString& path, int fileType);
  // Every cell of the range from the sheet into the grid, committed.
  void CopyToGrid();

  const Sheet& GetSheet() const { return m_sheet; }
  // First row, first column, last row, last column in the grid; -1 each
  // before a query or file read.
  const int* GetRange() const { return m_range; }

 private:
  // The range limited to the rows of boxes and the columns of fields;
  // false when nothing of it is left.
  bool ClipToDataCells(int range[4]) const;
  void Tell(int textId) const;

  DataFieldGrid* m_grid;
  UserNotice* m_notice;
  QWidget* m_parent;
  Sheet m_sheet;
  int m_range[4] = {-1, -1, -1, -1};
  // The sheet cell of the range's first row and column.
  int m_sourceRow = 1;
  int m_sourceColumn = 1;
};

}  // namespace vorrel
