#pragma once

// The right edges of a level table held as runs of levels with one edge,
// for a placement that spreads the largest edge over a range of levels
// again and again. A fishbone's bones and branches each spread over the
// levels of their subtree, and in a fishbone as deep as it is long those
// ranges cover most of the table: a spread merges the runs it covers
// instead of writing every level of the range. The levels are read from the
// table as the calls first reach them and written back when the placement
// is done; in between the table's edges of those levels are stale.

#include <map>

namespace vorrel {

class Box;
class LevelChannels;

class LevelEdgeRuns {
 public:
  // Starts on the table with the levels from first up to last (excluded)
  // read; others are read when a call first reaches them.
  void Load(LevelChannels& levels, int first, int last);
  // Writes the levels read back into the table.
  void Store() const;

  // As LevelChannels does them, on the runs.
  int RightEdgeOf(int level);
  void SpreadMax(int first, int last);
  void SetRange(int first, int last, int value);
  void PlaceRightOf(Box* box);

 private:
  // Reads the levels from start up to end (excluded) that are not read yet;
  // 0 <= start < end <= count.
  void Cover(int start, int end);
  // Makes a run start at the level (within the levels read, or their end)
  // and returns it.
  std::map<int, int>::iterator SplitAt(int level);
  // The levels from start up to end (excluded) one run of the edge.
  void Assign(int start, int end, int edge);

  // First level of each run and its edge; a run ends where the next begins
  // or at the end of the levels read, which run from m_first to m_end.
  std::map<int, int> m_runs;
  LevelChannels* m_levels = nullptr;
  int m_first = 0;
  int m_end = 0;
  int m_count = 0;
  int m_spacing = 0;
};

}  // namespace vorrel
