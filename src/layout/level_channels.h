#pragma once

// The per-level table that the layout and the line routing share: for every
// layout level the top and bottom of its band and its right edge, the x up
// to which the level is filled so far. Levels outside the table are never
// read or written; every operation then does nothing.

#include "platform/geometry.h"

#include <vector>

namespace vorrel {

class Box;
class DiagramModel;

struct LevelRecord {
  int top = 0;
  // While measuring: the largest half height of the level's boxes.
  int bottom = 0;
  int rightEdge = 0;
  int extentY = 0;
};

class LevelChannels {
 public:
  // Where the first level starts without a title box above it.
  static constexpr int kDefaultContentTop = 67;

  void SetModel(DiagramModel* model) { m_model = model; }
  DiagramModel* GetModel() const { return m_model; }

  int GetCount() const { return static_cast<int>(m_levels.size()); }
  LevelRecord* GetLevel(int level);
  LevelRecord* GetLevelOf(const Box* box);
  // (right edge, extent y) of the box's level; (0, 0) outside the table.
  Point GetLevelExtent(const Box* box);

  void Free();
  // Largest layout level of the model's boxes + 10 zeroed levels; nothing
  // for an empty box list or when the memory is not there.
  void Allocate();
  // Stacks the bands from the content top (from the horizontal spacing for
  // diagrams running sideways) by the measured half heights.
  void PlaceLevels();

  void ExtendToBox(const Box* box);
  // The box goes right of its level's right edge by the spacing.
  void PlaceRightOf(Box* box);
  void JoinLevels(int a, int b);
  // Gives the levels first up to last (exclusive) their largest right edge;
  // -1 opens either end. Returns the first level that held it.
  int SpreadMax(int first, int last);
  void RaiseRange(const Box* upper, const Box* lower);
  void AddToRange(int first, int last, int delta);
  void SetRange(int first, int last, int value);

 private:
  int HorizontalSpacing() const;
  // The ordered range [first, last) limited to the table; false when empty.
  bool ClampRange(int& first, int& last) const;

  DiagramModel* m_model = nullptr;
  std::vector<LevelRecord> m_levels;
};

}  // namespace vorrel
