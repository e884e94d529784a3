/*
 * Runs operations over one list of drawing objects, often only the selected or marked ones. The
 * methods mainly pick the objects and leave the change itself to each object, through a callback
 * given to ForEachObject. Selection and mark are separate states: MarkSelected carries the first
 * over to the second, and DeleteMarked goes by the mark alone. GetFirstSelected and
 * GetNextSelected instead step the list's own position, so a loop over them must not be mixed with
 * calls that move it, such as HitTest.
 */
#include "engine/model/object_list.h"

#include "engine/model/diagram_model.h"
#include "engine/model/object_format.h"
#include "engine/model/selection.h"
#include "engine/platform/archive.h"
#include "engine/platform/cull_box.h"
#include "engine/platform/file_version.h"
#include "engine/platform/memory_block.h"
#include "engine/util/drawing_globals.h"

#include <optional>

namespace vorrel {

ObjectList::~ObjectList() { RemoveAll(); }

// The qualified name is needed: the method hides the free function of the same name and would
// otherwise call itself. A list without a model counts as the current version.
int ObjectList::GetFileVersion() const { return m_model ? ::vorrel::GetFileVersion() : kCurrentFileVersion; }

DiagramObject* ObjectList::GetFirstSelected() {
  for (DiagramObject* o = First(); o; o = Next()) {
    if (o->IsSelected()) return o;
  }
  return nullptr;
}

// Goes on from the position the last First or Next left, so GetFirstSelected has to come before
// it.
DiagramObject* ObjectList::GetNextSelected() {
  for (DiagramObject* o = Next(); o; o = Next()) {
    if (o->IsSelected()) return o;
  }
  return nullptr;
}

// Follows the links directly and so leaves the list's position alone, which lets it be called
// inside a GetNextSelected loop.
int ObjectList::GetSelectedCount() const {
  int n = 0;
  for (const ListElement* e = GetFirst(); e; e = e->GetNext()) {
    if (static_cast<const DiagramObject*>(e)->IsSelected()) ++n;
  }
  return n;
}

void ObjectList::AlignSelected(int mode) {
  if (!m_model) return;
  const Selection* selection = m_model->GetSelection();
  const DiagramObject* reference = selection ? selection->GetCurrentObject() : nullptr;
  if (!reference) return;
  const Rect ref = reference->GetRect();
  ForEachObject([&](DiagramObject* o) {
    if (!o->IsSelected()) return;
    Rect r = o->GetRect();
    // Passes over the reference object itself, and any other that already has the same rectangle.
    if (r == ref) return;
    // Modes 0 to 2 align left edges, centres and right edges, 3 to 5 the same from top to bottom.
    // Each shifts by the difference and keeps the size: with the reference's left at 100 and the
    // object's at 130, the shift is -30.
    switch (mode) {
      case 0: r.OffsetRect(ref.left - r.left, 0); break;
      case 1: r.OffsetRect(ref.CenterPoint().x - r.CenterPoint().x, 0); break;
      case 2: r.OffsetRect(ref.right - r.right, 0); break;
      case 3: r.OffsetRect(0, ref.top - r.top); break;
      case 4: r.OffsetRect(0, ref.CenterPoint().y - r.CenterPoint().y); break;
      case 5: r.OffsetRect(0, ref.bottom - r.bottom); break;
      default: break;
    }
    o->SetRect(r);
  });
}

std::unique_ptr<MemoryBlock> ObjectList::CopySelectedToClipboard() {
  if (!GetFirst()) return nullptr;
  // All objects of a list have one kind.
  const int kind = AsObject(GetFirst())->GetKind();
  // The count goes in front of the objects, so it must use the same test as the loop that
  // serializes them. The kind comes first in the block, where PeekGlobalInt reads it.
  const int n = GetSelectedCount();
  if (n == 0) return nullptr;
  Archive ar;
  ar.WriteInt32(kind);
  ar.WriteInt32(n);
  ForEachObject([&ar](DiagramObject* o) {
    if (o->IsSelected()) o->Serialize(ar);
  });
  return std::make_unique<MemoryBlock>(ar.Data());
}

void ObjectList::DrawAll(CDC* dc) {
  const int level = CurrentDrawingLevel();
  // A box draws nothing unless its rectangle is visible: of the thousands of
  // a large layer, those far off the screen are passed over by their logical
  // bounds, before a box maps its rectangle to the device for the exact test.
  std::optional<CullBox> visible;
  if (dc && CullsOutsideClip()) visible.emplace(*dc);
  ForEachObject([&](DiagramObject* o) {
    if (o->GetLayer() != level) return;
    // Only boxes are culled; objects of other kinds on the level get their Draw call wherever they
    // lie.
    if (visible && o->GetKind() == kBoxKind && !visible->Meets(o->GetRect())) return;
    o->Draw(dc);
  });
}

std::uint32_t ObjectList::GetDrawingLevels() {
  std::uint32_t levels = 0;
  ForEachObject([&levels](DiagramObject* o) { levels |= DrawingLevelBit(o->GetLayer()); });
  return levels;
}

void ObjectList::DeleteMarked() {
  ForEachObject([](DiagramObject* o) {
    if (!o->IsMarked()) return;
    // Runs while the object is still whole, before its destructor. As the object is deleted during
    // the walk, ForEachObject must not touch it after the callback.
    o->PrepareDelete();
    delete o;
  });
}

void ObjectList::AttachSelectedTo(int boxIndex, int x, int y) {
  ForEachObject([&](DiagramObject* o) {
    if (o->IsSelected()) o->AttachTo(boxIndex, x, y);
  });
}

void ObjectList::DetachSelectedAnchored() {
  ForEachObject([](DiagramObject* o) {
    if (o->IsSelected() && o->IsAnchored()) o->Detach();
  });
}

void ObjectList::DetachAnchoredTo(int boxIndex) {
  ForEachObject([boxIndex](DiagramObject* o) {
    if (o->IsAnchoredTo(boxIndex)) o->Detach();
  });
}

DiagramObject* ObjectList::HitTest(int x, int y) {
  const int level = CurrentDrawingLevel();
  DiagramObject* hit = nullptr;
  // Searches from the end of the list, so of several objects under the point the one latest in the
  // list wins.
  for (ListElement* e = GetLast(); e && !hit; e = e->GetPrev()) {
    DiagramObject* o = AsObject(e);
    if (o->GetLayer() != level || !o->IsVisible() || !o->ContainsPoint(x, y)) continue;
    // The hidden state is asked of boxes and connector lines only; other kinds need just to be
    // visible.
    const bool mayBeHidden = o->GetKind() == kBoxKind || o->GetKind() == kConnectorLineKind;
    if (mayBeHidden && o->IsHidden()) continue;
    hit = o;
  }
  SetPosition(-1);
  return hit;
}

void ObjectList::MoveSelectedBy(int dx, int dy, int flag) {
  ForEachObject([&](DiagramObject* o) {
    if (o->IsSelected()) o->MoveBy(dx, dy, flag);
  });
}

void ObjectList::SetMarkAll(int value) {
  ForEachObject([value](DiagramObject* o) { o->SetMark(static_cast<quint8>(value)); });
}

void ObjectList::DeselectAll(ViewWindow* view) {
  // Without a view nothing is deselected at all, since each object that loses its selection is
  // also invalidated in it.
  if (!view) return;
  ForEachObject([view](DiagramObject* o) {
    if (!o->IsSelected()) return;
    o->SetSelected(0);
    o->Invalidate(view);
  });
}

// Mode 1 deselects just the given object, mode 2 all but that one, and any other mode all of them.
// Nothing is invalidated here, unlike in DeselectAll.
void ObjectList::Deselect(DiagramObject* object, int mode) {
  if (mode == 1) {
    if (object) object->SetSelected(0);
    return;
  }
  ForEachObject([&](DiagramObject* o) {
    if (o->IsSelected() && !(mode == 2 && o == object)) o->SetSelected(0);
  });
}

void ObjectList::SelectAllVisible() {
  ForEachObject([](DiagramObject* o) {
    if (o->IsVisible()) o->SetSelected(1);
  });
}

void ObjectList::MarkSelected() {
  // Clears marks left from earlier, or a following DeleteMarked would also take objects that are
  // not selected.
  SetMarkAll(0);
  ForEachObject([](DiagramObject* o) {
    if (o->IsSelected()) o->SetMark(1);
  });
}

void ObjectList::RemapAnchors(int oldIndex, int newIndex) {
  ForEachObject([=](DiagramObject* o) { o->RemapAnchor(oldIndex, newIndex); });
}

int ObjectList::ApplyFormatToSelected(ObjectFormat& format) {
  if (m_model) {
    const int found = m_model->GetFontTable().FindOrAdd(format.logFont);
    // When the font is already the one the format names, the index becomes kUnchanged and the
    // objects keep their own fonts: found 3 against 3 gives kUnchanged, found 5 against 3 gives 5.
    // This changes the caller's format.
    format.text.fontIndex = found == format.text.fontIndex ? ObjectFormat::kUnchanged : found;
  }
  ForEachObject([&format](DiagramObject* o) {
    if (o->IsSelected()) o->ApplyFormat(format);
  });
  return 0;
}

void ObjectList::ApplyFillToSelected(const FillInfo& fill) {
  ForEachObject([&fill](DiagramObject* o) {
    if (o->IsSelected() && !(o->GetFill() == fill)) o->SetFill(fill);
  });
}

// Entries carry no object identity: ReadAnchors matches them by place in the list, so the objects
// must be in the same order when read. An empty list writes just its count of 0.
void ObjectList::WriteAnchors(Archive& ar) {
  const int count = GetCount();
  ar.WriteInt32(count);
  if (count <= 0) return;
  ForEachObject([&ar](DiagramObject* o) {
    const AnchorInfo anchor = o->GetAnchor();
    ar.WriteInt32(anchor.boxIndex);
    ar.WriteInt32(anchor.offset.x);
    ar.WriteInt32(anchor.offset.y);
    ar.WriteInt32(anchor.remapped);
  });
}

void ObjectList::ReadAnchors(Archive& ar) {
  const qint32 count = ar.ReadInt32();
  if (count < 1) return;
  // Older files have three integers per entry instead of four; the entry size must follow, as both
  // the count check and the final skip use it.
  const bool withFlag = GetFileVersion() >= kFirstVersionWithAnchorFlag;
  const int entrySize = withFlag ? kAnchorEntrySize : kOldAnchorEntrySize;
  ar.CheckCount(count, entrySize);
  qint32 read = 0;
  // Stops at the shorter of the two: objects beyond the stored count keep their anchors. With 5
  // entries and 3 objects, 2 entries are left to skip.
  for (ListElement* e = GetFirst(); e && read < count; e = e->GetNext(), ++read) {
    const int boxIndex = ar.ReadInt32();
    const int x = ar.ReadInt32();
    const int y = ar.ReadInt32();
    const int flag = withFlag ? ar.ReadInt32() : 0;
    AsObject(e)->SetAnchor(boxIndex, x, y, flag);
  }
  // Entries of objects that are no longer there are passed over, so that
  // whatever follows in the stream is read from its own place.
  if (read < count) ar.Skip(static_cast<qint64>(count - read) * entrySize);
  SetPosition(-1);
}

}  // namespace vorrel
