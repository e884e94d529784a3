// The sections of a layer's objects: boxes, connector and GOTO lines, free
// shapes and free lines, pictures, data fields, statements and the captions of new data fields.

#include "engine/model/section_codecs.h"

#include "engine/model/box_list.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/line_list.h"
#include "engine/model/picture_list.h"
#include "engine/model/section_registry.h"
#include "engine/platform/archive.h"
#include "engine/platform/archive_string.h"
#include "engine/platform/section_directory.h"
#include "engine/script/script_statement_list.h"

namespace vorrel {

namespace {

// The smallest counted string: its count.
constexpr qint64 kSmallestStoredString = 4;

// The boxes are the base of the layer's object sections: lines, free shapes and free lines name
// this section as their prerequisite, because they refer to boxes by position. A change in the
// order in which boxes are stored would therefore shift those references too.
class BoxSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext& layer) const override {
    const BoxList* boxes = layer.model.GetBoxList();
    return boxes && boxes->GetFirst();
  }
  // The list is dereferenced without a test, which holds only while HasContent has confirmed that
  // a list with at least one box exists.
  void Write(Archive& ar, LayerContext& layer) const override {
    BoxList::WriteSection(ar, *layer.model.GetBoxList());
  }
  // On a layer that has no box list nothing is taken from the archive.
  void Read(Archive& ar, LayerContext& layer) const override {
    if (BoxList* boxes = layer.model.GetBoxList()) BoxList::ReadSection(ar, *boxes);
  }
};

// Lines name their end boxes by their positions in the box section.
class LineSection : public SectionCodec {
 public:
  // One class serves two sections. The flag, fixed at construction, says whether this codec works
  // on the GOTO lines (true) or on the connector lines (false).
  explicit LineSection(bool gotoLines) : m_gotoLines(gotoLines) {}

  bool HasContent(const LayerContext& layer) const override {
    const LineList* lines = Lines(layer);
    return lines && lines->GetFirst();
  }
  void Write(Archive& ar, LayerContext& layer) const override { LineList::WriteLineSection(ar, *Lines(layer)); }
  void Read(Archive& ar, LayerContext& layer) const override {
    if (LineList* lines = Lines(layer)) LineList::ReadLineSection(ar, *lines);
  }
  // The boxes must be in the layer before its lines are read, as a stored position can be turned
  // into a box only from a filled box list.
  std::vector<int> GetPrerequisites() const override { return {kBoxSection}; }

 private:
  // HasContent, Write and Read all get their list here, so the two kinds of line cannot be mixed
  // up between writing and reading. The result may be null; HasContent and Read test for it, while
  // Write relies on HasContent.
  LineList* Lines(const LayerContext& layer) const {
    return m_gotoLines ? layer.model.GetGotoLines() : layer.model.GetConnectorLines();
  }

  bool m_gotoLines;
};

// Free shapes and free lines hang on boxes by their positions.
class FreeShapeSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext& layer) const override {
    const FreeShapeList* shapes = GetFreeShapes(&layer.model);
    return shapes && shapes->GetFirst();
  }
  void Write(Archive& ar, LayerContext& layer) const override {
    FreeShapeList::WriteFreeShapes(ar, *GetFreeShapes(&layer.model));
  }
  void Read(Archive& ar, LayerContext& layer) const override {
    if (FreeShapeList* shapes = GetFreeShapes(&layer.model)) FreeShapeList::ReadFreeShapes(ar, *shapes);
  }
  std::vector<int> GetPrerequisites() const override { return {kBoxSection}; }
};

class FreeLineSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext& layer) const override {
    const FreeLineList* lines = GetFreeLines(&layer.model);
    return lines && lines->GetFirst();
  }
  void Write(Archive& ar, LayerContext& layer) const override {
    FreeLineList::WriteFreeLines(ar, *GetFreeLines(&layer.model));
  }
  void Read(Archive& ar, LayerContext& layer) const override {
    if (FreeLineList* lines = GetFreeLines(&layer.model)) FreeLineList::ReadFreeLines(ar, *lines);
  }
  std::vector<int> GetPrerequisites() const override { return {kBoxSection}; }
};

class PictureSection : public SectionCodec {
 public:
  // The picture list comes by reference and so needs no null test, unlike the box and line lists;
  // a first picture is enough to count as content.
  bool HasContent(const LayerContext& layer) const override { return layer.model.GetPictureList().GetFirst(); }
  void Write(Archive& ar, LayerContext& layer) const override { WritePictures(ar, layer.model.GetPictureList()); }
  void Read(Archive& ar, LayerContext& layer) const override { ReadPictures(ar, layer.model.GetPictureList()); }
};

class DataFieldSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext& layer) const override {
    return layer.model.GetDataFields().GetFieldCount() > 0;
  }
  void Write(Archive& ar, LayerContext& layer) const override {
    WriteDataFieldList(ar, layer.model.GetDataFields());
  }
  void Read(Archive& ar, LayerContext& layer) const override { ReadDataFieldList(ar, layer.model.GetDataFields()); }
};

class StatementSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext& layer) const override { return !layer.model.GetStatements().IsEmpty(); }
  void Write(Archive& ar, LayerContext& layer) const override { ar << layer.model.GetStatements(); }
  void Read(Archive& ar, LayerContext& layer) const override {
    ScriptStatementList& statements = layer.model.GetStatements();
    ar >> statements;
    // The boxes were laid out under the GOTO logic their statements give; a
    // list that did not know it would see a change in the first refresh
    // and lay the layer out afresh, unlike the layout that was saved.
    if (BoxList* boxes = layer.model.GetBoxList()) boxes->SetGotoLogic(statements.HasGotoLogic() ? 1 : 0);
  }
};

// The captions are stored as an int32 count and then one counted string each, in list order. Two
// captions give the number 2 followed by two strings. Write and Read must keep to the same layout.
class FieldCaptionSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext& layer) const override { return !layer.model.GetProcessFieldNames().isEmpty(); }
  void Write(Archive& ar, LayerContext& layer) const override {
    const QStringList& captions = layer.model.GetProcessFieldNames();
    ar.WriteInt32(static_cast<qint32>(captions.size()));
    for (const QString& caption : captions) WriteArchiveString(ar, caption);
  }
  // A stored count of 0 or less keeps the layer's captions.
  void Read(Archive& ar, LayerContext& layer) const override {
    const qint32 count = ar.ReadInt32();
    if (count <= 0) return;
    // The count comes from the file, so it is checked before reserve sets memory aside for it.
    // Each string takes at least its own 4-byte count, so 3 captions need no less than 12 bytes.
    ar.CheckCount(count, kSmallestStoredString);
    QStringList captions;
    captions.reserve(count);
    for (qint32 i = 0; i < count; ++i) captions.append(ReadArchiveString(ar));
    // The new captions replace the layer's list as a whole and are not added to it. They are
    // gathered in a local list first, so that an exception in the middle of the reading would
    // leave the old captions as they were.
    layer.model.GetProcessFieldNames() = captions;
  }
};

}  // namespace

// The order of these calls need not follow the dependencies between the sections, since each codec
// states through GetPrerequisites what has to be read before it.
void RegisterLayerObjectSections(SectionRegistry& registry) {
  registry.Register(kBoxSection, std::make_unique<BoxSection>());
  // Connector and GOTO lines get separate codec objects under separate section numbers. Swapping
  // the two flags would put each kind of line into the other's list.
  registry.Register(kConnectorLineSection, std::make_unique<LineSection>(false));
  registry.Register(kGotoLineSection, std::make_unique<LineSection>(true));
  registry.Register(kPictureSection, std::make_unique<PictureSection>());
  registry.Register(kFreeShapeSection, std::make_unique<FreeShapeSection>());
  registry.Register(kFreeLineSection, std::make_unique<FreeLineSection>());
  registry.Register(kDataFieldSection, std::make_unique<DataFieldSection>());
  registry.Register(kStatementSection, std::make_unique<StatementSection>());
  registry.Register(kFieldCaptionSection, std::make_unique<FieldCaptionSection>());
}

}  // namespace vorrel
