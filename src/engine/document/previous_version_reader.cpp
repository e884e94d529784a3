#include "engine/document/previous_version_reader.h"

#include "engine/data/import_v5_data_dialog.h"
#include "engine/document/legacy_script_lines.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/default_object_formats.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/layer_list.h"
#include "engine/model/legacy_box_record.h"
#include "engine/model/legacy_line_record.h"
#include "engine/model/legacy_table_records.h"
#include "engine/model/line_list.h"
#include "engine/model/section_registry.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/output/legacy_page_layout.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/section_directory.h"
#include "engine/platform/stored_geometry.h"
#include "engine/platform/whole_file_write.h"
#include "engine/platform/work_files.h"
#include "engine/script/script_compiler.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace vorrel {

namespace {

// The sections in the order they are read; the later ones may use what the
// earlier ones read.
constexpr std::array<int, 16> kReadOrder = {
    kBoxSection,
    kTitleBoxSection,
    kConnectorLineSection,
    kGotoLineSection,
    kLayerPropertiesSection,
    kFreeShapeSection,
    kFreeLineSection,
    PreviousVersionEntry::kAnchors,
    kFontTableSection,
    PreviousVersionEntry::kBoxTree,
    kDeploymentTableSection,
    kScriptTextSection,
    kPageGridSection,
    kPageLayoutSection,
    kCustomColourSection,
    PreviousVersionEntry::kOldDataBlock,
};

constexpr qint32 kTreeEnd = -332;
constexpr qint32 kRootParent = -1;
constexpr int kAnchoredShapeKind = 4;
constexpr int kAnchoredLineKind = 5;
constexpr int kMinAnchorRecordSize = 1 + 4;
constexpr int kIgnoredPropertyValues = 2;
const QString kWorkFileExtension = QStringLiteral("VRD");

// Whether a section is read where it lies in the stream. The sections this
// file reads itself keep no bytes past the read, so they need no copy of
// their own (the boxes, lines and script lines are most of a large
// document); those handed to the current readers are copied, since a
// current reader may keep what it reads whole.
bool ReadInPlace(int entry) {
  switch (entry) {
    case kFreeShapeSection:
    case kFontTableSection:
    case kPageGridSection:
    case kCustomColourSection:
      return false;
    default:
      return true;
  }
}

// The bytes of each present section that this reader reads: from its
// position up to the next section's or the stream's end. A section read in
// place refers to the stream's bytes, which outlive the reading.
std::vector<std::optional<QByteArray>> CutSections(const Archive& ar, const FileSectionDirectory& directory) {
  struct Start {
    std::size_t slot;
    qint64 position;
  };
  const qint64 length = ar.GetLength();
  std::vector<Start> starts;
  for (std::size_t i = 0; i < kReadOrder.size(); ++i) {
    const int entry = kReadOrder[i];
    if (!directory.IsPresent(entry)) continue;
    const qint64 position = directory.Get(entry);
    if (position < kDirectorySize || position > length)
      throw ArchiveError("section " + std::to_string(entry) + " lies outside the document");
    starts.push_back({i, position});
  }
  std::stable_sort(starts.begin(), starts.end(),
                   [](const Start& a, const Start& b) { return a.position < b.position; });
  std::vector<std::optional<QByteArray>> sections(kReadOrder.size());
  const QByteArray& stream = ar.Data();
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const qint64 position = starts[i].position;
    const qint64 size = (i + 1 < starts.size() ? starts[i + 1].position : length) - position;
    sections[starts[i].slot] = ReadInPlace(kReadOrder[starts[i].slot])
                                   ? QByteArray::fromRawData(stream.constData() + position, size)
                                   : stream.mid(position, size);
  }
  return sections;
}

void ReadLegacyTitleBoxes(TitleBoxCollection& titles, Archive& ar) {
  ar.ReadInt32();
  if (!titles.GetFirst()) titles.AddBox(std::make_unique<TitleBox>().release());
  for (ListElement* e = titles.GetFirst(); e; e = e->GetNext()) ReadLegacyBox(*static_cast<Box*>(e), ar);
}

// What the deployment tables of an old layer take from it.
class LayerTableRecords : public LegacyTableRecords {
 public:
  explicit LayerTableRecords(DiagramModel& model) : m_model(model) {}

  LegacyHeaderCell ReadCell(Archive& ar) override {
    Box box;
    ReadLegacyBox(box, ar);
    return {box.GetText(), box.GetHalfSize(), box.GetStyle(), *box.GetTextFormat()};
  }
  LegacySeparatorStyle ReadSeparator(Archive& ar) override {
    ConnectorLine line;
    ReadLegacyLine(line, ar);
    const StyleAttributes& style = line.GetStyle();
    return {style.lineColor, style.penStyle, style.lineWidth};
  }
  int GetBoxCount() const override { return m_model.GetBoxList() ? m_model.GetBoxList()->GetCount() : 0; }
  void AddMember(DeploymentTable& table, int boxPosition) override {
    if (Box* box = m_model.GetBoxList() ? m_model.GetBoxList()->GetAt(boxPosition) : nullptr) table.AddMember(box);
  }
  std::vector<LegacyLaneBox> GetFirstMemberSubtree(DeploymentTable& table) override {
    m_subtree.clear();
    std::vector<LegacyLaneBox> boxes;
    Box* first = table.GetMembers().empty() ? nullptr : dynamic_cast<Box*>(table.GetMembers().front());
    if (!first) return boxes;
    Box::WalkSubtree(first, [this, &boxes](Box* box) {
      m_subtree.push_back(box);
      boxes.push_back({box->GetLayoutLevel(), box->GetAlternation(), box->GetBoxMove()});
      return true;
    });
    return boxes;
  }
  void MovePinnedPosition(int subtreeIndex, Point delta) override {
    if (subtreeIndex < 0 || subtreeIndex >= static_cast<int>(m_subtree.size())) return;
    Box* box = m_subtree[static_cast<std::size_t>(subtreeIndex)];
    box->SetBoxMove(box->GetBoxMove() + delta);
  }
  int GetDirection() const override { return m_model.GetDiagramDirection(); }

 private:
  DiagramModel& m_model;
  std::vector<Box*> m_subtree;
};

// With no script lines stored the boxes take the order of their tree, the
// connector lines the default format, and the lines are built from them.
void BuildLinesFromBoxes(DiagramModel& model) {
  BoxList* boxes = model.GetBoxList();
  if (boxes) {
    // Boxes the tree left out hang under the root box, so that numbering
    // the tree reaches every box and the list stays in tree order.
    boxes->AttachRootBoxes();
    int counter = -1;
    if (Box* root = model.GetRootBox()) root->NumberTree(counter);
    boxes->SortByIndex();
    boxes->RenumberObjects();
  }
  if (LineList* lines = model.GetConnectorLines()) {
    for (ListElement* e = lines->GetFirst(); e; e = e->GetNext())
      static_cast<ConnectorLine*>(e)->ApplyFormat(DefaultLineFormat());
  }
  if (boxes) boxes->ComputeDepths();
  BuildLegacyLines(model.GetCompiler());
}

}  // namespace

void ReadLegacyBoxTree(Archive& ar, DiagramModel& model) {
  BoxList* boxes = model.GetBoxList();
  Box* root = model.GetRootBox();
  if (!boxes || !root) return;
  const std::vector<Box*> list = boxes->GetBoxes();
  const auto count = static_cast<qint32>(list.size());
  const auto valid = [count](qint32 index) { return index >= 0 && index < count; };
  // The boxes joined so far, as sets by their top box: a box can take a
  // child only from another set, so no link closes a ring, and no walk up
  // the tree is needed to tell.
  std::vector<qint32> joined(list.size());
  for (qint32 i = 0; i < count; ++i) joined[static_cast<std::size_t>(i)] = i;
  const auto top = [&joined](qint32 i) {
    while (joined[static_cast<std::size_t>(i)] != i) {
      qint32& next = joined[static_cast<std::size_t>(i)];
      next = joined[static_cast<std::size_t>(next)];
      i = next;
    }
    return i;
  };
  qint32 parentIndex = kRootParent;
  while (!ar.AtEnd()) {
    const qint32 stored = ar.ReadInt32();
    if (stored == kTreeEnd) return;
    if (valid(stored) || stored == kRootParent) parentIndex = stored;
    Box* parent = parentIndex == kRootParent ? root : list[static_cast<std::size_t>(parentIndex)];
    const qint32 children = ar.ReadInt32();
    if (children == kTreeEnd) return;
    // Children are appended after the parent's last one; the parent keeps
    // its stored expand state.
    const int expandState = parent->GetExpandState();
    Box* last = parent->GetLastChild();
    for (qint32 i = 0; i < children; ++i) {
      const qint32 childIndex = ar.ReadInt32();
      if (childIndex == kTreeEnd) {
        parent->GetFormat().Set(BoxFormat::Field::ExpandState, expandState);
        return;
      }
      if (!valid(childIndex)) {
        MessageBeep(kDefaultBeep);
        break;
      }
      Box* child = list[static_cast<std::size_t>(childIndex)];
      // A box already in the tree, or the top of the parent's own branch,
      // would tear the tree or close a ring.
      if (child->GetParent() || (parentIndex != kRootParent && top(parentIndex) == childIndex)) {
        MessageBeep(kDefaultBeep);
        continue;
      }
      last = parent->AddChildAfter(last, child);
      child->SetDepth(parent == root ? parent->GetDepth() : parent->GetDepth() + 1);
      if (parentIndex != kRootParent) joined[static_cast<std::size_t>(childIndex)] = top(parentIndex);
    }
    parent->GetFormat().Set(BoxFormat::Field::ExpandState, expandState);
  }
}

void ReadLegacyAnchors(DiagramModel& model, Archive& ar) {
  const qint32 count = ar.ReadInt32();
  if (count > 0) ar.CheckCount(count, kMinAnchorRecordSize);
  std::vector<FreeShape*> shapes;
  std::vector<FreeLine*> lines;
  FreeShapeList* shapeList = GetFreeShapes(&model);
  FreeLineList* lineList = GetFreeLines(&model);
  if (shapeList) {
    for (FreeShape* shape = shapeList->FirstShape(); shape; shape = FreeShapeList::NextShape(shape))
      shapes.push_back(shape);
  }
  if (lineList) {
    for (FreeLine* line = lineList->FirstLine(); line; line = FreeLineList::NextLine(line)) lines.push_back(line);
  }
  for (qint32 i = 0; i < count; ++i) {
    ar.ReadInt8();
    const qint32 boxIndex = ar.ReadInt32();
    if (boxIndex < 0) continue;
    const int kind = ar.ReadInt8();
    const qint32 objectIndex = ar.ReadInt32();
    if (objectIndex < 0) continue;
    const Point offset = ReadBoundedPoint(ar);
    DiagramObject* object = nullptr;
    if (kind == kAnchoredShapeKind && objectIndex < static_cast<qint32>(shapes.size()))
      object = shapes[static_cast<std::size_t>(objectIndex)];
    else if (kind == kAnchoredLineKind && objectIndex < static_cast<qint32>(lines.size()))
      object = lines[static_cast<std::size_t>(objectIndex)];
    if (object) object->SetAnchor(boxIndex, offset.x, offset.y, 0);
  }
  if (shapeList) shapeList->UpdateAnchors(1);
}

void ReadLegacyLayerProperties(DiagramModel& model, Archive& ar) {
  const qint32 direction = ar.ReadInt32();
  ar.Skip(kIgnoredPropertyValues * 4);
  const Point boxDistance = ReadBoundedPoint(ar);
  const Point gotoLineDistance = ReadBoundedPoint(ar);
  ModelProperties& properties = model.GetProperties();
  properties.direction = direction;
  properties.previousDirection = direction;
  properties.boxDistance = {boxDistance.x - 1, boxDistance.y};
  properties.gotoLineDistance = {gotoLineDistance.x, gotoLineDistance.y};
  if (BoxList* boxes = model.GetBoxList()) {
    for (Box* box : boxes->GetBoxes()) box->GetFormat().Set(BoxFormat::Field::Orientation, direction);
  }
  for (LineList* lines : {model.GetConnectorLines(), model.GetGotoLines()}) {
    if (!lines) continue;
    for (ListElement* e = lines->GetFirst(); e; e = e->GetNext())
      ResetLegacyFormat(*static_cast<ConnectorLine*>(e), direction);
  }
}

QString ReadLegacyDataBlock(Archive& ar, DiagramModel& model) {
  const quint32 size = ar.ReadUInt32();
  if (size == 0) return {};
  const qint64 stored = static_cast<qint64>(size) + 4;
  ar.CheckCount(stored, 1);
  const QByteArray block = ar.ReadBytes(stored);
  const QString path = MakeTempFileName(kWorkFileExtension);
  if (path.isEmpty()) return {};

  std::vector<Box*> boxes = model.GetBoxList() ? model.GetBoxList()->GetBoxes() : std::vector<Box*>();
  QByteArray levels(4 + 4 * static_cast<qsizetype>(boxes.size()), '\0');
  qToLittleEndian<qint32>(static_cast<qint32>(boxes.size()), levels.data());
  for (std::size_t i = 0; i < boxes.size(); ++i)
    qToLittleEndian<qint32>(boxes[i]->GetLayoutLevel(), levels.data() + 4 + 4 * i);
  QByteArray head(4, '\0');
  qToLittleEndian<quint32>(size, head.data());
  const QByteArray pieces[] = {head, block, levels};
  if (!WriteWholeFile(path, pieces).Written()) return {};
  return path;
}

bool ReadPreviousVersion(Archive& ar, const FileSectionDirectory* directory, LayerContext& layer,
                         const SectionRegistry& current) {
  const int version = GetFileVersion();
  if (!directory || version < kFirstPreviousVersion || version > kLastPreviousVersion) return false;
  DiagramModel& model = layer.model;
  const std::vector<std::optional<QByteArray>> sections = CutSections(ar, *directory);
  // The layer's script is made from its lines after reading.
  model.SetScriptText(QString());
  SheetRowsByPosition = 0;
  for (std::size_t i = 0; i < kReadOrder.size(); ++i) {
    const int entry = kReadOrder[i];
    if (entry == kScriptTextSection) {
      ScriptCompiler& compiler = model.GetCompiler();
      if (sections[i]) {
        Archive section(*sections[i]);
        ReadLegacyLines(compiler, section);
      } else {
        BuildLinesFromBoxes(model);
        SheetRowsByPosition = 1;
      }
      ConvertLegacyLines(compiler);
      continue;
    }
    if (!sections[i]) continue;
    Archive section(*sections[i]);
    switch (entry) {
      case kBoxSection:
        if (BoxList* boxes = model.GetBoxList())
          boxes->ReadLegacy(section, [](Archive& ar, Box& box) { ReadLegacyBox(box, ar); });
        break;
      case kTitleBoxSection:
        if (TitleBoxCollection* titles = model.GetTitleBoxes()) ReadLegacyTitleBoxes(*titles, section);
        break;
      case kConnectorLineSection:
        // The old branch labels sat on the lines; they become the "(label)"
        // prefixes of the boxes the lines lead to.
        if (LineList* lines = model.GetConnectorLines()) {
          ReadLegacyLineList(*lines, section);
          lines->FixUpLegacyLines();
        }
        break;
      case kGotoLineSection:
        if (LineList* lines = model.GetGotoLines()) ReadLegacyLineList(*lines, section);
        break;
      case kLayerPropertiesSection:
        ReadLegacyLayerProperties(model, section);
        break;
      case kFreeLineSection:
        if (FreeLineList* lines = GetFreeLines(&model)) lines->ReadLegacy(section);
        break;
      case PreviousVersionEntry::kAnchors:
        ReadLegacyAnchors(model, section);
        break;
      case PreviousVersionEntry::kBoxTree:
        ReadLegacyBoxTree(section, model);
        break;
      case kDeploymentTableSection:
        if (DeploymentTableList* tables = model.GetDeploymentTables()) {
          LayerTableRecords records(model);
          tables->ReadLegacy(section, records);
          tables->FixUpAfterLoad();
        }
        break;
      case kPageLayoutSection:
        if (layer.firstLayer) {
          PageLayout& pageLayout = layer.document.GetPageLayout();
          pageLayout.SetLayer(&model);
          ReadLegacyPageLayout(pageLayout, section);
        }
        break;
      case kCustomColourSection:
        if (layer.firstLayer) current.Find(entry)->Read(section, layer);
        break;
      case PreviousVersionEntry::kOldDataBlock:
        layer.document.SetLegacyDataWorkFile(ReadLegacyDataBlock(section, model));
        break;
      default:
        // Free shapes, the font table and the page grid: their current
        // readers know the older forms.
        current.Find(entry)->Read(section, layer);
        break;
    }
  }
  return true;
}

}  // namespace vorrel
