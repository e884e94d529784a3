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
//
// A grid over few cells hands its candidates out in an order its callers may
// rely on, but when the rectangles lie far apart (a layer of clusters spread
// over millions of units) each of its cells holds whole clusters. A grid for
// searches whose answer does not depend on that order (whether any
// rectangle meets an area, the union of those that do) keeps cells of the
// rectangles' typical size however far apart they lie, and keeps only the
// cells that hold rectangles.

#include "platform/geometry.h"

#include <QtGlobal>

#include <cstddef>
#include <memory>
#include <vector>

namespace vorrel {

class RectGrid {
 public:
  // Whether a search must hand out its candidates in the order of a grid of
  // few cells (kFiled), or may hand them out in any order (kAny).
  enum class Order { kFiled, kAny };

  RectGrid() = default;
  explicit RectGrid(Order order) : m_anyOrder(order == Order::kAny) {}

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
  // Like Holds, for rectangles of which only a few move from one version to
  // the next, and for searches whose answer does not depend on the order the
  // candidates come in. A filing of an earlier version is brought up to date
  // by setting the moved rectangles aside, where every search looks at them,
  // rather than by filing all again; that happens once too many are aside.
  // Once more than a few are aside, they are filed in a grid of their own.
  template <class RectAt>
  bool Follows(quint64 version, std::size_t count, RectAt rectAt);
  // The rectangles changed in a way no version tells.
  void Forget();
  // How many searches of one version Holds waits for before it files the
  // rectangles; a count that is never reached keeps every search a scan.
  static void SetSearchesBeforeFiling(int searches) { s_searchesBeforeFiling = searches; }

  // Calls visit(n) for every rectangle that may meet the area, each once,
  // until visit returns true; whether it did.
  template <class Visit>
  bool ForEachNear(const Rect& area, Visit visit) {
    return Search<true>(area, visit);
  }

 private:
  struct CellSpan {
    qint64 firstColumn = 0;
    qint64 firstRow = 0;
    qint64 lastColumn = 0;
    qint64 lastRow = 0;
  };
  // A slot of the table from a kept cell's column and row to its number.
  struct CellSlot {
    qint64 column = 0;
    qint64 row = 0;
    quint32 cell = 0;
  };
  static constexpr quint32 kNoCell = 0xffffffffu;
  // The rectangle with its edges in order.
  static Rect Ordered(const Rect& r);
  void Plan(const std::vector<Rect>& ordered);
  CellSpan SpanOf(const Rect& ordered) const;
  void File(const std::vector<Rect>& ordered);
  // The number of the cell at column and row: of few cells, from its place;
  // of kept cells, from the table, adding it when asked (kNoCell when it is
  // not kept).
  quint32 CellAt(qint64 column, qint64 row) const;
  quint32 AddCell(qint64 column, qint64 row);
  // How many cells a span covers, or more than limit when it covers more.
  static qint64 CellsOf(const CellSpan& s, qint64 limit);
  // The rectangles aside filed in their own grid; all that were aside
  // before are looked at through it from now on.
  void FileAside();
  // A new mark for the rectangles one search has handed out.
  quint32 NextMark();
  // One search asks for a version: held already, too few searches asked for
  // it yet, or time to file it.
  enum class Filing { kHeld, kWait, kFile };
  Filing AskForVersion(quint64 version, std::size_t count);
  // Sets aside the rectangles that moved since they were filed; false when
  // so many moved that filing all again is cheaper for the searches.
  template <class RectAt>
  bool SetMovedAside(RectAt rectAt);

  // ForEachNear; the rectangles aside are looked at only when asked, so
  // that the aside grid's own search is not made of another such search.
  template <bool kWithAside, class Visit>
  bool Search(const Rect& area, Visit& visit);

  static inline int s_searchesBeforeFiling = 4;

  bool m_anyOrder = false;
  bool m_built = false;
  // The rectangles are filed, for this version or an earlier one (Follows).
  bool m_filed = false;
  quint64 m_version = 0;
  bool m_versionAsked = false;
  int m_searchesOfVersion = 0;
  std::size_t m_count = 0;
  qint64 m_originX = 0;
  qint64 m_originY = 0;
  qint64 m_cellWidth = 1;
  qint64 m_cellHeight = 1;
  qint64 m_columns = 1;
  qint64 m_rows = 1;
  // Of a grid in any order: the kept cells' numbers, by a hash of column
  // and row; the slot count is a power of two.
  std::vector<CellSlot> m_cellSlots;
  std::size_t m_keptCells = 0;
  // Cell c holds m_members[m_cellStart[c]] up to m_cellStart[c + 1].
  std::vector<quint32> m_cellStart;
  std::vector<quint32> m_members;
  // Rectangles over too many cells to file: looked at by every search.
  std::vector<quint32> m_wide;
  std::vector<quint32> m_marks;
  quint32 m_mark = 0;
  std::vector<Rect> m_ordered;
  std::vector<CellSpan> m_spans;
  // Rectangles that moved after they were filed (Follows): m_ordered holds
  // where they are now, their cells where they were.
  std::vector<quint32> m_aside;
  enum AsideState : char { kNotAside, kAsideLoose, kAsideFiled, kAsideFiledMovedAgain };
  std::vector<char> m_isAside;
  // Aside rectangles looked at one by one: those set aside since the last
  // FileAside and those filed there that moved again.
  std::vector<quint32> m_asideLoose;
  // m_aside[k] is number k of this grid, filed where it was at FileAside.
  std::unique_ptr<RectGrid> m_asideGrid;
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
  m_filed = true;
  m_aside.clear();
  m_asideLoose.clear();
  m_isAside.assign(count, kNotAside);
  if (m_asideGrid) m_asideGrid->Clear();
}

template <class RectAt>
bool RectGrid::Holds(quint64 version, std::size_t count, RectAt rectAt) {
  const Filing filing = AskForVersion(version, count);
  if (filing != Filing::kFile) return filing == Filing::kHeld;
  Build(count, rectAt);
  return true;
}

template <class RectAt>
bool RectGrid::Follows(quint64 version, std::size_t count, RectAt rectAt) {
  const Filing filing = AskForVersion(version, count);
  if (filing != Filing::kFile) return filing == Filing::kHeld;
  if (m_filed && m_count == count && SetMovedAside(rectAt)) {
    m_built = true;
    return true;
  }
  Build(count, rectAt);
  return true;
}

template <class RectAt>
bool RectGrid::SetMovedAside(RectAt rectAt) {
  // Each rectangle set aside costs every search a look.
  const std::size_t most = m_count / 8 + 32;
  for (std::size_t n = 0; n < m_count; ++n) {
    const Rect r = Ordered(rectAt(n));
    if (r == m_ordered[n]) continue;
    m_ordered[n] = r;
    char& state = m_isAside[n];
    if (state == kAsideFiled) {
      state = kAsideFiledMovedAgain;
      m_asideLoose.push_back(static_cast<quint32>(n));
    }
    if (state != kNotAside) continue;
    if (m_aside.size() >= most) return false;
    state = kAsideLoose;
    m_aside.push_back(static_cast<quint32>(n));
    m_asideLoose.push_back(static_cast<quint32>(n));
  }
  // Each loose one costs every search a look; filing them all again costs
  // a look at each aside once.
  if (m_asideLoose.size() > 32 + m_aside.size() / 8) FileAside();
  return true;
}

template <bool kWithAside, class Visit>
bool RectGrid::Search(const Rect& area, Visit& visit) {
  if (!m_built || m_count == 0) return false;
  const Rect ordered = Ordered(area);
  const CellSpan span = SpanOf(ordered);
  if (CellsOf(span, static_cast<qint64>(m_count)) > static_cast<qint64>(m_count)) {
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
  // Where a rectangle set aside was filed no longer matters: the mark hands
  // it out once, and the test above uses where it is now. Those filed in
  // the aside grid are found there where they were filed then; those that
  // moved since are loose.
  if constexpr (kWithAside) {
    const auto offerAside = [&](std::size_t k) { return offer(m_aside[k]); };
    if (m_asideGrid && m_asideGrid->m_built && m_asideGrid->Search<false>(ordered, offerAside)) return true;
    for (const quint32 n : m_asideLoose)
      if (offer(n)) return true;
  }
  for (qint64 row = span.firstRow; row <= span.lastRow; ++row) {
    for (qint64 column = span.firstColumn; column <= span.lastColumn; ++column) {
      const quint32 cell = CellAt(column, row);
      if (cell == kNoCell) continue;
      for (quint32 k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k)
        if (offer(m_members[k])) return true;
    }
  }
  return false;
}

}  // namespace vorrel
