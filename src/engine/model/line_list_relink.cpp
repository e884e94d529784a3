#include "engine/model/line_list.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_link_memo.h"
#include "engine/model/prefetch_walk.h"

#include <algorithm>

namespace vorrel {

void LineList::RelinkBoxes() {
  BoxList* boxes = GetModel() ? GetModel()->GetBoxList() : nullptr;
  if (m_linkMemo && boxes && m_linkMemo->Replay(*this, *boxes)) return;
  ValidateLines();
  if (boxes) {
    const std::vector<Box*> all = boxes->GetBoxes();
    for (Box* box : all) box->SetMark(0);
    RebuildIndex(0);
    // The table of lines by their boxes takes the lines this walk makes,
    // about one for each box: sized for them at once, it is not moved again
    // and again as it fills.
    ReservePairs(std::max(GetIndexArray().size(), all.size()));
    // Both walks ask for each box some boxes ahead, and for its first
    // child and the look-up of the line to it once the box has come.
    const auto askBox = [](const Box* box) { box->PrefetchHotMembers(); };
    const auto askChild = [this](const Box* box) {
      if (const Box* child = box->GetFirstChild()) {
        child->PrefetchHotMembers();
        PrefetchBetween(box, child);
      }
    };
    // Inner heads first: their branch ends are joined and marked before an
    // outer head walks over them.
    ForEachFetchingAhead(all, true, askBox, askChild, [](Box* box) { box->LinkBranchEnds(); });
    ForEachFetchingAhead(all, false, askBox, askChild, [](Box* box) { box->LinkChildren(); });
  }
  PurgeUnmarked();
  if (m_linkMemo && boxes) m_linkMemo->Record(*this, *boxes);
}

}  // namespace vorrel
