// The Editor's left edge: the side bar window, and the outline of expand
// and collapse markers with their tree lines painted over the indentation
// after the text.

#include "windows/script/edit_view_base.h"

#include "engine/model/box.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/cdc.h"
#include "engine/platform/painter_dc.h"
#include "engine/util/palette.h"
#include "engine/util/preferences.h"
#include "windows/script/bullet_glyph_highlighter.h"
#include "windows/script/rich_side_bar.h"
#include "windows/widgets/cursor_table.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextFrame>

namespace vorrel {

namespace {

// Palette colour of the plus and minus strokes.
constexpr int kMarkerSignColor = 40;

}  // namespace

void EditViewBase::CreateSideBar() {
  if (m_sideBar) return;
  m_sideBar = new RICH_SIDE_BAR(this);
  // It fills its whole strip: painting it never needs the text below.
  m_sideBar->setAttribute(Qt::WA_OpaquePaintEvent);
  LayoutTextArea(viewport()->width(), viewport()->height());
}

void EditViewBase::ApplyTextLeftMargin() {
  // The text starts right of the outline within the viewport, so that the
  // outline and the text share one coordinate system.
  QTextFrame* root = document()->rootFrame();
  QTextFrameFormat format = root->frameFormat();
  const qreal wanted = m_textLeft;
  if (format.leftMargin() == wanted) return;
  const bool modified = document()->isModified();
  format.setLeftMargin(wanted);
  root->setFrameFormat(format);
  document()->setModified(modified);
}

void EditViewBase::RefreshSideBar() {
  // The side bar reads the boxes again when it paints.
  if (m_sideBar) m_sideBar->update();
}

void EditViewBase::paintEvent(QPaintEvent* event) {
  ApplyTextLeftMargin();
  TEXT_EDITOR_CTRL::paintEvent(event);
  RefreshSideBar();
  QPainter painter(viewport());
  BulletGlyphHighlighter::PaintBullets(*this, painter);
  if (!m_showOutline || !m_sideBar) return;
  m_sideBar->Rebuild();
  PainterDC dc(painter);
  DrawOutline(dc);
}

void EditViewBase::DrawOutline(CDC& dc) {
  // Below 100 % the markers would not fit the indentation.
  if (!m_sideBar || m_zoomCommand < kZoom100CommandId) return;
  const COLORREF background = GetPaletteColor(GetPreferences().editor.backgroundColor);
  dc.FillRect(Rect(0, 0, m_textLeft, viewport()->height()), Brush::Solid(background));
  SideBarItemArray& items = m_sideBar->GetItems();
  items.DrawTreeLines(dc);
  const Pen oldPen = dc.SelectObject(Pen{PenStyle::Solid, 0, RGB(0, 0, 0)});
  const Brush oldBrush = dc.SelectObject(Brush::Solid(background));
  const int last = std::min(items.GetLastVisibleLine(), items.GetSize() - 1);
  for (int line = items.GetFirstVisibleLine(); line <= last; ++line) {
    const SideBarItem& item = items.GetAt(line);
    if (!item.box || !item.box->IsExpandable()) continue;
    DrawMarker(dc, item.x, item.y, item.box->IsExpanded(), item.box->IsVisible());
  }
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}

Rect EditViewBase::MarkerRect(int x, int y) { return Rect(x - 5, y - 4, x + 4, y + 5); }

void EditViewBase::DrawMarker(CDC& dc, int x, int y, bool expanded, bool visible) {
  const Rect square = MarkerRect(x, y);
  if (visible)
    dc.Rectangle(square);
  else
    dc.FillRect(square, Brush::Solid(GetPaletteColor(GetPreferences().outline.lineColor)));
  const Pen old = dc.SelectObject(Pen{PenStyle::Solid, 0, GetPaletteColor(kMarkerSignColor)});
  dc.MoveTo(x - 3, y);
  dc.LineTo(x + 2, y);
  if (!expanded) {
    dc.MoveTo(x - 1, y - 2);
    dc.LineTo(x - 1, y + 3);
  }
  dc.SelectObject(old);
}

int EditViewBase::HitMarkerAt(const QPoint& viewportPoint) {
  // Markers are shown, and hit, from 100 % on.
  if (!m_sideBar || m_zoomCommand < kZoom100CommandId) return -1;
  m_sideBar->Rebuild();
  return m_sideBar->GetItems().HitMarker(viewportPoint.x(), viewportPoint.y(), 0);
}

void EditViewBase::mouseMoveEvent(QMouseEvent* event) {
  TEXT_EDITOR_CTRL::mouseMoveEvent(event);
  if (event->buttons() != Qt::NoButton) return;
  if (HitMarkerAt(event->position().toPoint()) >= 0)
    viewport()->setCursor(CursorTable::Global().GetCursor(0));
  else
    viewport()->setCursor(Qt::IBeamCursor);
}

}  // namespace vorrel
