/*
 * Works out how far the boxes of a subtree must move to reach their lanes, and supplies the
 * default text measuring. Each box's target is looked up in the position arrays, and the first
 * box's target is the common reference.
 */
#include "engine/model/legacy_table_records.h"

#include "engine/model/cluster_styles.h"
#include "engine/platform/qt_text_metrics.h"

#include <optional>

namespace vorrel {

namespace {
std::optional<int> Entry(const std::vector<qint32>& positions, int index) {
  if (index < 0 || index >= static_cast<int>(positions.size())) return std::nullopt;
  return positions[static_cast<std::size_t>(index)];
}
}  // namespace

const TextMetrics& LegacyTableRecords::GetTextMetrics() const { return QtTextMetrics::Instance(); }

std::vector<Point> ComputeLegacyLaneMoves(const std::vector<LegacyLaneBox>& boxes,
                                          const std::vector<qint32>& rowPositions,
                                          const std::vector<qint32>& columnPositions, int direction) {
  std::vector<Point> moves(boxes.size());
  if (boxes.empty()) return moves;
  // x comes from the level, y from the alternation, exchanged for the
  // left-to-right direction; fallback is in the exchanged form already.
  auto target = [&](const LegacyLaneBox& box, Point fallback) {
    const bool exchange = direction == kLeftToRight;
    // The fallback is swapped first so that the final swap restores it; a coordinate missing from
    // the arrays then equals the reference and gives a move of 0.
    const Point stored = exchange ? Point(fallback.y, fallback.x) : fallback;
    const Point p(Entry(columnPositions, box.levelNumber).value_or(stored.x),
                  Entry(rowPositions, box.alternation).value_or(stored.y));
    return exchange ? Point(p.y, p.x) : p;
  };
  const Point reference = target(boxes.front(), boxes.front().pinnedPosition);
  for (std::size_t i = 1; i < boxes.size(); ++i) {
    const LegacyLaneBox& box = boxes[i];
    // One missing value is enough to leave the box unmoved, even if the other names a lane.
    if (box.levelNumber < 0 || box.alternation < 0) continue;
    const Point to = target(box, reference);
    // With the reference at (0, 0), column 200 and row 100 give the move (200, 100), or (100, 200)
    // when exchanged.
    moves[i] = {to.x - reference.x, to.y - reference.y};
  }
  return moves;
}

}  // namespace vorrel
