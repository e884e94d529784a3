#pragma once

// A uniform grid over numbered rectangles, for the "what lies in the way"
// searches of line routing: which rectangles may meet a rectangle or a
// segment. It hands out candidates, each once, and the caller applies its
// own exact test to them, so an answer through the grid is always the
// answer of a scan over every rectangle.
//
// A rectangle is filed under the cells its span meets with its edges put in
// order, so one whose right edge lies left of its left edge is found too.
// A search that covers more cells than there are rectangles visits them all
// in order instead.

#include "engine/platform/geometry.h"

#include <QtGlobal>

#include <cstddef>
#include <vector>

namespace vorrel {

class RectGrid {
 public:
  // Files the rectangles given by number; the cell size follows their
  // typical size. Keeps its memory for the next build.
  template <class RectAt>
  void Build(std::size_t count, RectAt rectAt);
  void Clear();
  bool IsBuilt() const { return m_built; }
  std::size_t GetCount() const { return m_count; }

  // For rectangles that change now and then, numbered by a version: whether
  // the grid holds this version of them. A version is filed only once a few
  // searches asked for it, so one searched once or twice costs the caller a
  // plain scan and no build.
  template <class RectAt>
  bool Holds(quint64 version, std::size_t count, RectAt rectAt);
  // The rectangles changed in a way no version tells.
  void Forget();
  // How many searches of one version Holds waits for before it files the
  // rectangles; a count that is never reached keeps every search a scan.
  static void SetSearchesBeforeFiling(int searches) { s_searchesBeforeFiling = searches; }
  static int GetSearchesBeforeFiling() { return s_searchesBeforeFiling; }

  // Calls visit(n) for every rectangle that may meet the area, each once,
  // until visit returns true; whether it did.
  template <class Visit>
  bool ForEachNear(const Rect& area, Visit visit);

 private:
  struct CellSpan {
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = 0;
    int lastRow = 0;
  };
  // The rectangle with its edges in order.
  static Rect Ordered(const Rect& r);
  void Plan(const std::vector<Rect>& ordered);
  CellSpan SpanOf(const Rect& ordered) const;
  void File(const std::vector<Rect>& ordered);
  // A new mark for the rectangles one search has handed out.
  quint32 NextMark();
  // One search asks for a version: held already, too few searches asked for
  // it yet, or time to file it.
  enum class Filing { kHeld, kWait, kFile };
  Filing AskForVersion(quint64 version, std::size_t count);

  static inline int s_searchesBeforeFiling = 4;

  bool m_built = false;
  quint64 m_version = 0;
  bool m_versionAsked = false;
  int m_searchesOfVersion = 0;
  std::size_t m_count = 0;
  qint64 m_originX = 0;
  qint64 m_originY = 0;
  qint64 m_cellWidth = 1;
  qint64 m_cellHeight = 1;
  int m_columns = 1;
  int m_rows = 1;
  // Cell c holds m_members[m_cellStart[c]] up to m_cellStart[c + 1].
  std::vector<quint32> m_cellStart;
  std::vector<quint32> m_members;
  // Rectangles over too many cells to file: looked at by every search.
  std::vector<quint32> m_wide;
  std::vector<quint32> m_marks;
  quint32 m_mark = 0;
  std::vector<Rect> m_ordered;
  std::vector<CellSpan> m_spans;
};

template <class RectAt>
void RectGrid::Build(std::size_t count, RectAt rectAt) {
  m_ordered.resize(count);
  for (std::size_t n = 0; n < count; ++n) m_ordered[n] = Ordered(rectAt(n));
  m_count = count;
  Plan(m_ordered);
  File(m_ordered);
  m_marks.assign(count, 0);
  m_mark = 0;
  m_built = true;
}

template <class RectAt>
bool RectGrid::Holds(quint64 version, std::size_t count, RectAt rectAt) {
  const Filing filing = AskForVersion(version, count);
  if (filing != Filing::kFile) return filing == Filing::kHeld;
  Build(count, rectAt);
  return true;
}

template <class Visit>
bool RectGrid::ForEachNear(const Rect& area, Visit visit) {
  if (!m_built || m_count == 0) return false;
  const Rect ordered = Ordered(area);
  const CellSpan span = SpanOf(ordered);
  const qint64 cells = qint64(span.lastColumn - span.firstColumn + 1) * (span.lastRow - span.firstRow + 1);
  if (cells > static_cast<qint64>(m_count)) {
    for (std::size_t n = 0; n < m_count; ++n)
      if (visit(n)) return true;
    return false;
  }
  const quint32 mark = NextMark();
  const auto offer = [&](quint32 n) {
    if (m_marks[n] == mark) return false;
    m_marks[n] = mark;
    const Rect& r = m_ordered[n];
    // Cells are coarse: a rectangle beside the area in the same cell is no
    // candidate.
    if (r.right < ordered.left || r.left > ordered.right || r.bottom < ordered.top || r.top > ordered.bottom)
      return false;
    return static_cast<bool>(visit(static_cast<std::size_t>(n)));
  };
  for (const quint32 n : m_wide)
    if (offer(n)) return true;
  for (int row = span.firstRow; row <= span.lastRow; ++row) {
    for (int column = span.firstColumn; column <= span.lastColumn; ++column) {
      const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + column;
      for (quint32 k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k)
        if (offer(m_members[k])) return true;
    }
  }
  return false;
}

}  // namespace vorrel
