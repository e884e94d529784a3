#pragma once

// A place where a line leaves a page tile, lettered on printed pages so that
// the reader can follow the line to the next page: a pair of markers with
// the same letter, one on each side of the page break. Rebuilt for every
// print job and never stored.

#include "engine/platform/geometry.h"
#include "engine/util/list_element.h"

#include <QChar>

namespace vorrel {

class CDC;

class LineConnector : public ListElement {
 public:
  // The tile edge the line leaves through. The first marker stands inside
  // the tile, the second beyond the edge: right and left of the point for
  // the left edge, left and right for the right edge, below and above for
  // the top edge, above and below for the bottom edge.
  enum Side { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };
  // The marker figures of the page options' connector type.
  enum Shape { kTag = 0, kCircle = 1, kSquare = 2 };
  // The size codes of the page options.
  enum SizeCode { kSmall = 0, kMedium = 1, kLarge = 2 };

  static constexpr int kSmallMarker = 22;
  static constexpr int kMediumMarker = 33;
  static constexpr int kLargeMarker = 44;
  // How much further from the point the first marker is drawn, so that it
  // does not cover the page edge.
  static constexpr int kFirstMarkerNudge = 2;
  // The letter sits this much above the middle of its marker.
  static constexpr int kLetterRaise = 2;

  LineConnector() = default;
  LineConnector(int side, Point point, int show) : side(side), point(point), show(show) {}

  // Any shape but a circle or a square draws as a tag.
  void SetShape(int shape) { this->shape = shape; }
  // Small for any code that is not medium or large.
  void SetSize(int sizeCode);
  // Both marker rectangles from the side, the point and the size; empty for
  // a side outside 0 to 3.
  void ComputeMarkers();
  // Both markers with the letter in the drawing state the caller selected:
  // the first nudged away from the point, then each figure, then the letter
  // centred in each.
  void Draw(CDC& dc, QChar letter);

  int side = kLeft;
  Point point;   // on the edge, in pixels
  int show = 0;  // the line's visible bit; only shown markers are drawn and lettered
  Rect firstMarker;
  Rect secondMarker;
  Size markerSize{kSmallMarker, kSmallMarker};
  int shape = kTag;

 private:
  void DrawFigure(CDC& dc, const Rect& marker) const;
};

}  // namespace vorrel
