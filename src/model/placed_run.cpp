/*
 * Copies, resets and measures the runs of text that a layout places. Copying and resetting a
 * layout run build on the same steps of the placed run beneath it.
 */
#include "model/placed_run.h"

#include "platform/cdc.h"

namespace vorrel {

// The list base is default constructed, so a copy does not take over the source's place in a list.
PlacedRun::PlacedRun(const PlacedRun& other)
    : ListElement(),
      left(other.left),
      top(other.top),
      fontIndex(other.fontIndex),
      colourIndex(other.colourIndex),
      line(other.line),
      alignment(other.alignment),
      m_text(other.m_text) {}

void PlacedRun::Reset() {
  left = -1;
  top = 0;
  fontIndex = 0;
  colourIndex = 0;
  line = 0;
  alignment = 1;
  m_text.clear();
}

LayoutRun::LayoutRun(const LayoutRun& other)
    : PlacedRun(other),
      width(other.width),
      height(other.height),
      ascent(other.ascent),
      spaceAfter(other.spaceAfter),
      kind(other.kind) {
  // The base copy does not carry the position over.
  SetPosition(other.GetPosition());
}

void LayoutRun::ResetMeasures() {
  width = 0;
  height = 0;
  ascent = 0;
  spaceAfter = 0;
  kind = kRunStartsWord;
}

void LayoutRun::Reset() {
  PlacedRun::Reset();
  ResetMeasures();
  SetPosition(-1);
}

// Uses the font now selected in the device context. Empty text leaves width and height as they
// were, while ascent and space are still measured.
void LayoutRun::Measure(CDC* dc) {
  if (!GetText().isEmpty()) {
    const Size extent = dc->GetTextExtent(GetText());
    width = extent.cx;
    height = extent.cy;
  }
  ascent = dc->GetTextMetrics().ascent;
  spaceAfter = dc->GetTextExtent(QStringLiteral(" ")).cx;
}

}  // namespace vorrel
