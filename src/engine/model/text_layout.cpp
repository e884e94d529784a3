/*
 * Stacks the lines of an object's text without wrapping them, all within the constructor. The
 * placer turns the text into runs, which move into the list, are measured and then get their
 * places line by line. Measuring has to come before BuildLines, which adds up widths and heights.
 * AlignLines is a separate step for the caller, to be taken before the runs are copied out.
 */
#include "engine/model/text_layout.h"

#include "engine/model/diagram_object.h"
#include "engine/model/placed_run.h"
#include "engine/model/text_placer_dlg.h"
#include "engine/platform/font.h"
#include "engine/platform/memory_dc.h"

#include <algorithm>
#include <vector>

namespace vorrel {

TextLayout::TextLayout(DiagramObject* object, TEXT_PLACER_DLG* placer) : m_object(object) {
  if (!m_object) return;
  if (!placer) {
    m_ownPlacer = std::make_unique<TEXT_PLACER_DLG>();
    placer = m_ownPlacer.get();
  }
  const CriticalSection::Scope hold(m_lock);
  m_runs.SetPlacer(placer);
  placer->SetObject(m_object);
  placer->BuildRuns(0);
  m_runs.TakeRunsFromPlacer();
  MemoryDC dc;
  Measure(dc);
  BuildLines();
  m_runs.RemoveEmptyRuns();
  m_runs.AlignBaselines();
}

TextLayout::~TextLayout() = default;

void TextLayout::Measure(CDC& dc) {
  const Font first = dc.SelectObject(Font::FromLogFont(m_object->GetLogFont(-1)));
  for (LayoutRun* run = m_runs.GetFirstLayoutRun(); run; run = PlacedRunList::GetNextLayoutRun(run)) {
    if (run->GetText().isEmpty()) continue;
    if (const LogFont* font = GetRunFont(*m_object, run->fontIndex)) dc.SelectObject(Font::FromLogFont(*font));
    run->Measure(&dc);
  }
  dc.SelectObject(first);
}

void TextLayout::BuildLines() {
  // Break runs are still in the list here, so empty lines at the end that hold one count towards
  // the height.
  const std::vector<LayoutRun*> runs = m_runs.GetRunArray();
  int lastLine = -1;
  for (const LayoutRun* run : runs) lastLine = std::max(lastLine, static_cast<int>(run->line));
  int height = 0;
  int lineHeight = 0;
  int widest = 0;
  // Lines of height 12, no text and 16 get the tops 0, 12 and 24 and a total of 40.
  for (int line = 0; line <= lastLine; ++line) {
    int x = 0;
    int tallest = -1;
    for (LayoutRun* run : runs) {
      if (run->line != line) continue;
      run->left = x;
      run->top = height;
      x += run->width;
      if (!run->GetText().isEmpty()) tallest = std::max(tallest, run->height);
    }
    // A line without text keeps the height of the line before it.
    if (tallest >= 0) lineHeight = tallest;
    height += lineHeight;
    widest = std::max(widest, x);
  }
  m_runs.SetTotalHeight(height);
  m_runs.SetWidestLine(widest);
}

void TextLayout::AlignLines() {
  const std::vector<LayoutRun*> runs = m_runs.GetRunArray();
  std::vector<bool> done(256, false);
  for (const LayoutRun* first : runs) {
    if (done[first->line]) continue;
    done[first->line] = true;
    int width = 0;
    for (const LayoutRun* run : runs) {
      if (run->line == first->line) width += run->width;
    }
    const int shift = first->alignment == kAlignCentre ? width / 2 : first->alignment == kAlignRight ? width : 0;
    if (shift == 0) continue;
    for (LayoutRun* run : runs) {
      if (run->line == first->line) run->left -= shift;
    }
  }
}

}  // namespace vorrel
