/*
 * Paints one preview line as a frame with three texts and reports left clicks. The widget does not
 * select itself: its owner reacts to the click and calls SetSelected. Both setters only store
 * their values and schedule a repaint.
 */
#include "windows/output/hdr_wnd.h"

#include <QMouseEvent>
#include <QPainter>

namespace vorrel {

namespace {
constexpr int kHdrWndSelectedFrame = 3;
constexpr int kHdrWndTextInset = 2;
const QColor kHdrWndSelectedBackground(226, 226, 226);
}  // namespace

HDR_WND::HDR_WND(QWidget* parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed); }

void HDR_WND::SetTexts(const QString& left, const QString& centre, const QString& right) {
  m_left = left;
  m_centre = centre;
  m_right = right;
  update();
}

void HDR_WND::SetSelected(bool selected) {
  m_selected = selected;
  update();
}

// Room for the heavy frame is reserved in either state, so selecting a line does not change the
// layout. A font height of 16 gives 16 + 2 * (3 + 2) = 26.
QSize HDR_WND::sizeHint() const { return {360, fontMetrics().height() + 2 * (kHdrWndSelectedFrame + kHdrWndTextInset)}; }

void HDR_WND::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int frame = m_selected ? kHdrWndSelectedFrame : 1;
  // The frame is what remains of the black fill once the smaller background is painted over it, 3
  // pixels wide when selected and 1 otherwise.
  painter.fillRect(rect(), Qt::black);
  painter.fillRect(rect().adjusted(frame, frame, -frame, -frame), m_selected ? kHdrWndSelectedBackground : QColor(Qt::white));
  // The three texts share one rectangle; each is one line, its ampersands
  // shown as they are.
  const QRect textRect = rect().adjusted(kHdrWndTextInset, kHdrWndTextInset, -kHdrWndTextInset, -kHdrWndTextInset);
  painter.setPen(Qt::black);
  painter.setFont(font());
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_left);
  painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, m_centre);
  painter.drawText(textRect, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, m_right);
}

void HDR_WND::mousePressEvent(QMouseEvent* event) {
  // Sent on the press, not on the release, so the selection follows at once.
  if (event->button() == Qt::LeftButton) emit clicked();
  QWidget::mousePressEvent(event);
}

}  // namespace vorrel
