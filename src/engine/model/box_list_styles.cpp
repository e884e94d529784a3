// The artist styles of the boxes and the end of a box's script block.

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"

namespace vorrel {

void BoxList::ApplyArtist(int artist) {
  LineList* connectors = GetModel() ? GetModel()->GetConnectorLines() : nullptr;
  LineList* gotos = GetModel() ? GetModel()->GetGotoLines() : nullptr;
  for (Box* box : GetBoxes()) {
    box->ApplyArtist(artist);
    if (connectors) connectors->ResetLinesOfBox(box);
    if (gotos) gotos->ResetLinesOfBox(box);
  }
}

int BoxList::GetBlockEndLine(const Box* box) const {
  if (!box) return -1;
  while (box->GetFirstChild()) box = box->GetLastChild();
  return box->GetLastScriptLine();
}

}  // namespace vorrel
