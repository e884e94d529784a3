#pragma once

// Access to the XML form of a document: elements made by their string-table
// names, children found by name or by a slash-separated path without regard
// to case, and the formatted text runs of a box or line text ("ObjectText"
// elements). Look-ups never throw; a missing element gives a null node.

#include "engine/util/text_run.h"

#include <QDomDocument>
#include <QDomNode>
#include <QString>
#include <QStringList>

#include <array>
#include <iterator>
#include <optional>

namespace vorrel {

struct LogFont;

// The string-table ids of the element and attribute names of a text run.
enum XmlNameId : int {
  kXmlRunIdAttribute = 144,  // "ID": the run's index
  kXmlRunText = 165,
  kXmlRunFontName = 166,
  kXmlRunFontId = 167,
  kXmlRunSize = 168,
  kXmlRunColour = 169,
  kXmlRunBold = 170,
  kXmlRunItalic = 171,
  kXmlRunUnderlined = 172,
  kXmlRunAlignment = 173,
  kXmlRunElement = 200,  // "ObjectText": one run
};

// The field elements of a run, in the order they are written, and the text
// of one field; the number of a numeric field, none for the three texts.
inline constexpr int kXmlRunFieldIds[] = {kXmlRunText,   kXmlRunFontName,   kXmlRunFontId,
                                          kXmlRunSize,   kXmlRunColour,     kXmlRunBold,
                                          kXmlRunItalic, kXmlRunUnderlined, kXmlRunAlignment};
QString XmlRunFieldText(const TextRun& run, int fieldId);
std::optional<qint64> XmlRunFieldNumber(const TextRun& run, int fieldId);

// A new element of the document, attached to no parent.
QDomElement XmlCreateElement(QDomDocument& document, const QString& name);
QDomElement XmlCreateElementById(int stringId, QDomDocument& document);

// Walks down from parent along the parts of path; at each step the last
// child whose name matches the part without regard to case is taken. A
// path without parts gives the parent itself; a step without a match, or a
// null parent, gives a null node.
QDomNode XmlSelectNode(const QDomNode& parent, const QString& path);
// XmlSelectNode with the name of the string id as the path.
QDomNode XmlFindChild(const QDomNode& parent, int stringId);
// A look-up found something: a node that is not null and not the parent.
bool XmlNodeExists(const QDomNode& parent, const QDomNode& node);

// Appends one "ObjectText" element per run to parent, each with its index
// as "ID" and the nine field elements in their fixed order.
void XmlWriteTextRuns(QDomNode& parent, const TextRunArray& runs);
// Reads every child of parent as a run and appends it, and its text to the
// whole text. Empty fields, and sizes below 8 points, take the values of
// defaultFont; absent fields keep a reset run's values. A null parent
// leaves the runs as they were.
void XmlReadRichText(TextRunArray& runs, const QDomNode& parent, const LogFont& defaultFont);
// One run from its element, as XmlReadRichText reads each.
TextRun XmlReadRun(const QDomElement& element, const LogFont& defaultFont);
// One field of a run as a reader found it. A text field keeps its text; a
// numeric field keeps only what the run takes from it, so that a reader
// over the file's own bytes need not make a string of every number:
// whether its text is empty (the run then takes the default font's value)
// and the integer the text starts with.
struct XmlRunField {
  bool present = false;
  QString text;
  bool empty = true;
  int number = 0;
};
// Whether the field of that id holds a number.
constexpr bool XmlRunFieldIsNumeric(int fieldId) {
  return fieldId != kXmlRunText && fieldId != kXmlRunFontName && fieldId != kXmlRunColour;
}
// The field of that id with the text a reader found for it.
XmlRunField XmlRunFieldOfText(int fieldId, const QString& text);
// The fields of a run in the order of kXmlRunFieldIds, whatever tree holds
// them; not present for a field the run does not have.
using XmlRunFields = std::array<XmlRunField, std::size(kXmlRunFieldIds)>;
// One run from its fields.
TextRun XmlRunFromFields(const XmlRunFields& fields, const LogFont& defaultFont);

// Appends the tokens of text between any of the delimiter characters;
// runs of delimiters separate, so no part is empty.
void SplitByDelimiters(const QString& delimiters, const QString& text, QStringList& parts);

}  // namespace vorrel
