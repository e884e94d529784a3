#pragma once

// The image-map hot spot of one box of a published layer: the box's place
// in the page image, its tool tip and the links it offers (its attachments,
// then its links into other layers).

#include "engine/model/attachment_list.h"
#include "engine/platform/geometry.h"

#include <QString>

namespace vorrel {

struct HotSpot {
  // The 12 x 12 square left of the box's bottom-left corner, image pixels.
  Rect toolTipSquare;
  // The box text as HTML, ready for a single-quoted script string.
  QString toolTipText;
  // 1-based; 1 when the layer is one image.
  int page = 1;
  // The box rectangle, image pixels.
  Rect linkRect;
  AttachmentList links;

  // The page, counted across first from 1, of a page grid whose pages have
  // the size and lie in that many columns, on which the rectangle's
  // top-left corner lies.
  static int PageOf(const Rect& rect, Size pageSize, int columns);
};

}  // namespace vorrel
