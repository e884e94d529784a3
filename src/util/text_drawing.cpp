/*
 * Draws text in a rectangle, centred on one line for kTextCentredInRect and wrapped from the top
 * left for every other mode.
 */
#include "util/text_drawing.h"

#include "platform/cdc.h"
#include "platform/draw_text_format.h"

namespace vorrel {

void DrawTextInRect(CDC* dc, const QString& text, const Rect& rect, int mode) {
  if (!dc) return;
  // DrawText takes a pointer to its rectangle, so it gets a copy.
  Rect r = rect;
  const unsigned format = mode == kTextCentredInRect ? (kDtCenter | kDtVCenter | kDtSingleLine | kDtNoPrefix)
                                               : (kDtLeft | kDtTop | kDtWordBreak | kDtNoPrefix);
  dc->DrawText(text, &r, format);
}

}  // namespace vorrel
