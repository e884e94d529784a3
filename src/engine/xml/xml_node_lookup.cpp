#include "engine/xml/xml_node_lookup.h"

#include "engine/util/xml_dom_functions.h"
#include "engine/xml/xml_child_fields.h"
#include "engine/xml/xml_element_io.h"

namespace vorrel {

XmlNode XmlSelectNode(const XmlNode& parent, const QString& path) {
  if (parent.IsNull()) return {};
  if (!path.contains(QLatin1Char('/'))) return path.isEmpty() ? parent : parent.LastChildNamed(path);
  QStringList parts;
  SplitByDelimiters(QStringLiteral("/"), path, parts);
  XmlNode current = parent;
  for (const QString& part : parts) {
    current = current.LastChildNamed(part);
    if (current.IsNull()) return {};
  }
  return current;
}

XmlNode XmlFindChild(const XmlNode& parent, int stringId) {
  // The readers ask for a few children of each of a million elements: a
  // plain name goes straight to the children, as XmlSelectNode takes it.
  if (const QString* name = XmlPlainElementName(stringId)) return parent.LastChildNamed(*name);
  return XmlSelectNode(parent, XmlElementName(stringId));
}

bool XmlNodeExists(const XmlNode& parent, const XmlNode& node) { return !node.IsNull() && node != parent; }

TextRun XmlReadRun(const XmlNode& element, const LogFont& defaultFont) {
  static const XmlFieldIds kRunFields{std::span<const int>(kXmlRunFieldIds)};
  const XmlChildFields children(element, kRunFields);
  XmlRunFields fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const int id = kXmlRunFieldIds[i];
    const XmlNode node = children.Get(id);
    if (node.IsNull()) continue;
    // Six of the nine fields are numbers, mostly plain ones of the file's
    // own bytes: they are read without a string.
    XmlRunField& field = fields[i];
    if (XmlRunFieldIsNumeric(id) && XmlReadPlainInt(node.SourceText(), field.number)) {
      field.present = true;
      field.empty = false;
    } else {
      field = XmlRunFieldOfText(id, node.Text());
    }
  }
  return XmlRunFromFields(fields, defaultFont);
}

void XmlReadRichText(TextRunArray& runs, const XmlNode& parent, const LogFont& defaultFont) {
  if (parent.IsNull()) return;
  for (XmlNode child = parent.FirstChildElement(); !child.IsNull(); child = child.NextSiblingElement()) {
    TextRun run = XmlReadRun(child, defaultFont);
    runs.AppendText(run.text);
    runs.Add(std::move(run));
  }
}

}  // namespace vorrel
