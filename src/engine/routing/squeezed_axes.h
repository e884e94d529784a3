#pragma once

// A map of the plane that cuts the long empty stretches between rectangles
// short, for a uniform grid over rectangles that stand in a few narrow
// columns or rows far apart (the runs of a previous-version document, each
// kept where it was stored). Over their own bounds such a grid grows its
// cells until each holds a whole column, and every search in it looks at
// the whole column; over the mapped rectangles the cells stay near the
// rectangles' own size.
//
// Along each axis, a stretch that no rectangle covers and that is longer
// than the length kept for that axis is cut down to it. The map never puts
// two coordinates in the opposite order, so rectangles that meet still meet
// once mapped. It may make two coordinates equal (an area's edge that lies
// in a cut stretch and a rectangle's edge beyond it): what a search through
// the map hands out is to be tested against the rectangles themselves.

#include "engine/platform/geometry.h"

#include <vector>

namespace vorrel {

class SqueezedAxes {
 public:
  // The map for these rectangles, their edges in order: along x the
  // stretches longer than keep.cx are cut to keep.cx, along y to keep.cy
  // (at least 1 each).
  void Build(const std::vector<Rect>& rects, Size keep);
  // A rectangle with its edges in order, mapped.
  Rect Map(const Rect& r) const { return {m_x.Map(r.left), m_y.Map(r.top), m_x.Map(r.right), m_y.Map(r.bottom)}; }

 private:
  // The cuts along one axis: the empty stretch from from[k] to to[k], and
  // how far the coordinates from to[k] on move down, this cut and those
  // before it together (shift[k]). Apart, so that the search reads only
  // the ends.
  struct Axis {
    std::vector<int> from;
    std::vector<int> to;
    std::vector<qint64> shift;
    int keep = 1;

    void Find(const std::vector<Rect>& rects, bool alongX, int kept);
    int Map(int v) const;
  };

  Axis m_x;
  Axis m_y;
};

}  // namespace vorrel
