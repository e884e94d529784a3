/*
 * Holds a workbook as a list of worksheets with a one-based number for the current one, and fills
 * it from a file. Cell reads and writes pass through CellAt, which works on the current sheet, so
 * a sheet has to be made current before its cells are set. ReadFile picks the reader by the first
 * bytes or content of the file: zip archive, legacy workbook, then tab-separated text. The text
 * path stores its cells through the same setters as other callers, while the workbook readers get
 * the sheet object itself.
 */
#include "engine/data/sheet.h"

#include "engine/data/record_table.h"
#include "engine/script/script_text_utils.h"

#include <QFile>
#include <QFileInfo>

namespace vorrel {

namespace {

// "B12" or "$B$12" to row and column; false for anything else.
bool ParseCellName(QStringView text, int& row, int& column) {
  // Column letters are read as a base 26 number with A as 1, so "AB12" gives column 1 * 26 + 2 =
  // 28 and row 12. The outputs are written even when the parse fails, so pass variables whose old
  // values are not needed.
  qsizetype i = 0;
  if (i < text.size() && text[i] == u'$') ++i;
  column = 0;
  const qsizetype lettersStart = i;
  while (i < text.size() && text[i].isLetter() && text[i].toLatin1() != 0) {
    column = column * 26 + (text[i].toUpper().toLatin1() - 'A' + 1);
    // Tested inside the loop so that a long run of letters stops before the column can overflow an
    // int.
    if (column > Sheet::kMaxColumns) return false;
    ++i;
  }
  if (i == lettersStart) return false;
  if (i < text.size() && text[i] == u'$') ++i;
  bool ok = false;
  // The whole rest must be a number: "B" and "B12x" both fail here.
  row = text.mid(i).toInt(&ok);
  return ok && row >= 1 && row <= Sheet::kMaxRows && column >= 1;
}

}  // namespace

const Sheet::Worksheet* Sheet::Current() const {
  return m_current >= 1 && m_current <= GetSheetCount() ? &m_sheets[static_cast<std::size_t>(m_current - 1)] : nullptr;
}

Sheet::Worksheet* Sheet::Current() {
  return m_current >= 1 && m_current <= GetSheetCount() ? &m_sheets[static_cast<std::size_t>(m_current - 1)] : nullptr;
}

void Sheet::SetCurrentSheet(int number) {
  if (number >= 1 && number <= GetSheetCount()) m_current = number;
}

QString Sheet::GetSheetName(int number) const {
  return number >= 1 && number <= GetSheetCount() ? m_sheets[static_cast<std::size_t>(number - 1)].name : QString();
}

void Sheet::SetSheetName(int number, const QString& name) {
  if (number >= 1 && number <= GetSheetCount()) m_sheets[static_cast<std::size_t>(number - 1)].name = name;
}

Sheet::Worksheet& Sheet::AddSheet(const QString& name) {
  m_sheets.push_back(Worksheet{name, {}, 0, 0});
  return m_sheets.back();
}

Sheet::Worksheet& Sheet::InsertSheetFirst(const QString& name) {
  m_sheets.insert(m_sheets.begin(), Worksheet{name, {}, 0, 0});
  return m_sheets.front();
}

// Gives null without a current sheet, outside the size limits, or for a missing cell when create
// is false. Creation also widens the used extent, so a new cell must not be put into the map
// around this method without updating lastRow and lastColumn.
SheetCell* Sheet::CellAt(int row, int column, bool create) {
  Worksheet* sheet = Current();
  if (!sheet || row < 1 || column < 1 || row > kMaxRows || column > kMaxColumns) return nullptr;
  const auto key = std::make_pair(row, column);
  auto found = sheet->cells.find(key);
  if (found != sheet->cells.end()) return &found->second;
  if (!create) return nullptr;
  sheet->lastRow = std::max(sheet->lastRow, row);
  sheet->lastColumn = std::max(sheet->lastColumn, column);
  return &sheet->cells.emplace(key, SheetCell{0, QString(), QStringLiteral("General")}).first->second;
}

QString Sheet::GetCellText(int row, int column) const {
  const SheetCell* cell = const_cast<Sheet*>(this)->CellAt(row, column, false);
  return cell ? cell->text : QString();
}

double Sheet::GetCellNumber(int row, int column) const {
  const SheetCell* cell = const_cast<Sheet*>(this)->CellAt(row, column, false);
  return cell ? cell->number : 0;
}

QString Sheet::GetCellFormat(int row, int column) const {
  const SheetCell* cell = const_cast<Sheet*>(this)->CellAt(row, column, false);
  return cell ? cell->format : QStringLiteral("General");
}

void Sheet::SetCellNumber(int row, int column, double number) {
  if (SheetCell* cell = CellAt(row, column, true)) {
    cell->number = number;
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as "0.3".
    cell->text = QString::number(number, 'g', 15);
  }
}

void Sheet::SetCellText(int row, int column, const QString& text) {
  if (SheetCell* cell = CellAt(row, column, true)) {
    cell->text = text;
    bool ok = false;
    // The text stays as given and the number follows from it: "12.5" stores 12.5, while "n/a"
    // stores 0.
    const double number = text.toDouble(&ok);
    cell->number = ok ? number : 0;
  }
}

void Sheet::SetCellFormat(int row, int column, const QString& format) {
  if (SheetCell* cell = CellAt(row, column, false)) cell->format = format;
}

int Sheet::GetLastRow() const { return Current() ? Current()->lastRow : 0; }
int Sheet::GetLastColumn() const { return Current() ? Current()->lastColumn : 0; }

bool Sheet::SelectReference(const QString& reference) {
  QString range = reference;
  // The sheet part is dropped and the current sheet does not change: "Data!$A$2:$C$9" selects rows
  // 2 to 9 and columns 1 to 3 whichever sheet is current.
  if (const qsizetype bang = range.lastIndexOf(u'!'); bang >= 0) range = range.mid(bang + 1);
  const QStringList corners = range.split(u':');
  SheetRange selected;
  if (corners.isEmpty() || corners.size() > 2) return false;
  if (!ParseCellName(corners.front(), selected.firstRow, selected.firstColumn)) return false;
  // A reference to one cell has no second corner, so the range starts and ends at the same cell.
  selected.lastRow = selected.firstRow;
  selected.lastColumn = selected.firstColumn;
  if (corners.size() == 2 && !ParseCellName(corners.back(), selected.lastRow, selected.lastColumn)) return false;
  m_selection = selected;
  return true;
}

void Sheet::ReadTabText(const QString& text, const QString& sheetName) {
  AddSheet(sheetName);
  // SetCellText writes to the current sheet, so the new sheet has to become current before the
  // loop.
  m_current = GetSheetCount();
  QString normal = text;
  // With '\n' gone, '\r' alone ends a row and "\r\n" counts as one break, not two.
  normal.remove(u'\n');
  const QStringList lines = normal.split(u'\r');
  const int rows = std::min(static_cast<int>(lines.size()), kMaxRows);
  for (int r = 0; r < rows; ++r) {
    // An empty line stores nothing but still counts as a row: "a\r\rb" fills rows 1 and 3.
    if (lines[r].isEmpty()) continue;
    const QStringList cells = lines[r].split(u'\t');
    const int columns = std::min(static_cast<int>(cells.size()), kMaxColumns);
    for (int c = 0; c < columns; ++c)
      if (!cells[c].isEmpty()) SetCellText(r + 1, c + 1, cells[c]);
  }
}

bool Sheet::ReadFile(const QString& path) {
  // Emptied before the first check, so a file that cannot be read does not leave the previous
  // workbook's sheets behind.
  m_sheets.clear();
  m_definedNames.clear();
  m_current = 1;
  QFile file(path);
  if (!QFileInfo(path).isFile() || file.size() > RecordTable::kMaxTextBytes || !file.open(QIODevice::ReadOnly))
    return false;
  const QByteArray bytes = file.readAll();
  // Zip archives, the container of .xlsx, start with "PK". One that does not read as a workbook is
  // refused here and not tried as text.
  if (bytes.startsWith("PK")) {
    if (ReadXlsxWorkbook(bytes, *this)) {
      m_current = 1;
      return GetSheetCount() > 0;
    }
    // Drops whatever the reader had added before it failed.
    m_sheets.clear();
    m_definedNames.clear();
    return false;
  }
  if (IsLegacyWorkbook(bytes)) {
    if (ReadLegacyWorkbook(path, *this)) return true;
    m_sheets.clear();
    m_current = 1;
    return false;
  }
  // A zero byte is taken as a sign of binary data, so such a file is not split into cells.
  if (bytes.isEmpty() || bytes.contains('\0')) return false;
  // The sheet takes the file name without its last suffix: "steps.v2.txt" gives "steps.v2".
  ReadTabText(ScriptTextFromFile(DecodeScriptFileBytes(bytes)), QFileInfo(path).completeBaseName());
  m_current = 1;
  return true;
}

}  // namespace vorrel
