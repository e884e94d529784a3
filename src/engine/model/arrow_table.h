#pragma once

// The 22 arrow-head figures that every line end may carry, and their drawing
// turned along a line end.

#include "engine/model/point_array.h"

namespace vorrel {

class CDC;

// The figures in local coordinates: the tip at (0, 0), x running back along
// the line, y across it, for size class 0. Point 0 of each figure is the tip.
class ArrowTable {
 public:
  static constexpr int kFigureCount = 22;

  ArrowTable();

  int GetCount() const { return kFigureCount; }
  // Figures outside the table give figure 0, as the drawing does.
  const PointArray& GetFigure(int figure) const;

 private:
  PointArray m_figures[kFigureCount];
};

// The one table, built at first use and never changed.
const ArrowTable& GetArrowTable();

// Scale of a size class: 12 for class 1, 16 for class 2, 8 for every other.
int ArrowScale(int sizeClass);

// Draws a figure with its tip at tip and its x axis turned towards dir, with
// the pen (outline) and brush (fill) the caller selected; figures outside the
// table draw figure 0. sample is empty for line ends; the style combo box
// passes its item rectangle, which changes the arc pair and the half discs.
// Nothing is drawn when tip and dir coincide: the line has no direction.
void DrawArrowHead(CDC& dc, Point tip, Point dir, int figure, int sizeClass, const Rect& sample = Rect());

}  // namespace vorrel
