// Lines handed back to the router after their boxes turned.

#include "engine/model/box.h"
#include "engine/model/connector_line.h"
#include "engine/model/line_list.h"

namespace vorrel {

void LineList::ResetLineFlags() {
  for (ListElement* e : GetIndexArray()) static_cast<ConnectorLine*>(e)->ResetRouteState();
}

void LineList::ResetMarkedLines() {
  auto marked = [](const Box* box) { return box && box->HasState(Box::kSubtreeMark); };
  for (ListElement* e : GetIndexArray()) {
    auto* line = static_cast<ConnectorLine*>(e);
    if (marked(line->GetStartBox()) || marked(line->GetEndBox())) line->ResetRouteState();
  }
}

}  // namespace vorrel
