/*
 * Copies, resets and measures layout runs, the working pieces of text from which a layout is
 * built.
 */
#include "engine/model/placed_run.h"

#include "engine/platform/cdc.h"

namespace vorrel {

// The list element part starts fresh instead of being copied; only the list id is carried over, at
// the end.
LayoutRun::LayoutRun(const LayoutRun& other)
    : ListElement(),
      left(other.left),
      top(other.top),
      fontIndex(other.fontIndex),
      colourIndex(other.colourIndex),
      line(other.line),
      alignment(other.alignment),
      width(other.width),
      height(other.height),
      ascent(other.ascent),
      spaceAfter(other.spaceAfter),
      kind(other.kind),
      m_text(other.m_text) {
  SetPosition(other.GetPosition());
}

void LayoutRun::Reset() {
  left = -1;
  top = 0;
  fontIndex = 0;
  colourIndex = 0;
  line = 0;
  alignment = 1;
  width = 0;
  height = 0;
  ascent = 0;
  spaceAfter = 0;
  kind = kRunStartsWord;
  m_text.clear();
  SetPosition(-1);
}

void LayoutRun::Measure(CDC* dc) {
  if (!GetText().isEmpty()) {
    const Size extent = dc->GetTextExtent(GetText());
    width = extent.cx;
    height = extent.cy;
  }
  // Taken for empty runs too, since both values come from the font and not from the text.
  ascent = dc->GetTextMetrics().ascent;
  spaceAfter = dc->GetTextExtent(QStringLiteral(" ")).cx;
}

}  // namespace vorrel
