#pragma once

// The two contours with which the tree layout measures how close a subtree
// may stand to what lies left of it: per level the right (far) bound of the
// boxes already placed and the left (near) bound of the subtree just laid
// out; -1 is no bound. The layout builds them over the boxes concerned
// only, and both contours are kept sparse (the levels written since the
// last clear, and a run of equal values down to the last level), so that
// packing one subtree costs what the subtree and its levels cost, not what
// the whole table does.

#include <climits>
#include <vector>

namespace vorrel {

class Box;

// The right edges of the levels from first on, as the tree layout saves
// them before it lays out a decision's second branch: a bound per level
// (kNone for none) in edges and, when those end at the subtree's deepest
// level with a bound, the run of levels below that still have one only as
// its end and its largest bound. The near contour follows the subtree's
// deepest left side down that run, so its tightest gap there depends on
// the largest bound alone, and a run as deep as the diagram costs one
// pass to save, not a copy.
struct SavedContour {
  int first = 0;
  std::vector<int> edges;
  // The run: the levels from first + edges.size() up to runEnd.
  int runEnd = 0;
  int runMax = -1;
};

class LevelContours {
 public:
  static constexpr int kNone = -1;
  // MinGap's start value: no real gap reaches it, however wide the diagram
  // (a gap at or past it would be read as none and never packed).
  static constexpr int kNoGap = INT_MAX;

  // count levels without bounds.
  void Allocate(int count);
  int GetCount() const { return static_cast<int>(m_near.values.size()); }

  void ClearNear() { m_near.Clear(); }
  void ClearFar() { m_far.Clear(); }
  int GetNear(int level) const { return m_near.Get(level); }
  int GetFar(int level) const { return m_far.Get(level); }
  void SetNear(int level, int value) { m_near.Set(level, value); }
  void SetFar(int level, int value) { m_far.Set(level, value); }

  // Far bounds of boxes: each box's right side on its level, the centre x
  // of a decision's deeper branch children, and, for a leaf with an
  // outgoing line (its end box's level in lineEnd, -1 for none), its bound
  // carried down the levels the line crosses.
  void AddFarBox(const Box* box, int lineEnd);
  // Near bounds of boxes, taken in list order between BeginNear and EndNear.
  void BeginNear();
  void AddNearBox(const Box* box);
  // Below the deepest box the near contour follows the far one while that
  // goes on.
  void EndNear();

  // The far bounds from saved right edges; all others none.
  void LoadFar(const SavedContour& saved);

  // The tightest near - far over the levels from level on that have both,
  // after skipping levels without a far bound; 0 when there is none.
  int MinGap(int level) const;

 private:
  // Bounds per level; the levels written since the last clear are kept so
  // that clearing touches only them, and levels from tailStart on all hold
  // tailValue.
  struct Bounds {
    std::vector<int> values;
    std::vector<int> written;
    int lastWritten = -1;
    int tailStart = INT_MAX;
    int tailValue = kNone;

    int Get(int level) const;
    void Set(int level, int value);
    void Clear();
    // Every level after level takes the bound of level.
    void CarryDown(int level);
  };

  Bounds m_near;
  Bounds m_far;
  int m_deepest = 0;
  int m_deepestLeft = 0;
};

}  // namespace vorrel
