/*
 * Hands out a model's connector and GOTO line lists and its line layer, and runs the two data
 * field operations on m_dataFields, each with the values of the model's boxes. A model without a
 * box list passes an empty set instead.
 */
#include "engine/model/diagram_model.h"

#include "engine/model/box_list.h"
#include "engine/model/box_list_line_layer.h"
#include "engine/model/data_field_list.h"
#include "engine/model/line_list.h"
#include "engine/util/cached_downcast.h"

namespace vorrel {

namespace {

// Stands in for the boxes of a model whose box slot holds no box list.
DataValueListSet& BoxValuesOf(BoxList* boxes, DataValueListArray& none) {
  if (boxes) return *boxes;
  return none;
}

}  // namespace

LineList* DiagramModel::GetConnectorLines() const { return CachedDowncast<LineList>(GetObjectList(kConnectorLineSlot)); }

LineList* DiagramModel::GetGotoLines() const { return CachedDowncast<LineList>(GetObjectList(kGotoLineSlot)); }

const LineLayer& DiagramModel::GetLineLayer() const { return *m_lineLayer; }

void DiagramModel::MergeDataFields(const DataFieldList& edited) {
  // none is a local object, so the set passed on is valid only until the call returns.
  DataValueListArray none({});
  m_dataFields->MergeFrom(edited, BoxValuesOf(GetBoxList(), none));
}

void DiagramModel::ComputeFormulaValues() {
  DataValueListArray none({});
  m_dataFields->ComputeFormulaValues(BoxValuesOf(GetBoxList(), none));
}

}  // namespace vorrel
