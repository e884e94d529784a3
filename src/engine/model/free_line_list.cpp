/*
 * Manages a layer's free lines: reading and writing them, pasting them and keeping them at their
 * boxes. The three readers share one pattern: they check the stored count, fill a temporary list,
 * and hand its lines over with TakeLinesFrom after the last record. An exception on the way
 * therefore leaves this list without half-read lines. UpdateAnchors is the link to the box layout
 * and works in both directions, from box to line and from line to offset.
 */
#include "engine/model/free_line_list.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_line.h"
#include "engine/model/legacy_line_record.h"
#include "engine/platform/archive.h"

#include <algorithm>

namespace vorrel {

namespace {

// No stored line is shorter: the attributes, point count, anchor and text
// count, whatever the version.
constexpr qint64 kSmallestStoredLine = 28;

}  // namespace

// The cast is unchecked, so the list must hold nothing but FreeLine objects.
template <typename Fn>
void FreeLineList::ForEachLine(Fn fn) {
  ForEachObject([&fn](DiagramObject* o) { fn(static_cast<FreeLine*>(o)); });
}

FreeLine* FreeLineList::FirstLine() const { return static_cast<FreeLine*>(GetFirst()); }

FreeLine* FreeLineList::NextLine(const FreeLine* line) {
  return line ? static_cast<FreeLine*>(line->GetNext()) : nullptr;
}

FreeLine* FreeLineList::AddLine(FreeLine* line) {
  Add(line);
  return line;
}

// Each element is unlinked before it is added, since its links serve one list at a time. Taking
// the first one each time keeps the order. The other list must not be this one, or the loop would
// not end.
void FreeLineList::TakeLinesFrom(FreeLineList& other) {
  while (ListElement* e = other.GetFirst()) {
    other.Unlink(e);
    Add(e);
  }
}

void FreeLineList::PasteFromArchive(Archive& ar) {
  // Clears the old marks first, so that afterwards the pasted lines are the marked ones.
  SetMarkAll(0);
  ar.ReadInt32();  // the kind, which the caller has read
  const qint32 count = ar.ReadInt32();
  ar.CheckCount(count, kSmallestStoredLine);
  FreeLineList pasted(GetModel());
  for (qint32 i = 0; i < count; ++i) {
    FreeLine* line = pasted.AddLine(new FreeLine);
    ReadFreeLine(ar, *line);
    line->SetMark(1);
  }
  TakeLinesFrom(pasted);
}

void FreeLineList::OffsetAll(int dx, int dy) {
  ForEachLine([=](FreeLine* line) { line->Offset(dx, dy); });
}

void FreeLineList::MoveFirstLinePoint(int n, int dx, int dy) {
  if (FreeLine* line = FirstLine()) line->MovePoint(dx, dy, n);
}

Rect FreeLineList::GetBounds() {
  Rect bounds;
  ForEachLine([&bounds](FreeLine* line) {
    // A line without points has no real rectangle and would distort the union.
    if (line->IsVisible() && line->GetPointCount() > 0) bounds.UnionRect(bounds, line->GetRect());
  });
  return bounds;
}

void FreeLineList::SetAnchorRemapped(int value) {
  ForEachLine([value](FreeLine* line) { line->SetAnchorRemapped(value); });
}

void FreeLineList::UpdateAnchors(int flag) {
  const DiagramModel* model = GetModel();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  // Without a model or box list n is 0, and every anchored line is detached below.
  const int n = boxes ? static_cast<int>(boxes->GetIndexArray().size()) : 0;
  ForEachLine([&](FreeLine* line) {
    if (!line->IsAnchored()) return;
    const AnchorInfo anchor = line->GetAnchor();
    // Checked before GetAt, whose result is used without a null test.
    if (anchor.boxIndex >= n) {
      line->Detach();
      return;
    }
    const Point c = boxes->GetAt(anchor.boxIndex)->GetCenter();
    // With the flag set the lines stay put and their offsets are measured anew from the box
    // centres.
    if (flag) {
      line->AttachTo(anchor.boxIndex, c.x, c.y);
    } else if (line->GetPointCount() > 0) {
      const Point first = line->GetPoints().front();
      // Moves the first point to box centre plus offset: centre (100, 50), offset (20, 30) and
      // first point (110, 70) give a shift of (10, 10). Offset is used rather than MoveBy, which
      // would add the shift to the stored offset as well.
      line->Offset(c.x + anchor.offset.x - first.x, c.y + anchor.offset.y - first.y);
    }
  });
}

Point FreeLineList::GetAnchoredTopLeft() {
  // Starting from the origin caps the result at 0: lefts of 40 and -15 give -15, and a single left
  // of 40 gives 0.
  Point corner;
  for (FreeLine* line = FirstLine(); line; line = NextLine(line)) {
    if (!line->IsAnchored() || line->GetPointCount() == 0) continue;
    const Rect r = line->GetRect();
    corner.x = std::min(corner.x, r.left);
    corner.y = std::min(corner.y, r.top);
  }
  return corner;
}

void FreeLineList::ReadLegacy(Archive& ar) {
  const qint32 count = ar.ReadInt32();
  ar.CheckCount(count, kSmallestStoredLine);
  FreeLineList read(GetModel());
  for (qint32 i = 0; i < count; ++i) read.AddLine(new FreeLine);
  if (read.GetFirst()) {
    // A temporary connector line reads each record of the old layout; the
    // free line takes its points and attributes.
    for (FreeLine* line = read.FirstLine(); line; line = NextLine(line)) {
      // A new reader for each record, so nothing carries over from the line before.
      ConnectorLine reader;
      ReadLegacyLine(reader, ar);
      line->SetPoints(reader.GetPoints());
      line->GetAttributes() = reader.GetAttributes();
      line->GetStyle() = reader.GetStyle();
      *line->GetTextFormat() = *reader.GetTextFormat();
      line->SetText(reader.GetText());
    }
  }
  TakeLinesFrom(read);
}

void FreeLineList::WriteFreeLines(Archive& ar, FreeLineList& list) {
  const int count = list.GetCount();
  // Not even a zero count is written, so ReadFreeLines, which expects a count, may be called only
  // where the section is known to exist.
  if (count == 0) return;
  ar.WriteInt32(count);
  for (const FreeLine* line = list.FirstLine(); line; line = NextLine(line)) WriteFreeLine(ar, *line);
}

void FreeLineList::ReadFreeLines(Archive& ar, FreeLineList& list) {
  const qint32 count = ar.ReadInt32();
  ar.CheckCount(count, kSmallestStoredLine);
  FreeLineList read(list.GetModel());
  for (qint32 i = 0; i < count; ++i) read.AddLine(new FreeLine);
  // Records are matched to lines by position, in the order in which WriteFreeLines walked its
  // list.
  for (FreeLine* line = read.FirstLine(); line; line = NextLine(line)) ReadFreeLine(ar, *line);
  list.TakeLinesFrom(read);
}

}  // namespace vorrel
