/*
 * Tests the two end boxes of each line for external ids, locks or marks, to find, collect or flag
 * lines. The passes walk the index array rather than the list's cursor; the id look-up alone then
 * sets the current object.
 */
#include "engine/model/line_list.h"

#include "engine/model/box.h"
#include "engine/model/connector_line.h"
#include "engine/model/rect_object.h"
#include "engine/model/style_attributes.h"

namespace vorrel {

namespace {

// The analyzer marks the boxes of a shown path with the style bit that also
// marks a copied top-level box.
bool HasPathMark(const Box* box) { return box && (box->GetStyle().flags & StyleAttributes::kTopLevelCopy) != 0; }

bool IsLockedAbsolute(const Box* box) { return box && box->GetPositionLock() == kLockAbsolute; }

bool IsWholeSubtreeMarked(Box* box) { return box && box->AreAllMarked(); }

}  // namespace

// Where several lines match, the earliest in the index wins.
ConnectorLine* LineList::FindByExternalIds(int a, int b) {
  const auto& lines = GetIndexArray();
  // Counted by position because SetPosition needs the index of the match.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto* line = static_cast<const ConnectorLine*>(lines[i]);
    const Box* start = line->GetStartBox();
    const Box* end = line->GetEndBox();
    if (start && end && start->GetExternalId() == a && end->GetExternalId() == b) {
      return AsLine(SetPosition(static_cast<int>(i)));
    }
  }
  // A failed look-up must not leave an earlier line current.
  Find(nullptr);
  return nullptr;
}

void LineList::CollectLockedLines(std::vector<ConnectorLine*>& lines) {
  if (IsGotoList()) return;
  for (ListElement* e : GetIndexArray()) {
    auto* line = static_cast<ConnectorLine*>(e);
    // Appends without clearing, so entries already in the vector stay.
    if (IsLockedAbsolute(line->GetStartBox()) && IsLockedAbsolute(line->GetEndBox())) lines.push_back(line);
  }
}

void LineList::MarkPathBetweenMarkedBoxes() {
  for (ListElement* e : GetIndexArray()) {
    auto* line = static_cast<ConnectorLine*>(e);
    // Only sets the mark: a line marked earlier keeps it even when its boxes no longer qualify.
    if (HasPathMark(line->GetStartBox()) && HasPathMark(line->GetEndBox())) line->SetFlag(ConnectorLine::kPathMark, true);
  }
}

void LineList::ClearEditedAtMarkedSubtrees() {
  for (ListElement* e : GetIndexArray()) {
    auto* line = static_cast<ConnectorLine*>(e);
    // One fully marked end is enough here, while the path mark needs both.
    if (IsWholeSubtreeMarked(line->GetStartBox()) || IsWholeSubtreeMarked(line->GetEndBox())) line->ClearEdited();
  }
}

void LineList::FixUpLegacyLines() {
  for (ListElement* e : GetIndexArray()) static_cast<ConnectorLine*>(e)->MoveTextToEndBox();
}

}  // namespace vorrel
