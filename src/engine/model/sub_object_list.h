#pragma once

// The laid-out text of a diagram object: placed runs of uniform format, the
// height of the text block, its widest line and, for boxes, the separator
// lines between parts of the text. The object keeps it so that drawing needs
// no measuring; a layout replaces it whole.

#include "engine/model/placed_run.h"
#include "engine/platform/critical_section.h"
#include "engine/platform/geometry.h"
#include "engine/util/object_list_base.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <vector>

namespace vorrel {

class CDC;
class DiagramObject;
class TEXT_PLACER_DLG;

// One separator line of laid-out box text, in its stored 6-byte form: the
// style (0 solid, 1 dash, 2 dot) shares a word with the top.
struct SeparatorSegment {
  static constexpr int kMaxTop = 16383;

  qint16 left = 0;
  qint16 width = 0;
  quint16 styleAndTop = 0;

  // The top is kept within 0 to kMaxTop.
  static SeparatorSegment Make(int left, int width, int style, int top);
  int GetStyle() const { return styleAndTop & 3; }
  int GetTop() const { return styleAndTop >> 2; }

  friend bool operator==(const SeparatorSegment&, const SeparatorSegment&) = default;
};
using SeparatorSegmentArray = std::vector<SeparatorSegment>;

// What laid-out text holds beside its runs, kept and at work alike.
class TextBlockMeasures {
 public:
  int GetTotalHeight() const { return m_totalHeight; }
  void SetTotalHeight(int height) { m_totalHeight = height; }
  int GetWidestLine() const { return m_widestLine; }
  void SetWidestLine(int width) { m_widestLine = width; }
  SeparatorSegmentArray& GetSeparators() { return m_separators; }
  const SeparatorSegmentArray& GetSeparators() const { return m_separators; }

 protected:
  int m_totalHeight = 0;
  int m_widestLine = 0;
  SeparatorSegmentArray m_separators;
};

class PlacedRunList;

// The runs are kept side by side, their texts as stretches of one string:
// no list node and no string of its own per run.
class SubObjectList : public TextBlockMeasures {
 public:
  bool IsEmpty() const { return m_runs.empty(); }
  const std::vector<PlacedRun>& GetRuns() const { return m_runs; }
  QStringView GetRunText(const PlacedRun& run) const {
    return QStringView(m_text).sliced(run.textStart, run.textLength);
  }
  // Forgets the runs and their text; the heights and separators stay.
  void RemoveAll() {
    m_runs = {};
    m_text = QString();
  }

  // The other's runs, heights and separators in place of everything here.
  void CopyFrom(const SubObjectList& other);
  // The placed runs of a layout in their kept form, with its heights and
  // separators, in place of everything here.
  void CopyFrom(const PlacedRunList& layout);

  // Text of the line layouts: each run beside the rectangle's left edge,
  // centre or right edge by its alignment, the block placed vertically by
  // the object's vertical alignment.
  void Draw(CDC* dc, const Rect& rect, const DiagramObject& object) const;
  // The same turned by 90 degrees, for the headers of vertical lanes.
  void DrawVertical(CDC* dc, const Rect& rect, const DiagramObject& object) const;
  // Box text: the runs at their places from the rectangle's top-left corner,
  // then the separators in the object's line colour.
  void DrawBoxText(CDC* dc, const Rect& rect, const DiagramObject& object) const;

 private:
  // The text a run draws, as the drawing context takes it.
  QString RunText(const PlacedRun& run) const;

  std::vector<PlacedRun> m_runs;
  QString m_text;
};

// The runs of a layout at work: layout runs with their measures and kinds.
// It lives only inside the two layout engines.
class PlacedRunList : public ObjectListBase, public TextBlockMeasures {
 public:
  bool IsEmpty() const { return GetFirst() == nullptr; }
  LayoutRun* GetFirstLayoutRun() const;
  static LayoutRun* GetNextLayoutRun(const LayoutRun* run);
  // The runs in list order, for the passes that go by index.
  std::vector<LayoutRun*> GetRunArray() const;
  // The same into runs, in place of what it held: a layout's passes refill
  // one array rather than each growing an array of its own.
  void FillRunArray(std::vector<LayoutRun*>& runs) const;

  void SetPlacer(TEXT_PLACER_DLG* placer) { m_placer = placer; }
  TEXT_PLACER_DLG* GetPlacer() const { return m_placer; }
  // Moves every run the placer built, in order, to the end of the list.
  void TakeRunsFromPlacer();
  // Full copies of the other's runs in place of these.
  void CopyRunsFrom(const PlacedRunList& other);

  // Selects each run's font on dc and measures the run; the greatest run
  // height. A bullet of a symbol font keeps a quarter of the usual gap.
  int MeasureRuns(CDC* dc, const DiagramObject& object);
  void RemoveEmptyRuns();
  // Deletes the unplaced runs at the end; 1 when there were runs and all of
  // them were placed.
  int TrimUnplaced();
  // Moves the runs of each line down to a common baseline, and gives a word
  // followed by another of the same font on its line a blank at its end.
  void AlignBaselines();
  // The same, given the runs in list order.
  void AlignBaselines(const std::vector<LayoutRun*>& runs);

 private:
  CriticalSection m_lock;
  TEXT_PLACER_DLG* m_placer = nullptr;
};

// The font of a run's font index in the object's layer; -1 stands for the
// object's own. Null when the layer has no such font.
const struct LogFont* GetRunFont(const DiagramObject& object, int fontIndex);

// Bullet glyphs of symbol fonts, ended by 0.
extern const quint32 BulletSymbolTable[9];

}  // namespace vorrel
