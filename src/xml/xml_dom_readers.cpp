// The element readers for callers that hold a DOM: the DOM becomes a light
// tree, read by the same readers as an imported file.

#include "xml/xml_box_element.h"
#include "xml/xml_box_table.h"
#include "xml/xml_document_groups.h"
#include "xml/xml_free_box_record.h"
#include "xml/xml_free_box_table.h"
#include "xml/xml_free_line_record.h"
#include "xml/xml_free_line_table.h"
#include "xml/xml_line_record.h"
#include "xml/xml_line_table.h"
#include "xml/xml_node.h"

namespace vorrel {

namespace {

// Calls read with the light tree of node.
template <typename Read>
void ReadAsTree(const QDomNode& node, Read read) {
  // The tree lives on this stack frame, so the root and the nodes below it are valid only while
  // read runs. A reader must copy out what it wants to keep and must not store a node.
  XmlTree tree;
  XmlTreeFromDom(node, tree);
  read(tree.Root());
}

}  // namespace

// The XmlNode argument selects the other overload of the same name. Passing the DOM node on
// instead would call this function again without end; the same holds for the wrappers below.
void ReadBox(XmlBoxRecord& record, const QDomNode& node) {
  ReadAsTree(node, [&](const XmlNode& root) { ReadBox(record, root); });
}

// Each wrapper converts the whole layer anew. Reading boxes, lines and free objects of one layer
// through them builds the tree once per call, so a caller that already has a light tree should use
// the XmlNode overloads.
void XmlBoxTable::ReadBoxes(const QDomNode& layer, const QStringList& processInfoNames) {
  ReadAsTree(layer, [&](const XmlNode& root) { ReadBoxes(root, processInfoNames); });
}

void XmlLineTable::ReadLines(const QDomNode& layer) {
  ReadAsTree(layer, [&](const XmlNode& root) { ReadLines(root); });
}

void XmlFreeBoxTable::ReadFreeBoxes(const QDomNode& layer) {
  ReadAsTree(layer, [&](const XmlNode& root) { ReadFreeBoxes(root); });
}

void XmlFreeLineTable::ReadFreeLines(const QDomNode& layer) {
  ReadAsTree(layer, [&](const XmlNode& root) { ReadFreeLines(root); });
}

void XmlLineRecord::ReadLine(const QDomNode& node) {
  ReadAsTree(node, [&](const XmlNode& root) { ReadLine(root); });
}

void XmlFreeLineRecord::ReadLine(const QDomNode& node) {
  ReadAsTree(node, [&](const XmlNode& root) { ReadLine(root); });
}

void XmlFreeBoxRecord::ReadBox(const QDomNode& node) {
  ReadAsTree(node, [&](const XmlNode& root) { ReadBox(root); });
}

// A DOM element is a handle to a shared node, so passing it on as a plain node loses neither its
// attributes nor its children.
void ReadXmlDocumentSettings(const QDomElement& root, XmlDocumentSettings& settings) {
  ReadAsTree(root, [&](const XmlNode& tree) { ReadXmlDocumentSettings(tree, settings); });
}

void ReadXmlDocumentProperties(const QDomElement& root, XmlDocumentProperties& properties) {
  ReadAsTree(root, [&](const XmlNode& tree) { ReadXmlDocumentProperties(tree, properties); });
}

void ReadXmlHeaderFooter(const QDomElement& root, XmlHeaderFooter& record) {
  ReadAsTree(root, [&](const XmlNode& tree) { ReadXmlHeaderFooter(tree, record); });
}

void ReadXmlDataFields(const QDomElement& root, XmlDataFieldList& list) {
  ReadAsTree(root, [&](const XmlNode& tree) { ReadXmlDataFields(tree, list); });
}

}  // namespace vorrel
