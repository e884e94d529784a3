#pragma once

// What the last check of every route against every box saw, kept from one
// relayout of a window to the next: the boxes' rectangles with their slab
// index, and which routes were found clear. After a drag only a few boxes
// stand elsewhere. The index of an earlier set of rectangles still hands
// out every rectangle that did not change since; those that did are tested
// one by one beside it. A route that is the same as when it was last found
// clear, and that no rectangle which changed since then comes near, is
// still clear and is not checked again.

#include "model/axis_slab_index.h"
#include "model/point_array.h"
#include "platform/geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vorrel {

class RouteObstacleMemo {
 public:
  RouteObstacleMemo();
  ~RouteObstacleMemo();
  RouteObstacleMemo(const RouteObstacleMemo&) = delete;
  RouteObstacleMemo& operator=(const RouteObstacleMemo&) = delete;

  // The rectangles of this check. The index is made again when their count
  // changed or too many differ from those it was made of.
  void StartCheck(const std::vector<Rect>& rects);
  // The index of the rectangles it was made of, and the numbers of the
  // rectangles that differ from those now.
  const AxisSlabIndex& GetIndex() const { return *m_index; }
  const std::vector<std::uint32_t>& GetChangedSinceIndex() const { return m_changedSinceIndex; }

  // Whether the route of line n (counted over the lines of one check, in
  // the order they are checked) was found clear as it stands, and no
  // rectangle changed near it since.
  bool IsKnownClear(std::size_t n, const PointArray& route) const;
  // The outcome of the check of line n; a line not checked is not clear.
  void NoteClear(std::size_t n, const PointArray& route);
  void NoteNotClear(std::size_t n);
  // After the check: no more lines than were counted.
  void FinishCheck(std::size_t lineCount);
  // How many routes the last check found clear without looking at them.
  std::size_t GetKnownClearCount() const { return m_knownClear; }

 private:
  struct CheckedRoute {
    bool clear = false;
    PointArray route;
  };

  std::vector<Rect> m_indexed;
  std::unique_ptr<AxisSlabIndex> m_index;
  std::vector<std::uint32_t> m_changedSinceIndex;
  // The rectangles of the last check, and where rectangles changed since:
  // each changed rectangle before and after.
  std::vector<Rect> m_last;
  std::vector<Rect> m_changedAreas;
  bool m_allChanged = true;
  std::vector<CheckedRoute> m_routes;
  mutable std::size_t m_knownClear = 0;
};

}  // namespace vorrel
