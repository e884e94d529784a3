/*
 * Maps the lines of a text editor to the boxes that start on them, and from that finds hidden
 * runs, hit-tests markers and draws the tree lines. BuildItems must run first: it fills one item
 * per line and notes which lines are on screen, but works out no positions. GetAt places an item
 * on first use and keeps the result until the next build, so scrolling or editing calls for a new
 * BuildItems. The editor and box list are kept as plain pointers and must stay alive while the
 * items are in use.
 */
#include "windows/script/side_bar_item_array.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/platform/cdc.h"
#include "engine/util/palette.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace vorrel {

namespace {

// A box's marker stands this far left of its text.
constexpr int kMarkerOffset = 6;

}  // namespace

Point SideBarItemArray::LinePoint(const QTextEdit& editor, int line, int column) {
  const QTextDocument* document = editor.document();
  const QTextBlock block = document->findBlockByNumber(line);
  // A line past the end of the document yields a default Point.
  if (!block.isValid()) return {};
  const QRectF bounds = document->documentLayout()->blockBoundingRect(block);
  qreal x = bounds.left();
  qreal y = bounds.top();
  if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
    // The block's length counts its closing separator, so length() - 1 is the position after the
    // last character; a larger column is held there.
    const int at = std::clamp(column, 0, std::max(0, block.length() - 1));
    const QTextLine textLine = layout->lineForTextPosition(at);
    if (textLine.isValid()) {
      x += textLine.cursorToX(at);
      y += textLine.y();
    }
  }
  // The layout works in document coordinates; taking off the scroll values turns them into
  // viewport coordinates.
  return Point(static_cast<int>(std::lround(x)) - editor.horizontalScrollBar()->value(),
               static_cast<int>(std::lround(y)) - editor.verticalScrollBar()->value());
}

int SideBarItemArray::LineAtY(const QTextEdit& editor, int y) {
  // A search over the block positions: the layout knows them, and nothing
  // is hit-tested line by line.
  const QTextDocument* document = editor.document();
  const int scrolled = y + editor.verticalScrollBar()->value();
  int low = 0;
  int high = document->blockCount() - 1;
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    const QRectF bounds = document->documentLayout()->blockBoundingRect(document->findBlockByNumber(middle));
    if (bounds.top() <= scrolled)
      low = middle;
    else
      high = middle - 1;
  }
  return low;
}

void SideBarItemArray::BuildItems(const QTextEdit& editor, BoxList* boxes) {
  m_items.clear();
  m_editor = &editor;
  m_boxes = boxes;
  const int lineCount = editor.document()->blockCount();
  // An empty document still has one block, so the block count alone would not catch it. The range
  // 0 to -1 makes loops over the visible lines run zero times.
  if (lineCount <= 0 || editor.document()->isEmpty()) {
    m_firstVisible = 0;
    m_lastVisible = -1;
    return;
  }
  m_items.resize(static_cast<size_t>(lineCount));
  m_firstVisible = LineAtY(editor, 0);
  m_lastVisible = LineAtY(editor, editor.viewport()->height());
  if (!boxes) return;
  for (ListElement* e = boxes->GetFirst(); e; e = e->GetNext()) {
    auto* box = static_cast<Box*>(e);
    const int line = box->GetFirstScriptLine();
    // Stopping here relies on the boxes being listed in the order of their lines. A negative line
    // is merely skipped, and of two boxes on one line the later one stays.
    if (line >= lineCount) break;
    if (line < 0) continue;
    m_items[static_cast<size_t>(line)].box = box;
  }
  int first = 0;
  int last = 0;
  for (int found = boxes->GetFirstHiddenRangeLines(first, last); found;
       found = boxes->GetNextHiddenRangeLines(first, last)) {
    // Hidden ranges include their last line and are cut to the lines that exist.
    for (int line = std::max(first, 0); line <= last && line < lineCount; ++line)
      m_items[static_cast<size_t>(line)].visible = 0;
  }
}

void SideBarItemArray::Place(int line) {
  SideBarItem& item = m_items[static_cast<size_t>(line)];
  if (item.placed || !m_editor) return;
  item.placed = true;
  if (!item.box) {
    const Point p = LinePoint(*m_editor, line, 0);
    item.x = p.x;
    item.y = p.y;
    return;
  }
  // The first character after the box's tabs, left by the marker's offset,
  // and halfway down the line.
  const Point p = LinePoint(*m_editor, line, item.box->GetDepth());
  item.x = p.x - kMarkerOffset;
  item.y = p.y;
  // With this line at y 20 and the next at y 40, the marker stands at 30. The last line has no
  // next line to measure against and keeps its top.
  if (line + 1 < GetSize()) item.y += (LinePoint(*m_editor, line + 1, 0).y - LinePoint(*m_editor, line, 0).y) / 2;
}

const SideBarItem& SideBarItemArray::GetAt(int line) {
  Place(line);
  return m_items[static_cast<size_t>(line)];
}

bool SideBarItemArray::NextHiddenRun(int& start, int& end) const {
  const int size = GetSize();
  // To walk through all runs, the caller passes the previous end plus one as the next start. When
  // none is left, start and end keep their values.
  int first = std::max(start, 0);
  while (first < size && m_items[static_cast<size_t>(first)].visible != 0) ++first;
  if (first >= size) return false;
  int last = first;
  while (last + 1 < size && m_items[static_cast<size_t>(last + 1)].visible == 0) ++last;
  start = first;
  end = last;
  return true;
}

int SideBarItemArray::HitMarker(int x, int y, int start) {
  // Markers off the screen cannot be hit.
  const int from = std::max(start, m_firstVisible);
  const int to = std::min(m_lastVisible, GetSize() - 1);
  for (int line = from; line <= to; ++line) {
    // The cheap tests on the box come first, so that GetAt works out positions only for possible
    // markers.
    Box* box = m_items[static_cast<size_t>(line)].box;
    if (!box || !box->IsExpandable() || !box->IsVisible()) continue;
    const SideBarItem& item = GetAt(line);
    // The square is nine pixels each way: for an item at (100, 50) it takes x from 95 to 103 and y
    // from 46 to 54.
    if (x >= item.x - 5 && x < item.x + 4 && y >= item.y - 4 && y < item.y + 5)
      return m_boxes ? m_boxes->IndexOf(box) : -1;
  }
  return -1;
}

void SideBarItemArray::DrawTreeLines(CDC& dc) {
  const Pen plain{PenStyle::Solid, 0, GetPaletteColor(kTreeLineColor)};
  const Pen flagged{PenStyle::Solid, 0, GetPaletteColor(kFlaggedTreeLineColor)};
  const Pen old = dc.SelectObject(plain);
  const int size = GetSize();
  std::vector<std::pair<int, Box*>> children;
  for (int line = 0; line < size; ++line) {
    Box* box = m_items[static_cast<size_t>(line)].box;
    if (!box || !box->IsExpandable()) continue;
    const int flag = box->IsPlainBox() ? 1 : 0;
    children.clear();
    // The span from the parent's line to its furthest child is found from line numbers alone,
    // before anything is placed. A parent above the screen is still drawn when a child lies on the
    // screen or below it.
    int lastLine = line;
    for (Box* child = box->FindChild(flag); child; child = child->FindNextSibling(flag)) {
      const int j = child->GetFirstScriptLine();
      if (j < 0 || j >= size) continue;
      children.emplace_back(j, child);
      lastLine = std::max(lastLine, j);
    }
    // Lines that do not cross the screen are not drawn.
    if (children.empty() || lastLine < m_firstVisible || line > m_lastVisible) continue;
    const SideBarItem parent = GetAt(line);
    for (const auto& [j, child] : children) {
      const SideBarItem& target = GetAt(j);
      dc.SelectObject(child->HasState(kFlaggedChildState) ? flagged : plain);
      dc.MoveTo(parent.x, parent.y);
      // Each child gets an elbow: down from the parent's x to the child's height, then across to
      // just right of the child's x.
      dc.LineTo(parent.x, target.y);
      dc.LineTo(target.x + 3, target.y);
    }
  }
  dc.SelectObject(old);
}

}  // namespace vorrel
