// The layer model's own operations: binding its members, emptying it,
// drawing it level by level, its extents, compiling its script and the
// texts of the lines that follow box labels.

#include "engine/model/diagram_model.h"

#include "engine/model/analysis_data.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/data_field_list.h"
#include "engine/model/default_page_grid.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/layer_list.h"
#include "engine/model/layer_views.h"
#include "engine/model/line_label_texts.h"
#include "engine/model/line_list.h"
#include "engine/model/ole_object_list.h"
#include "engine/model/picture_list.h"
#include "engine/model/selection.h"
#include "engine/model/shape_library.h"
#include "engine/model/stored_query.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/memory_block.h"
#include "engine/platform/memory_dc.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_statement_list.h"
#include "engine/util/drawing_globals.h"
#include "engine/util/file_functions.h"

#include <QElapsedTimer>

#include <algorithm>
#include <mutex>

namespace vorrel {

namespace {

Rect VisibleLineBounds(LineList* lines) { return lines ? lines->GetBoundingRect() : Rect(); }

Rect ShapeListBounds(ObjectList* list) {
  if (auto* lines = dynamic_cast<FreeLineList*>(list)) return lines->GetBounds();
  auto* shapes = dynamic_cast<ShapeList*>(list);
  return shapes ? shapes->GetBounds() : Rect();
}

// The extents walk every object of the layer, which takes long on a large
// one: the events that wait are handled between the lists, so that the
// window stays alive. A walk that has not yet taken long enough for anyone
// to notice the wait handles none: what waits during a relayout (the
// Editor's layout of its text in steps, a paint) then runs once the
// relayout is done rather than in its middle, against a layer half brought
// up to date.
class EventsBetweenLists {
 public:
  EventsBetweenLists() { m_since.start(); }
  void AfterList() {
    if (m_since.elapsed() < kNoticedWaitMs) return;
    PumpMessages();
    m_since.restart();
  }

 private:
  static constexpr qint64 kNoticedWaitMs = 50;
  QElapsedTimer m_since;
};

Rect ContentRect(DiagramModel& model, EventsBetweenLists& events) {
  Rect bounds;
  if (BoxList* boxes = model.GetBoxList()) bounds = boxes->GetBounds();
  events.AfterList();
  bounds.UnionRect(bounds, VisibleLineBounds(model.GetConnectorLines()));
  events.AfterList();
  bounds.UnionRect(bounds, VisibleLineBounds(model.GetGotoLines()));
  events.AfterList();
  return bounds;
}

}  // namespace

void DiagramModel::BindMembers() {
  m_importMarker = 0;
  m_warningText.clear();
  for (auto& list : m_objectLists) {
    if (list) list->SetModel(this);
  }
  m_pictures->SetModel(this);
  // New layers take the default page grid of the preferences.
  m_pageGrid = DefaultPageGrid();
  m_pageGrid.SetOwner(this);
  m_fontTable.RemoveAll();
  m_fontTable.AddDefaults();
  m_dataFields->SetModel(this);
  m_properties.ResetFromPreferences();
  ApplyExtrasToDisplay();
  m_sourceReference.clear();
  m_sourceName.clear();
}

DiagramModel& DiagramModel::RemoveAll() {
  const auto empty = [this](ObjectListSlot slot) {
    if (ObjectList* list = GetObjectList(slot)) list->RemoveAll();
  };
  empty(kBoxListSlot);
  empty(kConnectorLineSlot);
  empty(kGotoLineSlot);
  empty(kTitleBoxSlot);
  empty(kFreeLineSlot);
  empty(kFreeShapeSlot);
  empty(kRectObjectSlot);
  m_pictures->RemoveAll();
  empty(kDeploymentTableSlot);
  m_compiler->RemoveAll();
  m_rootBox->ClearTreeLinks();
  m_warningText.clear();
  m_dataFields->RemoveAll();
  m_queries->DeleteAll();
  m_scriptRichText.Free();
  m_importMarker = 0;
  return *this;
}

TitleBoxCollection* DiagramModel::GetTitleBoxes() const {
  return dynamic_cast<TitleBoxCollection*>(GetObjectList(kTitleBoxSlot));
}

ViewWindow* DiagramModel::GetViewWnd() const {
  const LayerViews* views = m_layerList ? m_layerList->GetViews() : nullptr;
  return views ? views->GetViewWnd() : nullptr;
}

EditorPartner* DiagramModel::GetEditView() const {
  const LayerViews* views = m_layerList ? m_layerList->GetViews() : nullptr;
  return views ? views->GetEditView() : nullptr;
}

DataViewBase* DiagramModel::GetDataView() const {
  const LayerViews* views = m_layerList ? m_layerList->GetViews() : nullptr;
  return views ? views->GetDataView() : nullptr;
}

ObjectList* DiagramModel::GetListOfKind(int kind) const {
  switch (kind) {
    case kFreeShapeKind:
      return GetObjectList(kFreeShapeSlot);
    case kFreeLineKind:
      return GetObjectList(kFreeLineSlot);
    case kDeploymentTableKind:
      return GetObjectList(kDeploymentTableSlot);
    case kOleObjectKind:
      return GetObjectList(kRectObjectSlot);
    default:
      return nullptr;
  }
}

ObjectList* DiagramModel::GetListAt(int index) const {
  static constexpr ObjectListSlot kSlots[] = {kBoxListSlot,   kConnectorLineSlot, kGotoLineSlot,
                                              kFreeShapeSlot, kFreeLineSlot,      kDeploymentTableSlot};
  if (index < 0 || index >= static_cast<int>(std::size(kSlots))) return nullptr;
  return GetObjectList(kSlots[index]);
}

void DiagramModel::Draw(CDC* dc) {
  if (!dc) return;
  // The backgrounds in every output mode, inset by the page border; the
  // grid and the page breaks on screen only; the diagram on top.
  const int border = m_layerList ? m_layerList->GetPageLayout().options.GetBorderWidthField() : 0;
  m_pageGrid.DrawBackground(dc, border);
  if (RenderMode() == kRenderScreen) m_pageGrid.Draw(dc);
  const ObjectLists lists = GetObjectLists();
  // Most objects stand on one level: each list is drawn on the levels it
  // has, not walked once for every level there is.
  std::array<std::uint32_t, kObjectListSlotCount> levels{};
  for (std::size_t n = 0; n < lists.size(); ++n) levels[n] = lists[n] ? lists[n]->GetDrawingLevels() : 0;
  const DrawingLevelScope levelScope;
  for (int level = kFirstDrawingLevel; level <= kLastDrawingLevel; ++level) {
    SetCurrentDrawingLevel(level);
    for (std::size_t n = lists.size(); n-- > 0;) {
      if (lists[n] && (levels[n] & DrawingLevelBit(level))) lists[n]->DrawAll(dc);
    }
  }
}

void DiagramModel::LayoutTexts() {
  if (BoxList* boxes = GetBoxList()) {
    MemoryDC dc;
    boxes->LayoutPendingTexts(&dc);
  }
  if (TitleBoxCollection* titles = GetTitleBoxes()) titles->EnsureLayout();
  if (DeploymentTableList* tables = GetDeploymentTables()) tables->LayoutTexts();
}

Rect DiagramModel::GetContentRect() {
  EventsBetweenLists events;
  return ContentRect(*this, events);
}

Rect DiagramModel::GetExtent() {
  EventsBetweenLists events;
  Rect extent = ContentRect(*this, events);
  if (TitleBoxCollection* titles = GetTitleBoxes()) {
    if (const TitleBox* title = titles->GetTitleBox()) extent.UnionRect(extent, title->GetRect());
  }
  for (const ObjectListSlot slot : {kFreeLineSlot, kFreeShapeSlot, kRectObjectSlot, kDeploymentTableSlot}) {
    extent.UnionRect(extent, ShapeListBounds(GetObjectList(slot)));
    events.AfterList();
  }
  return extent;
}

int DiagramModel::CompileScript() {
  RemoveAll();
  CompileScriptText();
  if (m_compiler->GetCount() == 0) return -1;
  InsertCompiledBoxes(nullptr, -1, 0, -1, -1);
  return 0;
}

void DiagramModel::CompileScriptText() {
  // SHAPE directives are checked against the shapes there are now.
  const ShapeLibrary& shapes = GetShapeLibrary();
  m_compiler->SetShapeCounts(shapes.GetShapeCount(), shapes.GetUserShapes().CountObjects());
  m_compiler->CompileChange(m_scriptText);
}

void DiagramModel::UpdateLineTexts() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  LineList* lines = GetConnectorLines();
  BoxList* boxes = GetBoxList();
  if (!lines || !boxes || !lines->GetFirst() || !boxes->GetFirst()) return;
  boxes->RebuildIndex(0);
  for (ListElement* e = lines->GetFirst(); e; e = e->GetNext()) {
    auto* line = static_cast<ConnectorLine*>(e);
    Box* start = line->GetStartBox();
    Box* end = line->GetEndBox();
    // The parent link answers at once for a head's own lines; walking a
    // wide head's children for each of its lines would not.
    if (!start || !end || !end->HasTextPrefix() || (end->GetParent() != start && !start->IsChild(end))) continue;
    const QString label = end->GetTextPrefix();
    line->SetText(label);
    line->GetRichText()->SetBytes(m_lineLabels->RichTextOf(*end, label));
  }
  m_lineLabels->FinishPass();
  // The LINETEXT statements have the last word over the labels.
  lines->ApplyLineTextStatements(*m_statements);
}

void DiagramModel::SelectBoxesInRect(const Rect& rect) {
  if (!m_selection) return;
  m_selection->SelectObject(nullptr, 0);
  BoxList* boxes = GetBoxList();
  DiagramObject* current = boxes ? boxes->SelectInRect(rect) : nullptr;
  m_selection->SetCurrentAndRedraw(current);
}

int DiagramModel::CollectLinesOfBox(Box* box, std::vector<ConnectorLine*>& lines) {
  LineList* list = GetConnectorLines();
  if (!list) return 0;
  int looked = 0;
  for (ListElement* e = list->GetFirst(); e; e = e->GetNext()) {
    auto* line = static_cast<ConnectorLine*>(e);
    ++looked;
    if (line->GetStartBox() != box && line->GetEndBox() != box) continue;
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
  }
  return looked;
}

void DiagramModel::PrepareWrite() {
  m_pictures->SetMarkAll(0);
  if (BoxList* boxes = GetBoxList()) boxes->MarkUsedPictures();
  if (FreeShapeList* shapes = GetFreeShapes(this)) shapes->MarkUsedPictures();
}

bool DiagramModel::ShowsBoxMarkers() const {
  return m_layerList && (m_layerList->GetPageLayout().options.flags & PageOptions::kPrintExtras) != 0;
}

bool DiagramModel::HasAnalyzerState() const {
  if (!m_layerList) return false;
  const AnalysisData& data = m_layerList->GetAnalysisData();
  return data.IsWalkActive() || data.IsPlaying();
}

}  // namespace vorrel
