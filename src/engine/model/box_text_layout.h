#pragma once

// Fits the text of a box into the inside of its shape: the text is broken
// into words, the number of lines is chosen so that the block sits centred
// (or at the top or bottom) in the shape, the words go line by line into
// the span the shape leaves free at each line, and each line is aligned.
// It can also grow the box's rectangle step by step until the text fits.
// Made on the stack for one layout; its runs are then copied into the box.

#include "engine/model/shape.h"
#include "engine/model/sub_object_list.h"
#include "engine/platform/critical_section.h"
#include "engine/platform/font.h"
#include "engine/platform/geometry.h"
#include "engine/platform/log_font.h"
#include "engine/util/text_run.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <unordered_map>
#include <vector>

namespace vorrel {

class Box;
class CDC;
class LayoutRun;
class TEXT_PLACER_DLG;

// Plain box text as it is laid out: tabs become blanks, a leading "(label)"
// and every "{...}" group go, CR LF becomes "|" and a leading line break is
// dropped.
QString CleanBoxText(const QString& text);

// A library shape fitted to one size, with the text area and the spans the
// text layouts found in it. A diagram's boxes come in few sizes, and fitting
// a shape (a copy and a scaling of every element) cost more than laying out
// a short text.
struct FittedTextShape {
  Shape shape;
  Rect textRect;
  // Width and left of the shape's span per height from the shape's top; a
  // width of -1 is not known yet.
  std::vector<std::pair<int, int>> spans;
  // The same for the heights beyond those kept in spans (the shape of a
  // box far taller than any drawn one has none kept there).
  std::unordered_map<int, std::pair<int, int>> farSpans;
};

// The shape of code (none when the library has no such code) fitted to
// rect, from the library as it is now: kept for the last rectangles asked
// for, and made afresh once the library changes.
std::shared_ptr<FittedTextShape> FitTextShape(int shapeCode, const Rect& rect);
// Forgets every fitted shape kept (tests compare layouts made without them).
void ForgetFittedTextShapes();

class BoxTextLayout {
 public:
  // Modes of FitToText: 0 grows both sides, 1 the width, 2 the height, each
  // from the box's size; 3, 4 and 5 do the same from a small start.
  enum FitMode { kFitBoth = 0, kFitWidth, kFitHeight, kFitBothFromSmall, kFitWidthFromSmall, kFitHeightFromSmall };
  static constexpr int kFitStep = 6;
  static constexpr int kFitStart = 20;
  static constexpr int kFitLimit = 800;

  // Reads the box, selects its font on dc, measures the font and loads and
  // measures the runs; without a placer, one of its own serves.
  BoxTextLayout(CDC* dc, Box* box, TEXT_PLACER_DLG* placer);
  // Selects the old font back into the context.
  ~BoxTextLayout();
  BoxTextLayout(const BoxTextLayout&) = delete;
  BoxTextLayout& operator=(const BoxTextLayout&) = delete;

  // Chooses the line count, places the runs and sets the fits flag.
  void Layout();
  // Grows the rectangle until the text fits or the limit is reached, then
  // lays out once more in the final rectangle; the fits flag.
  int FitToText(int mode);

  PlacedRunList& GetRuns() { return m_runs; }
  const TextRunArray& GetRunArray() const { return m_runArray; }
  int Fits() const { return m_fits; }
  int GetLineHeight() const { return m_lineHeight; }
  // The rectangle inside which the lines go: the shape's text area.
  const Rect& GetTextRect() const { return m_textRect; }
  // The rectangle the shape was last fitted to; after FitToText, the size
  // the box needs.
  const Rect& GetShapeRect() const { return m_shapeRect; }

 private:
  void SetTextRect(const Rect& rect);
  void MeasureFont();
  void LoadRuns(TEXT_PLACER_DLG* placer);
  void SplitWords(const QString& text, int fontIndex, int colourIndex);
  void SplitLineBreaks(QStringView word, int fontIndex, int colourIndex);
  // The usable width of a line whose top is at y, and its usable left in
  // left: the narrower of the shape's spans at the top and at the bottom of
  // the line, less the margins; 0 where the shape has no inside.
  int GetLineSpan(int y, int* left) const;
  // The shape's span at y, remembered with the fitted shape: the line-count
  // search asks for the same heights many times, and boxes of one size ask
  // for the same ones again.
  int GetShapeSpan(int y, int* left) const;
  // The top of the first line slot and the end of the slots.
  void GetSlots(int n, int even, int* first, int* end) const;
  // Counts the word groups that fit in the slots, without placing them; 1
  // when the search can stop. n goes down by one when the block would leave
  // the top.
  int TryLines(int& n, int even, int* count) const;
  // The runs in order, taken again for the passes of one layout whenever
  // runs were added or removed.
  void TakeRunOrder() { m_runs.FillRunArray(m_order); }
  // The smallest line count that places the most word groups, and how
  // many it places.
  struct LineCountChoice {
    int placed = -1;
    int lines = 1;
  };
  // For each centring, searches the line counts for the smallest that places
  // the most word groups (see SearchLineCount) and keeps the better.
  void ChooseLineCount(int* n, int* even);
  // Tries line counts upward one by one as far as a real box's lines go,
  // then by doubling and halving up to the most lines a layout tries until
  // the first count where the search can stop: each count is laid out once
  // at most, so a box far taller than any real one costs about what a box
  // of 4096 lines does, not thousands of layouts of thousands of lines.
  void SearchLineCount(int even, int most, LineCountChoice* choice) const;
  // Lays out the count of lines once and keeps it in choice when it places
  // more groups, or as many with fewer lines; true when the search can stop
  // there (TryLines says so, or this count places the most groups).
  bool TryLineCount(int trial, int even, int most, LineCountChoice* choice) const;

  // The most groups any line count can place: all of them up to the first
  // group wider than the widest line the shape can give, which is never
  // placed and holds back every group after it; every says whether that is
  // all the groups there are.
  int MostPlaceableGroups(bool* every) const;
  void PlaceLines(int n, int even);
  void AlignLines();
  // The width of the group of runs from first (a word and the runs that
  // continue it); end receives the index after the group.
  static int GroupWidth(const std::vector<LayoutRun*>& runs, std::size_t first, std::size_t* end);

  QString m_text;
  QString m_separator = QStringLiteral(" ");
  // The box's shape fitted to the text rectangle, shared with the layouts
  // of other boxes of that shape and size.
  std::shared_ptr<FittedTextShape> m_fitted;
  PlacedRunList m_runs;
  TextRunArray m_runArray;
  Box* m_box;
  CDC* m_dc;
  Font m_oldFont;
  Rect m_textRect;
  Rect m_shapeRect;
  int m_fits = 0;
  int m_lineHeight = 0;
  int m_hasPicture = 0;
  int m_margin = 0;
  int m_alignment = 1;
  int m_verticalAlignment = 1;
  int m_shapeCode = 0;
  LogFont m_logFont;
  CriticalSection m_lock;
  std::unique_ptr<TEXT_PLACER_DLG> m_ownPlacer;
  std::vector<LayoutRun*> m_order;
};

}  // namespace vorrel
