/*
 * Turns a mode into text format flags and draws with them; a mode other than kTextCentredInRect
 * gives word-wrapped text from the top left, and a null dc draws nothing.
 */
#include "engine/util/text_drawing.h"

#include "engine/platform/cdc.h"
#include "engine/platform/draw_text_format.h"

namespace vorrel {

void DrawTextInRect(CDC* dc, const QString& text, const Rect& rect, int mode) {
  if (!dc) return;
  Rect r = rect;
  const unsigned format = mode == kTextCentredInRect ? (kDtCenter | kDtVCenter | kDtSingleLine | kDtNoPrefix)
                                               : (kDtLeft | kDtTop | kDtWordBreak | kDtNoPrefix);
  dc->DrawText(text, &r, format);
}

}  // namespace vorrel
