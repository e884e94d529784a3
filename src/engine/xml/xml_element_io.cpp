/*
 * Writes values as child elements and attributes of the XML form and reads them back. Names come
 * from string-table ids through a table filled on first use. Writers hand the name and value to
 * XmlOut, while readers find a child under its parent or take it from an XmlChildFields, then
 * convert its text. Integer reads try the source bytes first and make a string only when those are
 * not a plain number. A reader that finds nothing returns false with the caller's value untouched,
 * so callers set their defaults beforehand.
 */
#include "engine/xml/xml_element_io.h"

#include "engine/platform/string_table.h"
#include "engine/util/number_text.h"
#include "engine/util/xml_dom_functions.h"
#include "engine/xml/xml_names.h"
#include "engine/xml/xml_node_lookup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vorrel {

const QString& LoadIdName() { return XmlElementName(xml_names::kId); }

namespace {
// Every name of the XML form has an id below this one.
constexpr int kNameIdLimit = 8192;

// A single name: not empty, not a slash-separated path.
bool IsPlainName(const QString& name) { return !name.isEmpty() && !name.contains(QLatin1Char('/')); }

// The names by id, and each one that is plain.
struct ElementNames {
  std::vector<QString> names;
  std::vector<const QString*> plain;
};

// The first call loads the names of all ids from 0 to 8191; later calls only return the table.
// Initialisation of a local static runs once even when several threads arrive together, and
// nothing changes the table afterwards, so it is read without a lock.
const ElementNames& NameTable() {
  static const ElementNames table = [] {
    ElementNames t;
    // Sized before the loop because plain keeps the addresses of these strings: growing or copying
    // names later would leave those pointers aimed at the wrong place. Returning t moves the
    // vector or builds it in place, and either way its buffer stays where it is.
    t.names.resize(kNameIdLimit);
    t.plain.resize(kNameIdLimit);
    for (std::size_t id = 0; id < kNameIdLimit; ++id) {
      const QString& name = t.names[id] = LoadResourceString(static_cast<int>(id));
      t.plain[id] = IsPlainName(name) ? &name : nullptr;
    }
    return t;
  }();
  return table;
}
}  // namespace

const QString& XmlElementName(int nameId) {
  if (nameId >= 0 && nameId < kNameIdLimit) return NameTable().names[static_cast<std::size_t>(nameId)];
  // Ids outside the table are kept per thread, so no lock is needed. Entries of an unordered_map
  // do not move when it grows, so a returned reference survives later additions, but it ends with
  // the thread and must not be handed to one that may outlive it.
  thread_local std::unordered_map<int, QString> others;
  return others.try_emplace(nameId, LoadResourceString(nameId)).first->second;
}

const QString* XmlPlainElementName(int nameId) {
  if (nameId >= 0 && nameId < kNameIdLimit) return NameTable().plain[static_cast<std::size_t>(nameId)];
  const QString& name = XmlElementName(nameId);
  return IsPlainName(name) ? &name : nullptr;
}

XmlOut XmlAppendElement(XmlOut& parent, int nameId) { return parent.AppendChild(XmlElementName(nameId)); }

XmlOut XmlAppendElement(XmlOut& parent, const QString& name) { return parent.AppendChild(name); }

void XmlAppendText(XmlOut& parent, int nameId, QStringView text) { parent.AppendValue(XmlElementName(nameId), text); }

void XmlAppendInt(XmlOut& parent, int nameId, qint64 value) { parent.AppendValue(XmlElementName(nameId), value); }

void XmlWriteTextRuns(XmlOut& parent, const TextRunArray& runs) {
  const QString& runName = XmlElementName(kXmlRunElement);
  const QString& idName = XmlElementName(kXmlRunIdAttribute);
  for (int i = 0; i < runs.GetSize(); ++i) {
    XmlOut element = parent.AppendChild(runName);
    // The ID is the run's index, so it starts at 0 and follows array order. An empty array adds
    // nothing to the parent.
    element.SetAttribute(idName, i);
    const TextRun& run = runs[i];
    for (int id : kXmlRunFieldIds) {
      // The numbers go in as numbers, with no text made for each.
      if (const std::optional<qint64> number = XmlRunFieldNumber(run, id))
        XmlAppendInt(element, id, *number);
      else
        XmlAppendText(element, id, XmlRunFieldText(run, id));
    }
  }
}

QString XmlFloatText(float value) {
  // Infinities and NaN have no numeric text that the readers could use, so they are written as
  // zero.
  if (!std::isfinite(value)) return QStringLiteral("0");
  // The shortest text that reads back to the same float, in the C locale.
  char buffer[32];
  // No format or precision is given, which selects the shortest form: 0.1f gives "0.1" and 1e10f
  // gives "1e+10". The buffer gets no terminating null, so the length has to come from result.ptr;
  // 32 bytes are ample for a float.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

void XmlAppendFloat(XmlOut& parent, int nameId, float value) { XmlAppendText(parent, nameId, XmlFloatText(value)); }

bool XmlReadText(const XmlNode& parent, int nameId, QString& value) {
  const XmlNode node = XmlFindChild(parent, nameId);
  if (!XmlNodeExists(parent, node)) return false;
  value = node.Text();
  return true;
}

qint32 XmlTextToInt(const QString& text) { return ReadLeadingInt(text); }

bool XmlReadIntOf(const XmlNode& node, qint32& value) {
  if (node.IsNull()) return false;
  // "-42" is finished from the bytes. "+7" or the ten digits of "1234567890" make XmlReadPlainInt
  // return false with value unchanged, and the text rule then decides. An element that exists but
  // holds no number still counts as read.
  if (!XmlReadPlainInt(node.SourceText(), value)) value = XmlTextToInt(node.Text());
  return true;
}

bool XmlReadInt(const XmlNode& parent, int nameId, qint32& value) {
  const XmlNode node = XmlFindChild(parent, nameId);
  return XmlNodeExists(parent, node) && XmlReadIntOf(node, value);
}

bool XmlReadInt(const XmlChildFields& fields, int nameId, qint32& value) {
  return XmlReadIntOf(fields.Get(nameId), value);
}

bool XmlReadText(const XmlChildFields& fields, int nameId, QString& value) {
  const XmlNode node = fields.Get(nameId);
  if (node.IsNull()) return false;
  value = node.Text();
  return true;
}

bool XmlReadFloat(const XmlNode& parent, int nameId, float& value) {
  QString text;
  if (!XmlReadText(parent, nameId, text)) return false;
  const double number = ReadLeadingDouble(text);
  constexpr double kMax = std::numeric_limits<float>::max();
  // NaN is tested first because clamp would pass it through. The clamp comes before the cast
  // because converting a double outside the float range is undefined: 1e300 becomes the largest
  // float, and -1e300 its negative.
  value = std::isnan(number) ? 0.0f : static_cast<float>(std::clamp(number, -kMax, kMax));
  return true;
}

namespace {

// The attribute XmlReadAttribute reads: of that exact name, else of that
// name in another case; -1 when there is none.
int XmlAttributeIndex(const XmlNode& element, const QString& name) {
  const int count = element.AttributeCount();
  // Two passes, so that an exact match wins wherever it stands: with attributes "id" and "ID" in
  // that order, a search for "ID" gives index 1, not 0. Among names that differ only in case, the
  // first one is taken.
  for (int i = 0; i < count; ++i)
    if (element.AttributeNameEquals(i, name)) return i;
  for (int i = 0; i < count; ++i)
    if (element.AttributeName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

}  // namespace

bool XmlReadAttribute(const XmlNode& element, const QString& name, QString& value) {
  const int i = XmlAttributeIndex(element, name);
  if (i < 0) return false;
  value = element.AttributeValue(i);
  return true;
}

bool XmlReadIntAttribute(const XmlNode& element, const QString& name, qint32& value) {
  const int i = XmlAttributeIndex(element, name);
  if (i < 0) return false;
  if (!XmlReadPlainInt(element.SourceAttributeValue(i), value)) value = XmlTextToInt(element.AttributeValue(i));
  return true;
}

XmlNode XmlFirstElement(const XmlNode& parent) { return parent.FirstChildElement(); }

XmlNode XmlNextElement(const XmlNode& element) { return element.NextSiblingElement(); }

}  // namespace vorrel
