/*
 * Turns the state of a layer into snapshot records and puts it back for undo and redo. The record
 * steps pair a writer with a reader that takes the same parts in the same order, so a change to
 * one side needs the same change on the other. Shared helpers write a count or a default object
 * where a layer lacks a part, which keeps the parts behind it in place. The last two steps use no
 * archive: they exchange a value held in memory with the layer's own, so one Apply serves both
 * undo and redo.
 */
#include "engine/view/undo_snapshot_steps.h"

#include "engine/model/analysis_data.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/box_record.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/layer_list.h"
#include "engine/model/layer_stream.h"
#include "engine/model/line_list.h"
#include "engine/model/section_codecs.h"
#include "engine/model/section_registry.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/archive.h"
#include "engine/platform/archive_string.h"
#include "engine/script/script_statement_list.h"
#include "engine/util/preference_version.h"

namespace vorrel {

namespace {

template <typename List>
qint32 CountOf(List* list) {
  return list ? list->GetCount() : 0;
}

// A list as its count and, when there is something, its document form.
template <typename List, typename Write>
void WriteCounted(Archive& ar, List* list, Write write) {
  // A missing list is recorded as 0, just like an empty one, so the reader finds a count either
  // way.
  const qint32 count = CountOf(list);
  ar.WriteInt32(count);
  if (count > 0) write(*list);
}

// Empties the list, then reads it when the record holds any of it.
template <typename List, typename Read>
void ReadCounted(Archive& ar, List* list, Read read) {
  const qint32 count = ar.ReadInt32();
  // The list is emptied before the count is looked at: going back to a state with no entries must
  // also remove those added since.
  if (list) list->RemoveAll();
  if (count <= 0) return;
  // No byte length is recorded with the list, so entries that have no list to read them cannot be
  // skipped, and the parts behind them would be read from the wrong place.
  if (!list) throw ArchiveError("snapshot list without a place in the layer");
  read(*list);
}

// The snapshot records are this program's own and always hold the whole
// current form of the properties. A document's reader leaves out the
// splitter and zoom fields when the user's preferences come from an older
// program or from nowhere (a first start); here that would leave those
// bytes for the page grid and the analysis to read, and no undo would
// restore.
void ReadProperties(Archive& ar, ModelProperties& properties) { properties.Read(ar, kSavedPreferenceVersion); }

AnalysisData* AnalysisOf(DiagramModel* model) { return model ? model->GetAnalysisData() : nullptr; }

void WriteAnalysis(Archive& ar, DiagramModel* model) {
  if (AnalysisData* analysis = AnalysisOf(model)) {
    analysis->Write(ar);
  } else {
    // ReadAnalysis reads one analysis form whatever the layer has, so a default one is written
    // where there is none.
    AnalysisData().Write(ar);
  }
}

void ReadAnalysis(Archive& ar, DiagramModel* model) {
  AnalysisData* analysis = AnalysisOf(model);
  // The spare takes in the recorded data when the layer has no analysis of its own, and is then
  // dropped.
  AnalysisData spare;
  AnalysisData& data = analysis ? *analysis : spare;
  data.Clear();
  data.Read(ar);
  data.ResolveAfterLoad();
}

void WriteFreeLineAnchors(Archive& ar, FreeLineList* lines) {
  // The anchors are gathered first because their count goes into the record ahead of them. Without
  // a list the record is just a count of 0.
  std::vector<AnchorInfo> anchors;
  if (lines) {
    for (FreeLine* line = lines->FirstLine(); line; line = static_cast<FreeLine*>(line->GetNext()))
      anchors.push_back(line->GetAnchor());
  }
  ar.WriteInt32(static_cast<qint32>(anchors.size()));
  for (const AnchorInfo& anchor : anchors) {
    ar.WriteInt32(anchor.boxIndex);
    ar.WritePoint(anchor.offset);
    ar.WriteInt32(anchor.remapped);
  }
}

// As many anchors as both the record and the list hold, in list order.
void ReadFreeLineAnchors(Archive& ar, FreeLineList* lines) {
  const qint32 count = ar.ReadInt32();
  ar.CheckCount(count, 16);
  FreeLine* line = lines ? lines->FirstLine() : nullptr;
  for (qint32 i = 0; i < count; ++i) {
    const qint32 boxIndex = ar.ReadInt32();
    const Point offset = ar.ReadPoint();
    const qint32 remapped = ar.ReadInt32();
    // An anchor without a line has already been read in full, so the archive stands at the next
    // one. With 3 anchors and 2 lines the third is dropped; with 2 anchors and 3 lines the third
    // line keeps the anchor it has.
    if (!line) continue;
    line->SetAnchor(boxIndex, offset.x, offset.y, remapped);
    line = static_cast<FreeLine*>(line->GetNext());
  }
}

}  // namespace

void WriteTableRecord(Archive& ar, DeploymentTableList* tables) {
  WriteCounted(ar, tables, [&ar](DeploymentTableList& list) { list.Write(ar); });
}

void ReadTableRecord(Archive& ar, DeploymentTableList* tables) {
  // The fix-up belongs to the tables just read, so a count of 0 leaves the list empty and skips
  // it.
  ReadCounted(ar, tables, [&ar](DeploymentTableList& list) {
    list.Read(ar);
    list.FixUpAfterLoad();
  });
}

// A target that is no BoxList still gives a complete record: 0 boxes, 0 tables, default properties
// and a default analysis.
void BoxGeometrySnapshotStep::WriteTargetSnapshot(Archive& ar, ObjectList* target) {
  auto* boxes = dynamic_cast<BoxList*>(target);
  DiagramModel* model = boxes ? boxes->GetModel() : nullptr;
  const std::vector<Box*> inOrder = boxes ? boxes->GetBoxes() : std::vector<Box*>();
  ar.WriteInt32(static_cast<qint32>(inOrder.size()));
  for (const Box* box : inOrder) WriteBox(ar, *box);
  WriteTableRecord(ar, model ? model->GetDeploymentTables() : nullptr);
  ar << (model ? model->GetProperties() : ModelProperties());
  WriteAnalysis(ar, model);
}

bool BoxGeometrySnapshotStep::ReadTargetSnapshot(Archive& ar, ObjectList* target) {
  auto* boxes = dynamic_cast<BoxList*>(target);
  if (!boxes) return false;
  // The count is compared before anything in the layer is touched, so a refusal leaves it as it
  // was: a record of 5 boxes read onto 4 returns false here. On a match, boxes are paired with
  // their records by position alone.
  const std::vector<Box*> inOrder = boxes->GetBoxes();
  // A record of another number of boxes would put formats on the wrong
  // boxes: nothing is restored.
  if (ar.ReadInt32() != static_cast<qint32>(inOrder.size())) return false;
  DiagramModel* model = boxes->GetModel();
  for (Box* box : inOrder) {
    // Reading appends attachments and values to what the box has.
    box->SetAttachments(AttachmentList());
    box->GetDataValues().RemoveAll();
    ReadBox(ar, *box);
  }
  ReadTableRecord(ar, model ? model->GetDeploymentTables() : nullptr);
  // Read into a local first: the properties have to be taken from the archive even without a
  // model, since the analysis comes right after them.
  ModelProperties properties;
  ReadProperties(ar, properties);
  if (model) {
    model->GetProperties() = properties;
    model->ApplyExtrasToDisplay();
  }
  boxes->ClearRotatedFlags();
  ReadAnalysis(ar, model);
  return true;
}

// The parts are written one after another with no marks between them here, so ReadModelSnapshot
// has to ask for them in just this order. A part added, dropped or moved on one side alone shifts
// what the other reads from there on.
void ModelSnapshotStep::WriteModelSnapshot(Archive& ar, DiagramModel& model) {
  WriteCounted(ar, model.GetBoxList(), [&ar](BoxList& list) { BoxList::WriteSection(ar, list); });
  WriteCounted(ar, model.GetConnectorLines(), [&ar](LineList& list) { LineList::WriteLineSection(ar, list); });
  WriteCounted(ar, model.GetGotoLines(), [&ar](LineList& list) { LineList::WriteLineSection(ar, list); });
  WriteCounted(ar, model.GetTitleBoxes(), [&ar](TitleBoxCollection& list) { ar << list; });
  WriteArchiveString(ar, model.GetScriptText());
  model.GetScriptRichText().Write(ar);
  WriteCounted(ar, &model.GetStatements(), [&ar](ScriptStatementList& list) { ar << list; });
  WriteTableRecord(ar, model.GetDeploymentTables());
  WriteCounted(ar, GetFreeShapes(&model), [&ar](FreeShapeList& list) { FreeShapeList::WriteFreeShapes(ar, list); });
  // Only the anchors of the free lines are recorded. Restoring moves the anchors of the lines
  // present and neither adds nor removes a line.
  WriteFreeLineAnchors(ar, GetFreeLines(&model));
  ar << model.GetProperties();
  model.GetPageGrid().Store(ar);
  WriteAnalysis(ar, &model);
}

bool ModelSnapshotStep::ReadModelSnapshot(Archive& ar, DiagramModel& model) {
  // Lines and tables point at boxes: they go before the boxes do.
  for (LineList* lines : {model.GetConnectorLines(), model.GetGotoLines()}) {
    if (lines) lines->RemoveAll();
  }
  if (DeploymentTableList* tables = model.GetDeploymentTables()) tables->RemoveAll();
  // The boxes are read first, so that the lines and tables read after them find the boxes they
  // point at.
  ReadCounted(ar, model.GetBoxList(), [&ar](BoxList& list) { BoxList::ReadSection(ar, list); });
  ReadCounted(ar, model.GetConnectorLines(), [&ar](LineList& list) { LineList::ReadLineSection(ar, list); });
  ReadCounted(ar, model.GetGotoLines(), [&ar](LineList& list) { LineList::ReadLineSection(ar, list); });
  ReadCounted(ar, model.GetTitleBoxes(), [&ar](TitleBoxCollection& list) { ar >> list; });
  model.SetScriptText(ReadArchiveString(ar));
  model.GetScriptRichText().Read(ar);
  ReadCounted(ar, &model.GetStatements(), [&ar](ScriptStatementList& list) { ar >> list; });
  ReadTableRecord(ar, model.GetDeploymentTables());
  ReadCounted(ar, GetFreeShapes(&model), [&ar](FreeShapeList& list) { FreeShapeList::ReadFreeShapes(ar, list); });
  ReadFreeLineAnchors(ar, GetFreeLines(&model));
  // The anchors are brought up to date only now, when the boxes, the shapes and the recorded line
  // anchors are all back in the layer.
  if (FreeShapeList* shapes = GetFreeShapes(&model)) shapes->UpdateAnchors(0);
  if (FreeLineList* lines = GetFreeLines(&model)) lines->UpdateAnchors(0);
  ReadProperties(ar, model.GetProperties());
  model.ApplyExtrasToDisplay();
  model.GetPageGrid().Load(ar);
  ReadAnalysis(ar, &model);
  if (BoxList* boxes = model.GetBoxList()) boxes->ClearRotatedFlags();
  return true;
}

// The layer goes through the same section writers as a document. The analysis is added behind it
// as a part of its own, and the reader fetches it the same way.
void DeleteLayerStep::WriteModelSnapshot(Archive& ar, DiagramModel& model) {
  LayerList* document = model.GetLayerList();
  if (!document) throw ArchiveError("layer outside a document");
  // Not the first layer: the document's own records stay out of it.
  LayerContext layer{model, *document, false};
  WriteLayer(ar, layer, GetLayerSections(), false);
  WriteAnalysis(ar, &model);
}

bool DeleteLayerStep::ReadModelSnapshot(Archive& ar, DiagramModel& model) {
  LayerList* document = model.GetLayerList();
  if (!document) return false;
  // The sections are read into an emptied layer, so nothing it held before mixes with the recorded
  // content.
  model.RemoveAll();
  DocumentReadState reading;
  LayerContext layer{model, *document, false, &reading};
  const LayerReadResult read = ReadLayer(ar, layer, GetLayerSections());
  // The record holds a single layer, so the reader must report the last one. Any other result
  // stops here, before the bytes that follow are taken for the analysis.
  if (read != LayerReadResult::kLastLayer) throw ArchiveError("snapshot layer not readable");
  ReadAnalysis(ar, &model);
  return true;
}

// The field definitions come first, then the values box by box in list order. Both counts are
// written even when 0, so the reader can tell where each part ends.
void DataFieldSnapshotStep::WriteModelSnapshot(Archive& ar, DiagramModel& model) {
  const qint32 fields = model.GetDataFields().GetFieldCount();
  ar.WriteInt32(fields);
  if (fields > 0) WriteDataFieldList(ar, model.GetDataFields());
  const std::vector<Box*> boxes = model.GetBoxList() ? model.GetBoxList()->GetBoxes() : std::vector<Box*>();
  ar.WriteInt32(static_cast<qint32>(boxes.size()));
  for (const Box* box : boxes) box->GetDataValues().Write(ar);
}

bool DataFieldSnapshotStep::ReadModelSnapshot(Archive& ar, DiagramModel& model) {
  const qint32 fields = ar.ReadInt32();
  // The present definitions go even when the record has none, which is how undo takes back the
  // first field added.
  model.GetDataFields().RemoveAll();
  if (fields > 0) ReadDataFieldList(ar, model.GetDataFields());
  const qint32 stored = ar.ReadInt32();
  // A record without boxes restores the definitions only and leaves the values of the boxes
  // present alone.
  if (stored <= 0) return true;
  // As many boxes as both the record and the layer hold, in list order.
  const std::vector<Box*> boxes = model.GetBoxList() ? model.GetBoxList()->GetBoxes() : std::vector<Box*>();
  for (qint32 i = 0; i < stored; ++i) {
    if (i < static_cast<qint32>(boxes.size())) {
      Box* box = boxes[static_cast<std::size_t>(i)];
      box->GetDataValues().RemoveAll();
      box->GetDataValues().Read(ar);
    } else {
      // Values recorded for a box the layer no longer has are read into a throwaway list. With 5
      // stored and 3 boxes, entries 3 and 4 end here; with 3 stored and 5 boxes, the last two
      // boxes keep their values.
      DataValueList().Read(ar);
    }
  }
  return true;
}

void AnalysisSnapshotStep::WriteModelSnapshot(Archive& ar, DiagramModel& model) { WriteAnalysis(ar, &model); }

bool AnalysisSnapshotStep::ReadModelSnapshot(Archive& ar, DiagramModel& model) {
  ReadAnalysis(ar, &model);
  return true;
}

DiagramDataStep::DiagramDataStep(DiagramModel* model) {
  if (!model) return;
  m_properties = model->GetProperties();
  m_pageGrid = model->GetPageGrid();
}

void DiagramDataStep::Apply(ObjectList* target) {
  DiagramModel* model = target ? target->GetModel() : nullptr;
  if (!model) return;
  // After the swap the step holds what the layer had a moment ago, so the next call brings that
  // back.
  std::swap(m_properties, model->GetProperties());
  std::swap(m_pageGrid, model->GetPageGrid());
  // The grid now in the layer came out of the step, so it is tied to this layer again.
  model->GetPageGrid().SetOwner(model);
  // The extras may differ: labels, icons and blanked characters follow.
  model->ApplyExtrasToDisplay();
  if (BoxList* boxes = model->GetBoxList()) boxes->ResetTextLayouts();
}

void BoxDataStep::Capture(ObjectList* target) {
  auto* boxes = dynamic_cast<BoxList*>(target);
  Box* box = boxes ? boxes->GetAt(GetOldValue()) : nullptr;
  // A step made without positions has a new value of -1 and is turned away by this range check;
  // m_number then stays 0.
  if (!box || GetNewValue() < 0 || GetNewValue() >= box->GetDataValues().GetCount()) return;
  m_number = box->GetDataValues().GetAt(GetNewValue()).GetNumber();
}

// Exchanges the kept number with the present one. If 0.2 was captured and the edit made it 0.5,
// undo sets 0.2 and keeps 0.5, and redo sets 0.5 and keeps 0.2. The positions are checked again,
// because the box or its values may be gone since Capture.
void BoxDataStep::Apply(ObjectList* target) {
  auto* boxes = dynamic_cast<BoxList*>(target);
  Box* box = boxes ? boxes->GetAt(GetOldValue()) : nullptr;
  if (!box || GetNewValue() < 0 || GetNewValue() >= box->GetDataValues().GetCount()) return;
  DataValue& value = box->GetDataValues().GetAt(GetNewValue());
  const double present = value.GetNumber();
  value.SetNumber(m_number);
  m_number = present;
}

}  // namespace vorrel
