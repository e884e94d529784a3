#pragma once

// The small steps every element group of the XML form repeats: value
// elements appended by string-table name, values read back from a child
// found by name (leading-integer and leading-number rules, C locale), and
// the walk over the element children of a list.

#include "engine/util/text_run.h"
#include "engine/xml/xml_child_fields.h"
#include "engine/xml/xml_node.h"
#include "engine/xml/xml_out.h"

#include <QString>
#include <QtGlobal>

namespace vorrel {

// A new element appended to the parent.
XmlOut XmlAppendElement(XmlOut& parent, int nameId);
XmlOut XmlAppendElement(XmlOut& parent, const QString& name);
// A new element holding only the value.
void XmlAppendText(XmlOut& parent, int nameId, QStringView text);
void XmlAppendInt(XmlOut& parent, int nameId, qint64 value);
// The shortest text that reads back as the same 32-bit float.
void XmlAppendFloat(XmlOut& parent, int nameId, float value);
// The string-table name of an element, looked up once: a large document
// names a million elements.
const QString& XmlElementName(int nameId);
// That name when it is one name: null for an empty name and for a
// slash-separated path.
const QString* XmlPlainElementName(int nameId);
// One "ObjectText" element per run, as the DOM form XmlWriteTextRuns writes.
void XmlWriteTextRuns(XmlOut& parent, const TextRunArray& runs);
QString XmlFloatText(float value);

// Each reader leaves value alone and gives false when the child is missing.
bool XmlReadText(const XmlNode& parent, int nameId, QString& value);
bool XmlReadInt(const XmlNode& parent, int nameId, qint32& value);
bool XmlReadFloat(const XmlNode& parent, int nameId, float& value);
qint32 XmlTextToInt(const QString& text);
// A value of at most nine digits, with a minus sign or none and nothing
// else, read straight from the file's bytes: the leading-integer rule gives
// it the same value, and most values of a document look like that. False,
// leaving value alone, for any other text.
inline bool XmlReadPlainInt(QByteArrayView bytes, qint32& value) {
  const bool negative = !bytes.isEmpty() && bytes.front() == '-';
  if (negative) bytes = bytes.sliced(1);
  if (bytes.isEmpty() || bytes.size() > 9) return false;
  qint32 number = 0;
  for (const char c : bytes) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  value = negative ? -number : number;
  return true;
}
// The value of a value element already found; false for a null node.
bool XmlReadIntOf(const XmlNode& node, qint32& value);
// The same, from the children one walk found.
bool XmlReadText(const XmlChildFields& fields, int nameId, QString& value);
bool XmlReadInt(const XmlChildFields& fields, int nameId, qint32& value);

// The name of the ID attributes.
const QString& LoadIdName();

// The attribute of that name, without regard to case, as element names are
// found; false, leaving value alone, when the element has none.
bool XmlReadAttribute(const XmlNode& element, const QString& name, QString& value);
// The same attribute read as XmlTextToInt reads its text; a plain number
// of the file's own bytes is read without a string.
bool XmlReadIntAttribute(const XmlNode& element, const QString& name, qint32& value);

// The element children of a list, in document order: white space, comments
// and processing instructions between them are passed over.
XmlNode XmlFirstElement(const XmlNode& parent);
XmlNode XmlNextElement(const XmlNode& element);

}  // namespace vorrel
