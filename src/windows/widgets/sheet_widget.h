#pragma once

// A one-sheet spreadsheet window: the cells of a workbook shown in the
// program's grid under column letters and beside row numbers, read from a
// workbook file, filled cell by cell, printed with the sheet's name and page
// numbers above every page, and saved as an .xlsx workbook. Previews of box
// information and the analysis sheets show their tables in it.

#include "engine/data/sheet.h"
#include "windows/widgets/grid_ctrl.h"

#include <functional>
#include <set>
#include <utility>
#include <vector>

class QPainter;
class QPrinter;

namespace vorrel {

class UserNotice;

class SheetWidget : public GridCtrl {
  Q_OBJECT

 public:
  explicit SheetWidget(QWidget* parent = nullptr);

  // The first sheet of the workbook replaces the cells; false, and an empty
  // sheet, when the file cannot be read.
  bool ReadFile(const QString& path);
  const Sheet& GetSheet() const { return m_sheet; }
  // The cells of the sheet's current worksheet replace the shown ones.
  void SetSheet(const Sheet& sheet);

  // A sheet the user works in: cells edited, pasted or cut are kept, and
  // the grid offers at least this many rows and columns.
  void SetWorkArea(int rows, int columns);
  double GetCellNumber(int row, int column) const { return m_sheet.GetCellNumber(row, column); }
  // Blocks of cells, shown again at once; each announces SheetEdited.
  void InsertBlock(const SheetRange& block, bool shiftDown);
  void DeleteBlock(const SheetRange& block, bool shiftUp);
  void ClearBlock(const SheetRange& block);
  // Numbers in the block show in the number format (its format text).
  void SetBlockFormat(const SheetRange& block, const QString& format);
  // The selected cells as a sheet block; rows and columns 0 for none.
  SheetRange GetSelectedBlock() const;
  void SetSheetName(const QString& name);
  QString GetSheetName() const;
  // Rows and columns count from 1. The grid shows the cells after
  // ShowCells, so that a large fill redraws once.
  void SetCellText(int row, int column, const QString& text);
  QString GetCellText(int row, int column) const;
  int GetLastRow() const { return m_sheet.GetLastRow(); }
  int GetLastColumn() const { return m_sheet.GetLastColumn(); }
  void ShowCells();
  void SetShowHeadings(bool show);
  // A hidden column keeps its cells: a workbook gets them, the screen and
  // the paper do not.
  void SetColumnHidden(int column, bool hidden);
  bool IsColumnHidden(int column) const;
  // One cell drawn in bold, on screen and on paper.
  void SetEmphasisedCell(int row, int column);
  // The cell's text runs across its row to the last used column.
  void SetSpanningCell(int row, int column);

  // The cells across the printer's pages, rows that do not fit going on to
  // the next page; every page is headed by the sheet's name on the left and
  // "Page p of n" on the right. Gives the number of pages printed.
  int PrintTo(QPrinter& printer) const;
  // Asks for the printer first; false when the user cancelled.
  bool PrintWithDialog();
  // On the program's printer, without asking.
  bool PrintToSharedPrinter();
  // The pages in a print preview window of their own (not modal).
  void PreviewWithDialog();
  // The cells as an .xlsx workbook whose one sheet has the sheet's name;
  // a failed write leaves any file there as it was and says why.
  bool SaveWorkbook(const QString& path, QString* failure) const;
  // Asks for the file under the title; a cancelled dialog writes nothing,
  // a failed write tells the notice why. True once written.
  bool ExportWithDialog(const QString& title, UserNotice& notice);

  // The text a cell's editor starts with: what was typed, not what shows.
  QString GetCellEditText(int row, int column) const override;

  // While set, answers the save dialog instead of the user (empty for
  // Cancel).
  using SaveNameAsker = std::function<QString(const QString& title)>;
  static void SetSaveNameAsker(SaveNameAsker asker);

 signals:
  // The user changed cells.
  void SheetEdited();

 private:
  // What a cell shows: a number in its format, else its text.
  QString DisplayText(int row, int column) const;
  void KeepEditedCell(int row, int column);

  int ColumnWidthFor(const QPainter& painter, int column) const;

  // The cell's width on paper, across the row for the spanning cell; 0 for
  // a hidden column and for the cells a spanning one covers.
  int PrintedWidth(const std::vector<int>& widths, int row, int column) const;

  Sheet m_sheet;
  bool m_showHeadings = true;
  int m_workRows = 0;
  int m_workColumns = 0;
  std::set<int> m_hiddenColumns;
  std::pair<int, int> m_emphasised{0, 0};
  std::pair<int, int> m_spanning{0, 0};
};

}  // namespace vorrel
