#pragma once

// A workbook of sheets of text cells, written as an .xlsx file by
// libxlsxwriter. The file is a workbook whatever its name says; readers
// choose by content.

#include <QString>
#include <QStringList>

#include <vector>

namespace vorrel {

class WorkbookWriter {
 public:
  // Longest text a cell takes, in characters.
  static constexpr int kMaxCellText = 32767;

  struct Sheet {
    QString name;
    struct Cell {
      int row = 0;
      int column = 0;
      QString text;
    };
    std::vector<Cell> cells;
    void SetCell(int row, int column, const QString& text) { cells.push_back({row, column, text}); }
  };

  // A new sheet; a name the writer cannot take is replaced by "Sheet<n>".
  Sheet& AddSheet(const QString& name);
  int GetSheetCount() const { return static_cast<int>(m_sheets.size()); }

  // Writes the workbook over the file; false when it cannot be written.
  bool Save(const QString& path) const;
  // The same through a work file beside the target that replaces it only
  // when complete: a failed save leaves the old file as it was.
  bool SaveReplacing(const QString& path) const;

 private:
  std::vector<Sheet> m_sheets;
};

}  // namespace vorrel
