/*
 * Finds a layer's connector-line and GOTO-line lists by model slot and hands them to the box code
 * as BoxLineLinks.
 */
#include "engine/model/box_line_links.h"

#include "engine/model/diagram_model.h"
#include "engine/model/object_list.h"

namespace vorrel {

namespace {
BoxLineLinks* LinksInSlot(const DiagramModel* model, DiagramModel::ObjectListSlot slot) {
  // The cast gives null both for an empty slot and for a list without the interface.
  return model ? dynamic_cast<BoxLineLinks*>(model->GetObjectList(slot)) : nullptr;
}
}  // namespace

BoxLineLinks* BoxLineLinks::ConnectorLines(const DiagramModel* model) {
  return LinksInSlot(model, DiagramModel::kConnectorLineSlot);
}

BoxLineLinks* BoxLineLinks::GotoLines(const DiagramModel* model) {
  return LinksInSlot(model, DiagramModel::kGotoLineSlot);
}

}  // namespace vorrel
