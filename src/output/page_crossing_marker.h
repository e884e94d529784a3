#pragma once

// A place where a line leaves a page tile, lettered on printed pages so that
// the reader can follow the line to the next page. Rebuilt for every print
// job and never stored.

#include "model/list_element.h"
#include "platform/geometry.h"

namespace vorrel {

class PageCrossingMarker : public ListElement {
 public:
  // The tile edge the line leaves through.
  enum Side { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };

  int side = kLeft;
  Point point;  // on the edge, in pixels
  int show = 0;  // the line's visible bit; only shown markers are lettered
  Rect labelRect;  // filled by the connector painter
};

}  // namespace vorrel
