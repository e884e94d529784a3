/*
 * Turns a layer's boxes into lines of text, stores them as raw UTF-16 code units and takes such
 * lines apart again. The rows are built first as plain cells; BuildBoxInformationText then joins
 * and quotes them, and WriteBoxInformationText puts the result on disk. On the way back
 * ReadBoxInformationFile gives the text and SplitBoxInformationLine the cells of one line. Both
 * directions share a convention that has to change on both sides at once: a cell starts at a comma
 * followed by a double quote, and a comma inside a data value travels as a back quote.
 */
#include "engine/output/box_information_text.h"

#include "engine/model/attachment_list.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value.h"
#include "engine/model/data_value_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/number_format_list.h"
#include "engine/platform/archive.h"
#include "engine/platform/string_table.h"
#include "engine/view/view_controller.h"

#include <QFile>

namespace vorrel {

namespace {

constexpr QChar kSeparator = u',';
const QString kLineEnd = QStringLiteral("\r\n");

// The separator goes in front of the cell, so each quoted cell begins with the two characters that
// SplitBoxInformationLine cuts at.
QString Quoted(const QString& text) { return QStringLiteral("%1\"%2\"").arg(kSeparator, text); }

QString WithoutLineBreaks(QString text) {
  text.remove(u'\r');
  text.remove(u'\n');
  return text;
}

// Line feeds go first and carriage returns then become blanks, so "a\r\nb" gives "a b" with one
// blank and the box keeps to one line.
QString NotesText(const Box& box) {
  QString notes = box.GetNotes();
  notes.remove(u'\n');
  notes.replace(u'\r', u' ');
  return notes;
}

QString AttachmentsText(const Box& box) {
  const AttachmentList& attachments = box.GetAttachments();
  QStringList paths;
  for (int i = 0; i < attachments.GetCount(); ++i) paths << attachments.GetField(i, AttachmentList::kAttachmentField);
  return paths.join(u';');
}

// The value as the Data view's grid shows it: its text, else its number in
// the field's format.
QString ValueText(const Box& box, int index, const DataField& field) {
  const DataValueList& values = box.GetDataValues();
  // A box may hold fewer values than the layer has fields; a missing one is shown as the number 0
  // in the field's format.
  if (index >= values.GetCount()) return FormatDataValue(field.GetFormatKind(), 0.0, QString());
  const DataValue& value = values.GetAt(index);
  if (!value.GetText().isEmpty()) return value.GetText();
  return FormatDataValue(field.GetFormatKind(), value.GetNumber(), QString());
}

QString ValuesText(const Box& box, const DataFieldList& fields) {
  QStringList pairs;
  int index = 0;
  // The index moves with the field, so the n-th value of a box belongs to the n-th field of the
  // layer.
  for (const DataField* field = fields.GetFirstField(); field; field = DataFieldList::GetNextField(field), ++index) {
    // Commas would split the field for readers of the line.
    QString value = WithoutLineBreaks(ValueText(box, index, *field));
    // A value "1,200" of a field "Cost" is written as "Cost : 1`200"; SplitBoxInformationLine
    // restores the comma.
    value.replace(u',', u'`');
    pairs << QStringLiteral("%1 : %2").arg(field->GetName(), value);
  }
  return pairs.join(u' ');
}

}  // namespace

QList<QStringList> BuildBoxInformationRows(const DiagramModel& model, int flags) {
  QList<QStringList> rows;
  BoxList* boxes = model.GetBoxList();
  if (!boxes) return rows;
  int number = 1;
  for (const Box* box : boxes->GetBoxes()) {
    QStringList row = {QString::number(number++), WithoutLineBreaks(box->GetTextWithoutPrefix())};
    // The order is fixed and a kind not asked for takes no column: with notes and values only, the
    // values are the fourth cell.
    if (flags & kBoxInformationNotes) row << NotesText(*box);
    if (flags & kBoxInformationAttachments) row << AttachmentsText(*box);
    if (flags & kBoxInformationValues) row << ValuesText(*box, model.GetDataFields());
    rows.append(row);
  }
  return rows;
}

QString BuildBoxInformationText(const DiagramModel& model, const QString& title, int flags) {
  QString text = QStringLiteral("%1 %2").arg(LoadResourceString(kBoxInformationTitleId), title) + kLineEnd;
  for (const QStringList& row : BuildBoxInformationRows(model, flags)) {
    // The number stays unquoted, so a line looks like 1,"Pump","some note".
    text += row.front();
    for (qsizetype i = 1; i < row.size(); ++i) text += Quoted(row[i]);
    text += kLineEnd;
  }
  return text;
}

int WriteBoxInformationText(ViewController& controller, const QString& title, const QString& path, int flags) {
  const DiagramModel* model = controller.GetModel();
  // Without a model the text is empty, and the file is still created, with no title line.
  const QString text = model ? BuildBoxInformationText(*model, title, flags) : QString();
  Archive archive;
  for (const QChar c : text) archive.WriteUInt16(c.unicode());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return -1;
  const QByteArray& bytes = archive.Data();
  // A write that takes fewer bytes than the text has counts as a failure too.
  return file.write(bytes) == bytes.size() ? 1 : -1;
}

QString ReadBoxInformationFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  QString text;
  text.reserve(bytes.size() / 2);
  // The low byte comes first. The casts to uchar keep bytes from 0x80 up from turning negative and
  // spoiling the high half.
  const auto unit = [&](qsizetype i) {
    return QChar(static_cast<char16_t>(static_cast<uchar>(bytes[2 * i]) | static_cast<uchar>(bytes[2 * i + 1]) << 8));
  };
  const qsizetype units = bytes.size() / 2;
  for (qsizetype i = 0; i < units; ++i) {
    const QChar c = unit(i);
    if (c.isHighSurrogate() && i + 1 < units && unit(i + 1).isLowSurrogate()) {
      text += c;
      // Taking the partner here moves the loop past it; otherwise it would be met again as an
      // unpaired surrogate.
      text += unit(++i);
    } else if (!c.isSurrogate() && !c.isNull()) {
      text += c;
    }
  }
  return text;
}

QStringList SplitBoxInformationLine(const QString& line) {
  static const QString kCut = QStringLiteral(",\"");
  QStringList cells;
  qsizetype start = 0;
  for (;;) {
    const qsizetype cut = line.indexOf(kCut, start);
    QString cell = line.mid(start, cut < 0 ? -1 : cut - start);
    cell.remove(u'"');
    cell = cell.trimmed();
    if (!cell.isEmpty()) {
      cell.replace(u'`', u',');
      cell.replace(u'\r', u'\n');
      cell = cell.trimmed();
    }
    cells << cell;
    if (cut < 0) break;
    // Only the comma is skipped. The opening quote stays at the start of the next cell and goes
    // with the other quotes. A comma without a quote behind it, as in "Oil, hot", does not cut.
    start = cut + 1;
  }
  return cells;
}

QString BoxInformationTemplateName(int flags) {
  // Other bits are masked out, so flags holding none of the three kinds give no name.
  const int kinds = flags & (kBoxInformationNotes | kBoxInformationAttachments | kBoxInformationValues);
  if (kinds == 0) return {};
  QString letters;
  // Data comes before attachments here, unlike in the rows: flags 6 give "vrl6_DA.xls".
  if (kinds & kBoxInformationNotes) letters += u'N';
  if (kinds & kBoxInformationValues) letters += u'D';
  if (kinds & kBoxInformationAttachments) letters += u'A';
  return QStringLiteral("vrl6_%1.xls").arg(letters);
}

}  // namespace vorrel
