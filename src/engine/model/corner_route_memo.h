#pragma once

// The last cut of every route of a layer down to its corners, kept from one
// relayout of a window to the next. The cut depends only on where the
// points lie against each other: a route that is the one cut last time,
// moved by one offset (after a drag most routes are the routes the memo
// put back, moved with their boxes), takes the last cut moved by that
// offset instead of being cut again. The whole route is compared, so a
// route changed in any other way is cut afresh.

#include "engine/model/point_array.h"

#include <cstddef>
#include <vector>

namespace vorrel {

class CornerRouteMemo {
 public:
  // A pass over the routes, which come in the same order every time.
  void StartPass();
  // Keeps only route's corners (KeepCornerPoints); a route that folds onto
  // one point keeps its two ends. Routes of fewer than two points are not
  // handed here.
  void CutToCorners(PointArray& route);
  // After the pass: the cuts it made are the ones the next pass compares
  // with.
  void FinishPass();
  // How many routes of the last pass took a kept cut.
  std::size_t GetTakenCount() const { return m_taken; }

 private:
  // A route and its cut, as stretches of a pass's points: a layer's routes
  // are thousands of short arrays, which kept one by one cost an
  // allocation each, twice over.
  struct Cut {
    std::size_t from = 0;
    std::size_t fromCount = 0;
    std::size_t to = 0;
    std::size_t toCount = 0;
  };
  // The cuts of the pass under way and those of the pass before it.
  std::vector<Cut> m_cuts;
  std::vector<Point> m_points;
  std::vector<Cut> m_lastCuts;
  std::vector<Point> m_lastPoints;
  std::size_t m_next = 0;
  std::size_t m_taken = 0;
};

}  // namespace vorrel
