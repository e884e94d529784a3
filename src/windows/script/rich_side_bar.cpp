/*
 * Draws a strip beside the script's lines, with shading over runs of hidden lines and an "i" where
 * a line's box has notes or attachments, and turns clicks on it into selections. Each paint first
 * rebuilds the line items from the model. Drawing and clicking then both call RecordEditorState
 * before LineRect, which relies on the first visible line and viewport recorded there. A double
 * click posts the notes command for the selected box.
 */
#include "windows/script/rich_side_bar.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/painter_dc.h"
#include "engine/util/palette.h"
#include "engine/util/preferences.h"
#include "engine/view/view_controller.h"
#include "windows/script/edit_view_base.h"
#include "windows/script/editor_command_ids.h"

#include <QMouseEvent>
#include <QPainter>

namespace vorrel {

namespace {

// The last line's strip is this high.
constexpr int kLastLineHeight = 10;

COLORREF BackgroundColor() { return GetPaletteColor(GetPreferences().editor.backgroundColor); }

}  // namespace

RICH_SIDE_BAR::RICH_SIDE_BAR(EditViewBase* editor) : QWidget(editor), m_editor(editor) {
  setObjectName(QStringLiteral("richSideBar"));
  setGeometry(0, 0, 10, 300);
  setAutoFillBackground(false);
  show();
}

DiagramModel* RICH_SIDE_BAR::GetModel() const { return m_editor ? m_editor->GetModel() : nullptr; }

void RICH_SIDE_BAR::Rebuild() {
  DiagramModel* model = GetModel();
  m_items.BuildItems(*m_editor, model ? model->GetBoxList() : nullptr);
}

void RICH_SIDE_BAR::RecordEditorState() {
  m_firstVisibleLine = m_items.GetFirstVisibleLine();
  const QRect client = m_editor->viewport()->rect();
  // QRect's right and bottom name the last pixel inside, so one is added: a viewport 300 wide has
  // right() 299 and gives 300 here.
  m_editorClient = Rect(client.left(), client.top(), client.right() + 1, client.bottom() + 1);
}

// An empty result stands for a line that does not exist or starts outside the viewport, and
// callers end their loops on it. The first visible line is exempt from the viewport test, as its
// top may be scrolled out of view.
Rect RICH_SIDE_BAR::LineRect(int line) {
  if (line < 0 || line >= m_items.GetSize()) return {};
  const int y = SideBarItemArray::LinePoint(*m_editor, line, 0).y - m_scrollOffset;
  if (!m_editorClient.PtInRect(Point(7, y)) && line > m_firstVisibleLine) return {};
  const int bottom = line + 1 < m_items.GetSize()
                         ? SideBarItemArray::LinePoint(*m_editor, line + 1, 0).y - m_scrollOffset
                         : y + kLastLineHeight;
  return Rect(0, y, kWidth, bottom);
}

void RICH_SIDE_BAR::Draw(CDC& dc) {
  if (!m_editor) return;
  RecordEditorState();
  // Pairs with RestoreDC at the end, so that the font, text colour and background mode set here do
  // not stay with the caller's context.
  const int saved = dc.SaveDC();
  dc.SetBkMode(BkMode::Transparent);
  dc.FillRect(Rect(0, 0, width(), height()), Brush::Solid(BackgroundColor()));
  // Collapsed lines.
  const Brush shade = Brush::Solid(GetPaletteColor(GetPreferences().outline.lineColor));
  const int size = m_items.GetSize();
  int start = m_firstVisibleLine;
  int end = 0;
  // Each pass finds the next run from start on, shades it down to the top of the line after it,
  // and resumes behind it. A run that starts below the viewport ends the search.
  while (m_items.NextHiddenRun(start, end)) {
    const int top = SideBarItemArray::LinePoint(*m_editor, start, 0).y - m_scrollOffset;
    if (top > m_editorClient.bottom) break;
    const int bottom =
        end + 1 < size ? SideBarItemArray::LinePoint(*m_editor, end + 1, 0).y - m_scrollOffset : top + kLastLineHeight;
    dc.FillRect(Rect(0, top, kWidth, bottom), shade);
    start = end + 1;
  }
  // The notes marks.
  Font bold;
  bold.weight = 700;
  dc.SelectObject(bold);
  dc.SetTextColor(GetPaletteColor(kInfoColor));
  for (int line = m_firstVisibleLine; line < size; ++line) {
    const Rect rect = LineRect(line);
    if (rect.IsRectEmpty()) break;
    const SideBarItem& item = m_items.GetAt(line);
    if (!item.box || !item.box->IsVisible() || !item.box->HasNotesOrAttachments()) continue;
    const Point centre = rect.CenterPoint();
    dc.TextOut(centre.x - 1, centre.y - 8, QStringLiteral("i"));
  }
  dc.RestoreDC(saved);
}

void RICH_SIDE_BAR::paintEvent(QPaintEvent*) {
  // The side bar can be painted on its own, for example while a recompile
  // pumps messages, after the boxes its items pointed to were replaced.
  Rebuild();
  QPainter painter(this);
  PainterDC dc(painter);
  Draw(dc);
}

void RICH_SIDE_BAR::OnLButtonDown(const QPoint& point) {
  // The editor may have scrolled since the last paint, so its state is taken afresh before the
  // rectangles are compared with the click.
  RecordEditorState();
  ViewController* controller = m_editor->GetController();
  if (!controller) return;
  for (int line = m_firstVisibleLine; line < m_items.GetSize(); ++line) {
    const Rect rect = LineRect(line);
    if (rect.IsRectEmpty()) break;
    if (!rect.PtInRect(Point(point.x(), point.y()))) continue;
    const SideBarItem& item = m_items.GetAt(line);
    if (item.box && item.box->IsVisible()) {
      // The selection is made first, so that the panels find the new object when they are
      // notified.
      controller->GetSelection().SelectObject(item.box, 0);
      controller->NotifyPanels();
    }
    break;
  }
}

void RICH_SIDE_BAR::OnLButtonDblClk() {
  ViewController* controller = m_editor->GetController();
  if (!controller) return;
  // Works on the current selection, not on the point clicked: the press that begins a double click
  // has already gone through OnLButtonDown. The kind is checked before the cast to Box below.
  DiagramObject* current = controller->GetSelection().GetCurrentObject();
  if (!current || current->GetKind() != kBoxKind || !current->IsVisible()) return;
  if (!static_cast<Box*>(current)->HasNotesOrAttachments()) return;
  PostMessage(controller->GetFrame(), kMsgCommand, kCmdBoxNotes);
}

void RICH_SIDE_BAR::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OnLButtonDown(event->position().toPoint());
  QWidget::mousePressEvent(event);
}

void RICH_SIDE_BAR::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OnLButtonDblClk();
  QWidget::mouseDoubleClickEvent(event);
}

}  // namespace vorrel
