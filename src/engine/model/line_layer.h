#pragma once

// What the line code asks of its layer beyond the object lists: the box
// list and the boxes that lines join, so that lines hold their end boxes as
// plain Box pointers without depending on the box classes, and the path
// display of the layer list. The layer hands one to each of its line lists.

#include "engine/platform/geometry.h"

#include <QString>

namespace vorrel {

class Box;

// What clipping the ends of a line depends on besides its route: the
// shapes' revision and, for the box the start is clipped at and the end box,
// whether there is one, the outline code it is clipped at and its rectangle.
// Equal outlines clip equal segments to equal points.
struct LineEndOutlines {
  quint64 shapesRevision = 0;
  int codes[2] = {0, 0};
  Rect rects[2];
  bool hasBox[2] = {false, false};

  friend bool operator==(const LineEndOutlines&, const LineEndOutlines&) = default;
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
  // The box a line's start is clipped at: the start box, its parent while
  // it is hidden.
  const Box* GetClipStart(const Box* startBox) const {
    return startBox && IsHidden(startBox) ? GetParent(startBox) : startBox;
  }
  // The outlines a line from startBox to endBox clips its ends at (start
  // from GetClipStart); clipStart receives that box. False where the layer
  // cannot say; its lines then clip their ends every time.
  virtual bool GetEndOutlines(const Box* startBox, const Box* endBox, const Box** clipStart,
                              LineEndOutlines* /*outlines*/) const {
    *clipStart = GetClipStart(startBox);
    return false;
  }
  // A number that moves on with every change anywhere that could change
  // what GetEndOutlines gives for any pair of boxes (a rectangle, a shape
  // code or hidden flag, a parent, a box gone, the library's shapes), so
  // outlines read while it held still stand while it holds. 0 where the
  // layer cannot say.
  virtual quint64 GetOutlineStamp() const { return 0; }
};

}  // namespace vorrel
