/*
 * Turns the model's script lines into outline rows, measures them and paints them. Build creates
 * the rows, then Layout gives them rectangles and stores each row number in its box; drawing, hit
 * testing and page counting rely on those results, so a rebuild needs a new Layout. Rows lie
 * without gaps from y 0 at one common height, which lets RowAtY find a row by division. The number
 * kept in the box leads from a box back to its row.
 */
#include "engine/app/outline_item_list.h"

#include "engine/app/outline_item.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/cdc.h"
#include "engine/script/script_compiler.h"

#include <algorithm>

namespace vorrel {

namespace {

// The number column's sample texts and the box counts from which the wider
// ones are taken.
constexpr int kThreeDigitBoxes = 100;
constexpr int kFourDigitBoxes = 1000;
// How far beyond its rectangle a row may have drawn (button, selection).
constexpr int kRowMargin = 9;

Point ButtonCentre(const OutlineItem& row) {
  const Rect button = row.GetButtonRect();
  return Point((button.left + button.right) / 2, (button.top + button.bottom) / 2);
}

}  // namespace

void OutlineItemList::RemoveAll() {
  // m_rows points at the same rows as the base list, so both are emptied together.
  m_rows.clear();
  ObjectList::RemoveAll();
  m_bounds = Size();
}

void OutlineItemList::Build() {
  RemoveAll();
  if (!m_model) return;
  ScriptCompiler& lines = m_model->GetCompiler();
  const int lineCount = lines.GetCount();
  if (lineCount == 0) return;
  BoxList* boxes = m_model->GetBoxList();
  int hidden = 0;
  for (ListElement* element = boxes ? boxes->GetFirst() : nullptr; element; element = element->GetNext()) {
    auto* box = static_cast<Box*>(element);
    if (!box->IsVisible()) {
      hidden = 1;
      continue;
    }
    const int first = box->GetFirstScriptLine();
    if (first < 0 || first >= lineCount) continue;
    const int last = std::clamp(box->GetLastScriptLine(), first, lineCount - 1);
    for (int line = first; line <= last; ++line) {
      auto* row = new OutlineItem(line == first ? box : nullptr, lines.GetAt(line)->GetText());
      Add(row);
      m_rows.push_back(row);
    }
  }
  m_model->SetHasHiddenBoxes(hidden);
}

bool OutlineItemList::ShowsBoxNumbers() const { return m_model && m_model->GetDisplayOptions().boxNumbers != 0; }

void OutlineItemList::Layout(CDC* dc) {
  m_lineHeight = dc->GetTextMetrics().height;
  m_numberWidth = 0;
  if (ShowsBoxNumbers()) {
    BoxList* boxes = m_model->GetBoxList();
    const int count = boxes ? boxes->GetCount() : 0;
    const QString sample = count >= kFourDigitBoxes    ? QStringLiteral("0000")
                           : count >= kThreeDigitBoxes ? QStringLiteral("000")
                                                       : QStringLiteral("00");
    m_numberWidth = dc->GetTextExtent(sample).cx;
  }
  m_bounds = Size();
  // The value carries over from row to row, so continuation rows line up with their box's first
  // line. At depth 2 with a number column 20 wide it is 2 * 14 + 20 + 13 = 61.
  int left = m_numberWidth + kButtonColumn;
  for (int index = 0; index < GetRowCount(); ++index) {
    OutlineItem* row = m_rows[static_cast<size_t>(index)];
    if (Box* box = row->GetBox()) {
      left = box->GetDepth() * kIndentStep + m_numberWidth + kButtonColumn;
      box->SetId(index);
    }
    const int top = index * m_lineHeight;
    const Rect rect(left, top, left + dc->GetTextExtent(row->GetTextRef()).cx, top + m_lineHeight);
    row->SetRect(rect);
    m_bounds.cx = std::max(m_bounds.cx, rect.right);
    m_bounds.cy = rect.bottom;
  }
}

OutlineItem* OutlineItemList::GetRow(int row) const {
  return row >= 0 && row < GetRowCount() ? m_rows[static_cast<size_t>(row)] : nullptr;
}

int OutlineItemList::RowAtY(int y) const {
  // Before the first Layout the line height is 0, so no row is found and the division is not
  // reached.
  if (y < 0 || m_lineHeight <= 0) return -1;
  const int row = y / m_lineHeight;
  return row < GetRowCount() ? row : -1;
}

Box* OutlineItemList::GetOwningBox(int row) const {
  // A row past the end counts as the last one; a negative row finds no box.
  for (int index = std::min(row, GetRowCount() - 1); index >= 0; --index)
    if (Box* box = m_rows[static_cast<size_t>(index)]->GetBox()) return box;
  return nullptr;
}

int OutlineItemList::GetRowOfBox(const Box* box) const {
  if (!box) return -1;
  // The number is the box's own after a rebuild; other windows may have
  // stored theirs since, so it is only taken when it leads back to the box.
  const OutlineItem* row = GetRow(box->GetId());
  return row && row->GetBox() == box ? box->GetId() : -1;
}

std::vector<int> OutlineItemList::SyncSelectedStates() {
  std::vector<int> changed;
  for (int index = 0; index < GetRowCount(); ++index) {
    OutlineItem* row = m_rows[static_cast<size_t>(index)];
    const Box* box = row->GetBox();
    // Continuation rows are passed over and keep their own selected state.
    if (!box || box->IsSelected() == row->IsSelected()) continue;
    row->SetSelected(box->IsSelected() ? 1 : 0);
    changed.push_back(index);
  }
  return changed;
}

void OutlineItemList::DrawElbowLines(CDC* dc) const {
  const Pen oldPen = dc->SelectObject(Pen{PenStyle::Solid, 0, m_lineColor});
  for (const OutlineItem* row : m_rows) {
    const Box* box = row->GetBox();
    if (!box || !box->IsExpandable()) continue;
    const Point from = ButtonCentre(*row);
    const int flag = box->IsPlainBox() ? 1 : 0;
    for (const Box* child = box->FindChild(flag); child; child = child->FindNextSibling(flag)) {
      const int childRow = GetRowOfBox(child);
      // A child without a row, such as a hidden one, gets no line.
      if (childRow < 0) continue;
      const Point to = ButtonCentre(*m_rows[static_cast<size_t>(childRow)]);
      // Runs down from the parent's button centre, then across to the child's. With line height
      // 16, no number column, a parent in row 0 at depth 0 and a child in row 3 at depth 1, the
      // points are (8, 8), (8, 56) and (22, 56).
      dc->MoveTo(from);
      dc->LineTo(from.x, to.y);
      dc->LineTo(to);
    }
  }
  dc->SelectObject(oldPen);
}

void OutlineItemList::Draw(CDC* dc, const Rect& visible, int minHeight) {
  DrawElbowLines(dc);
  const bool numbers = ShowsBoxNumbers();
  if (numbers && m_numberWidth > 0) {
    const Pen oldPen = dc->SelectObject(Pen{PenStyle::Solid, 0, m_lineColor});
    dc->MoveTo(m_numberWidth + 1, 0);
    dc->LineTo(m_numberWidth + 1, std::max(minHeight, m_bounds.cy));
    dc->SelectObject(oldPen);
  }
  // The rows draw their button outlines with the pen selected here.
  const Pen oldPen = dc->SelectObject(Pen{PenStyle::Solid, 0, m_lineColor});
  for (OutlineItem* row : m_rows) {
    Rect area = row->GetRect();
    area.InflateRect(kRowMargin, 0);
    // Widened for the button and pulled to x 0 for the number, so a row is also drawn when just
    // its number column meets the visible part.
    area.left = 0;
    Rect shown;
    if (!shown.IntersectRect(area, visible) || row->GetTextRef().isEmpty()) continue;
    if (const Box* box = row->GetBox(); box && numbers && box->GetNumber() != 0) {
      const BkMode oldMode = dc->SetBkMode(BkMode::Transparent);
      dc->TextOut(0, row->GetRect().top, QString::asprintf("%i", box->GetNumber()));
      dc->SetBkMode(oldMode);
    }
    row->Draw(dc);
  }
  dc->SelectObject(oldPen);
}

int OutlineItemList::CountPages(int bodyHeight) const {
  if (m_rows.empty()) return 0;
  const int bottom = m_rows.back()->GetRect().bottom;
  if (bodyHeight <= 0) return 1;
  // Rounds up: a bottom of 100 and a body of 40 give (100 + 39) / 40 = 3 pages.
  return std::max(1, (bottom + bodyHeight - 1) / bodyHeight);
}

}  // namespace vorrel
