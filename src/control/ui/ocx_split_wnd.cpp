/*
 * Splits a widget into two panes with a draggable bar and keeps the split as a ratio, from which
 * Layout works out the pixel positions again on a resize. m_starts holds the offset of each pane
 * along the split axis, and the bar is the m_bar pixels just before m_starts[1]; painting, hit
 * testing and GetPaneRect read it from there. A drag only moves m_dragPosition; the ratio and the
 * panes change on release.
 */
#include "control/ui/ocx_split_wnd.h"

#include "windows/widgets/control_messages.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vorrel {

OCX_SPLIT_WND::OCX_SPLIT_WND(QWidget* parent, float ratio, int orientation, int barThickness)
    : QWidget(parent), m_ratio(ratio), m_orientation(orientation), m_bar(barThickness) {
  // Before any window is placed the space is shared equally, whatever the ratio. With an extent of
  // 643 and a bar of 3, each pane gets (643 - 3) / 2 = 320 and the starts are 0, 323 and 646.
  const int paneExtent = std::max((Extent() - (kPaneCount - 1) * m_bar) / kPaneCount, 0);
  for (int i = 1; i <= kPaneCount; ++i)
    m_starts[static_cast<std::size_t>(i)] = m_starts[static_cast<std::size_t>(i - 1)] + m_bar + paneExtent;
}

int OCX_SPLIT_WND::Extent() const { return m_orientation == kSideBySide ? width() : height(); }

int OCX_SPLIT_WND::Along(const QPoint& point) const { return m_orientation == kSideBySide ? point.x() : point.y(); }

QRect OCX_SPLIT_WND::Band(int start, int length) const {
  length = std::max(length, 0);
  return m_orientation == kSideBySide ? QRect(start, 0, length, height()) : QRect(0, start, width(), length);
}

void OCX_SPLIT_WND::ApplySplitSetting(int how) {
  switch (how) {
    case 0:
      SetSplit(0.5F, kDefaultBar);
      break;
    case 1:
      SetSplit(1.0F, 0);
      break;
    case 2:
      SetSplit(0.0F, 0);
      break;
    default:
      break;
  }
}

void OCX_SPLIT_WND::SetSplit(float ratio, int barThickness) {
  m_ratio = std::clamp(ratio, 0.0F, 1.0F);
  m_bar = std::max(barThickness, 0);
  Layout();
  update();
}

// A null window empties the pane. A new window first takes the pane's present rectangle, because
// Layout does nothing until both panes are filled.
void OCX_SPLIT_WND::SetPaneWindow(int index, QWidget* window) {
  if (index < 0 || index >= kPaneCount) return;
  m_panes[static_cast<std::size_t>(index)] = window;
  if (!window) return;
  if (window->parentWidget() != this) window->setParent(this);
  SetControlId(window, kFirstPaneId + index);
  window->setGeometry(GetPaneRect(index));
  Layout();
}

QWidget* OCX_SPLIT_WND::GetPaneWindow(int index) const {
  return index >= 0 && index < kPaneCount ? m_panes[static_cast<std::size_t>(index)] : nullptr;
}

void OCX_SPLIT_WND::PlaceHiddenInPane(int index, QWidget* window) {
  if (!window || index < 0 || index >= kPaneCount) return;
  window->hide();
  if (window->parentWidget() != this) window->setParent(this);
  window->setGeometry(GetPaneRect(index));
}

QRect OCX_SPLIT_WND::GetPaneRect(int index) const {
  if (index < 0 || index >= kPaneCount) return {};
  const int start = m_starts[static_cast<std::size_t>(index)];
  const int end = index + 1 < kPaneCount ? m_starts[static_cast<std::size_t>(index) + 1] - m_bar : Extent();
  return Band(start, end - start);
}

void OCX_SPLIT_WND::Layout() {
  if (!m_panes[0] || !m_panes[1]) return;
  const int extent = Extent();
  // With an extent of 640, a ratio of 0.5 and a bar of 3, the left pane is 320 wide, and the right
  // one starts at 323 and is 317 wide.
  int left = static_cast<int>(static_cast<float>(extent) * m_ratio);
  m_starts[1] = left + m_bar;
  left = std::min(left, extent - m_bar);
  m_starts[2] = extent + m_bar;
  m_panes[0]->setGeometry(Band(0, left));
  m_panes[1]->setGeometry(Band(m_starts[1], extent - m_starts[1]));
}

void OCX_SPLIT_WND::paintEvent(QPaintEvent*) {
  if (m_bar <= 0) return;
  QPainter painter(this);
  painter.fillRect(Band(m_starts[1] - m_bar, m_bar), palette().button());
  if (m_dragging) {
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(Band(m_dragPosition, m_bar), QBrush(Qt::white, Qt::Dense4Pattern));
  }
}

void OCX_SPLIT_WND::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

void OCX_SPLIT_WND::mousePressEvent(QMouseEvent* event) {
  const int at = Along(event->position().toPoint());
  const int barStart = m_starts[1] - m_bar;
  // A bar of no thickness has nothing to grab.
  if (event->button() != Qt::LeftButton || m_bar <= 0 || at < barStart || at >= m_starts[1]) {
    QWidget::mousePressEvent(event);
    return;
  }
  grabMouse();
  m_dragging = true;
  // Keeps the pointer's distance from the bar's edge so that the bar does not jump: pressed at 322
  // on a bar starting at 320, the offset is 2, and a move to 402 puts the bar at 400.
  m_grabOffset = at - barStart;
  m_dragPosition = barStart;
  update();
}

void OCX_SPLIT_WND::mouseMoveEvent(QMouseEvent* event) {
  if (!m_dragging) return;
  m_dragPosition = Along(event->position().toPoint()) - m_grabOffset;
  update();
}

void OCX_SPLIT_WND::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_dragging) return;
  m_dragging = false;
  releaseMouse();
  const int extent = Extent();
  const int position = std::clamp(Along(event->position().toPoint()) - m_grabOffset, 0, std::max(extent - m_bar, 0));
  // Dividing by the full extent matches Layout, which multiplies by it: 400 of 640 gives 0.625.
  // Without any extent the old ratio stays.
  m_ratio = extent > 0 ? static_cast<float>(position) / static_cast<float>(extent) : m_ratio;
  Layout();
  update();
}

}  // namespace vorrel
