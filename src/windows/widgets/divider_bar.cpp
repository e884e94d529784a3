/*
 * Turns a mouse drag into one distance that the owner applies to its panes. Create fixes the
 * orientation and pins the range to the bar's own centre, so SetRange has to follow it. A press
 * records the centre in m_start, mouse moves clamp m_current to the range while only the tracking
 * line follows, and the release shifts the bar by the difference and emits Notify. The free resize
 * functions serve the owner's answer to that signal. Positions are in the parent's coordinates.
 */
#include "windows/widgets/divider_bar.h"

#include "engine/model/cursor_table_data.h"
#include "windows/widgets/cursor_table.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include <algorithm>

namespace vorrel {

namespace {

const QColor kBarFrame(200, 200, 200);
const QColor kBarFill(200, 220, 220);

enum Side { kRightEdge = 1, kLeftEdge = 2, kBottomEdge = 3, kTopEdge = 4 };

// A positive delta enlarges the control on whichever of the four sides is named and a negative one
// shrinks it, so the pane on the far side of a moved bar takes the negated distance. An unknown
// side changes nothing.
void MoveEdge(QWidget* control, int delta, int side) {
  if (!control || !control->parentWidget()) return;
  QRect r = control->geometry();
  switch (side) {
    case kRightEdge:
      r.setRight(r.right() + delta);
      break;
    case kLeftEdge:
      r.setLeft(r.left() - delta);
      break;
    case kBottomEdge:
      r.setBottom(r.bottom() + delta);
      break;
    case kTopEdge:
      r.setTop(r.top() - delta);
      break;
    default:
      return;
  }
  control->setGeometry(r);
  control->update();
}

}  // namespace

DividerBar::DividerBar() = default;
DividerBar::~DividerBar() = default;

bool DividerBar::Create(int, const Rect& rect, QWidget* parent, int id) {
  m_orientation = rect.Width() < rect.Height() ? kVertical : kHorizontal;
  QRect r(rect.left, rect.top, rect.Width(), rect.Height());
  if (m_orientation == kVertical)
    r.setWidth(kThickness);
  else
    r.setHeight(kThickness);
  setParent(parent);
  setGeometry(r);
  m_id = id;
  const int cursor = m_orientation == kVertical ? kLaneBorderCursor2 : kLaneBorderCursor1;
  setCursor(CursorTable::Global().GetCursor(cursor));
  m_minimum = m_maximum = Centre();
  show();
  return true;
}

void DividerBar::SetRange(int minimum, int maximum) {
  m_minimum = minimum;
  m_maximum = maximum;
}

int DividerBar::Centre() const {
  const QRect r = geometry();
  return m_orientation == kVertical ? r.left() + r.width() / 2 : r.top() + r.height() / 2;
}

void DividerBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect r = rect();
  // A raised 3D frame, then the bar's face one pixel inside it.
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
  painter.setPen(kBarFrame);
  painter.setBrush(kBarFill);
  // drawRect's outline reaches one pixel past the given width: across a 5 pixel bar the rectangle
  // starts at 1 with width 2 and paints pixels 1 to 3, which leaves the raised frame at 0 and 4
  // intact.
  painter.drawRect(r.adjusted(1, 1, -2, -2));
}

void DividerBar::ShowTrackingLine() {
  QWidget* parent = parentWidget();
  if (!parent) return;
  // The line is a child of the parent, not of the bar, because it has to appear outside the bar's
  // own area.
  if (!m_trackingLine) m_trackingLine = std::make_unique<QRubberBand>(QRubberBand::Line, parent);
  const QRect r = geometry();
  // Two pixels either side of the position, across the bar's whole extent.
  if (m_orientation == kVertical)
    m_trackingLine->setGeometry(m_current - 1, r.top(), 3, r.height());
  else
    m_trackingLine->setGeometry(r.left(), m_current - 1, r.width(), 3);
  m_trackingLine->show();
}

void DividerBar::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  m_dragging = true;
  m_start = m_current = Centre();
  ShowTrackingLine();
}

void DividerBar::mouseMoveEvent(QMouseEvent* event) {
  if (!m_dragging || !parentWidget()) return QWidget::mouseMoveEvent(event);
  const QPoint p = mapToParent(event->position().toPoint());
  const int along = m_orientation == kVertical ? p.x() : p.y();
  // The inner min keeps the lower bound from exceeding the upper one, which std::clamp requires: a
  // range of 80 to 50 becomes 50 to 50.
  m_current = std::clamp(along, std::min(m_minimum, m_maximum), m_maximum);
  ShowTrackingLine();
}

void DividerBar::mouseReleaseEvent(QMouseEvent* event) {
  if (m_dragging) {
    if (m_trackingLine) m_trackingLine->hide();
    m_dragging = false;
    if (parentWidget()) {
      // With its left edge at 100 a vertical bar has its centre at 102; released at 150 the
      // distance is 48, and the bar moves to 148, centred on 150. A click without a move still
      // notifies, with distance 0.
      const int distance = m_current - m_start;
      if (m_orientation == kVertical)
        move(x() + distance, y());
      else
        move(x(), y() + distance);
      emit Notify(m_id, kMovedCode, distance);
    }
  }
  QWidget::mouseReleaseEvent(event);
}

void ResizeControlHorizontally(QWidget* control, int delta, int side) { MoveEdge(control, delta, side); }

void ResizeControlVertically(QWidget* control, int delta, int side) { MoveEdge(control, delta, side); }

}  // namespace vorrel
