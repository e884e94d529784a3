// The stored routes of the lines of a list.

#include "lines/connector_line.h"
#include "lines/line_list.h"

namespace vorrel {

void LineList::ClearAllRoutes() {
  for (ListElement* e : GetIndexArray()) static_cast<ConnectorLine*>(e)->ClearRoute();
}

}  // namespace vorrel
