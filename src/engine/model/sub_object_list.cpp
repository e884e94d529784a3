/*
 * Holds laid-out text in two forms. While a layout works, PlacedRunList is a linked list that
 * takes its runs from the placer, measures them, drops empty or unplaced ones and aligns
 * baselines. SubObjectList then packs the finished list into flat records that point into one
 * shared string, together with the block's height, widest line and separators. The drawing methods
 * measure nothing: they combine the stored offsets with a rectangle, so every shift of a run has
 * to be made before the copy.
 */
#include "engine/model/sub_object_list.h"

#include "engine/model/diagram_object.h"
#include "engine/model/object_colors.h"
#include "engine/model/placed_run.h"
#include "engine/model/text_placer_dlg.h"
#include "engine/platform/bullet_symbols.h"
#include "engine/platform/cdc.h"
#include "engine/platform/font.h"
#include "engine/platform/log_font.h"

#include <algorithm>
#include <iterator>

namespace vorrel {

namespace {

constexpr int kSymbolCharSet = 2;
// A bullet keeps this part of the gap after it.
constexpr int kBulletGapDivisor = 4;
constexpr int kVerticalEscapement = 900;

constexpr bool IsPlaced(const LayoutRun* run) { return run->kind == kRunPlaced; }

// Selects a run's font for the length of a scope, when the layer has one.
class RunFontScope {
 public:
  RunFontScope(CDC* dc, const DiagramObject& object, int fontIndex) : m_dc(dc) {
    if (const LogFont* font = GetRunFont(object, fontIndex)) {
      m_old = m_dc->SelectObject(Font::FromLogFont(*font));
      m_selected = true;
    }
  }
  ~RunFontScope() {
    if (m_selected) m_dc->SelectObject(m_old);
  }
  RunFontScope(const RunFontScope&) = delete;
  RunFontScope& operator=(const RunFontScope&) = delete;

 private:
  CDC* m_dc;
  Font m_old;
  bool m_selected = false;
};

}  // namespace

const LogFont* GetRunFont(const DiagramObject& object, int fontIndex) {
  return object.GetFont(fontIndex == -1 ? object.GetTextStyle().fontIndex : fontIndex);
}

SeparatorSegment SeparatorSegment::Make(int left, int width, int style, int top) {
  SeparatorSegment s;
  s.left = static_cast<qint16>(left);
  s.width = static_cast<qint16>(width);
  // The style takes the low two bits and the top the other fourteen: top 100 with style 2 gives
  // 400 | 2 = 402, and 402 >> 2 is 100 again. The clamp keeps the shifted top within the word, as
  // (16383 << 2) | 3 is 65535.
  s.styleAndTop = static_cast<quint16>((std::clamp(top, 0, kMaxTop) << 2) | (style & 3));
  return s;
}

void SubObjectList::CopyFrom(const SubObjectList& other) {
  if (&other == this) return;
  m_runs = other.m_runs;
  m_text = other.m_text;
  m_totalHeight = other.m_totalHeight;
  m_widestLine = other.m_widestLine;
  m_separators = other.m_separators;
}

void SubObjectList::CopyFrom(const PlacedRunList& layout) {
  // This pass sizes both stores. The second pass must meet the same runs, because the string
  // starts uninitialized and has to be filled by exactly the characters counted here.
  std::size_t count = 0;
  qsizetype length = 0;
  for (const LayoutRun* run = layout.GetFirstLayoutRun(); run; run = PlacedRunList::GetNextLayoutRun(run)) {
    ++count;
    length += run->GetText().size();
  }
  // Made to size, so that a kept text holds no spare room.
  std::vector<PlacedRun> runs;
  runs.reserve(count);
  // Each run's text is copied into its place: appending one by one costs a
  // library call per run, more than a short word's copy.
  QString text(length, Qt::Uninitialized);
  QChar* out = text.data();
  for (const LayoutRun* run = layout.GetFirstLayoutRun(); run; run = PlacedRunList::GetNextLayoutRun(run)) {
    const QString& runText = run->GetText();
    PlacedRun& placed = runs.emplace_back();
    placed.left = run->left;
    placed.top = run->top;
    // The write position doubles as the offset: runs "ab" and "cde" get starts 0 and 2 in "abcde".
    placed.textStart = static_cast<int>(out - text.constData());
    placed.textLength = static_cast<int>(runText.size());
    placed.fontIndex = run->fontIndex;
    placed.colourIndex = run->colourIndex;
    placed.line = run->line;
    placed.alignment = run->alignment;
    out = std::copy(runText.cbegin(), runText.cend(), out);
  }
  m_runs = std::move(runs);
  m_text = std::move(text);
  m_totalHeight = layout.GetTotalHeight();
  m_widestLine = layout.GetWidestLine();
  m_separators = layout.GetSeparators();
}

QString SubObjectList::RunText(const PlacedRun& run) const {
  return run.textStart == 0 && run.textLength == m_text.size() ? m_text : GetRunText(run).toString();
}

void SubObjectList::Draw(CDC* dc, const Rect& rect, const DiagramObject& object) const {
  if (!dc || IsEmpty()) return;
  // With a rectangle from 10 to 110 and a block 40 high, the base is 10 for top, 60 - 20 = 40 for
  // middle and 110 - 40 = 70 for bottom.
  int base = rect.top;
  const int vertical = object.GetTextStyle().verticalAlignment;
  if (vertical == kAlignMiddle) base = (rect.top + rect.bottom) / 2 - m_totalHeight / 2;
  else if (vertical == kAlignBottom) base = rect.bottom - m_totalHeight;
  const int anchors[] = {rect.left, (rect.left + rect.right) / 2, rect.right};
  const COLORREF oldColour = dc->GetTextColor();
  for (const PlacedRun& run : m_runs) {
    dc->SetTextColor(object.GetTextColor(run.colourIndex));
    const RunFontScope font(dc, object, run.fontIndex);
    // Alignments above 2 fall to the right edge. The offsets are relative to the anchor, so those
    // of centred or right-aligned runs can be negative, as TextLayout::AlignLines leaves them.
    const int anchor = anchors[std::min<int>(run.alignment, std::size(anchors) - 1)];
    dc->TextOut(run.left + anchor, run.top + base, RunText(run));
  }
  dc->SetTextColor(oldColour);
}

// The axes change places: lines stack from left to right by run.top, and the text reads upwards,
// so run.left is taken off the vertical anchor. With rect.left 20 and rect.bottom 200, a run at
// left 30 and top 12 in a top-left aligned block starts at (32, 170).
void SubObjectList::DrawVertical(CDC* dc, const Rect& rect, const DiagramObject& object) const {
  if (!dc || IsEmpty()) return;
  const TextStyle& style = object.GetTextStyle();
  int base = rect.left;
  if (style.verticalAlignment == kAlignMiddle) base = (rect.left + rect.right) / 2 - m_totalHeight / 2;
  else if (style.verticalAlignment == kAlignBottom) base = rect.right - m_totalHeight;
  const int anchors[] = {rect.bottom, (rect.top + rect.bottom) / 2, rect.top};
  const COLORREF oldColour = dc->GetTextColor();
  for (const PlacedRun& run : m_runs) {
    dc->SetTextColor(object.GetTextColor(run.colourIndex));
    const LogFont* logFont = GetRunFont(object, run.fontIndex);
    // A run without a font turns the context's current one. Selecting the old font again after
    // each run keeps that one upright for the next.
    Font turned = logFont ? Font::FromLogFont(*logFont) : dc->GetCurrentFont();
    turned.escapement = kVerticalEscapement;
    const Font old = dc->SelectObject(turned);
    const int alignment = std::clamp(style.GetLineValue(run.line), 0, static_cast<int>(std::size(anchors)) - 1);
    dc->TextOut(run.top + base, anchors[alignment] - run.left, RunText(run));
    dc->SelectObject(old);
  }
  dc->SetTextColor(oldColour);
}

void SubObjectList::DrawBoxText(CDC* dc, const Rect& rect, const DiagramObject& object) const {
  // Missing runs are no reason to return here: separators alone still have to be drawn.
  if (!dc) return;
  const COLORREF oldColour = dc->GetTextColor();
  for (const PlacedRun& run : m_runs) {
    dc->SetTextColor(object.GetTextColor(run.colourIndex));
    const RunFontScope font(dc, object, run.fontIndex);
    dc->TextOut(rect.left + run.left, rect.top + run.top, RunText(run));
  }
  dc->SetTextColor(oldColour);
  if (m_separators.empty()) return;
  const COLORREF colour = GetLineDrawColor(object.GetStyle().lineColor);
  for (const SeparatorSegment& s : m_separators) {
    const Pen old = dc->SelectObject(Pen{PenStyleFromCode(s.GetStyle()), 1, colour});
    dc->MoveTo(rect.left + s.left, rect.top + s.GetTop());
    dc->LineTo(rect.left + s.left + s.width, rect.top + s.GetTop());
    dc->SelectObject(old);
  }
}

LayoutRun* PlacedRunList::GetFirstLayoutRun() const { return static_cast<LayoutRun*>(GetFirst()); }

LayoutRun* PlacedRunList::GetNextLayoutRun(const LayoutRun* run) { return static_cast<LayoutRun*>(run->GetNext()); }

std::vector<LayoutRun*> PlacedRunList::GetRunArray() const {
  std::vector<LayoutRun*> runs;
  FillRunArray(runs);
  return runs;
}

// The list keeps ownership of the runs. Pointers in the array dangle once RemoveEmptyRuns or
// TrimUnplaced deletes their runs, so it has to be refilled after them.
void PlacedRunList::FillRunArray(std::vector<LayoutRun*>& runs) const {
  runs.clear();
  std::size_t count = 0;
  for (const LayoutRun* run = GetFirstLayoutRun(); run; run = GetNextLayoutRun(run)) ++count;
  runs.reserve(count);
  for (LayoutRun* run = GetFirstLayoutRun(); run; run = GetNextLayoutRun(run)) runs.push_back(run);
}

void PlacedRunList::TakeRunsFromPlacer() {
  if (!m_placer) return;
  const CriticalSection::Scope hold(m_lock);
  m_placer->MoveRunsTo(*this);
}

// Copying from itself must stop early, or RemoveAll would delete the very runs to be copied. The
// height, widest line, separators and placer stay as they are.
void PlacedRunList::CopyRunsFrom(const PlacedRunList& other) {
  if (&other == this) return;
  RemoveAll();
  for (const LayoutRun* run = other.GetFirstLayoutRun(); run; run = GetNextLayoutRun(run)) Add(new LayoutRun(*run));
}

int PlacedRunList::MeasureRuns(CDC* dc, const DiagramObject& object) {
  const Font original = dc->GetCurrentFont();
  int greatest = 0;
  // Runs of one font follow each other: the font's measures are taken once
  // for them all.
  bool first = true;
  int fontIndex = 0;
  int ascent = 0;
  int blank = 0;
  bool symbol = false;
  for (LayoutRun* run = GetFirstLayoutRun(); run; run = GetNextLayoutRun(run)) {
    // The flag is needed because fontIndex starts at 0: a first run with index 0 would otherwise
    // pass for one whose font is already measured.
    if (first || run->fontIndex != fontIndex) {
      first = false;
      fontIndex = run->fontIndex;
      const LogFont* font = GetRunFont(object, fontIndex);
      dc->SelectObject(font ? Font::FromLogFont(*font) : original);
      ascent = dc->GetTextMetrics().ascent;
      blank = dc->GetTextExtent(QStringLiteral(" ")).cx;
      symbol = dc->GetCurrentFont().charSet == kSymbolCharSet;
    }
    const QString& text = run->GetText();
    if (!text.isEmpty()) {
      const Size extent = dc->GetTextExtent(text);
      run->width = extent.cx;
      run->height = extent.cy;
    }
    run->ascent = ascent;
    run->spaceAfter = blank;
    // The division drops the remainder: a blank 9 wide leaves a gap of 2.
    if (symbol && text.size() == 1 && IsBulletSymbol(text[0].unicode())) run->spaceAfter /= kBulletGapDivisor;
    greatest = std::max(greatest, run->height);
  }
  dc->SelectObject(original);
  return greatest;
}

void PlacedRunList::RemoveEmptyRuns() {
  for (LayoutRun* run = GetFirstLayoutRun(); run;) {
    LayoutRun* next = GetNextLayoutRun(run);
    if (run->GetText().isEmpty()) delete run;
    run = next;
  }
}

int PlacedRunList::TrimUnplaced() {
  if (IsEmpty()) return 0;
  int fits = 1;
  // Relies on delete taking the run off the list, so that GetLast then gives the one before. The
  // loop stops at the first placed run from the end: of placed, placed, unplaced the last one goes
  // and the result is 0.
  while (auto* last = static_cast<LayoutRun*>(GetLast())) {
    if (IsPlaced(last)) break;
    delete last;
    fits = 0;
  }
  return fits;
}

void PlacedRunList::AlignBaselines() { AlignBaselines(GetRunArray()); }

void PlacedRunList::AlignBaselines(const std::vector<LayoutRun*>& runs) {
  // Line numbers are bytes: 256 lines at most.
  for (int line = 0; line <= 0xFF; ++line) {
    int ascent = -1;
    for (const LayoutRun* run : runs) {
      if (run->line == line) ascent = std::max(ascent, run->ascent);
    }
    if (ascent < 0) break;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      LayoutRun* run = runs[i];
      if (run->line != line) continue;
      // With ascents 12 and 20 on one line, the first run moves down by 8 and the second by 0. The
      // shift is added to top, so a second call would move the runs again.
      run->top += ascent - run->ascent;
      const LayoutRun* next = i + 1 < runs.size() ? runs[i + 1] : nullptr;
      if (run->spaceAfter != 0 && next && next->line == run->line && next->fontIndex == run->fontIndex)
        run->AppendText(u' ');
    }
  }
}

}  // namespace vorrel
