/*
 * Imports a document from XML text into per-layer tables and exports the controller's document as
 * XML. An import tries the streamed reader first and falls back to a parsed tree, which
 * ReadDocument walks. An export goes through WriteText, which stores the controller, pairs the
 * links of all layers in m_linkTable and then writes the shared groups and the layers one by one.
 * WriteLayer works on whichever layer the controller currently shows, so the switch has to come
 * before it. Problems reach the user through the optional notice.
 */
#include "engine/xml/xml_document_io.h"

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/document_properties.h"
#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/layer_list.h"
#include "engine/model/link_array.h"
#include "engine/model/page_layout.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/platform/whole_file_read.h"
#include "engine/util/rich_text_conversion.h"
#include "engine/util/xml_dom_functions.h"
#include "engine/util/xml_run_font.h"
#include "engine/view/split_ratio.h"
#include "engine/view/view_controller.h"
#include "engine/xml/free_line_xml.h"
#include "engine/xml/free_shape_xml.h"
#include "engine/xml/xml_box_element.h"
#include "engine/xml/xml_document_groups.h"
#include "engine/xml/xml_dom_io.h"
#include "engine/xml/xml_element_io.h"
#include "engine/xml/xml_link_name.h"
#include "engine/xml/xml_names.h"
#include "engine/xml/xml_node_lookup.h"
#include "engine/xml/xml_out.h"
#include "engine/xml/xml_tokenizer.h"

#include <QFile>
#include <QSaveFile>

#include <map>
#include <optional>
#include <unordered_map>

namespace vorrel {

using namespace xml_names;

namespace {

// The words the reader and writer report in.
const QString kNotADocumentMessage = QStringLiteral("Please Load an Vorrel document");
const QString kReadErrorMessage = QStringLiteral("Error Reading XML file");
const QString kWriteErrorMessage = QStringLiteral("Error Writing XML File");
// Names the frame looks up as they stand.
const QString kLayersName = QStringLiteral("Layers");
const QString kNameAttribute = QStringLiteral("Name");
const QString kIdAttribute = QStringLiteral("ID");

// The link table's fields.
enum LinkField { kLinkKind = 0, kLinkObject = 1 };
// Places in m_texts: the link's label and its layer reference.
enum LinkText { kLinkLabel = 0, kLinkLayerRef = 1 };
// Places in m_trailing: the partner's index in the link table, -1 for none, and the index of the
// layer that holds the entry.
enum LinkTrailing { kLinkPartner = 0, kLinkLayer = 1 };

// The runs of the layer's title box; none without one.
TextRunArray TitleRuns(DiagramModel& model) {
  TextRunArray runs;
  TitleBoxCollection* titles = model.GetTitleBoxes();
  TitleBox* title = titles ? titles->GetTitleBox() : nullptr;
  if (!title) return runs;
  // Rich text is preferred; the plain text becomes a single run only when the conversion yields no
  // runs.
  if (MemoryBlock* rich = title->GetRichText()) RtfToTextRuns(runs, *rich, 1);
  if (runs.IsEmpty() && !title->GetText().isEmpty()) {
    TextRun run;
    run.Reset();
    run.text = title->GetText();
    runs.Add(run);
  }
  // The plain text is set in both cases, whichever way the runs were made.
  runs.SetText(title->GetText());
  return runs;
}

}  // namespace

XmlDocumentIO::XmlDocumentIO(UserNotice* notice) : m_notice(notice) {
  // The header and footer functions skip a record of any other kind, so both kinds are fixed
  // before anything is read or written.
  m_header.kind = XmlHeaderFooter::kHeader;
  m_footer.kind = XmlHeaderFooter::kFooter;
}

XmlDocumentIO::~XmlDocumentIO() = default;

void XmlDocumentIO::ImportXml(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    // A file that cannot be opened gives the same result and beep as text that does not parse.
    m_readResult = ReadResult::kNotWellFormed;
    if (m_notice) m_notice->Beep();
    return;
  }
  ReadFrom(ReadWholeFile(file));
}

void XmlDocumentIO::ImportXmlText(const QByteArray& text) { ReadFrom(text); }

void XmlDocumentIO::ReadFrom(const QByteArray& text) {
  // When this returns false, the text is read again from the start as a tree. ReadDocument appends
  // to the tables, so a failed streamed reading must not leave records in them.
  if (ReadStreamed(text)) {
    m_readResult = ReadResult::kRead;
    return;
  }
  if (!XmlParseTree(text, m_document)) {
    m_readResult = ReadResult::kNotWellFormed;
    if (m_notice) m_notice->Beep();
    return;
  }
  // Well-formed XML with another root element gets its own result and a message in place of the
  // beep.
  if (!m_document.Root().NameIs(LoadResourceString(kDocument))) {
    m_readResult = ReadResult::kNotADocument;
    Report(kNotADocumentMessage);
    return;
  }
  m_readResult = ReadResult::kRead;
  ReadDocument();
}

void XmlDocumentIO::ReadDocument() {
  const XmlNode root = m_document.Root();
  if (root.IsNull()) return;
  ReadXmlDocumentProperties(root, m_properties);
  // The settings have to be read before the layers, because ReadBoxes needs the
  // process-information names.
  ReadXmlDocumentSettings(root, m_settings);
  ReadXmlHeaderFooter(root, m_header);
  ReadXmlHeaderFooter(root, m_footer);
  ReadXmlDataFields(root, m_dataFields);

  const XmlNode layers = XmlSelectNode(root, kLayersName);
  // A document without layers still counts as read; the groups above keep their values.
  if (!XmlNodeExists(root, layers)) return;
  // A Layer without a name or ID keeps those of the Layer before.
  QString layerName;
  int layerIndex = -1;
  for (XmlNode layer = XmlFirstElement(layers); !layer.IsNull(); layer = XmlNextElement(layer)) {
    XmlReadAttribute(layer, kNameAttribute, layerName);
    QString id;
    if (XmlReadAttribute(layer, kIdAttribute, id)) layerIndex = XmlTextToInt(id);
    // Unlike the name and ID, the orientation starts afresh for each Layer, so a missing one reads
    // as 0.
    qint32 orientation = 0;
    XmlReadInt(layer, kDiagramOrientation, orientation);
    // Every Layer adds exactly one entry to each of the six lists filled in this loop, so one
    // index means the same layer in all of them. Skipping an entry for an empty layer would break
    // that.
    m_orientations.push_back(orientation);
    auto title = std::make_unique<TextRunArray>();
    XmlReadRichText(*title, XmlFindChild(layer, kTitle), XmlRunDefaultFont());
    m_titles.push_back(std::move(title));

    auto boxes = std::make_unique<XmlBoxTable>();
    boxes->SetLayerName(layerName);
    boxes->SetLayerIndex(layerIndex);
    boxes->ReadBoxes(layer, m_settings.processInfoFieldNames);
    m_boxTables.push_back(std::move(boxes));
    auto lines = std::make_unique<XmlLineTable>();
    lines->ReadLines(layer);
    m_lineTables.push_back(std::move(lines));
    auto freeBoxes = std::make_unique<XmlFreeBoxTable>();
    freeBoxes->ReadFreeBoxes(layer);
    m_freeBoxTables.push_back(std::move(freeBoxes));
    auto freeLines = std::make_unique<XmlFreeLineTable>();
    freeLines->ReadFreeLines(layer);
    m_freeLineTables.push_back(std::move(freeLines));
  }
}

bool XmlDocumentIO::ExportXml(const QString& path, ViewController* controller) {
  if (!controller) return false;
  // A failed save leaves an earlier file at the path as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    Report(kWriteErrorMessage);
    return false;
  }
  XmlTextWriter writer(&file);
  WriteText(controller, writer);
  // Only commit puts the new file in place. When the writer has failed it is not reached, and
  // QSaveFile discards what was written.
  if (writer.Failed() || !file.commit()) {
    Report(kWriteErrorMessage);
    return false;
  }
  return true;
}

QString XmlDocumentIO::ExportXmlText(ViewController* controller) {
  if (!controller) return {};
  XmlTextWriter writer;
  return WriteText(controller, writer);
}

QString XmlDocumentIO::WriteText(ViewController* controller, XmlTextWriter& writer) {
  // The steps below read the controller from this member. The link table must cover all layers
  // before the first is written, since a link's partner may lie in a later layer.
  m_controller = controller;
  BuildLinkTable();
  // Straight to text: a tree of the whole document would cost far more
  // than the text itself.
  XmlOut root = writer.Root(LoadResourceString(kDocument));
  WriteDocument(root);
  return writer.Finish();
}

void XmlDocumentIO::WriteDocument(XmlOut& root) {
  if (!m_controller) return;
  ViewController& controller = *m_controller;
  LayerList& layerList = controller.GetLayerList();
  DiagramModel* current = controller.GetModel();

  m_settings.Reset();
  m_settings.zoomPercent = controller.GetZoom().GetPercent();
  // The controller keeps the ratio in 1/100000 of the frame, the file as a
  // fraction.
  const float ratio = controller.GetSplitRatio();
  // A negative ratio stands for none and is written as the absent value; otherwise, by the scale
  // above, 25000 becomes 0.25.
  m_settings.splitRatio = ratio < 0 ? XmlViewSettings::kAbsentRatio : ratio / static_cast<float>(kSplitRatioScale);
  m_settings.splitOrientation = controller.GetSplitOrientation();
  if (current) m_settings.processInfoFieldNames = current->GetProcessFieldNames();
  WriteXmlDocumentSettings(root, m_settings);

  m_properties = ToXmlDocumentProperties(layerList.GetDocumentProperties());
  WriteXmlDocumentProperties(root, m_properties);

  const PageOptions& options = layerList.GetPageLayout().options;
  m_header.FillFrom(options.header);
  m_footer.FillFrom(options.footer);
  WriteXmlHeaderFooter(root, m_header);
  WriteXmlHeaderFooter(root, m_footer);

  if (current) FillXmlDataFields(current->GetDataFields(), m_dataFields);
  WriteXmlDataFields(root, m_dataFields);

  XmlOut layers = XmlAppendElement(root, kLayers);
  const int count = layerList.GetLayerCount();
  controller.SwitchToLayer(0);
  for (int i = 0; i < count; ++i) {
    // The model fetched below and the one WriteLayer uses are both the controller's current one,
    // so the switch comes first.
    controller.SwitchToLayer(i);
    DiagramModel* model = controller.GetModel();
    // A skipped layer still uses up its index. The IDs may then have a gap, but they keep matching
    // the layer indexes in the link table.
    if (!model) continue;
    XmlOut layer = XmlAppendElement(layers, kLayer);
    layer.SetAttribute(kIdAttribute, QString::asprintf("%d", i));
    layer.SetAttribute(kNameAttribute, model->GetName());
    layer.SetAttribute(LoadResourceString(kRef), model->GetReference());
    WriteLayer(i, layer);
  }
}

void XmlDocumentIO::WriteLayer(int layerIndex, XmlOut& layer) {
  DiagramModel* model = m_controller ? m_controller->GetModel() : nullptr;
  if (!model) return;
  XmlFreeBoxTable freeBoxes;
  CollectFreeBoxes(freeBoxes);
  XmlFreeLineTable freeLines;
  CollectFreeLines(freeLines);
  XmlOut title = XmlAppendElement(layer, kTitle);
  XmlWriteTextRuns(title, TitleRuns(*model));
  XmlAppendInt(layer, kDiagramOrientation, model->GetDiagramDirection());

  // Each record is written as soon as it is made, and each list only when
  // it holds something.
  const std::multimap<int, XmlOptionItem> links = LinkOptions(layerIndex);
  std::optional<XmlOut> boxes;
  // Counts the records in box list order, the numbering that the keys of links use. It must
  // advance for each record, also for one without links.
  int boxIndex = 0;
  XmlBoxTable::ForEachModelRecord(*model, [&](XmlBoxRecord& record) {
    // Link options go behind those the record already has. With links keyed 2, 2 and 5, the third
    // record takes two options and the sixth takes one.
    const auto [first, last] = links.equal_range(boxIndex++);
    for (auto link = first; link != last; ++link) record.options.push_back(link->second);
    if (!boxes) boxes = XmlAppendElement(layer, kBoxes);
    WriteBox(record, *boxes);
  });
  std::optional<XmlOut> lines;
  XmlLineTable::ForEachModelRecord(*model, [&](const XmlLineRecord& record) {
    if (!lines) lines = XmlAppendElement(layer, kLines);
    record.WriteLine(*lines);
  });
  if (!freeBoxes.IsEmpty()) freeBoxes.WriteFreeBoxes(layer);
  if (!freeLines.IsEmpty()) freeLines.WriteFreeLines(layer);
}

void XmlDocumentIO::CollectFreeBoxes(XmlFreeBoxTable& table) const {
  FreeShapeList* shapes = GetFreeShapes(m_controller ? m_controller->GetModel() : nullptr);
  if (!shapes) return;
  for (FreeShape* shape = shapes->FirstShape(); shape; shape = FreeShapeList::NextShape(shape)) {
    auto record = std::make_unique<XmlFreeBoxRecord>();
    FillXmlFreeBoxRecord(*shape, *record);
    table.records.push_back(std::move(record));
  }
}

void XmlDocumentIO::CollectFreeLines(XmlFreeLineTable& table) const {
  FreeLineList* lines = GetFreeLines(m_controller ? m_controller->GetModel() : nullptr);
  if (!lines) return;
  int index = 0;
  for (FreeLine* line = lines->FirstLine(); line; line = FreeLineList::NextLine(line)) {
    // Free lines are numbered from 0 in list order.
    auto record = std::make_unique<XmlFreeLineRecord>();
    FillXmlFreeLineRecord(*line, *record, index++);
    table.records.push_back(std::move(record));
  }
}

void XmlDocumentIO::BuildLinkTable() {
  m_linkTable.clear();
  if (!m_controller) return;
  ViewController& controller = *m_controller;
  LayerList& layers = controller.GetLayerList();
  const int count = layers.GetLayerCount();
  for (int i = 0; i < count; ++i) {
    DiagramModel* model = layers.GetAt(i);
    BoxList* boxes = model ? model->GetBoxList() : nullptr;
    if (!boxes) continue;
    const auto add = [&](int kind, const LinkArray& array) {
      for (const LinkEntry& link : array.Entries()) {
        DataRecord entry;
        // The position is the box's place in its own layer's list, so it identifies a box only
        // together with the layer stored below.
        entry.m_leading = {kind, link.m_position};
        entry.m_texts[kLinkLabel] = link.m_label;
        entry.m_texts[kLinkLayerRef] = link.m_layer;
        entry.m_trailing[kLinkLayer] = i;
        m_linkTable.push_back(std::move(entry));
      }
    };
    add(XmlLinkName::kLink, boxes->GetLinkLabels());
    add(XmlLinkName::kLinkTo, boxes->GetLinkToEntries());
  }
  // Each entry's partner: the first other entry with the same label.
  std::unordered_map<QString, std::pair<int, int>> firstTwo;
  for (int i = 0; i < static_cast<int>(m_linkTable.size()); ++i) {
    // Keeps the indexes of the first two entries per label, with -1 until a second one turns up. A
    // second pass is needed because the partner of a first entry comes later in the table.
    auto [it, added] = firstTwo.try_emplace(m_linkTable[static_cast<std::size_t>(i)].m_texts[kLinkLabel], i, -1);
    if (!added && it->second.second < 0) it->second.second = i;
  }
  for (int i = 0; i < static_cast<int>(m_linkTable.size()); ++i) {
    DataRecord& entry = m_linkTable[static_cast<std::size_t>(i)];
    const auto& [first, second] = firstTwo[entry.m_texts[kLinkLabel]];
    // If entries 0, 3 and 5 share a label, entry 0 gets partner 3, while 3 and 5 both get 0. An
    // entry alone with its label gets -1.
    entry.m_trailing[kLinkPartner] = first != i ? first : second;
  }
}

std::multimap<int, XmlOptionItem> XmlDocumentIO::LinkOptions(int layerIndex) const {
  std::multimap<int, XmlOptionItem> options;
  for (const DataRecord& entry : m_linkTable) {
    const int partner = entry.m_trailing[kLinkPartner];
    // Entries of other layers are passed over, and so is a link whose label occurs only once, as
    // it has nowhere to point.
    if (entry.m_trailing[kLinkLayer] != layerIndex || partner < 0) continue;
    const int object = entry.m_leading[kLinkObject];
    if (object < 0) continue;
    const DataRecord& other = m_linkTable[static_cast<std::size_t>(partner)];
    XmlOptionItem option;
    // Box IDs are list positions plus one: a partner at position 4 is named as 5. A position of -1
    // would give 0, which names no record.
    option.boxId = other.m_leading[kLinkObject] + 1;
    option.lineId = -1;
    // The layer is given only when the entry carries a layer reference. The number then comes from
    // the partner's layer index, not from the reference text.
    option.layerId = entry.m_texts[kLinkLayerRef].isEmpty() ? -1 : other.m_trailing[kLinkLayer];
    option.linkName = MakeXmlLinkName(entry.m_leading[kLinkKind], entry.m_texts[kLinkLabel]);
    // Entries of one box keep the table's order.
    options.emplace(object, std::move(option));
  }
  return options;
}

void XmlDocumentIO::Report(const QString& message) {
  // Without a notice the message is dropped, and callers have only the read result or the returned
  // false to go by.
  if (m_notice) m_notice->ShowMessage(message);
}

}  // namespace vorrel
