/*
 * Writes and reads single values as child elements of a DOM node. The append functions for numbers
 * turn the value into text and end in XmlAppendText; the number readers start from XmlReadText and
 * parse what it finds. A missing element makes a reader return false and leaves the caller's value
 * alone, so defaults set beforehand survive.
 */
#include "xml/xml_element_io.h"

#include "util/number_text.h"
#include "util/xml_dom_functions.h"

#include <QDomDocument>
#include <QDomNamedNodeMap>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace vorrel {

QDomElement XmlAppendElement(QDomNode& parent, int nameId) {
  QDomDocument document = parent.ownerDocument();
  QDomElement element = XmlCreateElementById(nameId, document);
  parent.appendChild(element);
  return element;
}

QDomElement XmlAppendElement(QDomNode& parent, const QString& name) {
  QDomDocument document = parent.ownerDocument();
  QDomElement element = XmlCreateElement(document, name);
  parent.appendChild(element);
  return element;
}

QDomElement XmlAppendText(QDomNode& parent, int nameId, const QString& text) {
  QDomElement element = XmlAppendElement(parent, nameId);
  // Empty text still leaves an empty element, so reading it back reports the value as present and
  // empty, not as missing.
  if (!text.isEmpty()) element.appendChild(parent.ownerDocument().createTextNode(text));
  return element;
}

QDomElement XmlAppendInt(QDomNode& parent, int nameId, qint64 value) {
  return XmlAppendText(parent, nameId, QString::number(value));
}

QString XmlFloatText(float value) {
  // Infinities and NaN have no number text to write, so they are stored as 0.
  if (!std::isfinite(value)) return QStringLiteral("0");
  // The shortest text that reads back to the same float, in the C locale.
  char buffer[32];
  // The float 0.1f becomes 0.1, not 0.100000001. to_chars writes no terminating zero, so the
  // length comes from the returned pointer.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

QDomElement XmlAppendFloat(QDomNode& parent, int nameId, float value) {
  return XmlAppendText(parent, nameId, XmlFloatText(value));
}

bool XmlReadText(const QDomNode& parent, int nameId, QString& value) {
  const QDomNode node = XmlFindChild(parent, nameId);
  if (!XmlNodeExists(parent, node)) return false;
  value = node.toElement().text();
  return true;
}

qint32 XmlTextToInt(const QString& text) { return ReadLeadingInt(text); }

bool XmlReadInt(const QDomNode& parent, int nameId, qint32& value) {
  QString text;
  if (!XmlReadText(parent, nameId, text)) return false;
  // True means that the element was there, not that its text was a number.
  value = XmlTextToInt(text);
  return true;
}

bool XmlReadFloat(const QDomNode& parent, int nameId, float& value) {
  QString text;
  if (!XmlReadText(parent, nameId, text)) return false;
  const double number = ReadLeadingDouble(text);
  constexpr double kMax = std::numeric_limits<float>::max();
  // Converting a double beyond the float range is undefined, so 1e39 is first cut to about 3.4e38.
  // NaN is tested before because clamp would let it through.
  value = std::isnan(number) ? 0.0f : static_cast<float>(std::clamp(number, -kMax, kMax));
  return true;
}

bool XmlReadAttribute(const QDomElement& element, const QString& name, QString& value) {
  // The exact spelling wins. Failing that, case is ignored, and if several attributes differ only
  // in case, the first one the map yields is taken.
  if (element.hasAttribute(name)) {
    value = element.attribute(name);
    return true;
  }
  const QDomNamedNodeMap attributes = element.attributes();
  for (int i = 0; i < attributes.count(); ++i) {
    const QDomAttr attribute = attributes.item(i).toAttr();
    if (attribute.name().compare(name, Qt::CaseInsensitive) == 0) {
      value = attribute.value();
      return true;
    }
  }
  return false;
}

// Together with XmlNextElement this walks the child elements and skips texts and comments; a null
// element ends the walk.
QDomElement XmlFirstElement(const QDomNode& parent) {
  return parent.isNull() ? QDomElement() : parent.firstChildElement();
}

QDomElement XmlNextElement(const QDomElement& element) { return element.nextSiblingElement(); }

}  // namespace vorrel
