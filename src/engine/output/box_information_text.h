#pragma once

// The box information file of a layer: a title line, then one line of
// comma-separated, double-quoted fields per box with its text and, on
// request, its notes, attachments and data-field values. Print Box
// Information and the HTML publication read it back.

#include <QList>
#include <QString>
#include <QStringList>

namespace vorrel {

class DiagramModel;
class ViewController;

// What goes into each box line besides the number and the text.
enum BoxInformationFlag {
  kBoxInformationNotes = 1,
  kBoxInformationAttachments = 2,
  kBoxInformationValues = 4,
};

// "Box Information for"
inline constexpr int kBoxInformationTitleId = 6782;

// One row per box, in list order: its number, its text and, on request,
// its notes, attachments and data-field values, as the file has them.
QList<QStringList> BuildBoxInformationRows(const DiagramModel& model, int flags);
// The file's text, lines ending in CR LF.
QString BuildBoxInformationText(const DiagramModel& model, const QString& title, int flags);

// Writes the file of the controller's current layer as UTF-16 little-endian
// code units without a byte-order mark; 1 on success, -1 when the file
// cannot be created. The file is only opened once the text is complete.
int WriteBoxInformationText(ViewController& controller, const QString& title, const QString& path, int flags);

// The file's text as the preview reads it: UTF-16 little-endian code units,
// an odd last byte, unpaired surrogates and NULs skipped. Empty when the file
// cannot be read.
QString ReadBoxInformationFile(const QString& path);
// The cells of one box line, from column 1: the line is cut before each
// comma followed by a double quote; quotes go, blanks are trimmed, a back
// quote becomes a comma and a carriage return a line feed. An empty cell
// still takes its column.
QStringList SplitBoxInformationLine(const QString& line);
// The template workbook of the preview for the kinds printed ("vrl6_NDA.xls"
// for notes, data and attachments); empty for no kind.
QString BoxInformationTemplateName(int flags);

}  // namespace vorrel
