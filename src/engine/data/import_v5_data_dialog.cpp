/*
 * Moves worksheet content into the program along two paths. For old documents, the message handler
 * reads a work file holding a sheet and a list of box identifiers, picks a layout by file version,
 * and turns each sheet column into a data field with one value per matched box. The place of an
 * identifier in that list is the position of its box in the box list. For workbooks, ReadWorkbook
 * fills the same sheet, which is then read as step-table rows or as lines of text. Both paths
 * share m_sheet and its current worksheet, so a new read replaces the earlier content.
 */
#include "engine/data/import_v5_data_dialog.h"

#include "engine/data/record_table.h"
#include "engine/data/spreadsheet_format_kind.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value.h"
#include "engine/model/diagram_model.h"
#include "engine/model/step_table_names.h"
#include "engine/platform/file_version.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/platform/window_messages.h"
#include "engine/view/view_controller.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <unordered_map>

namespace vorrel {

int SheetRowsByPosition = 0;

namespace {

constexpr int kDamagedWorkFileId = 91822;
constexpr int kUnreadableSheetId = 91823;
constexpr int kEntireWorksheetId = 6544;
// The first data row of each layout.
constexpr int kCurrentLayoutFirstRow = 5;
constexpr int kOlderLayoutFirstRow = 2;
constexpr int kCurrentLayoutFirstField = 4;
// Both kinds are stored in the sheet as fractions and shown as percentages, so AddValue scales
// them by 100.
constexpr int kPercentKind = 7;
constexpr int kPercentKind2 = 8;

bool ReadInt32(QFile& file, qint32& value) {
  char bytes[4];
  if (file.read(bytes, 4) != 4) return false;
  value = qFromLittleEndian<qint32>(bytes);
  return true;
}

}  // namespace

ImportV5DataDialog::ImportV5DataDialog(UserNotice* notice) : m_notice(notice) {}

ImportV5DataDialog::~ImportV5DataDialog() { DetachMessages(); }

LRESULT ImportV5DataDialog::OnMessage(MessageId id, WPARAM, LPARAM) {
  if (id != kMsgReadOldDataFile) return 0;
  if (m_workFile.isEmpty() || !ReadWorkFile()) return 0;
  if (GetFileVersion() > kLastOlderLayoutVersion) {
    ImportCurrentLayout();
  } else {
    // Has to come before the import, which uses column 1 directly as a position counted from 0.
    if (SheetRowsByPosition) ShiftRowNumbers();
    ImportOlderLayout();
  }
  return 1;
}

// The file is a 32-bit sheet length, the sheet and four more bytes, a 32-bit count, then that many
// 32-bit identifiers, all little-endian. A length of 1000 thus needs at least 4 + 1004 + 4 = 1012
// bytes. The sums are made in 64 bits so that a large length cannot wrap. An unreadable sheet
// still returns true, with an empty sheet and the identifiers kept; only a damaged frame returns
// false.
bool ImportV5DataDialog::ReadWorkFile() {
  m_identifiers.clear();
  QFile file(m_workFile);
  if (m_workFile.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
  const qint64 size = file.size();
  qint32 length = 0;
  qint32 count = 0;
  QByteArray blob;
  // Every length and count is checked against the file before it is used.
  bool sound = ReadInt32(file, length) && length > 0 && length <= kMaxSheetBytes && qint64(length) + 4 + 8 <= size;
  if (sound) {
    blob = file.read(qint64(length) + 4);
    sound = blob.size() == qint64(length) + 4 && ReadInt32(file, count) && count >= 0 && count <= kMaxIdentifiers &&
            file.pos() + qint64(count) * 4 <= size;
  }
  if (!sound) {
    if (m_notice) m_notice->ShowMessage(LoadResourceString(kDamagedWorkFileId));
    return false;
  }
  m_identifiers.resize(static_cast<std::size_t>(count));
  for (qint32& identifier : m_identifiers) ReadInt32(file, identifier);
  // Drops the four bytes read along with the sheet, which are not part of the workbook.
  blob.truncate(length);
  if (!blob.startsWith("PK") || !ReadXlsxWorkbook(blob, m_sheet)) {
    // A sheet in the old control's own storage form: the diagram stands
    // without its data.
    m_sheet = Sheet();
    if (m_notice) m_notice->ShowMessage(LoadResourceString(kUnreadableSheetId));
  }
  return true;
}

int ImportV5DataDialog::GetFormatKind(const QString& format, const QLocale& locale) {
  return SpreadsheetFormatKind(format, locale);
}

// Row 2 decides the format of the whole column, and its number becomes the value of the field
// itself. The kind is returned so that the caller converts every row of the column in the same
// way.
int ImportV5DataDialog::AddFieldFromColumn(DiagramModel& model, const QString& name, int column, int position) {
  m_sheet.SelectRange({2, column, 2, column});
  auto field = std::make_unique<DataField>();
  field->SetName(name);
  const int kind = GetFormatKind(m_sheet.GetCellFormat(2, column));
  field->SetFormatKind(kind);
  field->SetValue(m_sheet.GetCellNumber(2, column));
  model.GetDataFields().InsertAt(std::move(field), position);
  return kind;
}

void ImportV5DataDialog::AddValue(DiagramModel& model, int position, int row, int column, int kind) {
  Box* box = model.GetBoxList() ? model.GetBoxList()->GetAt(position) : nullptr;
  if (!box) return;
  DataValue value;
  // Kind 0 is text and any other kind a number. A percentage cell of 0.25 is stored as 25.
  if (kind != 0) {
    double number = m_sheet.GetCellNumber(row, column);
    if (kind == kPercentKind || kind == kPercentKind2) number *= 100;
    value.SetNumber(number);
  } else {
    value.SetText(m_sheet.GetCellText(row, column));
  }
  box->GetDataValues().Add(std::move(value));
}

void ImportV5DataDialog::ImportCurrentLayout() {
  DiagramModel* model = m_diagram ? m_diagram->GetModel() : nullptr;
  // Leaving here skips FinishImport, so the work file and the identifiers stay as they are.
  if (!model) return;
  m_sheet.SetCurrentSheet(1);
  // Filled from the back so that the first of equal identifiers wins: for 7, 9, 7 the entry for 7
  // is written as 2 and then overwritten with 0.
  std::unordered_map<qint32, int> positions;
  for (int j = static_cast<int>(m_identifiers.size()) - 1; j >= 0; --j)
    positions[m_identifiers[static_cast<std::size_t>(j)]] = j;
  // The sheet column and the field position advance together: column 4 becomes field 0, column 5
  // field 1.
  for (int c = kCurrentLayoutFirstField, k = 0; c <= m_sheet.GetMaxColumn(); ++c, ++k) {
    const int kind = AddFieldFromColumn(*model, m_sheet.GetCellText(1, c), c, k);
    for (int i = 0; i < static_cast<int>(m_identifiers.size()); ++i) {
      const int row = kCurrentLayoutFirstRow + i;
      const double identifier = m_sheet.GetCellNumber(row, 1);
      const auto found = positions.find(static_cast<qint32>(identifier));
      // The cast cuts off a fraction, so the key is compared with the cell again: 12.5 finds
      // identifier 12 but is refused, because 12 is not 12.5.
      if (found == positions.end() || found->first != identifier) continue;
      AddValue(*model, found->second, row, c, kind);
    }
  }
  FinishImport();
}

void ImportV5DataDialog::ImportOlderLayout() {
  DiagramModel* model = m_diagram ? m_diagram->GetModel() : nullptr;
  if (!model) return;
  m_sheet.SetCurrentSheet(1);
  // Counts the named columns from the left and stops at the first empty header. With names in
  // columns 1 to 3 and 5, last is 3 and column 5 is not imported.
  int last = 0;
  while (last < m_sheet.GetMaxColumn() && !m_sheet.GetCellText(1, last + 1).isEmpty()) ++last;
  std::unordered_map<qint32, int> positions;
  for (int j = static_cast<int>(m_identifiers.size()) - 1; j >= 0; --j)
    positions[m_identifiers[static_cast<std::size_t>(j)]] = j;
  const int boxCount = model->GetBoxList() ? model->GetBoxList()->GetCount() : 0;
  for (int c = 2, k = 0; c <= last; ++c, ++k) {
    const int kind = AddFieldFromColumn(*model, m_sheet.GetCellText(1, c), c, k);
    // The number of identifiers sets how many rows are read, even when the rows name their boxes
    // by position.
    for (int i = 0; i < static_cast<int>(m_identifiers.size()); ++i) {
      const int row = kOlderLayoutFirstRow + i;
      const double number = m_sheet.GetCellNumber(row, 1);
      int position = -1;
      if (SheetRowsByPosition) {
        position = static_cast<int>(std::trunc(number));
      } else {
        const auto found = positions.find(static_cast<qint32>(number));
        if (found == positions.end() || found->first != number) continue;
        position = found->second;
      }
      // A position outside the box list names no box: the row is skipped.
      if (position < 0 || position >= boxCount) continue;
      AddValue(*model, position, row, c, kind);
    }
  }
  FinishImport();
}

// Makes numbers counted from 1 count from 0, so 3 becomes 2. A -1 stays -1, which the older import
// skips as a negative position. Each call subtracts again, so it may run only once per sheet read.
void ImportV5DataDialog::ShiftRowNumbers() {
  if (!m_diagram || !m_diagram->GetModel()) return;
  m_sheet.SetCurrentSheet(1);
  for (int row = 2; row <= m_sheet.GetLastRow(); ++row) {
    const int number = static_cast<int>(std::trunc(m_sheet.GetCellNumber(row, 1)));
    if (number != -1) m_sheet.SetCellNumber(row, 1, number - 1);
  }
}

void ImportV5DataDialog::FinishImport() {
  m_identifiers.clear();
  // With the file gone, a repeated message fails in ReadWorkFile instead of adding the same fields
  // twice.
  if (!m_workFile.isEmpty()) QFile::remove(m_workFile);
}

// --- Workbooks.

int ImportV5DataDialog::ReadWorkbook(const QString& path) {
  if (path.isEmpty()) return 0;
  return m_sheet.ReadFile(path) ? 1 : 0;
}

// Looks in the first row of the current worksheet for the marker word, a colon and the continue
// word in one cell. The match is case-sensitive, unlike that of the header names.
int ImportV5DataDialog::IsStepTableWorkbook() const {
  const QString marker = QStringLiteral("%1:%2").arg(step_table::Word(step_table::kKeywordMarkerId),
                                                     step_table::Word(step_table::kContinueKeywordId));
  for (int c = 1; c <= m_sheet.GetLastColumn(); ++c)
    if (m_sheet.GetCellText(1, c).contains(marker)) return 1;
  return 0;
}

int ImportV5DataDialog::ReadSheetHeader(RecordTable& table) const {
  ColumnMap& map = table.GetColumnMap();
  // Columns are numbered from 1 as in the sheet, so ReadSheetRows can pass them straight to
  // GetCellText. ParseHeader counts from 0, and numbers from there would not fit.
  for (int c = 1; c <= m_sheet.GetLastColumn(); ++c) map.ReadHeaderCell(m_sheet.GetCellText(1, c), c);
  return map.IsValid() ? 1 : 0;
}

// Needs the column numbers from ReadSheetHeader and adds to whatever rows the table already holds.
void ImportV5DataDialog::ReadSheetRows(RecordTable& table) const {
  const ColumnMap& map = table.GetColumnMap();
  BoxDataRecordArray& records = table.GetRecords();
  // Tells BuildTree to take the parent links from the Options cells.
  if (map.parentColumn < 0) records.SetHasParentColumn(false);
  // A column the header did not name is -1 and reads as empty text.
  auto text = [this](int row, int column) { return column >= 1 ? m_sheet.GetCellText(row, column) : QString(); };
  for (int row = 2; row <= m_sheet.GetLastRow(); ++row) {
    BoxDataRecord record;
    record.sourceRow = row;
    record.step = text(row, map.stepColumn).toUpper();
    record.boxText = text(row, map.boxTextColumn);
    record.optionsCell = text(row, map.optionsColumn);
    if (map.parentColumn >= 0) record.parent = text(row, map.parentColumn).toUpper().trimmed();
    // NONE stands for no attachments, so the field is left at its default; the comparison is
    // case-sensitive.
    if (const QString attachments = text(row, map.attachmentsColumn); attachments != QLatin1StringView("NONE"))
      record.attachments = attachments;
    if (const int column = map.ExtraColumnOf(ColumnMap::kColorColumn); column >= 0) record.color = text(row, column);
    if (const int column = map.ExtraColumnOf(ColumnMap::kPositionColumn); column >= 0)
      record.position = text(row, column);
    // Text that is not a whole number gives shape 0.
    if (const int column = map.ExtraColumnOf(ColumnMap::kShapeColumn); column >= 0)
      record.shape = text(row, column).toInt();
    records.Append(record);
  }
}

int ImportV5DataDialog::ReadSheetIntoTable(RecordTable& table) {
  if (!ReadSheetHeader(table)) return 0;
  ReadSheetRows(table);
  return 1;
}

// Lets the chooser pick a worksheet and a range, then adds one line per row to the list. Without a
// chooser, or on Cancel, the list is unchanged.
void ImportV5DataDialog::ReadSheetAsLines(QStringList& lines) {
  QStringList worksheets;
  for (int n = 1; n <= m_sheet.GetSheetCount(); ++n) worksheets.append(m_sheet.GetSheetName(n));
  // The entire worksheet is entry 0, so defined name n stands at range n + 1 and is looked up with
  // range - 1.
  QStringList ranges{LoadResourceString(kEntireWorksheetId)};
  for (const Sheet::DefinedName& name : m_sheet.GetDefinedNames()) ranges.append(name.name);
  int sheet = -1;
  int range = -1;
  if (!m_chooser || !m_chooser(worksheets, ranges, sheet, range) || sheet < 0) return;
  m_sheet.SetCurrentSheet(sheet + 1);
  SheetRange area{1, 1, m_sheet.GetLastRow(), m_sheet.GetLastColumn()};
  if (range > 0 && range <= static_cast<int>(m_sheet.GetDefinedNames().size()) &&
      m_sheet.SelectReference(m_sheet.GetDefinedNames()[static_cast<std::size_t>(range - 1)].reference)) {
    const SheetRange& selected = m_sheet.GetSelection();
    area.firstRow = selected.firstRow;
    area.firstColumn = selected.firstColumn;
    // Clips the range to the used part of the sheet, so a name covering whole columns does not add
    // empty lines past the last row.
    area.lastRow = std::min(area.lastRow, selected.lastRow);
    area.lastColumn = std::min(area.lastColumn, selected.lastColumn);
  }
  for (int row = area.firstRow; row <= area.lastRow; ++row) {
    QString joined;
    for (int column = area.firstColumn; column <= area.lastColumn; ++column) joined += m_sheet.GetCellText(row, column);
    qsizetype blanks = 0;
    while (blanks < joined.size() && joined[blanks].isSpace()) ++blanks;
    // Each leading blank becomes one tab, so the depth of indentation survives: two spaces before
    // Yes give two tabs before Yes. Blanks further inside the line are kept.
    lines.append(QString(blanks, u'\t') + joined.mid(blanks));
  }
}

}  // namespace vorrel
