/*
 * Shows one table of the join editor as a child window that draws its own frame and can be dragged
 * and sized with the mouse. Create must follow construction: it fills the field list, derives the
 * window size from it and shows the window. CalcClientRect and DrawFrame share the frame constants
 * and have to agree, since the list covers whatever the first leaves free. A mouse press records
 * the start state, and moves work from that state until release. Each resulting move or resize
 * raises the window and has the editor repaint its joins.
 */
#include "querywizard/ui/table_wnd.h"

#include "engine/platform/cdc.h"
#include "engine/platform/painter_dc.h"
#include "querywizard/sql_table.h"
#include "querywizard/ui/join_editor.h"

#include <QFontInfo>
#include <QMouseEvent>
#include <QPainter>

namespace vorrel {

namespace {
// Rows the window shows at most, and the rows of room added below them.
constexpr int kTableWndShownRows = 6;
constexpr int kTableWndExtraRows = 2;
constexpr int kCaptionInset = 5;

// Right and bottom lie outside the rectangle, hence the -1. The second pen goes on from the top
// right corner where the first stopped, so changing the order of the lines would break the
// outline.
void Draw3dRect(CDC* dc, const Rect& r, COLORREF topLeft, COLORREF bottomRight) {
  const Pen old = dc->SelectObject(Pen{PenStyle::Solid, 1, topLeft});
  dc->MoveTo(r.left, r.bottom - 1);
  dc->LineTo(r.left, r.top);
  dc->LineTo(r.right - 1, r.top);
  dc->SelectObject(Pen{PenStyle::Solid, 1, bottomRight});
  dc->LineTo(r.right - 1, r.bottom - 1);
  dc->LineTo(r.left, r.bottom - 1);
  dc->SelectObject(old);
}
// The window's own font as the drawing layer describes one.
Font CaptionFont(const QFont& qfont) {
  Font result;
  result.faceName = qfont.family();
  // A negative height means character height in pixels, so 12 pixels become -12. QFontInfo gives
  // the pixel size even for a font set in points, where QFont itself would return -1.
  result.height = -QFontInfo(qfont).pixelSize();
  result.weight = qfont.bold() ? 700 : 400;
  return result;
}
}  // namespace

namespace {
CSQLTable* CopyTableWithFields(const CSQLTable* table) {
  if (!table) return nullptr;
  auto* copy = new CSQLTable(*table);
  // The copy belongs to no control, whatever control the source table is shown in.
  copy->SetOwnerControl(nullptr, 0);
  for (const CSQLField* field : table->GetFields()) copy->AddChild(CJoinSet::CopyField(field));
  return copy;
}
}  // namespace

CTableWnd::CTableWnd(const CSQLTable* table, CJoinEditor* editor, int id)
    : QWidget(editor->viewport()), m_pTable(CopyTableWithFields(table)), m_fieldList(this), m_pEditor(editor), m_id(id) {
  // Qt no longer clears the background, so DrawFrame must cover the whole window, which its first
  // fill does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  m_fieldList.setObjectName(QStringLiteral("fieldList"));
  // The editor keeps the focus, so that Delete always reaches it.
  m_fieldList.setFocusPolicy(Qt::NoFocus);
}

// The rows refer to fields of the table copy, so they are cleared before the copy is deleted.
CTableWnd::~CTableWnd() {
  m_fieldList.clear();
  delete m_pTable;
}

void CTableWnd::Create() {
  if (m_pTable && !m_pTable->GetName().isEmpty()) m_caption = m_pTable->GetName();
  setObjectName(m_caption);
  m_fieldList.Fill(m_pTable);
  // The client area holds the listed fields, six at most, and two rows more.
  const int rows = m_fieldList.RowCount();
  const int rowHeight = rows > 0 ? m_fieldList.visualItemRect(m_fieldList.topLevelItem(0)).height()
                                 : m_fieldList.fontMetrics().height() + 2;
  // The list's own border stands inside the client area.
  const int clientWidth = m_fieldList.columnWidth(0) + m_fieldList.columnWidth(1) + 2 * m_fieldList.frameWidth();
  // Ten fields in rows of 17 pixels give (6 + 2) * 17 = 136; three fields give (3 + 2) * 17 = 85.
  const int clientHeight = rowHeight * (std::min(rows, kTableWndShownRows) + kTableWndExtraRows);
  // A trial rectangle measures the frame: it comes back as 6, 24, 94, 94, which adds 12 to the
  // width and 30 to the height. This works only while the margins do not depend on the window's
  // size.
  Rect frame(0, 0, 100, 100);
  CalcClientRect(&frame);
  resize(clientWidth + frame.left + (100 - frame.right), clientHeight + frame.top + (100 - frame.bottom));
  // A hidden widget gets its resize event only once it is shown, so the list is placed directly.
  PlaceFieldList();
  show();
}

void CTableWnd::CalcClientRect(Rect* r) const {
  r->left += kFrameWidth;
  r->right -= kFrameWidth;
  r->bottom -= kFrameWidth;
  r->top += kCaptionHeight + 2 * kEdgeHeight + 2;
}

void CTableWnd::PlaceFieldList() {
  Rect client(0, 0, width(), height());
  CalcClientRect(&client);
  m_fieldList.setGeometry(client.left, client.top, std::max(0, client.Width()), std::max(0, client.Height()));
  m_fieldList.raise();
}

// Fields are matched by name because the window holds copies, whose addresses differ from the
// caller's. On false, out is left as it was.
bool CTableWnd::GetFieldRowRect(const CSQLField* field, Rect& out) const {
  if (!field) return false;
  for (int row = 0; row < m_fieldList.RowCount(); ++row) {
    const CSQLField* listed = m_fieldList.RowField(row);
    if (!listed || listed->GetName().compare(field->GetName(), Qt::CaseInsensitive) != 0) continue;
    const QRect bounds = m_fieldList.visualItemRect(m_fieldList.topLevelItem(row));
    const QPoint topLeft = m_fieldList.viewport()->mapToGlobal(bounds.topLeft());
    out = Rect(topLeft.x(), topLeft.y(), topLeft.x() + bounds.width(), topLeft.y() + bounds.height());
    return true;
  }
  return false;
}

void CTableWnd::DrawFrame(CDC* dc) {
  const int saved = dc->SaveDC();
  Rect w(0, 0, width(), height());
  const QPalette& colours = palette();
  dc->FillRect(w, Brush::Solid(FromQColor(colours.color(QPalette::Button))));
  Draw3dRect(dc, w, RGB(0, 0, 0), RGB(0, 0, 0));
  w = Rect(w.left + 1, w.top + 1, w.right - 1, w.bottom - 1);
  Draw3dRect(dc, w, FromQColor(colours.color(QPalette::Light)), FromQColor(colours.color(QPalette::Shadow)));
  // The caption band always shows the active colour.
  const int top = w.top + kEdgeHeight + 1;
  // In a window 100 wide the band runs from x 6 to 94 and from y 4 to 22, two pixels above the
  // list's top at 24.
  const Rect band(w.left + kCaptionInset, top, w.right - kCaptionInset, top + kCaptionHeight);
  dc->FillRect(band, Brush::Solid(FromQColor(colours.color(QPalette::Active, QPalette::Highlight))));
  Draw3dRect(dc, band, FromQColor(colours.color(QPalette::Shadow)), FromQColor(colours.color(QPalette::Light)));
  const Font oldFont = dc->SelectObject(CaptionFont(font()));
  dc->SetTextColor(FromQColor(colours.color(QPalette::Active, QPalette::HighlightedText)));
  dc->SetBkMode(BkMode::Transparent);
  Rect text = band;
  dc->DrawText(m_caption, &text, kDtCenter | kDtVCenter | kDtSingleLine | kDtNoPrefix | kDtEndEllipsis);
  dc->SelectObject(oldFont);
  dc->RestoreDC(saved);
}

void CTableWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PainterDC dc(painter);
  DrawFrame(&dc);
}

void CTableWnd::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  raise();
  PlaceFieldList();
  if (m_pEditor) m_pEditor->RepaintJoins();
}

void CTableWnd::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  raise();
  if (m_pEditor) m_pEditor->RepaintJoins();
}

void CTableWnd::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The editor takes the keys, Delete among them.
  if (m_pEditor) m_pEditor->setFocus(Qt::OtherFocusReason);
}

// At a width of 200, x 0 to 5 is the left edge and 194 to 199 the right; a corner gives two edges.
// The top strip is only 3 pixels high, so the caption below it still moves the window.
Qt::Edges CTableWnd::EdgesAt(QPoint p) const {
  Qt::Edges edges;
  if (p.x() < kFrameWidth) edges |= Qt::LeftEdge;
  if (p.x() >= width() - kFrameWidth) edges |= Qt::RightEdge;
  if (p.y() < kEdgeHeight + 1) edges |= Qt::TopEdge;
  if (p.y() >= height() - kFrameWidth) edges |= Qt::BottomEdge;
  return edges;
}

void CTableWnd::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  m_tracking = true;
  m_dragEdges = EdgesAt(event->position().toPoint());
  // Parent coordinates stay put while the window moves under the mouse; local ones would shift
  // with it.
  m_pressPoint = mapToParent(event->position().toPoint());
  m_pressGeometry = geometry();
  raise();
  if (m_pEditor) m_pEditor->setFocus(Qt::MouseFocusReason);
}

void CTableWnd::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (!m_tracking) {
    const Qt::Edges edges = EdgesAt(point);
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    const bool falling = edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge);
    setCursor(horizontal && vertical ? (falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor)
              : horizontal           ? Qt::SizeHorCursor
              : vertical             ? Qt::SizeVerCursor
                                     : Qt::ArrowCursor);
    return;
  }
  const QPoint delta = mapToParent(point) - m_pressPoint;
  if (!m_dragEdges) {
    move(m_pressGeometry.topLeft() + delta);
    return;
  }
  // The smallest window still shows its caption and a sliver of its list.
  const int minWidth = 2 * kFrameWidth + 2 * kCaptionInset + 10;
  const int minHeight = kCaptionHeight + 2 * kEdgeHeight + 2 + kFrameWidth + 10;
  QRect r = m_pressGeometry;
  // The opposite edge stays fixed and limits the drag. With left 100 and right() 299, a pull of
  // 250 to the right stops at 299 - 32 = 267.
  if (m_dragEdges & Qt::LeftEdge) r.setLeft(std::min(r.left() + delta.x(), r.right() - minWidth));
  if (m_dragEdges & Qt::RightEdge) r.setRight(std::max(r.right() + delta.x(), r.left() + minWidth));
  if (m_dragEdges & Qt::TopEdge) r.setTop(std::min(r.top() + delta.y(), r.bottom() - minHeight));
  if (m_dragEdges & Qt::BottomEdge) r.setBottom(std::max(r.bottom() + delta.y(), r.top() + minHeight));
  setGeometry(r);
}

// Mouse tracking also delivers moves with no button down, so without this reset the window would
// keep following the mouse.
void CTableWnd::mouseReleaseEvent(QMouseEvent*) { m_tracking = false; }

}  // namespace vorrel
