/*
 * Finds boxes by script line or by a point on a marker, and keeps their line numbers and hidden
 * ranges up to date. Most line lookups go through LineIndex, whose entry numbers are also
 * positions in the list's index array. BuildHiddenRanges has to run before the two range getters,
 * which walk the ranges it stored. Those ranges hold list positions, so they need building again
 * once boxes are added, removed, hidden or shown.
 */
#include "engine/model/box_list.h"

#include "engine/model/diagram_model.h"

#include <memory>

namespace vorrel {

namespace {
// FindNearestBoxAfter looks no further than this many lines ahead.
constexpr int kNearestLineRange = 32000;
}  // namespace

const BoxLineIndex& BoxList::LineIndex() {
  const std::vector<ListElement*>& boxes = GetIndexArray();
  const quint64 version = Box::GetScriptLineVersion();
  // The index is reused only while it holds for the current box count and line version; otherwise
  // it is refilled here. Callers therefore fetch it through this method for each lookup.
  if (!m_lineIndex.Holds(boxes.size(), version)) m_lineIndex.Rebuild(boxes, version);
  return m_lineIndex;
}

// position is a cursor: the search starts there and a hit leaves it one past the box, so repeated
// calls step through the list. A miss leaves it unchanged. A negative to means no limit.
Box* BoxList::FindNextBoxInLines(int from, int& position, int to) {
  if (to >= 0 && from >= to) return nullptr;
  const int i = LineIndex().FirstAtOrAfter(from, position);
  if (i == BoxLineIndex::kNone) return nullptr;
  Box* box = AsBox(GetIndexArray()[static_cast<std::size_t>(i)]);
  if (to >= 0 && box->GetFirstScriptLine() > to) return nullptr;
  position = i + 1;
  return box;
}

Box* BoxList::FindBoxStartingAt(int line, int& position) {
  const int i = LineIndex().FirstAt(line, position);
  if (i == BoxLineIndex::kNone) return nullptr;
  // Unlike in FindNextBoxInLines, the cursor stays on the box found, so a caller must add one to
  // reach another box with the same line.
  position = i;
  return AsBox(GetIndexArray()[static_cast<std::size_t>(i)]);
}

Box* BoxList::FindFirstBoxFrom(int line, int limit) {
  if (limit >= 0 && line >= limit) return nullptr;
  const int i = LineIndex().FirstAtOrAfter(line, 0);
  return i == BoxLineIndex::kNone ? nullptr : AsBox(GetIndexArray()[static_cast<std::size_t>(i)]);
}

Box* BoxList::FindBoxAtLine(int line) {
  const int i = LineIndex().LastAtOrBefore(line);
  return i == BoxLineIndex::kNone ? nullptr : AsBox(GetIndexArray()[static_cast<std::size_t>(i)]);
}

Box* BoxList::FindBoxContainingLine(int line) {
  // While the list has changed since the last index rebuild, the lines of
  // its boxes are not to be trusted.
  if (IsCountDirty()) return nullptr;
  // Both ends of each box are tested, which the index of first lines cannot do. Where line ranges
  // overlap, the first box in list order wins.
  for (ListElement* e : GetIndexArray()) {
    Box* box = AsBox(e);
    if (box->GetFirstScriptLine() <= line && box->GetLastScriptLine() >= line) return box;
  }
  return nullptr;
}

Box* BoxList::FindNearestBoxAfter(int line) {
  if (line < 0) return nullptr;
  const BoxLineIndex& index = LineIndex();
  const int i = index.FirstOfLeastAtOrAfter(line);
  if (i == BoxLineIndex::kNone || index.GetLine(i) - line >= kNearestLineRange) return nullptr;
  return AsBox(GetIndexArray()[static_cast<std::size_t>(i)]);
}

void BoxList::ShiftScriptLines(int delta, int line, int inclusive) {
  if (line == -1 || delta == 0) return;
  const auto moves = [=](int l) { return l > line || (inclusive && l == line); };
  ForEachBox([&](Box* box) {
    if (moves(box->GetFirstScriptLine())) box->SetFirstScriptLine(box->GetFirstScriptLine() + delta);
    if (moves(box->GetLastScriptLine())) box->SetLastScriptLine(box->GetLastScriptLine() + delta);
  });
}

bool BoxList::MarkBoxesInLines(int count, int firstLine) {
  // The deletion below goes by marks, so marks left from other work would take their boxes with
  // them.
  SetMarkAll(0);
  const qint64 end = static_cast<qint64>(firstLine) + std::abs(static_cast<qint64>(count));
  ForEachBox([&](Box* box) {
    const int line = box->GetFirstScriptLine();
    if (line >= firstLine && line < end) box->SetMark(1);
  });
  return DeleteMarkedQuietly();
}

int BoxList::BuildHiddenRanges() {
  m_hiddenRanges.RemoveAll();
  // Each range pairs the last visible box before a hidden run with the last box of that run. With
  // positions 2, 3 and 5 of six boxes hidden, the ranges are (1, 3) and (4, 5). A run at the very
  // start keeps 0 as its before.
  int before = 0;
  int openLast = -1;
  for (Box* box : GetBoxes()) {
    if (!box->IsVisible()) {
      openLast = box->GetPosition();
      continue;
    }
    if (openLast >= 0) m_hiddenRanges.Add(std::make_unique<HiddenRange>(before, openLast).release());
    openLast = -1;
    before = box->GetPosition();
  }
  // A run that reaches the end of the list has no visible box after it to close it.
  if (openLast >= 0) m_hiddenRanges.Add(std::make_unique<HiddenRange>(before, openLast).release());
  const int any = m_hiddenRanges.GetFirst() ? 1 : 0;
  if (DiagramModel* model = GetModel()) model->SetHasHiddenBoxes(any);
  return any;
}

int BoxList::GetHiddenRangeLines(ListElement* element, int& first, int& last) {
  first = 0;
  last = 0;
  if (!element) return 0;
  const auto* range = static_cast<const HiddenRange*>(element);
  const Box* before = GetAt(range->GetBefore());
  const Box* end = GetAt(range->GetLast());
  if (!before || !end) return 0;
  // The lines start with those of the visible box before the run, not with the first hidden box.
  first = before->GetFirstScriptLine();
  last = end->GetLastScriptLine();
  return 1;
}

int BoxList::GetFirstHiddenRangeLines(int& first, int& last) {
  if (GetCount() == 0) {
    first = last = 0;
    return 0;
  }
  return GetHiddenRangeLines(m_hiddenRanges.First(), first, last);
}

int BoxList::GetNextHiddenRangeLines(int& first, int& last) {
  return GetHiddenRangeLines(m_hiddenRanges.Next(), first, last);
}

Box* BoxList::HitTestMarkers(int x, int y, int& marker) {
  // The attachment and link lists are read directly below, so the index is brought up to date
  // first. Where markers overlap, attachments win over links, and links over notes.
  RebuildIndex(0);
  const Point point(x, y);
  const auto hits = [&point](const Box* box, int position) {
    return box->IsVisible() && box->GetMarkerRect(position).PtInRect(point);
  };
  for (Box* box : m_attachmentBoxes) {
    if (hits(box, kAttachmentMarker)) {
      marker = kAttachmentMarker;
      return box;
    }
  }
  for (Box* box : m_linkBoxes) {
    for (int position : {kLinkToMarker, kLinkLabelMarker}) {
      if (hits(box, position)) {
        marker = position;
        return box;
      }
    }
  }
  for (Box* box : GetBoxes()) {
    if (!box->GetNotes().isEmpty() && hits(box, kNotesMarker)) {
      marker = kNotesMarker;
      return box;
    }
  }
  marker = kNoMarker;
  return nullptr;
}

Box* BoxList::HitTestAttachmentMarker(int x, int y) {
  RebuildIndex(0);
  for (Box* box : m_attachmentBoxes)
    if (box->IsVisible() && box->GetAttachmentMarkerRect().PtInRect({x, y})) return box;
  return nullptr;
}

}  // namespace vorrel
