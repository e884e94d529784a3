// The import of a document without a tree of the whole file. A document of
// many thousand boxes would become a tree of more than a million nodes;
// here only the document-level groups and each layer's own elements become
// a (small) light tree, and every element of the Boxes, Lines, FreeBoxes
// and FreeLines lists becomes a tree of its own, handed to the same element
// reader as on the whole-tree road and dropped before the next one is read.
//
// The outcome is the one ReadDocument gives over the whole tree. Where this
// reader cannot be sure of that (text that is not well-formed, a root of
// another name, an element after "Layers" that the groups would have to
// see), it gives up, leaves the context as it found it, and the whole-tree
// road reads the file.

#include "engine/platform/string_table.h"
#include "engine/util/xml_run_font.h"
#include "engine/xml/xml_document_groups.h"
#include "engine/xml/xml_document_io.h"
#include "engine/xml/xml_dom_io.h"
#include "engine/xml/xml_element_io.h"
#include "engine/xml/xml_names.h"
#include "engine/xml/xml_node_lookup.h"
#include "engine/xml/xml_tokenizer.h"

#include <array>

namespace vorrel {

using namespace xml_names;

namespace {

const QString kLayersElement = QStringLiteral("Layers");
const QString kNameAttr = QStringLiteral("Name");
const QString kIdAttr = QStringLiteral("ID");

enum ListKind { kBoxList, kLineList, kFreeBoxList, kFreeLineList, kListKinds, kNoList = -1 };

// A layer being read: its tables, and the working records the list readers
// carry from one element to the next.
struct LayerInProgress {
  QString name;
  int index = -1;
  std::unique_ptr<XmlBoxTable> boxes;
  std::unique_ptr<XmlLineTable> lines;
  std::unique_ptr<XmlFreeBoxTable> freeBoxes;
  std::unique_ptr<XmlFreeLineTable> freeLines;
  XmlBoxRecord boxWorking;
  XmlLineRecord lineWorking;
};

// A piece of the tokenizer's current token as the tree keeps it.
Q_ALWAYS_INLINE XmlPiece OwnPiece(XmlTokenizer& tokenizer, XmlTree& tree, const XmlPiece& piece) {
  return piece.owned ? tree.Own(tokenizer.TakeString(piece)) : piece;
}

Q_ALWAYS_INLINE void AddStartTag(XmlTokenizer& tokenizer, XmlTree& tree, int& current) {
  current = tree.AddElement(current, tokenizer.Name());
  for (const XmlTokenizer::Attribute& attribute : tokenizer.Attributes())
    tree.AddAttribute(attribute.name, OwnPiece(tokenizer, tree, attribute.value));
}

// The rest of a list element whose start tag was read last, into item: a
// loop of its own, as most of a document is list elements. False for text
// that is not well-formed or nests deeper than kXmlMaxDepth.
bool ReadListElement(XmlTokenizer& tokenizer, XmlTree& item) {
  const int elementDepth = tokenizer.Depth();
  int depth = elementDepth;
  int current = 0;
  for (;;) {
    switch (tokenizer.Next()) {
      case XmlTokenizer::kStartElement:
        if (++depth > kXmlMaxDepth) return false;
        AddStartTag(tokenizer, item, current);
        break;
      case XmlTokenizer::kEndElement:
        if (--depth < elementDepth) return true;
        current = item.ParentOf(current);
        break;
      case XmlTokenizer::kText:
        item.AddText(current, OwnPiece(tokenizer, item, tokenizer.Text()));
        break;
      default:
        return false;
    }
  }
}

}  // namespace

bool XmlDocumentIO::ReadStreamed(const QByteArray& text) {
  // What the context held before, to give back when the DOM road takes over.
  const std::size_t layersBefore = m_boxTables.size();
  const XmlDocumentSettings settingsBefore = m_settings;
  const XmlDocumentProperties propertiesBefore = m_properties;
  const XmlHeaderFooter headerBefore = m_header;
  const XmlHeaderFooter footerBefore = m_footer;
  const XmlDataFieldList dataFieldsBefore = m_dataFields;
  const auto giveUp = [&] {
    m_orientations.resize(layersBefore);
    m_titles.resize(layersBefore);
    m_boxTables.resize(layersBefore);
    m_lineTables.resize(layersBefore);
    m_freeBoxTables.resize(layersBefore);
    m_freeLineTables.resize(layersBefore);
    m_settings = settingsBefore;
    m_properties = propertiesBefore;
    m_header = headerBefore;
    m_footer = footerBefore;
    m_dataFields = dataFieldsBefore;
    return false;
  };

  const std::array<QString, kListKinds> listNames = {LoadResourceString(kBoxes), LoadResourceString(kLines),
                                                     LoadResourceString(kFreeBoxes), LoadResourceString(kFreeLines)};
  const QString documentName = LoadResourceString(kDocument);

  // The document outside the list elements, and the element being read.
  XmlTokenizer tokenizer(text);
  XmlTree outline(tokenizer.Source());
  XmlTree item(tokenizer.Source());
  XmlNode root;
  XmlNode layer;
  // The open element of the outline; -1 outside.
  int current = -1;
  bool groupsRead = false;
  bool layersSeen = false;
  bool inLayers = false;
  bool inLayer = false;
  int listKind = kNoList;
  // A Layer without a name or ID keeps those of the Layer before.
  QString layerName;
  int layerIndex = -1;
  LayerInProgress building;

  const auto readGroups = [&] {
    ReadXmlDocumentProperties(root, m_properties);
    ReadXmlDocumentSettings(root, m_settings);
    ReadXmlHeaderFooter(root, m_header);
    ReadXmlHeaderFooter(root, m_footer);
    ReadXmlDataFields(root, m_dataFields);
    groupsRead = true;
  };
  // A list read again from its start: of two lists of one name, the last
  // counts.
  const auto startList = [&](int kind) {
    switch (kind) {
      case kBoxList:
        building.boxes = std::make_unique<XmlBoxTable>();
        building.boxes->SetLayerName(building.name);
        building.boxes->SetLayerIndex(building.index);
        building.boxWorking = XmlBoxRecord();
        building.boxWorking.processInfoNames = m_settings.processInfoFieldNames;
        break;
      case kLineList:
        building.lines = std::make_unique<XmlLineTable>();
        building.lineWorking = XmlLineRecord();
        break;
      case kFreeBoxList:
        building.freeBoxes = std::make_unique<XmlFreeBoxTable>();
        break;
      default:
        building.freeLines = std::make_unique<XmlFreeLineTable>();
    }
  };
  const auto readItem = [&](const XmlNode& element) {
    switch (listKind) {
      case kBoxList:
        building.boxes->ReadBoxElement(element, building.boxWorking);
        break;
      case kLineList:
        building.lines->ReadLineElement(element, building.lineWorking);
        break;
      case kFreeBoxList:
        building.freeBoxes->ReadFreeBoxElement(element);
        break;
      default:
        building.freeLines->ReadFreeLineElement(element);
    }
  };
  const auto startLayer = [&] {
    XmlReadAttribute(layer, kNameAttr, layerName);
    QString id;
    if (XmlReadAttribute(layer, kIdAttr, id)) layerIndex = XmlTextToInt(id);
    building = LayerInProgress();
    building.name = layerName;
    building.index = layerIndex;
    for (int kind = 0; kind < kListKinds; ++kind) startList(kind);
  };
  const auto endLayer = [&] {
    qint32 orientation = 0;
    XmlReadInt(layer, kDiagramOrientation, orientation);
    m_orientations.push_back(orientation);
    auto title = std::make_unique<TextRunArray>();
    XmlReadRichText(*title, XmlFindChild(layer, kTitle), XmlRunDefaultFont());
    m_titles.push_back(std::move(title));
    m_boxTables.push_back(std::move(building.boxes));
    m_lineTables.push_back(std::move(building.lines));
    m_freeBoxTables.push_back(std::move(building.freeBoxes));
    m_freeLineTables.push_back(std::move(building.freeLines));
  };

  for (;;) {
    const XmlTokenizer::Token token = tokenizer.Next();
    if (token == XmlTokenizer::kEnd) break;
    if (token == XmlTokenizer::kError) return giveUp();
    const int depth = tokenizer.Depth();
    switch (token) {
      case XmlTokenizer::kStartElement: {
        if (depth > kXmlMaxDepth) return giveUp();
        if (listKind != kNoList && depth == 5) {
          // An element of a list: its own tree, read and dropped.
          item.Clear();
          int top = -1;
          AddStartTag(tokenizer, item, top);
          if (!ReadListElement(tokenizer, item)) return giveUp();
          readItem(item.NodeAt(top));
          break;
        }
        AddStartTag(tokenizer, outline, current);
        const XmlNode element = outline.NodeAt(current);
        if (depth == 1) {
          root = element;
          if (!root.NameIs(documentName)) return giveUp();
        } else if (depth == 2) {
          // The groups are read once every element before the layers is in.
          if (layersSeen) return giveUp();
          if (element.NameIs(kLayersElement)) {
            readGroups();
            layersSeen = inLayers = true;
          }
        } else if (depth == 3 && inLayers) {
          inLayer = true;
          layer = element;
          startLayer();
        } else if (depth == 4 && inLayer) {
          for (int kind = 0; kind < kListKinds; ++kind) {
            if (!element.NameIs(listNames[static_cast<std::size_t>(kind)])) continue;
            listKind = kind;
            startList(kind);
            break;
          }
        }
        break;
      }
      case XmlTokenizer::kEndElement: {
        // The depth is that of the parent now.
        const int parent = outline.ParentOf(current);
        if (depth == 3 && listKind != kNoList) {
          // The box records stay until the boxes are built: the room the
          // doubling table took beyond them goes back to the heap now.
          if (listKind == kBoxList) building.boxes->ShrinkToFit();
          listKind = kNoList;
        } else if (depth == 2 && inLayer) {
          endLayer();
          inLayer = false;
        } else if (depth == 1) {
          inLayers = false;
        }
        current = parent;
        break;
      }
      case XmlTokenizer::kText:
        outline.AddText(current, OwnPiece(tokenizer, outline, tokenizer.Text()));
        break;
      default:
        break;
    }
  }
  if (root.IsNull()) return giveUp();
  if (!groupsRead) readGroups();
  return true;
}

}  // namespace vorrel
