#pragma once

// What the box list and boxes need of a layer's two line lists (connector
// lines, then GOTO lines): the lines that hang on boxes must go with them and
// follow their flags. The line lists implement it; the box code finds it on
// the lists in the layer's line slots and does nothing where a slot holds
// none.

#include "engine/platform/geometry.h"

#include <utility>
#include <vector>

namespace vorrel {

class Box;
class DiagramModel;

class BoxLineLinks {
 public:
  virtual ~BoxLineLinks() = default;

  // Every line starting or ending at the box.
  virtual void DeleteLinesOfBox(const Box* box) = 0;
  // For every marked box of the layer's box list, every line at it.
  virtual void DeleteLinesOfMarkedBoxes() = 0;
  // Every line that lacks a box or whose start or end box is marked.
  virtual void DeleteLinesWithMarkedOrMissingBoxes() = 0;
  // The lines leaving the box are shown or hidden by its no-lines flag.
  virtual void ApplyBoxLineVisibility(const Box* box) = 0;
  // The edited-route bit of every line at a selected box is cleared.
  virtual void ClearEditedAtSelectedBoxes() = 0;
  // Whether a line starts at the box.
  virtual bool HasLineFromBox(const Box* box) = 0;
  // The union of the visible lines whose start and end boxes both carry the
  // subtree mark; empty when there is none.
  virtual Rect GetSubtreeBoundingRect() = 0;

  // --- Moves and page breaks; lists that keep no routes ignore them.
  // Every line takes the centres of its boxes as its end points.
  virtual void UpdateEndPoints() {}
  // After the boxes beyond a page break were pushed by (dx, dy): a break
  // across at x when x is not 0, else a break down at y.
  virtual void StretchLines(int x, int y, int dx, int dy) {}
  // The start and end box of every line whose end box follows its start
  // box in a drag, in list order.
  virtual std::vector<std::pair<Box*, Box*>> GetEndFollowingLines() { return {}; }

  // The connector-line list (slot 1) and the GOTO-line list (slot 2) of a
  // layer as line links; null for a null model or a slot without them.
  static BoxLineLinks* ConnectorLines(const DiagramModel* model);
  static BoxLineLinks* GotoLines(const DiagramModel* model);
};

}  // namespace vorrel
