// Routing operations over every line of a list.

#include "engine/model/line_list.h"

#include "engine/model/box.h"
#include "engine/model/connector_line.h"

namespace vorrel {

namespace {

// The index as it stands after a rebuild; the operations here delete no line.
template <typename Fn>
void ForEachIndexed(LineList& list, Fn fn) {
  list.RebuildIndex(0);
  for (ListElement* e : list.GetIndexArray())
    if (e) fn(static_cast<ConnectorLine*>(e));
}

}  // namespace

void LineList::StretchLines(int x, int y, int dx, int dy) {
  ForEachIndexed(*this, [&](ConnectorLine* line) {
    if (x != 0) {
      line->StretchHorizontally(x, dx, dy);
    } else {
      line->StretchVertically(y, dx, dy);
    }
  });
}

void LineList::JoinThroughHiddenBoxes() {
  LineList* gotoLines = IsGotoList() ? this : GetOtherList();
  ForEachIndexed(*this, [&](ConnectorLine* line) {
    Box* hidden = line->GetEndBox();
    if (!hidden || !hidden->IsHidden()) return;
    ConnectorLine* next = FirstLineFrom(hidden);
    if (!next) {
      line->SetVisible(false);
      return;
    }
    line->AppendRoute(next);
    next->ClearRoute();
    next->SetVisible(false);
    // A GOTO line that now leaves the hidden box takes over from this one.
    const ConnectorLine* jump = gotoLines ? gotoLines->FirstLineFrom(hidden) : nullptr;
    if (jump && jump->IsNew()) line->SetShown(false);
  });
}

}  // namespace vorrel
