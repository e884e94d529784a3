/*
 * Deletes boxes, either all marked ones or a single one, along with what refers to them. In each
 * of the three ways the connector and goto lines, the table entries and the affected analysis
 * paths are dealt with before the box is freed, since these steps still need the box or its mark.
 */
#include "engine/model/box_list.h"

#include "engine/model/analysis_data.h"
#include "engine/model/box_line_links.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"

namespace vorrel {

namespace {
// The lists of a layer whose objects hang on boxes by list position.
constexpr DiagramModel::ObjectListSlot kAnchoredSlots[] = {DiagramModel::kFreeShapeSlot, DiagramModel::kFreeLineSlot};

template <typename Fn>
void ForEachLineList(const DiagramModel* model, Fn fn) {
  for (BoxLineLinks* lines : {BoxLineLinks::ConnectorLines(model), BoxLineLinks::GotoLines(model)})
    if (lines) fn(lines);
}
}  // namespace

// Deleting the label needs no test of its own, as delete accepts null. The label goes first, so
// the detaching below only meets the objects that stay.
void BoxList::DetachAnchoredTo(int position) {
  if (!GetModel()) return;
  // The box's description label goes with it; what else hangs on it stays.
  if (FreeShapeList* shapes = GetFreeShapes(GetModel())) delete shapes->FindDescriptionLabel(position);
  for (auto slot : kAnchoredSlots)
    if (ObjectList* list = GetModel()->GetObjectList(slot)) list->DetachAnchoredTo(position);
}

void BoxList::RemoveFromTables(Box* box) {
  if (DeploymentTableList* tables = GetModel() ? GetModel()->GetDeploymentTables() : nullptr) tables->RemoveBox(box);
}

void BoxList::DeleteFromTree(Box* box) {
  box->Unlink();
  delete box;
}

void BoxList::DeleteMarked() {
  DiagramModel* model = GetModel();
  // Each box saves its anchor position while the list is still complete; RemapAnchors follows once
  // the marked boxes are gone.
  ForEachBox([](Box* box) { box->SaveAnchorPosition(); });
  ForEachLineList(model, [](BoxLineLinks* lines) { lines->DeleteLinesOfMarkedBoxes(); });
  // The analysis data receives the whole list, so it has to be called while the marked boxes are
  // still in it.
  if (AnalysisData* analysis = model ? model->GetAnalysisData() : nullptr) analysis->InvalidatePathsWithBoxes(*this);
  // The visitor frees the box it was given, so WalkBoxes must not touch that box after the call.
  WalkBoxes([this](Box* box) {
    if (!box->IsMarked()) return;
    RemoveFromTables(box);
    DetachAnchoredTo(box->GetAlternation());
    m_linkTo.RemoveBox(box);
    DeleteFromTree(box);
  });
  RemapAnchors();
}

bool BoxList::DeleteMarkedQuietly() {
  DiagramModel* model = GetModel();
  // Brings the index up to date first, because the walk below passes list positions to
  // DetachAnchoredTo.
  RebuildIndex(0);
  ForEachLineList(model, [](BoxLineLinks* lines) { lines->DeleteLinesWithMarkedOrMissingBoxes(); });
  if (AnalysisData* analysis = model ? model->GetAnalysisData() : nullptr) analysis->InvalidatePathsWithBoxes(*this);
  bool deleted = false;
  WalkBoxes([&](Box* box) {
    if (!box->IsMarked()) return;
    DetachAnchoredTo(box->GetPosition());
    RemoveFromTables(box);
    DeleteFromTree(box);
    deleted = true;
  });
  // True only if at least one box was marked and deleted.
  return deleted;
}

// The box leaves the list first but stays allocated to the last line, because the steps between
// identify it by its pointer. A null box is ignored.
void BoxList::DeleteBox(Box* box) {
  if (!box) return;
  DiagramModel* model = GetModel();
  box->Unlink();
  ForEachLineList(model, [box](BoxLineLinks* lines) { lines->DeleteLinesOfBox(box); });
  m_linkTo.RemoveBox(box);
  RemoveFromTables(box);
  if (AnalysisData* analysis = model ? model->GetAnalysisData() : nullptr) analysis->InvalidatePathsWithBox(box);
  delete box;
}

}  // namespace vorrel
