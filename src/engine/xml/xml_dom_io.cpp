#include "engine/xml/xml_dom_io.h"

#include "engine/xml/xml_out.h"

#include <QBuffer>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QXmlStreamReader>

#include <vector>

namespace vorrel {

namespace {

// Internal entities may expand to at most this many characters in all.
constexpr int kEntityExpansionLimit = 64 * 1024;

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

namespace {

XmlOut WithAttributes(XmlOut out, const QDomElement& element) {
  const QDomNamedNodeMap attributes = element.attributes();
  for (int i = 0; i < attributes.count(); ++i) {
    const QDomAttr attribute = attributes.item(i).toAttr();
    out.SetAttribute(attribute.name(), attribute.value());
  }
  return out;
}

}  // namespace

QString XmlDocumentText(const QDomDocument& document) {
  XmlTextWriter writer;
  const QDomElement root = document.documentElement();
  if (root.isNull()) return writer.Finish();
  // An explicit walk: the tree's depth does not reach the call stack.
  std::vector<XmlOut> path{WithAttributes(writer.Root(root.tagName()), root)};
  QDomNode parent = root;
  QDomNode node = root.firstChild();
  while (true) {
    if (node.isNull()) {
      // The parent's children are written: on with its next sibling.
      if (parent == root) break;
      path.pop_back();
      node = parent.nextSibling();
      parent = parent.parentNode();
      continue;
    }
    if (node.isElement()) {
      const QDomElement element = node.toElement();
      path.push_back(WithAttributes(path.back().AppendChild(element.tagName()), element));
      parent = node;
      node = node.firstChild();
      continue;
    }
    if (node.isText() || node.isCDATASection()) path.back().AppendText(node.nodeValue());
    node = node.nextSibling();
  }
  return writer.Finish();
}

}  // namespace vorrel
