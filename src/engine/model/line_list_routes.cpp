// The stored routes of the lines of a list.

#include "engine/model/connector_line.h"
#include "engine/model/line_list.h"

namespace vorrel {

void LineList::ClearAllRoutes() {
  for (ListElement* e : GetIndexArray()) static_cast<ConnectorLine*>(e)->ClearRoute();
}

}  // namespace vorrel
