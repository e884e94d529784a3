#pragma once

// The per-level table that the automatic layout and the line routing share.
// All boxes of one layout level lie in one horizontal band; the table keeps
// each band's top and bottom (the routing channels run between bands), the
// x up to which the level is filled, and a near and a far contour per level
// with which the layout measures how close two clusters may stand.

#include "engine/model/box.h"
#include "engine/platform/geometry.h"

#include <algorithm>

#include <vector>

namespace vorrel {

class DiagramModel;

struct LevelRecord {
  int top = 0;
  // While measuring the largest half height of the level's boxes; after
  // PlaceLevels the bottom of the band.
  int bottom = 0;
  // Written through LevelChannels only (SetRightEdge and the range
  // operations), which keeps its summary of the edges with it.
  int rightEdge = 0;
  int extentY = 0;

  bool operator==(const LevelRecord&) const = default;
};

class LevelChannels {
 public:
  // A contour entry that holds no bound.
  static constexpr int kNoBound = -1;
  // Levels beyond the deepest box, for boxes the layout pushes lower.
  static constexpr int kSpareLevels = 10;
  // Where the first level starts when no title box stands above the boxes.
  static constexpr int kDefaultContentTop = 67;

  // The whole table as it stands, to compare with and to go back to.
  struct Snapshot {
    std::vector<LevelRecord> levels;
    std::vector<int> nearBounds;
    std::vector<int> farBounds;

    bool operator==(const Snapshot&) const = default;
  };

  LevelChannels() = default;
  LevelChannels(const LevelChannels&) = delete;
  LevelChannels& operator=(const LevelChannels&) = delete;

  // The layer whose boxes, lines and spacing the table reads; not owned.
  void SetModel(DiagramModel* model) { m_model = model; }
  DiagramModel* GetModel() const { return m_model; }
  int GetCount() const { return static_cast<int>(m_levels.size()); }
  Snapshot TakeSnapshot() const;
  void RestoreSnapshot(const Snapshot& snapshot) {
    DropBand();
    m_levels = snapshot.levels;
    m_near = snapshot.nearBounds;
    m_far = snapshot.farBounds;
    SummarizeEdges();
  }

  // Null outside the table.
  LevelRecord* GetLevel(int level);
  LevelRecord* GetLevelOf(const Box* box);
  // (right edge, extent y) of the box's level; (0, 0) outside the table.
  Point GetLevelExtent(const Box* box);
  // kNoBound outside the table.
  int GetNearBound(int level) const;
  int GetFarBound(int level) const;

  void Free();
  // The deepest level among the layer's boxes and kSpareLevels more, all
  // zero; nothing for a layer without boxes.
  void Allocate();
  void AllocateBounds();
  void ResetBounds();
  // The largest half height per level, over the boxes in scope.
  void MeasureScope();
  // The same over the box's subtree (and its parent when that is a
  // top-level box), which is left flagged.
  void MeasureSubtree(Box* box);
  // Stacks the bands one vertical spacing apart from the top of the boxes.
  void PlaceLevels() { PlaceLevels(kDefaultContentTop); }
  // The same below a title box whose content starts at contentTop.
  void PlaceLevels(int contentTop);

  // Called for every box of every subtree the layout moves: kept inline.
  void ExtendToBox(const Box* box) {
    if (box) ExtendLevel(box->GetLayoutLevel(), box->GetCenter().x + box->GetHalfSize().cx);
  }
  // The level reaches at least to right; nothing outside the table.
  void ExtendLevel(int level, int right) {
    if (!HasLevel(level)) return;
    SettleBandAt(level, level + 1);
    if (right > At(level).rightEdge) WriteEdge(level, right);
  }
  // The level's right edge; nothing outside the table.
  void SetRightEdge(int level, int edge) {
    if (!HasLevel(level)) return;
    SettleBandAt(level, level + 1);
    WriteEdge(level, edge);
  }
  // Puts the box one horizontal spacing right of its level's right edge.
  void PlaceRightOf(Box* box);
  void JoinLevels(int a, int b);
  // Gives the levels from first up to last (excluded; -1 opens either end)
  // their largest right edge; the first level that held it.
  int SpreadMax(int first, int last);
  // The levels from upper's down to lower's (excluded) reach at least to
  // lower's right side.
  void RaiseRange(const Box* upper, const Box* lower);
  void AddToRange(int first, int last, int delta);
  void SetRange(int first, int last, int value);
  // The level's right edge, kNoBound where the level is not filled; the
  // level is one of 0 to count - 1.
  int GetFilledRightEdge(int level) const {
    // An edge of 0 or 1 is a level that nothing filled.
    const int edge = EdgeAt(level);
    return edge > 1 ? edge : kNoBound;
  }
  // The run of filled levels from level on: the first level after it that
  // is not filled (or the count), and in widest the largest of its edges
  // when that is larger than widest already is.
  int GetFilledRunEnd(int level, int& widest) const;

  // A band of filled levels whose edges move right together, by one offset
  // for all (the tree layout moves the lower part of a long flow whole, again
  // and again, and proves beforehand that every edge of the band then moves
  // by just as much). Its edges are kept less the offset; anything that
  // writes or hands out a level of the band first writes the band back.
  bool HasBand() const { return m_bandEnd > m_bandFirst; }
  // The levels from first up to end (excluded), each filled, join the band;
  // end is where the band starts when there is one.
  void JoinBand(int first, int end);
  void MoveBand(int dx) { m_bandOffset += dx; }
  // Writes the band's edges back and ends it.
  void SettleBand();

  // The left contour of the flagged subtree boxes.
  void Build();
  // The right contour of the marked boxes, following lines from leaves
  // down to their end boxes.
  void BuildFarBounds();
  void SetFarBoundsFrom(int level, const std::vector<int>* edges);
  // The least distance between the far and the near contour from the
  // level down over the levels where both exist; 0 when there are none.
  int MinGap(int level) const;

 private:
  bool HasLevel(int level) const { return level >= 0 && level < GetCount(); }
  bool HasBounds() const { return !m_near.empty(); }
  LevelRecord& At(int level) { return m_levels[static_cast<std::size_t>(level)]; }
  const LevelRecord& At(int level) const { return m_levels[static_cast<std::size_t>(level)]; }
  int& Near(int level) { return m_near[static_cast<std::size_t>(level)]; }
  int& Far(int level) { return m_far[static_cast<std::size_t>(level)]; }
  int Near(int level) const { return m_near[static_cast<std::size_t>(level)]; }
  int Far(int level) const { return m_far[static_cast<std::size_t>(level)]; }
  std::vector<Box*> Boxes() const;
  void MeasureWhere(bool (*counts)(const Box*));

  // Per block of levels, kept as the edges change: the number of levels
  // nothing filled and the largest edge (stale when the level that held it
  // went down; measured again when asked). A decision asks for the run of
  // filled levels below its branch, in a long flow most of the table, and
  // reads it a block at a time.
  static constexpr int kEdgeBlockShift = 6;
  static constexpr int kEdgeBlock = 1 << kEdgeBlockShift;
  struct EdgeBlock {
    int unfilled = 0;
    int widest = 0;
    bool stale = false;
  };
  static bool IsFilled(int edge) { return edge > 1; }
  void WriteEdge(int level, int edge) {
    int& slot = At(level).rightEdge;
    EdgeBlock& block = m_edgeBlocks[static_cast<std::size_t>(level >> kEdgeBlockShift)];
    block.unfilled += static_cast<int>(!IsFilled(edge)) - static_cast<int>(!IsFilled(slot));
    if (edge >= block.widest)
      block.widest = edge;
    else if (slot == block.widest)
      block.stale = true;
    slot = edge;
  }
  // The summary measured afresh from the records.
  void SummarizeEdges();
  int WidestOfBlock(int block) const;
  // GetFilledRunEnd over the levels before limit.
  int FilledRunEndBefore(int level, int limit, int& widest) const;

  bool InBand(int level) const { return level >= m_bandFirst && level < m_bandEnd; }
  int EdgeAt(int level) const { return At(level).rightEdge + (InBand(level) ? m_bandOffset : 0); }
  // Settles the band when any of the levels from first to end lies in it.
  void SettleBandAt(int first, int end) {
    if (first < m_bandEnd && end > m_bandFirst) SettleBand();
  }
  void DropBand() { m_bandFirst = m_bandEnd = m_bandOffset = 0; }

  std::vector<LevelRecord> m_levels;
  // While a band is kept the block summaries of the blocks it touches are
  // not read; SettleBand measures them again.
  mutable std::vector<EdgeBlock> m_edgeBlocks;
  int m_bandFirst = 0;
  int m_bandEnd = 0;
  int m_bandOffset = 0;
  // Per level of the band, the largest kept edge from it to the band's end.
  std::vector<int> m_bandWidestBelow;
  std::vector<int> m_near;
  std::vector<int> m_far;
  DiagramModel* m_model = nullptr;
};

}  // namespace vorrel
