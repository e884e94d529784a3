#pragma once

// Where a step table's columns stand: the header row read into column
// numbers, and the START and STEP keywords its keyword cell may rename.

#include <QString>
#include <QStringView>

#include <vector>

namespace vorrel {

struct ColumnRef {
  QString name;  // upper case
  int column = -1;
};
using ColumnRefArray = std::vector<ColumnRef>;

class ColumnMap {
 public:
  // Entries of the extra columns, in this order.
  enum ExtraColumn { kColorColumn = 0, kPositionColumn = 1, kShapeColumn = 2 };

  ColumnMap();

  // Fills the column numbers from a comma-separated header; 0 when Step,
  // BoxText or Options is missing. Empty cells take no number.
  int ParseHeader(const QString& line);
  // One header cell at a column; the worksheet reader numbers its own
  // columns. The cell is compared upper-cased.
  void ReadHeaderCell(const QString& cell, int column);
  bool IsValid() const { return stepColumn >= 0 && boxTextColumn >= 0 && optionsColumn >= 0; }
  // Replaces CONTINUE, START, STEP and OPTION by the values the keyword
  // cell gives; an empty value leaves its keyword.
  void ReadKeywords(const QString& cell);

  int ExtraColumnOf(ExtraColumn which) const { return extraColumns[static_cast<std::size_t>(which)].column; }

  int columnCount = 0;
  int stepColumn = -1;
  int boxTextColumn = -1;
  int parentColumn = -1;
  int optionsColumn = -1;
  int attachmentsColumn = -1;
  int keywordColumn = -1;  // the keyword cell is known by its content
  QString startKeyword;
  QString stepKeyword;
  ColumnRefArray extraColumns;
};

}  // namespace vorrel
