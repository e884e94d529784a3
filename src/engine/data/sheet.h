#pragma once

// A workbook held in memory: named worksheets of cells (each a number, a
// text and the text of its number format), the workbook's defined names
// with their reference texts, and a selection range. Rows and columns count
// from 1. Files are read by content: an .xlsx archive, a legacy binary
// workbook, or tab-separated text; whatever the file's name says.

#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

namespace vorrel {

struct SheetCell {
  double number = 0;
  QString text;
  QString format;  // the number format's text; "General" when the file gives none
};

struct SheetRange {
  int firstRow = 0;
  int firstColumn = 0;
  int lastRow = 0;
  int lastColumn = 0;
  friend bool operator==(const SheetRange&, const SheetRange&) = default;
};

class Sheet {
 public:
  // Far beyond any step table or data sheet; larger dimensions are refused.
  static constexpr int kMaxRows = 1 << 20;
  static constexpr int kMaxColumns = 1 << 14;
  static constexpr qint64 kMaxCells = qint64(4) << 20;

  struct Worksheet {
    QString name;
    std::map<std::pair<int, int>, SheetCell> cells;
    int lastRow = 0;
    int lastColumn = 0;
  };
  struct DefinedName {
    QString name;
    QString reference;
  };

  // Reads the file into a fresh workbook; false, and an empty workbook, when
  // it is neither a readable workbook nor text.
  bool ReadFile(const QString& path);
  // Tab-separated text, one row per line, into a single worksheet.
  void ReadTabText(const QString& text, const QString& sheetName);

  int GetSheetCount() const { return static_cast<int>(m_sheets.size()); }
  // 1 for the first sheet; nothing happens outside the workbook.
  void SetCurrentSheet(int number);
  int GetCurrentSheet() const { return m_current; }
  // The current worksheet; null in a workbook without sheets.
  const Worksheet* GetCurrentWorksheet() const { return Current(); }
  QString GetSheetName(int number) const;
  void SetSheetName(int number, const QString& name);
  Worksheet& AddSheet(const QString& name);
  // The new sheet stands first.
  Worksheet& InsertSheetFirst(const QString& name);

  const std::vector<DefinedName>& GetDefinedNames() const { return m_definedNames; }
  void AddDefinedName(const QString& name, const QString& reference) { m_definedNames.push_back({name, reference}); }

  // Cells of the current sheet; an empty cell reads as text "" and number 0.
  QString GetCellText(int row, int column) const;
  double GetCellNumber(int row, int column) const;
  QString GetCellFormat(int row, int column) const;
  void SetCellNumber(int row, int column, double number);
  void SetCellText(int row, int column, const QString& text);
  // Only for a cell that exists.
  void SetCellFormat(int row, int column, const QString& format);
  int GetLastRow() const;
  int GetLastColumn() const;
  // Editing the current sheet by blocks of cells. Inserting shifts the
  // cells at and after the block down (or right) by its height (or width);
  // deleting removes the block's cells and shifts those after it up (or
  // left). A block spanning every column moves whole rows, one spanning
  // every row whole columns. Cells pushed past the sheet's edge are lost.
  void InsertCells(const SheetRange& block, bool shiftDown);
  void DeleteCells(const SheetRange& block, bool shiftUp);
  void ClearCells(const SheetRange& block);
  int GetMaxColumn() const { return GetLastColumn(); }

  void SelectRange(const SheetRange& range) { m_selection = range; }
  const SheetRange& GetSelection() const { return m_selection; }
  // Selects the range a reference text such as "Data!$A$2:$C$9" names;
  // false and no change for a text that names none.
  bool SelectReference(const QString& reference);

 private:
  const Worksheet* Current() const;
  Worksheet* Current();
  SheetCell* CellAt(int row, int column, bool create);

  std::vector<Worksheet> m_sheets;
  std::vector<DefinedName> m_definedNames;
  int m_current = 1;
  SheetRange m_selection;
};

// Reads an .xlsx archive into the workbook; false for anything else.
bool ReadXlsxWorkbook(const QByteArray& bytes, Sheet& sheet);
// A legacy binary workbook is a compound file; its worksheets' names and
// cell values (no number formats) are read from the path by the helper
// program of legacy_workbook_reader.h.
bool IsLegacyWorkbook(const QByteArray& bytes);
bool ReadLegacyWorkbook(const QString& path, Sheet& sheet);

}  // namespace vorrel
