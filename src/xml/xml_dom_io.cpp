#include "xml/xml_dom_io.h"

#include <QBuffer>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace vorrel {

namespace {

// Internal entities may expand to at most this many characters in all.
constexpr int kEntityExpansionLimit = 64 * 1024;

bool IsXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

// Markup characters as references; line breaks and tabs in attributes too,
// and carriage returns everywhere, so that they come back as written.
void XmlAppendEscaped(QString& out, const QString& text, bool attribute) {
  // Most texts hold nothing to replace or leave out: they go in whole.
  const auto plain = [](QChar c) {
    const char16_t u = c.unicode();
    return u >= 0x20 && u != '&' && u != '<' && u != '>' && u != '"' && !c.isSurrogate() && u < 0xFFFE;
  };
  if (std::all_of(text.cbegin(), text.cend(), plain)) {
    out += text;
    return;
  }
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    char32_t code = c.unicode();
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out += c;
      out += text[++i];
      continue;
    }
    if (c.isSurrogate() || !IsXmlChar(code)) continue;
    switch (code) {
      case '&':
        out += QLatin1String("&amp;");
        break;
      case '<':
        out += QLatin1String("&lt;");
        break;
      case '>':
        out += QLatin1String("&gt;");
        break;
      case '"':
        out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
        break;
      case '\r':
        out += QLatin1String("&#13;");
        break;
      case '\n':
        out += attribute ? QLatin1String("&#10;") : QLatin1String("\n");
        break;
      case '\t':
        out += attribute ? QLatin1String("&#9;") : QLatin1String("\t");
        break;
      default:
        out += c;
    }
  }
}

namespace {

// Only elements and texts with characters make an element's content.
bool HasContent(const QDomElement& element) {
  for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
    if (child.isElement() || ((child.isText() || child.isCDATASection()) && !child.nodeValue().isEmpty())) return true;
  return false;
}

int AttributeRank(const QString& name) {
  if (name == QLatin1String("ID")) return 0;
  if (name == QLatin1String("Name")) return 1;
  if (name == QLatin1String("Ref")) return 2;
  return 3;
}

}  // namespace

bool XmlAttributeBefore(const QString& a, const QString& b) {
  const int ra = AttributeRank(a);
  const int rb = AttributeRank(b);
  return ra != rb ? ra < rb : a < b;
}

namespace {

void AppendStartTag(QString& out, const QDomElement& element) {
  out += QLatin1Char('<');
  out += element.tagName();
  const QDomNamedNodeMap map = element.attributes();
  std::vector<QDomAttr> attributes;
  for (int i = 0; i < map.count(); ++i) attributes.push_back(map.item(i).toAttr());
  std::stable_sort(attributes.begin(), attributes.end(),
                   [](const QDomAttr& a, const QDomAttr& b) { return XmlAttributeBefore(a.name(), b.name()); });
  for (const QDomAttr& attribute : attributes) {
    out += QLatin1Char(' ');
    out += attribute.name();
    out += QLatin1String("=\"");
    XmlAppendEscaped(out, attribute.value(), true);
    out += QLatin1Char('"');
  }
}

}  // namespace

QString XmlDeclaration() { return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"); }

namespace {

QDomElement XmlElementFromReader(QDomDocument& document, const QXmlStreamReader& reader) {
  QDomElement element = document.createElement(reader.qualifiedName().toString());
  // Held const: a loop over the returned list itself would copy it first.
  const QXmlStreamAttributes attributes = reader.attributes();
  for (const QXmlStreamAttribute& attribute : attributes)
    element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
  return element;
}

}  // namespace

bool XmlParseDocument(const QByteArray& text, QDomDocument& document) {
  document = QDomDocument();
  // Through a device the reader decodes the text piece by piece, which is
  // about twice as fast as decoding a whole large text handed to it at once.
  QBuffer input;
  input.setData(text);
  input.open(QIODevice::ReadOnly);
  QXmlStreamReader reader(&input);
  reader.setNamespaceProcessing(false);
  reader.setEntityExpansionLimit(kEntityExpansionLimit);
  // The open element; null outside the root.
  QDomNode current;
  int depth = 0;
  bool hasRoot = false;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement: {
        if (++depth > kXmlMaxDepth || (depth == 1 && hasRoot)) {
          document = QDomDocument();
          return false;
        }
        hasRoot = true;
        QDomElement element = XmlElementFromReader(document, reader);
        if (current.isNull())
          document.appendChild(element);
        else
          current.appendChild(element);
        current = element;
        break;
      }
      case QXmlStreamReader::EndElement:
        --depth;
        current = depth > 0 ? current.parentNode() : QDomNode();
        break;
      case QXmlStreamReader::Characters:
        if (depth > 0) current.appendChild(document.createTextNode(reader.text().toString()));
        break;
      default:
        // Comments, processing instructions, the DTD and unresolved entity
        // references carry nothing the document form reads.
        break;
    }
  }
  if (reader.hasError() || !hasRoot) {
    document = QDomDocument();
    return false;
  }
  return true;
}

QString XmlDocumentText(const QDomDocument& document) {
  QString out = XmlDeclaration();
  const QDomElement root = document.documentElement();
  if (root.isNull()) return out;
  // An explicit walk: the tree's depth does not reach the call stack.
  QDomNode node = root;
  while (!node.isNull()) {
    if (node.isElement()) {
      const QDomElement element = node.toElement();
      AppendStartTag(out, element);
      if (HasContent(element)) {
        out += QLatin1Char('>');
        node = element.firstChild();
        continue;
      }
      out += QLatin1String("/>");
    } else if (node.isText() || node.isCDATASection()) {
      XmlAppendEscaped(out, node.nodeValue(), false);
    }
    // Up until a node has a next sibling, closing the elements left.
    while (!node.isNull() && node != root && node.nextSibling().isNull()) {
      node = node.parentNode();
      out += QLatin1String("</");
      out += node.toElement().tagName();
      out += QLatin1Char('>');
    }
    if (node.isNull() || node == root) break;
    node = node.nextSibling();
  }
  return out;
}

}  // namespace vorrel
