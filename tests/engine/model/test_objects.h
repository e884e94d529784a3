/*
 * Supplies rectangle-based objects whose state tests can set and read directly, a view that stores
 * the areas it is told to redraw, and a helper that builds an object straight into a list. The
 * objects answer the model's virtual calls from plain fields, so a test sets a field, runs model
 * code and reads the outcome back without a real window.
 */
#pragma once
// Small concrete objects and a recording view for the object model tests.

#include "engine/model/object_format.h"
#include "engine/model/rect_object.h"
#include "engine/platform/archive.h"
#include "engine/platform/view_window.h"
#include "engine/util/object_list_base.h"

#include <utility>
#include <vector>

namespace vorrel::test {

// A free object that hangs on a box by its list position.
class AnchoredShape : public RectObject {
 public:
  explicit AnchoredShape(int box) : m_box(box) { SetKind(kFreeShapeKind); }
  bool IsAnchoredTo(int box) const override { return m_box == box; }
  AnchorInfo GetAnchor() const override {
    AnchorInfo anchor;
    anchor.boxIndex = m_box;
    return anchor;
  }
  void Detach() override { m_box = -1; }
  void RemapAnchor(int from, int to) override {
    // An anchor moves only on an exact match: with m_box 2, a remap from 2 to 5 gives 5, and one
    // from 3 leaves 2.
    if (m_box == from) m_box = to;
  }
  int m_box;
};

class TestShape : public RectObject {
 public:
  explicit TestShape(int shapeId = 0, Rect r = {0, 0, 10, 10}, quint8 kind = kFreeShapeKind)
      : RectObject(r), id(shapeId) {
    SetKind(kind);
  }

  bool IsHidden() const override { return hidden; }
  bool IsVisible() const override { return visible; }
  // Counts through a pointer, so a test can aim it at its own int and still read the count once
  // the object is deleted.
  void PrepareDelete() override { ++*prepared; }
  void Draw(CDC*) override { ++drawn; }
  AnchorInfo GetAnchor() const override { return anchor; }
  void SetAnchor(int boxIndex, int x, int y, int flag) override { anchor = {boxIndex, {x, y}, flag}; }
  void Serialize(Archive& ar) override {
    WriteCommon(ar);
    ar.WriteInt32(id);
  }
  void ApplyFormat(const ObjectFormat& f) override {
    f.ApplyStyleTo(m_style);
    f.ApplyTextTo(m_textFormat);
    f.ApplyFillTo(m_fill);
    // The format changes a local half size in place, and SetHalfSize then stores it.
    Size half = GetHalfSize();
    f.ApplySizeTo(half);
    SetHalfSize(half);
  }

  int id;
  bool hidden = false;
  bool visible = true;
  int drawn = 0;
  AnchorInfo anchor;
  // Must not be null, since PrepareDelete writes through it unchecked.
  int* prepared = &m_ownPrepared;

 private:
  int m_ownPrepared = 0;
};

class RecordingView : public ViewWindow {
 public:
  Point GetScrollPosition() const override { return scroll; }
  void InvalidateRect(const Rect& area, bool erase) override { invalidated.push_back(area); }

  Point scroll;
  std::vector<Rect> invalidated;
};

// Appends a new object to a list, which owns it, and returns it.
template <typename T, typename... Args>
T* AddNew(ObjectListBase& list, Args&&... args) {
  list.Add(new T(std::forward<Args>(args)...));
  // The unchecked cast relies on Add appending at the end, so that the last object is the T just
  // made.
  return static_cast<T*>(list.GetLast());
}

}  // namespace vorrel::test
