/*
 * Sets line end points from box centres and lists the box pairs tied by the follow attribute, each
 * in one walk over the index.
 */
#include "engine/model/box.h"
#include "engine/model/connector_line.h"
#include "engine/model/line_list.h"

namespace vorrel {

void LineList::UpdateEndPoints() {
  for (ListElement* e : GetIndexArray()) {
    auto* line = static_cast<ConnectorLine*>(e);
    // A missing box leaves its end point as it was; the other end is still updated.
    if (const Box* start = line->GetStartBox()) line->SetEndPoint(0, start->GetCenter());
    if (const Box* end = line->GetEndBox()) line->SetEndPoint(1, end->GetCenter());
  }
}

std::vector<std::pair<Box*, Box*>> LineList::GetEndFollowingLines() {
  std::vector<std::pair<Box*, Box*>> following;
  for (ListElement* e : GetIndexArray()) {
    const auto* line = static_cast<const ConnectorLine*>(e);
    if (line->GetAttributes().Get(LineAttributes::Field::EndFollowsStart))
      following.emplace_back(line->GetStartBox(), line->GetEndBox());
  }
  return following;
}

}  // namespace vorrel
