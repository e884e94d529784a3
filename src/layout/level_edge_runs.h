#pragma once

// The right edges of a level table held as runs of levels with one edge,
// for a placement that spreads the largest edge over a range of levels
// again and again. A fishbone's bones and branches each spread over the
// levels of their subtree, and in a fishbone as deep as it is long those
// ranges cover most of the table: a spread merges the runs it covers
// instead of writing every level of the range. Loaded from the table
// before, stored back after; in between the table's edges are stale.

#include <map>

namespace vorrel {

class Box;
class LevelChannels;

class LevelEdgeRuns {
 public:
  void Load(LevelChannels& levels);
  void Store(LevelChannels& levels) const;

  // As LevelChannels does them, on the runs.
  int RightEdgeOf(int level) const;
  void SpreadMax(int first, int last);
  void SetRange(int first, int last, int value);
  void PlaceRightOf(Box* box);

 private:
  // Makes a run start at the level (0 to the count) and returns it.
  std::map<int, int>::iterator SplitAt(int level);
  // The levels from start up to end (excluded) one run of the edge.
  void Assign(int start, int end, int edge);

  // First level of each run and its edge; a run ends where the next begins
  // or at the count.
  std::map<int, int> m_runs;
  int m_count = 0;
  int m_spacing = 0;
};

}  // namespace vorrel
