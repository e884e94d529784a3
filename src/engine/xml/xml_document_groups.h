#pragma once

// The four document-wide element groups of the XML form: the document
// settings, the document properties, the page header and footer and the
// data-field definitions. Each writer appends its group to the root; each
// reader takes the document element and fills the record, leaving the
// fields of missing elements as they were.

#include "engine/xml/xml_node.h"
#include "engine/xml/xml_out.h"

#include <QDomElement>

#include <utility>

namespace vorrel {

class DataFieldList;
class XmlHeaderFooter;
struct XmlDataFieldList;
struct XmlDocumentProperties;
struct XmlDocumentSettings;

void WriteXmlDocumentSettings(XmlOut& root, const XmlDocumentSettings& settings);
void ReadXmlDocumentSettings(const XmlNode& root, XmlDocumentSettings& settings);

void WriteXmlDocumentProperties(XmlOut& root, const XmlDocumentProperties& properties);
void ReadXmlDocumentProperties(const XmlNode& root, XmlDocumentProperties& properties);

// Nothing is written for nine empty texts or a kind other than header or
// footer.
void WriteXmlHeaderFooter(XmlOut& root, const XmlHeaderFooter& record);
void ReadXmlHeaderFooter(const XmlNode& root, XmlHeaderFooter& record);

// One item per field, its initial value formatted by the field's kind.
void FillXmlDataFields(const DataFieldList& fields, XmlDataFieldList& list);
void WriteXmlDataFields(XmlOut& root, const XmlDataFieldList& list);

// The same groups appended to a DOM element.
inline void WriteXmlDocumentSettings(QDomElement root, const XmlDocumentSettings& settings) {
  XmlOut out(std::move(root));
  WriteXmlDocumentSettings(out, settings);
}
inline void WriteXmlDocumentProperties(QDomElement root, const XmlDocumentProperties& properties) {
  XmlOut out(std::move(root));
  WriteXmlDocumentProperties(out, properties);
}
inline void WriteXmlHeaderFooter(QDomElement root, const XmlHeaderFooter& record) {
  XmlOut out(std::move(root));
  WriteXmlHeaderFooter(out, record);
}
inline void WriteXmlDataFields(QDomElement root, const XmlDataFieldList& list) {
  XmlOut out(std::move(root));
  WriteXmlDataFields(out, list);
}
void ReadXmlDataFields(const XmlNode& root, XmlDataFieldList& list);

}  // namespace vorrel
