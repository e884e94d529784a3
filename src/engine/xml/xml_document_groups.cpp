/*
 * Moves the document-wide groups between their records and the children of the document element.
 * Each writer opens its group and appends the fields; the matching reader finds the group by the
 * same string id and fills the record, so a field's id has to agree on both sides. The settings
 * and the data fields hold lists, which the readers append to whatever the record already has.
 * Data fields take one more step on export: FillXmlDataFields formats the model's values into a
 * list before the writer sees it.
 */
#include "engine/xml/xml_document_groups.h"

#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/number_format_list.h"
#include "engine/xml/xml_data_field_list.h"
#include "engine/xml/xml_document_properties.h"
#include "engine/xml/xml_document_settings.h"
#include "engine/xml/xml_element_io.h"
#include "engine/xml/xml_header_footer.h"
#include "engine/xml/xml_names.h"
#include "engine/xml/xml_node_lookup.h"

#include <QLocale>

namespace vorrel {

using namespace xml_names;

namespace {

// The named element child of the root; a null node when missing.
XmlNode FindGroup(const XmlNode& parent, int nameId) {
  // The result of the lookup counts only when XmlNodeExists confirms it, so callers have a single
  // test, IsNull, for a missing group.
  const XmlNode node = XmlFindChild(parent, nameId);
  return XmlNodeExists(parent, node) ? node : XmlNode();
}

}  // namespace

void WriteXmlDocumentSettings(XmlOut& root, const XmlDocumentSettings& settings) {
  XmlOut group = XmlAppendElement(root, kDocumentSettings);
  XmlAppendInt(group, kZoomFactor, settings.zoomPercent);
  XmlAppendFloat(group, kSplitterRatio, settings.splitRatio);
  XmlAppendInt(group, kSplitterOrientation, settings.splitOrientation);
  XmlOut fields = XmlAppendElement(group, kProcessInfoFields);
  for (const QString& name : settings.processInfoFieldNames) XmlAppendText(fields, kFieldName, name);
}

void ReadXmlDocumentSettings(const XmlNode& root, XmlDocumentSettings& settings) {
  const XmlNode group = FindGroup(root, kDocumentSettings);
  // Without the group the settings keep the values the caller gave them.
  if (group.IsNull()) return;
  XmlReadInt(group, kZoomFactor, settings.zoomPercent);
  XmlReadInt(group, kSplitterOrientation, settings.splitOrientation);
  XmlReadFloat(group, kSplitterRatio, settings.splitRatio);
  const XmlNode fields = FindGroup(group, kProcessInfoFields);
  // Names are appended in file order, so names already in the list would stay in front and shift
  // the ones read here.
  for (XmlNode e = XmlFirstElement(fields); !e.IsNull(); e = XmlNextElement(e))
    settings.processInfoFieldNames.append(e.Text());
}

void WriteXmlDocumentProperties(XmlOut& root, const XmlDocumentProperties& properties) {
  XmlOut group = XmlAppendElement(root, kDocumentProperties);
  const std::pair<int, const QString*> named[] = {
      {kAuthor, &properties.author},   {kCategory, &properties.category},   {kComments, &properties.comments},
      {kCompany, &properties.company}, {kHyperlink, &properties.hyperlink}, {kKeywords, &properties.keywords},
      {kManager, &properties.manager}, {kSubject, &properties.subject},     {kTitle, &properties.title},
  };
  // An empty text leaves no element at all, not an empty one.
  for (const auto& [id, text] : named)
    if (!text->isEmpty()) XmlAppendText(group, id, *text);
  // Leaving here keeps an empty list element out of the file.
  if (properties.customProperties.empty()) return;
  XmlOut list = XmlAppendElement(group, kCustomDocumentProperties);
  int id = 1;
  for (const CustomProperty& property : properties.customProperties) {
    XmlOut item = XmlAppendElement(list, kCustomProperty);
    // Custom properties are numbered from 1, unlike the data fields, whose IDs start at 0.
    item.SetAttribute(LoadIdName(), id++);
    if (!property.name.isEmpty()) XmlAppendText(item, kPropertyName, property.name);
    XmlAppendText(item, kPropertyValue, property.value);
  }
}

void ReadXmlDocumentProperties(const XmlNode& root, XmlDocumentProperties& properties) {
  const XmlNode list = FindGroup(FindGroup(root, kDocumentProperties), kCustomDocumentProperties);
  // One pair serves every item: an item without a name or value keeps the
  // one of the item before.
  CustomProperty pair;
  for (XmlNode e = XmlFirstElement(list); !e.IsNull(); e = XmlNextElement(e)) {
    XmlReadText(e, kPropertyName, pair.name);
    XmlReadText(e, kPropertyValue, pair.value);
    properties.customProperties.push_back(pair);
  }
}

void WriteXmlHeaderFooter(XmlOut& root, const XmlHeaderFooter& record) {
  if (!record.HasText()) return;
  // Past this test the kind is one of two, so the choice of element below can treat everything but
  // a header as a footer.
  if (record.kind != XmlHeaderFooter::kHeader && record.kind != XmlHeaderFooter::kFooter) return;
  XmlOut group = XmlAppendElement(root, record.kind == XmlHeaderFooter::kHeader ? kHeader : kFooter);
  XmlAppendText(group, kFontName, record.fontName);
  XmlAppendInt(group, kSize, record.size);
  XmlAppendText(group, kColour, record.colour);
  XmlAppendInt(group, kBold, record.bold);
  XmlAppendInt(group, kItalic, record.italic);
  XmlAppendInt(group, kUnderlined, record.underlined);
  XmlAppendInt(group, kLocation, record.location);
  XmlOut text = XmlAppendElement(group, kText);
  const QStringList& names = record.GetSectionNames();
  for (int i = 0; i < names.size(); ++i) {
    // The section name is itself the element name. Its index ties it to the section's text here
    // and to the run in the reader, so the order of GetSectionNames matters on both sides.
    XmlOut section = XmlAppendElement(text, names[i]);
    const QString value = record.GetSectionText(i);
    section.AppendText(value);
  }
}

void ReadXmlHeaderFooter(const XmlNode& root, XmlHeaderFooter& record) {
  // The kind picks the element to read and must be set before the call; a record of another kind
  // is left untouched.
  if (record.kind != XmlHeaderFooter::kHeader && record.kind != XmlHeaderFooter::kFooter) return;
  const XmlNode group = FindGroup(root, record.kind == XmlHeaderFooter::kHeader ? kHeader : kFooter);
  if (group.IsNull()) return;
  XmlReadText(group, kFontName, record.fontName);
  XmlReadInt(group, kSize, record.size);
  XmlReadText(group, kColour, record.colour);
  XmlReadInt(group, kBold, record.bold);
  XmlReadInt(group, kItalic, record.italic);
  XmlReadInt(group, kUnderlined, record.underlined);
  XmlReadInt(group, kLocation, record.location);
  const XmlNode text = FindGroup(group, kText);
  const QStringList& names = record.GetSectionNames();
  // The runs are not grown here, so the shorter of the two lists ends the loop.
  for (int i = 0; i < names.size() && i < record.runs.GetSize(); ++i) {
    const XmlNode section = text.IsNull() ? XmlNode() : XmlSelectNode(text, names[i]);
    // Once the group is found, each run in range is replaced, even when its section is missing: it
    // then becomes a freshly reset run and does not keep its former text.
    TextRun run;
    run.Reset();
    if (XmlNodeExists(text, section)) run.text = section.Text();
    record.runs[i] = run;
  }
}

void FillXmlDataFields(const DataFieldList& fields, XmlDataFieldList& list) {
  // Clearing first lets the same list be filled again without doubling the fields.
  list.items.clear();
  // Values are written in one form whatever the user's locale.
  const NumberFormatList formats(0, QLocale::c());
  int index = 0;
  for (const DataField* field = fields.GetFirstField(); field; field = DataFieldList::GetNextField(field)) {
    XmlDataItem item;
    // The ID is the field's position in the list: three fields get 0, 1 and 2.
    item.id = index++;
    item.fieldName = field->GetName();
    item.formatKind = field->GetFormatKind();
    item.value = formats.FormatValue(field->GetFormatKind(), field->GetValue(), field->GetTextValue());
    list.items.push_back(std::move(item));
  }
}

void WriteXmlDataFields(XmlOut& root, const XmlDataFieldList& list) {
  if (list.IsEmpty()) return;
  XmlOut group = XmlAppendElement(root, kDataFields);
  for (const XmlDataItem& item : list.items) {
    XmlOut field = XmlAppendElement(group, kDataField);
    field.SetAttribute(LoadIdName(), item.id);
    XmlAppendText(field, kFieldName, item.fieldName);
    XmlAppendInt(field, kFormat, item.formatKind);
    XmlAppendText(field, kInitialValue, item.value);
  }
}

void ReadXmlDataFields(const XmlNode& root, XmlDataFieldList& list) {
  const XmlNode group = FindGroup(root, kDataFields);
  for (XmlNode e = XmlFirstElement(group); !e.IsNull(); e = XmlNextElement(e)) {
    // A new item per element means a missing value falls back to the item's default, not to the
    // value of the field before, as it does for custom properties.
    XmlDataItem item;
    XmlReadText(e, kFieldName, item.fieldName);
    XmlReadInt(e, kFormat, item.formatKind);
    XmlReadText(e, kInitialValue, item.value);
    list.items.push_back(std::move(item));
  }
}

}  // namespace vorrel
