#pragma once

// What the line code asks of its layer beyond the object lists: the box
// list and the boxes that lines join, so that lines hold their end boxes as
// plain Box pointers without depending on the box classes, and the path
// display of the layer list. The layer hands one to each of its line lists.

#include "platform/geometry.h"

#include <QString>

namespace vorrel {

class Box;

// What the end of a line on a box depends on besides the line itself: the
// outline it is clipped at (shape code, the shapes' revision) and the box's
// rectangle. Equal outlines clip equal segments to equal points.
struct BoxOutline {
  int code = 0;
  quint64 shapesRevision = 0;
  Rect rect;

  friend bool operator==(const BoxOutline&, const BoxOutline&) = default;
};

class LineLayer {
 public:
  virtual ~LineLayer() = default;

  // While on, path-marked lines are drawn in the path colour.
  virtual bool IsPathDisplayOn() const = 0;

  // The box at a position of the box list; null outside the list.
  virtual Box* GetBoxAt(int index) const = 0;
  // The position of a box in the box list; -1 for null.
  virtual int GetBoxIndex(const Box* box) const = 0;

  virtual Point GetCenter(const Box* box) const = 0;
  virtual Rect GetRect(const Box* box) const = 0;
  virtual Size GetHalfSize(const Box* box) const = 0;
  virtual bool IsVisible(const Box* box) const = 0;
  virtual bool IsHidden(const Box* box) const = 0;
  virtual Box* GetParent(const Box* box) const = 0;
  // The box's shape number: its cluster style for head boxes.
  virtual int GetShapeNumber(const Box* box) const = 0;
  // Orientation bits: 0 and 2 lay the box's structure out vertically.
  virtual int GetOrientation(const Box* box) const = 0;
  virtual int GetBoxType(const Box* box) const = 0;
  virtual bool GetSubtreeFlag(const Box* box) const = 0;
  virtual bool IsMarked(const Box* box) const = 0;
  virtual bool IsSelected(const Box* box) const = 0;
  // A decision head: its outgoing lines keep their own visibility.
  virtual bool IsPlainBox(const Box* box) const = 0;
  // The box asks for no lines to its children.
  virtual bool HasNoLines(const Box* box) const = 0;
  // Where the segment from inner, inside the box, towards outer meets the
  // outline of the box's shape.
  virtual Point ClipToOutline(const Box* box, Point inner, Point outer) const = 0;
  // The same for the box a line ends at, where a user-defined shape counts
  // as no shape.
  virtual Point ClipToEndOutline(const Box* box, Point inner, Point outer) const {
    return ClipToOutline(box, inner, outer);
  }
  // The outline ClipToOutline (atEnd: ClipToEndOutline) clips at. False where
  // the layer cannot say; its lines then clip their ends every time.
  virtual bool GetOutline(const Box* /*box*/, bool /*atEnd*/, BoxOutline* /*outline*/) const { return false; }
};

}  // namespace vorrel
