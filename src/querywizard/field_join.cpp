/*
 * Holds the joins between two table fields, writes each as SQL text and draws it as a line between
 * the two table windows. Draw first calls PrepareEnds, which asks the join editor for the windows
 * and stores the line's ends in logical coordinates; HitTest later works from those stored ends,
 * so it answers for the line as last prepared. The outer joins share one escape text and two arrow
 * drawings, and differ in which field they put first and which way the arrow points.
 */
#include "querywizard/field_join.h"

#include "engine/platform/cdc.h"
#include "engine/platform/string_table.h"
#include "querywizard/join_set.h"
#include "querywizard/sql_table.h"

#include <algorithm>
#include <cstdlib>

namespace vorrel {

namespace {
constexpr int kJoinConditionText = 3152;
constexpr int kLeftOuterJoinText = 3148;
// The thick piece at a window's edge and the room an arrow head takes.
constexpr int kJoinStubLength = 6;
constexpr int kArrowHeadLength = 4;
// Half the height of the band in which a click hits a join line.
constexpr int kJoinHitBand = 4;
// From the base of the arrow head to its tip.
constexpr int kArrowStrokeHeights[] = {7, 5, 3, 1};

Pen JoinPen(int width) { return Pen{PenStyle::Solid, width, RGB(0, 0, 0)}; }

// One stroke of an arrow head: h pixels centred on y, the end left out.
void ArrowStroke(CDC* dc, int x, int y, int h) {
  // For y = 10 and h = 7 the stroke runs from 7 to 14; with the end left out that covers 7 to 13,
  // three pixels on either side of 10.
  const int top = h > 1 ? y - h / 2 : y;
  dc->MoveTo(x, top);
  dc->LineTo(x, top + h);
}

// The kept side is the one whose rows survive without a match. It comes first in both the table
// pair and the field pair, so the order of the arguments alone decides the direction of the join.
QString OuterJoinEscape(const CSQLField* kept, const CSQLField* other) {
  return LoadResourceString(kLeftOuterJoinText)
      .arg(CFieldJoin::TableReference(kept->GetTable()), CFieldJoin::TableReference(other->GetTable()),
           kept->GetSelectName(), other->GetSelectName());
}
}  // namespace

CFieldJoin::CFieldJoin(CJoinSet* editor, CSQLField* first, CSQLField* second)
    : m_pEditor(editor), m_pSecondField(second), m_pFirstField(first) {}

// The join owns both fields, so a field must not be handed to two joins or deleted elsewhere. The
// editor is not owned.
CFieldJoin::~CFieldJoin() {
  delete m_pSecondField;
  delete m_pFirstField;
}

QString CFieldJoin::TableReference(const CSQLTable* table) {
  if (!table) return QString();
  return table->GetQualifiedName() + u' ' + table->GetQuotedCorrelationName();
}

int CFieldJoin::AppendClause(CODBCSession*, QString&) const { return 0; }

// Returns whether the second field's window is on the left. It also returns false, with the points
// untouched, when a window is missing, so PrepareEnds checks for both windows before it calls
// this.
bool CFieldJoin::CalcEndPoints(Point& leftEnd, Point& rightEnd) const {
  if (!m_pEditor || !m_pFirstField || !m_pSecondField) return false;
  Rect firstWnd, secondWnd;
  if (!m_pEditor->GetTableWindowRect(m_pFirstField->GetTable(), firstWnd) ||
      !m_pEditor->GetTableWindowRect(m_pSecondField->GetTable(), secondWnd))
    return false;
  // A row scrolled out of its list (or not listed at all) pins the line to
  // its window's edge.
  const auto rowY = [this](const CSQLField* field, const Rect& window) {
    Rect row;
    int y = m_pEditor->GetFieldRowRect(field, row) ? row.top + (row.bottom - row.top) / 2 : window.top;
    // In a window from 100 to 300, a row centred at 340 is drawn at 300.
    if (y > window.bottom) y = window.bottom;
    if (y < window.top) y = window.top;
    return y;
  };
  const int firstY = rowY(m_pFirstField, firstWnd);
  const int secondY = rowY(m_pSecondField, secondWnd);
  // Windows with the same left edge count as having the second one on the left.
  const bool secondOnLeft = secondWnd.left <= firstWnd.left;
  if (secondOnLeft) {
    leftEnd = Point(secondWnd.right, secondY);
    rightEnd = Point(firstWnd.left, firstY);
  } else {
    leftEnd = Point(firstWnd.right, firstY);
    rightEnd = Point(secondWnd.left, secondY);
  }
  // The window and row rectangles are in screen coordinates; the stored line belongs to the
  // editor's client area.
  leftEnd = m_pEditor->ScreenToClient(leftEnd);
  rightEnd = m_pEditor->ScreenToClient(rightEnd);
  return secondOnLeft;
}

bool CFieldJoin::PrepareEnds(CDC* dc, bool& secondOnLeft) {
  Point left, right;
  Rect probe;
  // Without both windows the line stays where it was last drawn.
  const bool found = m_pEditor && m_pFirstField && m_pSecondField &&
                     m_pEditor->GetTableWindowRect(m_pFirstField->GetTable(), probe) &&
                     m_pEditor->GetTableWindowRect(m_pSecondField->GetTable(), probe);
  if (found) {
    m_bSecondOnLeft = CalcEndPoints(left, right);
    Point ends[2] = {left, right};
    // Converted with the mapping of the device context being drawn on, so a point given to HitTest
    // must be in the same logical coordinates.
    dc->DPtoLP(ends, 2);
    m_ptLeftEnd = ends[0];
    m_ptRightEnd = ends[1];
    m_bEndsSet = true;
  }
  secondOnLeft = m_bSecondOnLeft;
  // False only as long as no ends have ever been found; the Draw methods then draw nothing.
  return m_bEndsSet;
}

bool CFieldJoin::HitTest(int x, int y) const {
  const Point& a = m_ptLeftEnd;
  const Point& b = m_ptRightEnd;
  if (a.x == b.x) {
    // A vertical line: its slope is infinite, so the band is taken across.
    return std::abs(x - a.x) <= kJoinHitBand && y >= std::min(a.y, b.y) - kJoinHitBand &&
           y <= std::max(a.y, b.y) + kJoinHitBand;
  }
  if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) return false;
  // s is the end with the larger y, and the line's y falls from there towards e. For ends (0,0)
  // and (100,50) the slope is 0.5; at x = 40 the line is at 50 - 60 * 0.5 = 20, so y from 16 to 24
  // is a hit.
  const Point& s = a.y > b.y ? a : b;
  const Point& e = a.y > b.y ? b : a;
  const double slope = double(std::abs(s.y - e.y)) / double(std::abs(e.x - s.x));
  const int lineY = s.y - int(std::abs(x - s.x) * slope);
  return y >= lineY - kJoinHitBand && y <= lineY + kJoinHitBand;
}

int CFieldJoin::DrawLeftArrowHead(CDC* dc, int x, int y) {
  // The tallest stroke is at x + 4 and the tip at x + 1. The right-hand version starts at x with
  // the tallest and ends with the tip at x + 3.
  for (int i = 0; i < 4; ++i) ArrowStroke(dc, x + 4 - i, y, kArrowStrokeHeights[i]);
  return 4;
}

int CFieldJoin::DrawRightArrowHead(CDC* dc, int x, int y) {
  for (int i = 0; i < 4; ++i) ArrowStroke(dc, x + i, y, kArrowStrokeHeights[i]);
  return 4;
}

int CFieldJoin::DrawArrowAtRight(CDC* dc, bool selected) {
  // The first SelectObject returns the pen that was in place before, which must go back at the
  // end; the later calls only change the width. LineTo goes on from where the last one stopped, so
  // the order of the strokes matters.
  const Pen old = dc->SelectObject(JoinPen(ThickWidth(selected)));
  dc->MoveTo(m_ptLeftEnd);
  dc->LineTo(m_ptLeftEnd.x + kJoinStubLength, m_ptLeftEnd.y);
  dc->SelectObject(JoinPen(ThinWidth(selected)));
  dc->LineTo(m_ptRightEnd.x - kArrowHeadLength, m_ptRightEnd.y);
  DrawRightArrowHead(dc, m_ptRightEnd.x - kArrowHeadLength, m_ptRightEnd.y);
  dc->SelectObject(old);
  return 1;
}

int CFieldJoin::DrawArrowAtLeft(CDC* dc, bool selected) {
  const Pen old = dc->SelectObject(JoinPen(ThinWidth(selected)));
  DrawLeftArrowHead(dc, m_ptLeftEnd.x, m_ptLeftEnd.y);
  m_ptLeftEnd.x += kArrowHeadLength;
  dc->MoveTo(m_ptLeftEnd);
  dc->LineTo(m_ptRightEnd.x - kJoinStubLength, m_ptRightEnd.y);
  dc->SelectObject(JoinPen(ThickWidth(selected)));
  dc->LineTo(m_ptRightEnd);
  dc->SelectObject(old);
  return 1;
}

int CInnerJoin::AppendClause(CODBCSession*, QString& text) const {
  const QString format = LoadResourceString(kJoinConditionText);
  // A missing format text or field gives -1 and leaves the caller's text as it was.
  if (format.isEmpty() || !m_pFirstField || !m_pSecondField) return -1;
  const QString condition = format.arg(m_pFirstField->GetSelectName(), m_pSecondField->GetSelectName());
  if (condition.isEmpty()) return -1;
  text += condition;
  return 0;
}

int CInnerJoin::Draw(CDC* dc, bool selected) {
  bool secondOnLeft = false;
  if (!PrepareEnds(dc, secondOnLeft)) return 1;
  // Thick pieces at both ends and a thin line between them, without an arrow head.
  const Pen old = dc->SelectObject(JoinPen(ThickWidth(selected)));
  dc->MoveTo(m_ptLeftEnd);
  dc->LineTo(m_ptLeftEnd.x + kJoinStubLength, m_ptLeftEnd.y);
  dc->SelectObject(JoinPen(ThinWidth(selected)));
  dc->LineTo(m_ptRightEnd.x - kJoinStubLength, m_ptRightEnd.y);
  dc->SelectObject(JoinPen(ThickWidth(selected)));
  dc->LineTo(m_ptRightEnd);
  dc->SelectObject(old);
  return 1;
}

int CLeftOuterJoin::AppendClause(CODBCSession*, QString& text) const {
  if (!m_pFirstField || !m_pSecondField) return -1;
  text += OuterJoinEscape(m_pFirstField, m_pSecondField);
  return 0;
}

int CLeftOuterJoin::Draw(CDC* dc, bool selected) {
  // The arrow head points at the second field's table window.
  bool secondOnLeft = false;
  if (!PrepareEnds(dc, secondOnLeft)) return 1;
  return secondOnLeft ? DrawArrowAtLeft(dc, selected) : DrawArrowAtRight(dc, selected);
}

int CRightOuterJoin::AppendClause(CODBCSession*, QString& text) const {
  // Written as the left form with the sides exchanged, which every driver
  // that knows outer joins accepts.
  if (!m_pFirstField || !m_pSecondField) return -1;
  text += OuterJoinEscape(m_pSecondField, m_pFirstField);
  return 0;
}

int CRightOuterJoin::Draw(CDC* dc, bool selected) {
  bool secondOnLeft = false;
  if (!PrepareEnds(dc, secondOnLeft)) return 1;
  // The arrow head points at the first field's window here, so the choice is the reverse of the
  // one in CLeftOuterJoin.
  return secondOnLeft ? DrawArrowAtRight(dc, selected) : DrawArrowAtLeft(dc, selected);
}

// The new join takes over both fields. For an unknown kind nothing is made, and the fields still
// belong to the caller.
CFieldJoin* MakeJoinOfKind(int kind, CJoinSet* editor, CSQLField* first, CSQLField* second) {
  switch (kind) {
    case kInnerJoinKind: return new CInnerJoin(editor, first, second);
    case kLeftOuterJoinKind: return new CLeftOuterJoin(editor, first, second);
    case kRightOuterJoinKind: return new CRightOuterJoin(editor, first, second);
    default: return nullptr;
  }
}

// Whatever is neither an inner nor a right outer join is reported as a left outer join, a null
// pointer included.
int JoinKindOf(const CFieldJoin* join) {
  if (dynamic_cast<const CInnerJoin*>(join)) return kInnerJoinKind;
  if (dynamic_cast<const CRightOuterJoin*>(join)) return kRightOuterJoinKind;
  return kLeftOuterJoinKind;
}

bool IsInnerJoin(const CFieldJoin* join) { return dynamic_cast<const CInnerJoin*>(join) != nullptr; }

}  // namespace vorrel
