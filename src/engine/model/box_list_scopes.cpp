/*
 * Runs operations that touch many boxes of a BoxList at once: switching state bits, selecting
 * groups, searching texts and notes, and rewriting shapes, pictures, data values and display
 * lists. Most are a single pass over the list with a small lambda, and the selection and scope
 * bits on the boxes are the state that one operation leaves for another to read. Both searches
 * share FindAfter and then hand their result to the list's own Find. Marks set on pictures and
 * user shapes add to those already there, since nothing here clears them.
 */
#include "engine/model/box_list.h"

#include "engine/model/box_walks.h"
#include "engine/model/default_formats.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/model/picture_list.h"
#include "engine/model/shape_library.h"
#include "engine/model/value_text.h"
#include "engine/util/preferences.h"

#include <QHash>

#include <algorithm>

namespace vorrel {

namespace {
using Field = BoxFormat::Field;

// The edit origin of a rebuild that the Editor started.
constexpr int kEditorOrigin = 2;

// The library shape code and first style byte of a default format.
void TakeDefaultShape(Box* box, int formatIndex) {
  const ObjectFormat& format = GetDefaultFormats().GetFormat(formatIndex);
  box->GetFormat().SetShapeCode(format.box[kBoxPartShapeCode]);
  box->GetStyle().fillColor = static_cast<quint8>(format.style[0]);
}

// The first box after start, or from the first box, whose text as text()
// gives it holds the search text.
template <typename TextOf>
Box* FindAfter(const std::vector<Box*>& boxes, const QString& text, const Box* start, bool matchCase, TextOf textOf) {
  // QString::contains is true for an empty search text, so without this test each search would
  // simply return the next box.
  if (text.isEmpty()) return nullptr;
  const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  auto it = boxes.begin();
  if (start) {
    it = std::find(boxes.begin(), boxes.end(), start);
    // The start box itself is skipped, so passing the last hit back in moves on to the next one. A
    // start that is not in the list counts as no start. The search does not wrap round at the end.
    it = it == boxes.end() ? boxes.begin() : it + 1;
  }
  for (; it != boxes.end(); ++it)
    if (textOf(*it).contains(text, cs)) return *it;
  return nullptr;
}
}  // namespace

// --- Scope and flags.

void BoxList::MarkScope(Box* box) {
  if (!box) return;
  ForEachBox([](Box* b) { b->SetState(Box::kInScope, false); });
  // The list is walked in order up to the next sibling. Without one, stop is null and the marking
  // runs to the end of the list.
  const Box* stop = box->GetNextSibling();
  for (Box* b = box; b && b != stop; b = b->GetNextInList()) b->SetState(Box::kInScope, true);
}

void BoxList::SetScopeAll(int value) { SetScopeOfRange(0, GetCount(), value != 0); }

// The range is half-open and clamped at both ends: first -3 and last 9 on a list of four boxes
// covers positions 0 to 3. A reversed range changes nothing.
void BoxList::SetScopeOfRange(int first, int last, bool on) {
  const std::vector<ListElement*>& index = GetIndexArray();
  const auto end = static_cast<std::size_t>(std::clamp(last, 0, static_cast<int>(index.size())));
  bool changed = false;
  for (auto n = static_cast<std::size_t>(std::max(first, 0)); n < end; ++n) {
    Box* box = AsBox(index[n]);
    // Boxes that already have the wanted state are passed over, so a call that alters nothing does
    // not count as a scope change.
    if (box->HasState(Box::kInScope) == on) continue;
    box->SetInScopeQuietly(on);
    changed = true;
    if (m_scopeSpanKnown) NoteScopeChange(n, on);
  }
  // Counted once for the whole range, after the quiet per-box changes, however many boxes were
  // switched.
  if (changed) Box::CountScopeChange();
}

void BoxList::ClearNewBoxBits() {
  ForEachIndexedBox(GetIndexArray(), [](Box* b) { b->SetState(Box::kNewBox, false); });
}

void BoxList::ClearTransientBits() {
  ForEachBox([](Box* b) {
    b->GetStyle().flags &= static_cast<quint8>(~StyleAttributes::kTopLevelCopy);
    b->SetState(Box::kPathHighlight, false);
  });
}

int BoxList::HasNewBoxes() {
  int any = 0;
  ForEachBox([&any](const Box* b) {
    if (b->HasState(Box::kNewBox)) any = 1;
  });
  return any;
}

int BoxList::CountHiddenBefore(int n) {
  int count = 0;
  const std::vector<Box*> boxes = GetBoxes();
  // n is a number of boxes, not a last position: 3 looks at positions 0, 1 and 2. A larger n stops
  // at the end of the list, and a negative one gives 0.
  const int limit = std::min(n, static_cast<int>(boxes.size()));
  for (int i = 0; i < limit; ++i)
    if (boxes[static_cast<std::size_t>(i)]->IsHidden()) ++count;
  return count;
}

// --- Selecting groups of boxes.

void BoxList::SelectSubtrees() {
  // Old subtree marks would select unrelated boxes below, so they go first. The subtrees are
  // marked in one pass and selected in another, so that boxes selected here do not start subtrees
  // of their own.
  ClearSubtreeMarks();
  for (Box* b : GetBoxes())
    if (b->IsSelected()) MarkSubtree(b);
  ForEachBox([](Box* b) {
    if (b->GetSubtreeFlag()) b->SetSelected(1);
  });
  ClearSubtreeMarks();
}

void BoxList::SelectUnfittedBoxes() {
  ForEachBox([](Box* b) {
    if (b->HasState(Box::kTextOverflow) && !b->IsHidden()) b->SetSelected(1);
  });
}

int BoxList::SelectByPositions(const std::vector<int>& positions, int value) {
  for (int position : positions)
    if (Box* box = GetAt(position)) box->SetSelected(value);
  // This is the number of positions passed in, with duplicates and positions that yield no box
  // included.
  return static_cast<int>(positions.size());
}

void BoxList::SetPictureOfSelected(int index) {
  ForEachBox([index](Box* b) {
    if (b->IsSelected()) b->SetPictureIndex(index);
  });
}

// --- Search.

Box* BoxList::FindBoxText(const QString& text, const Box* start, bool matchCase) {
  Box* found = FindAfter(GetBoxes(), text, start, matchCase, [](const Box* b) { return b->GetTextWithoutPrefix(); });
  // A failed search passes null to Find as well.
  Find(found);
  return found;
}

int BoxList::FindText(const QString& text, int from, int flags) {
  // The box at from is not searched itself: from 4 starts at position 5, while a negative from
  // starts at the first box. Bit 0 of flags asks for matching case.
  const Box* found = FindBoxText(text, from >= 0 ? GetAt(from) : nullptr, (flags & 1) != 0);
  return found ? found->GetPosition() : -1;
}

Box* BoxList::FindInNotes(const QString& text, const Box* start, bool matchCase) {
  Box* found = FindAfter(GetBoxes(), text, start, matchCase, [](const Box* b) { return b->GetNotes(); });
  Find(found);
  return found;
}

// --- Shapes, palettes and pictures.

void BoxList::SaveShapesAsPalette(int position, const QString& name) {
  std::vector<int> codes;
  for (const Box* b : GetBoxes()) codes.push_back(b->GetFormat().GetShapeCode());
  if (codes.empty()) return;
  ShapeLibrary& library = GetShapeLibrary();
  // -1 adds a new group; other positions count from 1, so 3 replaces the codes of group 2. The
  // codes stand in list order, repeats included.
  if (position == -1)
    library.AddGroup(codes, name, -1);
  else
    library.SetGroupCodes(position - 1, std::move(codes));
}

void BoxList::ApplyShapeStyle(int style) {
  // Without a model the shapes are still applied, and only the resetting of connector lines is
  // left out.
  LineList* lines = GetModel() ? GetModel()->GetConnectorLines() : nullptr;
  for (Box* b : GetBoxes()) {
    b->SetShapeByIndex(style);
    if (lines) lines->ResetLinesOfBox(b);
  }
}

void BoxList::ApplyDefaultShapes(int editOrigin) {
  if (editOrigin != kEditorOrigin || !GetPreferences().editor.assignStartStop) return;
  Box* root = RootBox();
  if (root) {
    for (Box* b = root->GetFirstChild(); b; b = b->GetNextSibling())
      if (b->HasState(Box::kNewBox) && b->GetFormat().GetShapeCode() == 1) TakeDefaultShape(b, kStartBoxFormat);
  }
  // Children of the root are excluded, so this pass does not overwrite a start shape given above.
  // With no root the same comparison leaves out boxes without a parent.
  ForEachBox([root](Box* b) {
    if (b->GetBoxType() == kBoxTypeRegular && b->GetParent() != root && !b->IsAssistant() && b->HasNoLines() &&
        b->HasState(Box::kNewBox))
      TakeDefaultShape(b, kStopBoxFormat);
  });
}

void BoxList::MarkUsedUserShapes() {
  PictureList& shapes = UserShapePictures();
  ForEachBox([&shapes](const Box* b) {
    const int code = b->GetFormat().GetShapeCode();
    if (code < ShapeLibrary::kFirstUserShapeCode) return;
    // User shape codes are list positions raised by kFirstUserShapeCode, so the code two above it
    // marks the picture at position 2.
    if (DiagramObject* picture = shapes.ObjectList::SetPosition(code - ShapeLibrary::kFirstUserShapeCode))
      picture->SetMark(1);
  });
}

void BoxList::RemapUserShapes() {
  // The first place recorded for each stored position, looked up at once:
  // a document may bring many shapes and many boxes.
  QHash<int, int> places;
  for (const Point& entry : UserShapePictures().GetIdMap()) {
    if (!places.contains(entry.x)) places.insert(entry.x, entry.y);
  }
  if (places.isEmpty()) return;
  // Each box is looked up once by its old code, so places can be swapped: with 0 to 1 and 1 to 0
  // in the map, a box at 0 ends at 1 and is not moved back. A second call on the same map would
  // move the boxes again. Codes without an entry stay as they are.
  ForEachBox([&places](Box* b) {
    const int code = b->GetFormat().GetShapeCode();
    if (code < ShapeLibrary::kFirstUserShapeCode) return;
    const auto place = places.constFind(code - ShapeLibrary::kFirstUserShapeCode);
    if (place != places.cend()) b->GetFormat().SetShapeCode(place.value() + ShapeLibrary::kFirstUserShapeCode);
  });
}

int BoxList::UsesPicture(int index) {
  int used = 0;
  ForEachBox([&](const Box* b) {
    if (b->GetPictureIndex() == index) used = 1;
  });
  return used;
}

void BoxList::MarkUsedPictures() {
  if (!GetModel()) return;
  PictureList& pictures = GetModel()->GetPictureList();
  ForEachBox([&pictures](const Box* b) {
    if (b->GetPictureIndex() <= 0) return;
    // The picture index of a box is looked up as an id here, not as a place in the picture list.
    if (Picture* picture = pictures.FindById(b->GetPictureIndex())) picture->SetMark(1);
  });
}

// --- Other per-box loops.

void BoxList::RefreshExclamationFlags() {
  ForEachBox([](Box* b) { b->UpdateNoLinesFlag(); });
}

void BoxList::RemapDataValues(const QList<ValueText>& oldFields, const QList<int>& mapping) {
  if (oldFields.isEmpty()) return;
  ForEachBox([&](Box* b) { b->GetDataValues().ReplaceAll(oldFields, mapping); });
}

void BoxList::ApplyDisplayList(const BoxDisplayList& display, int all) {
  ForEachBox([&](Box* b) {
    if (!all && !b->IsSelected()) return;
    // Boxes whose display list already equals the new one are not set again.
    if (!b->GetDisplayList().Equals(display)) b->SetDisplayList(display);
  });
}

}  // namespace vorrel
