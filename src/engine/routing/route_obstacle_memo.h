#pragma once

// What the last check of every route against every box saw, kept from one
// relayout of a window to the next: the boxes' rectangles with their slab
// index, and which routes were found clear.
//
// After a drag most boxes stand where they stood, or moved together by one
// offset (the dragged box's subtree). The index of the rectangles as they
// were still finds both: the boxes that stayed where a segment is, those
// that moved where the segment less the offset is, and the few that
// changed otherwise are tested one by one. A route that is the same as
// when it was last found clear, or that moved by the same offset, is still
// clear when no box that did not move with it comes near it.

#include "engine/model/point_array.h"
#include "engine/platform/geometry.h"
#include "engine/routing/axis_slab_index.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vorrel {

class RouteObstacleMemo {
 public:
  // How rectangle n stands against the index.
  enum class Standing : std::uint8_t { kStayed, kShifted, kOther };

  RouteObstacleMemo();
  ~RouteObstacleMemo();
  RouteObstacleMemo(const RouteObstacleMemo&) = delete;
  RouteObstacleMemo& operator=(const RouteObstacleMemo&) = delete;

  // The rectangles of this check. The index is made again when their count
  // changed or too many changed otherwise than by one offset.
  void StartCheck(const std::vector<Rect>& rects);
  // The index of the rectangles it was made of; how each rectangle now
  // stands against it, the offset of those shifted, and those that
  // changed otherwise.
  const AxisSlabIndex& GetIndex() const { return *m_index; }
  Standing GetStanding(std::size_t n) const { return m_standing.empty() ? Standing::kStayed : m_standing[n]; }
  bool AnyShifted() const { return m_anyShifted; }
  Point GetShift() const { return m_shift; }
  const std::vector<std::uint32_t>& GetChangedOtherwise() const { return m_otherwise; }

  // Whether the route of line n (counted over the lines of one check, in
  // the order they are checked) is clear as it stands, by what the last
  // check found; such a route is noted clear as it stands.
  bool IsKnownClear(std::size_t n, const PointArray& route);
  // The outcome of the check of line n; a line not checked is not clear.
  void NoteClear(std::size_t n, const PointArray& route);
  void NoteNotClear(std::size_t n);
  // After the check: no more lines than were counted.
  void FinishCheck(std::size_t lineCount);
  // How many routes the last check found clear without looking at them.
  std::size_t GetKnownClearCount() const { return m_knownClear; }

 private:
  // How one set of rectangles differs from another of the same count: the
  // offset the shifted ones moved by, the bounds of those that stayed and
  // of those that shifted (where they are now), and those that changed
  // otherwise (at most the limit; false beyond it).
  struct Changes {
    Point shift;
    bool anyShifted = false;
    bool anyStayed = false;
    Rect stayedBounds;
    Rect shiftedBounds;
    std::vector<std::uint32_t> otherwise;
  };
  // Without bounds, the two bounds are left empty: the index needs only
  // how each rectangle stands.
  enum class Bounds : bool { kLeftOut, kUnited };
  static bool FindChanges(const std::vector<Rect>& before, const std::vector<Rect>& now, std::size_t limit,
                          Bounds bounds, Changes& changes, std::vector<Standing>* standing);

  // The route found clear is route moved by offset: a route that moved
  // with the boxes is kept as the offset, not copied again.
  struct CheckedRoute {
    bool clear = false;
    PointArray route;
    Point offset;
    // The bounds of route, which move with it by the offset.
    Rect bounds;
  };

  // The index and the rectangles it was made of.
  std::vector<Rect> m_indexed;
  std::unique_ptr<AxisSlabIndex> m_index;
  std::vector<Standing> m_standing;
  bool m_anyShifted = false;
  Point m_shift;
  std::vector<std::uint32_t> m_otherwise;
  // The rectangles of the last check and how those now differ from them.
  std::vector<Rect> m_last;
  bool m_sinceLastKnown = false;
  Changes m_sinceLast;
  std::vector<Rect> m_otherwiseSinceLast;
  std::vector<CheckedRoute> m_routes;
  std::size_t m_knownClear = 0;
};

}  // namespace vorrel
