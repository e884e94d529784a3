/*
 * Stands in for the box list behind the LineLayer interface, so that line code can be tested
 * without real boxes. AddBox creates a plain record and returns its address cast to a Box pointer;
 * line code passes that pointer back, and each query casts it to the record and reads a field.
 * Tests set up a case by changing the record through Of. The pointers must never be used as real
 * boxes.
 */
#pragma once

// A layer of stand-in boxes for the line tests: each box is a plain record,
// handed to the lines as an opaque Box pointer, and the layer answers for
// them as the box list will.

#include "engine/model/connector_geometry.h"
#include "engine/model/line_layer.h"

#include <memory>
#include <vector>

namespace vorrel::test {

struct FakeBox {
  // The rectangle is derived from center and half: (100, 50) with the default half size spans 80
  // to 120 across and 40 to 60 down.
  Point center;
  Size half{20, 10};
  bool visible = true;
  bool hidden = false;
  // Borrowed, not owned; null means that the box has no parent.
  const FakeBox* parent = nullptr;
  int shape = 0;
  int orientation = 0;
  int type = 0;
  bool subtree = false;
  bool marked = false;
  bool selected = false;
  bool plain = false;
  bool noLines = false;
};

class FakeLayer : public LineLayer {
 public:
  // A box centred at (x, y), 40 wide and 20 high, at the end of the box list.
  Box* AddBox(int x, int y) {
    m_boxes.push_back(std::make_unique<FakeBox>());
    m_boxes.back()->center = {x, y};
    return AsBox(m_boxes.back().get());
  }
  // Valid only for pointers that AsBox produced; anything else would be read as the wrong type.
  static FakeBox& Of(Box* box) { return *reinterpret_cast<FakeBox*>(box); }
  static const FakeBox& Of(const Box* box) { return *reinterpret_cast<const FakeBox*>(box); }
  static Box* AsBox(FakeBox* box) { return reinterpret_cast<Box*>(box); }

  bool pathDisplay = false;

  bool IsPathDisplayOn() const override { return pathDisplay; }
  Box* GetBoxAt(int index) const override {
    if (index < 0 || index >= static_cast<int>(m_boxes.size())) return nullptr;
    return AsBox(m_boxes[static_cast<std::size_t>(index)].get());
  }
  int GetBoxIndex(const Box* box) const override {
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
      if (reinterpret_cast<const Box*>(m_boxes[i].get()) == box) return static_cast<int>(i);
    // Reached for a box that this layer does not hold, null included.
    return -1;
  }
  Point GetCenter(const Box* b) const override { return Of(b).center; }
  Rect GetRect(const Box* b) const override {
    const FakeBox& f = Of(b);
    return Rect(f.center.x - f.half.cx, f.center.y - f.half.cy, f.center.x + f.half.cx, f.center.y + f.half.cy);
  }
  Size GetHalfSize(const Box* b) const override { return Of(b).half; }
  bool IsVisible(const Box* b) const override { return Of(b).visible; }
  bool IsHidden(const Box* b) const override { return Of(b).hidden; }
  Box* GetParent(const Box* b) const override { return const_cast<Box*>(reinterpret_cast<const Box*>(Of(b).parent)); }
  int GetShapeNumber(const Box* b) const override { return Of(b).shape; }
  int GetOrientation(const Box* b) const override { return Of(b).orientation; }
  int GetBoxType(const Box* b) const override { return Of(b).type; }
  bool GetSubtreeFlag(const Box* b) const override { return Of(b).subtree; }
  bool IsMarked(const Box* b) const override { return Of(b).marked; }
  bool IsSelected(const Box* b) const override { return Of(b).selected; }
  bool IsPlainBox(const Box* b) const override { return Of(b).plain; }
  bool HasNoLines(const Box* b) const override { return Of(b).noLines; }
  Point ClipToOutline(const Box* b, Point inner, Point outer) const override {
    // Clips to the rectangle whatever the shape number is, so expected end points can be worked
    // out from center and half alone.
    return ClipSegmentToRect(inner, outer, GetRect(b));
  }

 private:
  // Each record has its own allocation, so pointers handed out earlier stay valid when the vector
  // grows.
  std::vector<std::unique_ptr<FakeBox>> m_boxes;
};

}  // namespace vorrel::test
