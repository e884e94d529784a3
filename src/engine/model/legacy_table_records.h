#pragma once

// What the reader of previous-version documents supplies to the deployment
// tables it hands over: its box and line records, which become header cells
// and lane separators, and the layer's boxes, which become members. The
// tables know boxes only through this and through the RectObject part of
// their members.

#include "engine/model/style_attributes.h"
#include "engine/model/text_style.h"
#include "engine/platform/geometry.h"

#include <QString>

#include <vector>

namespace vorrel {

class Archive;
class DeploymentTable;
class TextMetrics;

// What a previous-version box record gives a header cell.
struct LegacyHeaderCell {
  QString text;
  Size halfSize;
  StyleAttributes style;
  TextStyle textFormat;
};

// What a previous-version line record gives a lane separator.
struct LegacySeparatorStyle {
  quint8 lineColor = 0;
  quint8 penStyle = 0;
  quint8 lineWidth = 0;
};

// One box of the first member's subtree, in box-list order.
struct LegacyLaneBox {
  int levelNumber = -1;
  int alternation = -1;
  Point pinnedPosition;
};

class LegacyTableRecords {
 public:
  virtual ~LegacyTableRecords() = default;

  // Reads one previous-version box record into a cleared temporary box.
  virtual LegacyHeaderCell ReadCell(Archive& ar) = 0;
  // Reads one previous-version line record.
  virtual LegacySeparatorStyle ReadSeparator(Archive& ar) = 0;
  virtual int GetBoxCount() const = 0;
  // Makes the box at a position of the layer's box list a member of the
  // table, as adding a member does (moving its subtree into the lanes).
  virtual void AddMember(DeploymentTable& table, int boxPosition) = 0;
  // The boxes of the table's first member's subtree, the member first.
  virtual std::vector<LegacyLaneBox> GetFirstMemberSubtree(DeploymentTable& table) = 0;
  // Moves the pinned position of a box of that subtree (by its index there).
  virtual void MovePinnedPosition(int subtreeIndex, Point delta) = 0;
  // The layer's diagram direction.
  virtual int GetDirection() const = 0;
  // How header texts are measured when they are wrapped.
  virtual const TextMetrics& GetTextMetrics() const;
};

// The moves of the subtree boxes that put them into the lanes their level
// (columns) and alternation (rows) values name: each box's target less the
// first box's. A coordinate the arrays do not give is the first box's own
// for the first box and no move for the others; direction 3 exchanges x and
// y of the targets.
std::vector<Point> ComputeLegacyLaneMoves(const std::vector<LegacyLaneBox>& boxes,
                                          const std::vector<qint32>& rowPositions,
                                          const std::vector<qint32>& columnPositions, int direction);

}  // namespace vorrel
