/*
 * Turns a box record into its element of the XML form and back. WriteBox appends one element with
 * an id attribute and its sections in a fixed order; ReadBox resets the record, looks the sections
 * up by id and fills the fields from those present. The process information differs from the rest
 * in taking its element names from data: the caller puts the field names into the record before
 * reading, and the values come back in the order of those names. Both directions use the same ids
 * and markers, so a change on one side needs its match on the other.
 */
#include "engine/xml/xml_box_element.h"

#include "engine/util/xml_run_font.h"
#include "engine/xml/xml_child_fields.h"
#include "engine/xml/xml_colour_info.h"
#include "engine/xml/xml_element_io.h"
#include "engine/xml/xml_names.h"
#include "engine/xml/xml_node_lookup.h"

#include <QRegularExpression>

namespace vorrel {

namespace {

using namespace xml_names;

// The process-information container has no name of its own in the table.
const QString kProcessInfoName = QStringLiteral("ProcessInfo");
// Process-information values travel with each CR LF pair as two bars: "a\r\nb" is written as
// "a||b" and turned back on reading. A lone line feed is not replaced.
const QString kLineBreak = QStringLiteral("\r\n");
const QString kLineBreakMark = QStringLiteral("||");

// A field name without its blanks, when that can name an element.
QString ProcessInfoElementName(const QString& fieldName) {
  // "Order No" becomes "OrderNo". "2nd Date" becomes "2ndDate", which starts with a digit and so
  // gives an empty result; both the writer and the reader leave such a field out.
  QString name = fieldName;
  name.remove(QLatin1Char(' '));
  static const QRegularExpression kXmlName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.\\-]*$"));
  return kXmlName.match(name).hasMatch() ? name : QString();
}

// The element names of a list of field names; every box of a document
// brings the same list, so they are worked out once for it.
const QStringList& ProcessInfoElementNames(const QStringList& fieldNames) {
  // The cache is kept per thread, so it needs no lock. The returned reference is to the cache
  // itself, and a later call on the same thread with other field names changes what it shows.
  thread_local QStringList names;
  thread_local QStringList elements;
  if (fieldNames != names || elements.size() != names.size()) {
    names = fieldNames;
    elements.clear();
    // A name that cannot form an element stays in the list as an empty string, so element i still
    // belongs to field i.
    for (const QString& fieldName : fieldNames) elements.append(ProcessInfoElementName(fieldName));
  }
  return elements;
}

void WriteProperties(const XmlBoxRecord& r, XmlOut& box) {
  XmlOut e = XmlAppendElement(box, kProperties);
  XmlAppendInt(e, kBoxType, r.boxType);
  XmlAppendInt(e, kClusterLayout, r.clusterLayout);
  XmlAppendInt(e, kBoxOrientation, r.boxOrientation);
}

// The width and height elements carry the record's half sizes as they are, and ReadBox puts them
// back into the same fields; neither side doubles or halves them.
void WriteDimensions(const XmlBoxRecord& r, XmlOut& box) {
  XmlOut e = XmlAppendElement(box, kDimensions);
  XmlOut position = XmlAppendElement(e, kBoxPosition);
  XmlAppendInt(position, kX, r.centreX);
  XmlAppendInt(position, kY, r.centreY);
  XmlAppendInt(e, kWidth, r.halfWidth);
  XmlAppendInt(e, kHeight, r.halfHeight);
  XmlAppendInt(e, kFixed, r.lockMode);
}

// An empty colour is written as the marker kXmlNoColour instead of an empty text.
void WriteColourInfo(const XmlBoxRecord& r, XmlOut& box) {
  XmlWriteColourInfo(box, r.colour1.isEmpty() ? kXmlNoColour : r.colour1,
                     r.colour2.isEmpty() ? kXmlNoColour : r.colour2, r);
}

void WriteOptions(const XmlBoxRecord& r, XmlOut& box) {
  XmlOut e = XmlAppendElement(box, kOptions);
  // The id attribute is the option's position from 0. ReadOptions does not read it: the order of
  // the elements gives the order of the options, and CreateLinks uses that position to place a new
  // branch among a box's children.
  for (std::size_t i = 0; i < r.options.size(); ++i) {
    const XmlOptionItem& o = r.options[i];
    XmlOut option = XmlAppendElement(e, kOption);
    option.SetAttribute(LoadIdName(), static_cast<int>(i));
    XmlAppendInt(option, kBoxId, o.boxId);
    XmlAppendInt(option, kLineId, o.lineId);
    XmlAppendInt(option, kLayerId, o.layerId);
    XmlAppendText(option, kLinkName, o.linkName);
  }
}

void WriteBoxInfo(const XmlBoxRecord& r, XmlOut& box) {
  XmlOut info = XmlAppendElement(box, kBoxInfo);
  XmlOut attachments = XmlAppendElement(info, kAttachments);
  // The item and the target text inside it share one element name, one level apart, as the data
  // section and its items do below. The reader therefore has to go level by level and cannot
  // search by name through the whole section.
  for (const XmlAttachmentItem& a : r.attachments) {
    XmlOut item = XmlAppendElement(attachments, kAttachment);
    item.SetAttribute(LoadIdName(), a.id);
    XmlAppendText(item, kAttachment, a.target);
    XmlAppendText(item, kDescription, a.description);
    XmlAppendText(item, kParameters, a.parameters);
  }
  XmlOut data = XmlAppendElement(info, kData);
  for (const XmlDataItem& d : r.dataItems) {
    XmlOut item = XmlAppendElement(data, kData);
    item.SetAttribute(LoadIdName(), d.id);
    XmlAppendText(item, kFieldName, d.fieldName);
    XmlAppendText(item, kValue, d.value);
    XmlAppendInt(item, kFormat, d.formatKind);
  }
  XmlOut notes = XmlAppendElement(info, kNotes);
  XmlWriteTextRuns(notes, r.notes);
  XmlOut process = XmlAppendElement(info, kProcessInfoName);
  // The two lists may differ in length; entries without a partner are left out. An empty value
  // writes no element either, and the reader fills the gap: values "1", "", "3" write the first
  // and third field and come back as "1", "", "3".
  const qsizetype count = std::min(r.processInfoNames.size(), r.processInfoValues.size());
  for (qsizetype i = 0; i < count; ++i) {
    const QString& value = r.processInfoValues[i];
    if (value.isEmpty()) continue;
    const QString name = ProcessInfoElementName(r.processInfoNames[i]);
    if (name.isEmpty()) continue;
    XmlOut field = XmlAppendElement(process, name);
    // The replacement works in place, so it is done on a copy and the record keeps its line
    // breaks.
    field.AppendText(QString(value).replace(kLineBreak, kLineBreakMark));
  }
}

void WriteBorder(const XmlBoxRecord& r, XmlOut& box) {
  XmlOut e = XmlAppendElement(box, kBorder);
  XmlAppendInt(e, kStyle, r.border.style);
  XmlAppendInt(e, kWeight, r.border.weight);
  XmlAppendText(e, kColour, r.border.colour);
}

// Each child element counts as one option, whatever its name, and is appended to those in the
// record; ReadBox resets the record before it calls this.
void ReadOptions(XmlBoxRecord& r, const XmlNode& options) {
  if (options.IsNull()) return;
  static const XmlFieldIds kOptionFields{kBoxId, kLineId, kLayerId, kLinkName};
  for (XmlNode e = XmlFirstElement(options); !e.IsNull(); e = XmlNextElement(e)) {
    const XmlChildFields fields(e, kOptionFields);
    XmlOptionItem item;
    XmlReadInt(fields, kBoxId, item.boxId);
    XmlReadInt(fields, kLineId, item.lineId);
    XmlReadInt(fields, kLayerId, item.layerId);
    XmlReadText(fields, kLinkName, item.linkName);
    r.options.push_back(std::move(item));
  }
}

void ReadBoxInfo(XmlBoxRecord& r, const XmlNode& info) {
  if (info.IsNull()) return;
  static const XmlFieldIds kInfoFields{kAttachments, kNotes, kData};
  const XmlChildFields sections(info, kInfoFields);
  const XmlNode attachments = sections.Get(kAttachments);
  if (!attachments.IsNull()) {
    static const XmlFieldIds kAttachmentFields{kAttachment, kDescription, kParameters};
    for (XmlNode e = XmlFirstElement(attachments); !e.IsNull(); e = XmlNextElement(e)) {
      const XmlChildFields fields(e, kAttachmentFields);
      XmlAttachmentItem item;
      XmlReadText(fields, kAttachment, item.target);
      XmlReadText(fields, kDescription, item.description);
      XmlReadText(fields, kParameters, item.parameters);
      // An attachment without a target is dropped, while a data item below is kept even when its
      // texts are empty.
      if (!item.target.isEmpty()) r.attachments.push_back(std::move(item));
    }
  }
  XmlReadRichText(r.notes, sections.Get(kNotes), XmlRunDefaultFont());
  const XmlNode data = sections.Get(kData);
  if (!data.IsNull()) {
    static const XmlFieldIds kDataFields{kFieldName, kValue, kFormat};
    // Data items are numbered anew from 0 in element order; the id attribute the writer sets is
    // not read back.
    int position = 0;
    for (XmlNode e = XmlFirstElement(data); !e.IsNull(); e = XmlNextElement(e)) {
      const XmlChildFields fields(e, kDataFields);
      XmlDataItem item;
      item.id = position++;
      XmlReadText(fields, kFieldName, item.fieldName);
      XmlReadInt(fields, kFormat, item.formatKind);
      XmlReadText(fields, kValue, item.value);
      r.dataItems.push_back(std::move(item));
    }
  }
  const XmlNode process = XmlSelectNode(info, kProcessInfoName);
  if (XmlNodeExists(info, process)) {
    // With the container present there is one value for each field name, empty where the element
    // is missing, so values and names stay aligned by index. Without it this step leaves the
    // record's values untouched.
    r.processInfoValues.clear();
    for (const QString& name : ProcessInfoElementNames(r.processInfoNames)) {
      const XmlNode field = name.isEmpty() ? XmlNode() : XmlSelectNode(process, name);
      r.processInfoValues.append(XmlNodeExists(process, field) ? field.Text().replace(kLineBreakMark, kLineBreak)
                                                               : QString());
    }
  }
}

}  // namespace

void WriteBox(const XmlBoxRecord& record, XmlOut& boxes) {
  XmlOut box = XmlAppendElement(boxes, kBox);
  box.SetAttribute(LoadIdName(), record.boxId);
  WriteProperties(record, box);
  WriteDimensions(record, box);
  WriteColourInfo(record, box);
  XmlOut shape = XmlAppendElement(box, kShape);
  XmlAppendInt(shape, kId, record.shapeId);
  XmlOut parent = XmlAppendElement(box, kParent);
  // A negative parent id means no parent and is written as the marker. ReadBox turns the marker
  // into -1, so other negative values come back as -1 too.
  if (record.parentId < 0)
    XmlAppendText(parent, kBoxId, kXmlNoColour);
  else
    XmlAppendInt(parent, kBoxId, record.parentId);
  WriteOptions(record, box);
  WriteBoxInfo(record, box);
  XmlOut text = XmlAppendElement(box, kBoxText);
  XmlWriteTextRuns(text, record.boxRuns);
  WriteBorder(record, box);
}

void ReadBox(XmlBoxRecord& record, const XmlNode& node) {
  // A null node returns before the reset, so the record keeps its earlier content.
  if (node.IsNull()) return;
  record.Reset();
  // Values a box does not give are "not given" rather than the box before's.
  record.gamma = record.boxType = record.clusterLayout = record.boxOrientation = -1;
  XmlReadIntAttribute(node, LoadIdName(), record.boxId);

  // The sections in the order they are written.
  static const XmlFieldIds kSections{kProperties, kDimensions, kColourInfo, kShape, kParent,
                                     kOptions,    kBoxInfo,    kBoxText,    kBorder};
  // A section the element lacks comes back as a null node. The blocks below skip it, and
  // ReadOptions and ReadBoxInfo return at once.
  const XmlChildFields sections(node, kSections);
  const XmlNode properties = sections.Get(kProperties);
  if (!properties.IsNull()) {
    static const XmlFieldIds kPropertyFields{kBoxType, kClusterLayout, kBoxOrientation};
    const XmlChildFields fields(properties, kPropertyFields);
    // A missing field leaves the -1 set above; CreateLinks tests for it before it gives the type
    // to a box.
    XmlReadInt(fields, kBoxType, record.boxType);
    XmlReadInt(fields, kClusterLayout, record.clusterLayout);
    XmlReadInt(fields, kBoxOrientation, record.boxOrientation);
  }
  const XmlNode dimensions = sections.Get(kDimensions);
  if (!dimensions.IsNull()) {
    static const XmlFieldIds kDimensionFields{kBoxPosition, kWidth, kHeight, kFixed};
    const XmlChildFields fields(dimensions, kDimensionFields);
    const XmlNode position = fields.Get(kBoxPosition);
    if (!position.IsNull()) {
      static const XmlFieldIds kPositionFields{kX, kY};
      const XmlChildFields xy(position, kPositionFields);
      XmlReadInt(xy, kX, record.centreX);
      XmlReadInt(xy, kY, record.centreY);
    }
    XmlReadInt(fields, kWidth, record.halfWidth);
    XmlReadInt(fields, kHeight, record.halfHeight);
    XmlReadInt(fields, kFixed, record.lockMode);
  }
  ReadOptions(record, sections.Get(kOptions));
  XmlReadColourValues(sections.Get(kColourInfo), record.colour1, record.colour2, record);
  ReadBoxInfo(record, sections.Get(kBoxInfo));
  const XmlNode parent = sections.Get(kParent);
  if (!parent.IsNull()) {
    const QString text = parent.Text();
    // The section holds a single value, so its own text is read instead of a child field.
    record.parentId = text == kXmlNoColour ? -1 : XmlTextToInt(text);
    const XmlNode shape = sections.Get(kShape);
    if (!shape.IsNull()) record.shapeId = XmlTextToInt(shape.Text());
  }
  XmlReadRichText(record.boxRuns, sections.Get(kBoxText), XmlRunDefaultFont());
  // A box's text ends where its last script line does: a line end after it
  // in the runs (files that kept the Editor's line end wrote one) would
  // become a blank line in the script.
  record.boxRuns.DropFinalParagraphMark();
  const XmlNode border = sections.Get(kBorder);
  if (!border.IsNull()) {
    static const XmlFieldIds kBorderFields{kStyle, kWeight, kColour};
    const XmlChildFields fields(border, kBorderFields);
    XmlReadInt(fields, kStyle, record.border.style);
    XmlReadInt(fields, kWeight, record.border.weight);
    XmlReadText(fields, kColour, record.border.colour);
  }
}

}  // namespace vorrel
