/*
 * Turns comma-separated text into one record per data row. ParseCsv takes the text or reads the
 * file, splits it into lines, lets the column map learn the header and then calls BuildRecords.
 * That order is needed because rows are cut and padded to the header's column count and cells are
 * picked by the columns it found. Splitting a line tries the strict quoting rule first and falls
 * back to a looser one for each field that breaks it.
 */
#include "engine/data/record_table.h"

#include "engine/model/attachment_list.h"
#include "engine/model/step_table_names.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/script/script_text_utils.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace vorrel {

namespace {

constexpr int kWrongCsvFormatId = 91800;
const QString kNoneCell = QStringLiteral("NONE");

// A field in quotes with every doubled quote read as one; false when a
// quote inside it is neither doubled nor the closing one before a comma,
// which the older rule then reads.
bool ReadQuotedField(const QString& line, qsizetype start, QString& field, qsizetype& next) {
  // The start is the opening quote; next becomes the start of the following field, or -1 at the
  // end of the line. For "a ""b"", c",x the field is a "b", c and next points at x.
  field.clear();
  for (qsizetype i = start + 1; i < line.size(); ++i) {
    if (line[i] != u'"') {
      field += line[i];
      continue;
    }
    if (i + 1 < line.size() && line[i + 1] == u'"') {
      field += u'"';
      ++i;
      continue;
    }
    if (i + 1 == line.size()) {
      next = -1;
      return true;
    }
    if (line[i + 1] != u',') return false;
    // Steps over the closing quote and the comma. After a trailing comma this equals the line's
    // length, which SplitFields still reads as one last empty field.
    next = i + 2;
    return true;
  }
  return false;  // no closing quote
}

}  // namespace

int ParseAttachmentCell(const QString& cell, AttachmentList& attachments) {
  for (const QStringView item : QStringView(cell).split(u';')) {
    if (item.isEmpty()) continue;
    const qsizetype first = item.indexOf(u',');
    const qsizetype second = first < 0 ? -1 : item.indexOf(u',', first + 1);
    const QStringView attachment = first < 0 ? item : item.left(first);
    QStringView parameters;
    QStringView description;
    if (first >= 0) parameters = second < 0 ? item.mid(first + 1) : item.mid(first + 1, second - first - 1);
    // Only the first two commas separate, so a description may hold commas of its own.
    if (second >= 0) description = item.mid(second + 1);
    attachments.Insert(attachment.toString(), parameters.trimmed().toString(), description.trimmed().toString());
  }
  return 1;
}

RecordTable::RecordTable() {
  step_table::ResetSharedKeywords();
  // Box texts may hold braces: the table's lines are no script.
  SetKeepBraces(true);
}

QString RecordTable::ReadFileText(const QString& path) {
  QFile file(path);
  // The size is checked before reading, so an oversized file never gets into memory.
  if (!QFileInfo(path).isFile() || file.size() > kMaxTextBytes || !file.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = file.readAll();
  if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) bytes.truncate(nul);
  if (bytes.isEmpty()) return {};
  return ScriptTextFromFile(DecodeScriptFileBytes(bytes));
}

int RecordTable::ParseCsv(const QString& path, const QString& text, UserNotice* notice) {
  QString source = text;
  // Text that was passed in wins; the path is then not opened.
  if (source.isEmpty()) {
    source = ReadFileText(path);
    if (source.isEmpty()) return 0;
  }
  RemoveAll();
  Split(source);
  const ScriptLineItem* header = GetAt(0);
  if (!header) return 0;
  if (!m_columnMap.ParseHeader(header->GetText())) {
    if (notice) notice->ShowMessage(LoadResourceString(kWrongCsvFormatId));
    return 0;
  }
  return BuildRecords();
}

QStringList RecordTable::SplitFields(const QString& line, qsizetype maxFields) {
  QStringList fields;
  if (maxFields == 0) return fields;
  qsizetype position = 0;
  static const QString separator = QStringLiteral(",\"");
  while (position >= 0 && position <= line.size()) {
    QString value;
    qsizetype next = -1;
    if (position < line.size() && line[position] == u'"' && ReadQuotedField(line, position, value, next)) {
      value = value.trimmed();
    } else {
      // Every field is expected in quotes: the character before the next
      // `,"` is the closing quote and is dropped.
      const qsizetype found = line.indexOf(separator, position);
      // For "5" pipe","x" the strict rule stops at the quote after 5. This one cuts at the next
      // comma and quote, giving 5 pipe once the quotes are removed, and goes on at the opening
      // quote of "x".
      if (found < 0)
        value = line.mid(position);
      else if (found > position)
        value = line.mid(position, found - position - 1);
      next = found < 0 ? -1 : found + 1;
      value.remove(u'"');
      value = value.trimmed();
    }
    fields.append(value);
    if (next < 0 || (maxFields >= 0 && fields.size() >= maxFields)) break;
    position = next;
  }
  return fields;
}

QStringList RecordTable::SplitRow(const QString& line) const {
  // A negative count must become 0, as SplitFields would take it to mean no limit.
  const qsizetype columns = std::max(m_columnMap.columnCount, 0);
  QStringList cells = SplitFields(line, columns);
  // Short rows are padded with empty cells.
  cells.resize(columns);
  return cells;
}

int RecordTable::BuildRecords() {
  const ColumnMap& map = m_columnMap;
  // A column the header lacks has a negative index and reads as empty.
  auto cellAt = [](const QStringList& cells, int column) {
    return column >= 0 && column < cells.size() ? cells[column] : QString();
  };
  if (map.parentColumn < 0) m_records.SetHasParentColumn(false);
  m_records.Records().reserve(static_cast<std::size_t>(GetCount()));
  for (int i = 1; i < GetCount(); ++i) {
    const QString& line = GetAt(i)->GetText();
    if (line.isEmpty()) continue;
    const QStringList cells = SplitRow(line);
    BoxDataRecord record;
    record.sourceRow = GetAt(i)->GetLineNumber() + 1;
    record.step = cellAt(cells, map.stepColumn);
    record.boxText = cellAt(cells, map.boxTextColumn);
    record.optionsCell = cellAt(cells, map.optionsColumn);
    // The parent is stored in upper case, while the step keeps its spelling.
    if (map.parentColumn >= 0) record.parent = cellAt(cells, map.parentColumn).toUpper().trimmed();
    if (const QString attachments = cellAt(cells, map.attachmentsColumn); attachments != kNoneCell)
      record.attachments = attachments;
    if (const int column = map.ExtraColumnOf(ColumnMap::kColorColumn); column >= 0)
      record.color = cellAt(cells, column);
    if (const int column = map.ExtraColumnOf(ColumnMap::kPositionColumn); column >= 0)
      record.position = cellAt(cells, column);
    // A cell that is not a whole number gives shape 0.
    if (const int column = map.ExtraColumnOf(ColumnMap::kShapeColumn); column >= 0)
      record.shape = cellAt(cells, column).toInt();
    m_records.Append(record);
  }
  return 1;
}

}  // namespace vorrel
