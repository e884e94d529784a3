#pragma once

// Reading an XML file into a DOM and writing a DOM back as text, for the XML
// form of documents. The reader builds the tree itself from a stream reader
// so that it keeps every text as written (white space included), never
// resolves external entities or fetches a DTD, bounds entity expansion and
// refuses nesting deeper than any document needs, so neither the parse nor
// the release of the tree can exhaust the stack. The writer puts attributes
// in a fixed order and leaves out the characters XML 1.0 cannot carry.

#include <QByteArray>
#include <QDomDocument>
#include <QString>

namespace vorrel {

// Deeper element nesting is refused: the document form needs about ten.
inline constexpr int kXmlMaxDepth = 256;

// False, with the document left empty, for text that is not well-formed or
// nests too deep.
bool XmlParseDocument(const QByteArray& text, QDomDocument& document);

// The declaration, a line break and the element tree without indentation,
// as XmlTextWriter writes it.
QString XmlDocumentText(const QDomDocument& document);

}  // namespace vorrel
