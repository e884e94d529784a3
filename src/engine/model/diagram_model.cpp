/*
 * Sets up and tears down a diagram layer and gives access to its object lists, which sit in a
 * fixed array of owning slots. The constructor fills the slots through SetObjectList, which ties a
 * list to this model and a line list also to the shared line layer. The getters hand out plain
 * pointers that stay valid only until their slot is refilled or the model goes.
 */
#include "engine/model/diagram_model.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/box_list_line_layer.h"
#include "engine/model/data_field_list.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/line_label_texts.h"
#include "engine/model/line_list.h"
#include "engine/model/object_list.h"
#include "engine/model/ole_object_list.h"
#include "engine/model/picture_list.h"
#include "engine/model/stored_query.h"
#include "engine/model/text_placer_dlg.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/string_table.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_statement_list.h"
#include "engine/util/cached_downcast.h"

namespace vorrel {

namespace {
// The captions offered for new data fields, in their order.
constexpr int kDefaultFieldCaptionIds[] = {326, 197, 202, 6838};
}  // namespace

// Members are built in the order the header declares them: the text placer must precede the line
// labels and the statements the compiler, since each is dereferenced for the next.
DiagramModel::DiagramModel()
    : m_rootBox(std::make_unique<Box>()),
      m_pictures(std::make_unique<PictureList>(this)),
      m_textPlacer(std::make_unique<TEXT_PLACER_DLG>(this)),
      m_lineLabels(std::make_unique<LineLabelTexts>(*m_textPlacer)),
      m_lineLayer(std::make_unique<BoxListLineLayer>(this)),
      m_dataFields(std::make_unique<DataFieldList>()),
      m_queries(std::make_unique<QueryList>()),
      m_statements(std::make_unique<ScriptStatementList>()),
      m_compiler(std::make_unique<ScriptCompiler>(*m_statements, this)) {
  m_fontTable.AddDefaults();
  m_pageGrid.SetOwner(this);
  m_dataFields->SetModel(this);
  SetObjectList(kBoxListSlot, std::make_unique<BoxList>());
  SetObjectList(kConnectorLineSlot, std::make_unique<LineList>());
  SetObjectList(kGotoLineSlot, std::make_unique<LineList>());
  SetObjectList(kTitleBoxSlot, std::make_unique<TitleBoxCollection>());
  SetObjectList(kRectObjectSlot, std::make_unique<OleObjectList>());
  SetObjectList(kFreeShapeSlot, std::make_unique<FreeShapeList>());
  SetObjectList(kFreeLineSlot, std::make_unique<FreeLineList>());
  SetObjectList(kDeploymentTableSlot, std::make_unique<DeploymentTableList>());
  // The current file version is left alone: a layer made while a document
  // is read must not change the version its readers go by.
  BindMembers();
  m_writerKind = 0;
  // Position pairs a name with a box's process string, so the caption with id 326 names the first
  // string and 6838 the fourth.
  for (const int id : kDefaultFieldCaptionIds) m_processFieldNames.append(LoadResourceString(id));
}

// Slot 7 goes first and the boxes in slot 0 last. Left to the implicit order, the line layer,
// declared after the lists, would go before the line lists that point to it.
DiagramModel::~DiagramModel() {
  // Objects ask their model for the selection while they go, so the lists
  // go first, front to back, while the rest of the model still stands.
  for (int slot = kObjectListSlotCount - 1; slot >= 0; --slot) m_objectLists[slot].reset();
  m_pictures.reset();
}

DiagramModel::ObjectLists DiagramModel::GetObjectLists() const {
  ObjectLists lists{};
  for (int slot = 0; slot < kObjectListSlotCount; ++slot) lists[slot] = m_objectLists[slot].get();
  return lists;
}

BoxList* DiagramModel::GetBoxList() const { return CachedDowncast<BoxList>(GetObjectList(kBoxListSlot)); }

DeploymentTableList* DiagramModel::GetDeploymentTables() const {
  return dynamic_cast<DeploymentTableList*>(GetObjectList(kDeploymentTableSlot));
}

ObjectList* DiagramModel::GetObjectList(ObjectListSlot slot) const {
  if (slot < 0 || slot >= kObjectListSlotCount) return nullptr;
  return m_objectLists[slot].get();
}

// Whatever the slot held is destroyed, and a null list just empties it. With a slot out of range
// the passed list is destroyed too, and null comes back.
ObjectList* DiagramModel::SetObjectList(ObjectListSlot slot, std::unique_ptr<ObjectList> list) {
  if (slot < 0 || slot >= kObjectListSlotCount) return nullptr;
  if (list) list->SetModel(this);
  if (slot == kConnectorLineSlot || slot == kGotoLineSlot) {
    if (auto* lines = dynamic_cast<LineList*>(list.get())) lines->SetLineLayer(m_lineLayer.get());
  }
  m_objectLists[slot] = std::move(list);
  return m_objectLists[slot].get();
}

OleObjectList* DiagramModel::GetOleObjects() const {
  return dynamic_cast<OleObjectList*>(m_objectLists[kRectObjectSlot].get());
}

// The first match wins when an entry occurs twice. The pointer leads into the vector, so a later
// KeepSection can invalidate it.
const KeptSection* DiagramModel::FindKeptSection(int entry) const {
  for (const KeptSection& section : m_keptSections) {
    if (section.entry == entry) return &section;
  }
  return nullptr;
}

}  // namespace vorrel
