/*
 * Keeps a dock bar's size for each way it can stand: floating, along the top or bottom, and at the
 * left or right. Create docks the bar and watches the frame's mouse events; from then on Qt's dock
 * signals keep m_dockSide current, and ApplyDepth hands the stored depth to the frame. A press on
 * the frame starts tracking, and only then does resizeEvent store a docked depth. While the bar
 * floats, m_dockSide keeps the last docked side, so code that cares also asks isFloating.
 */
#include "windows/widgets/resizable_dock_bar.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QMouseEvent>

#include <algorithm>

namespace vorrel {

namespace {

ResizableDockBar::DockSide SideOf(Qt::DockWidgetArea area) {
  switch (area) {
    case Qt::TopDockWidgetArea:
      return ResizableDockBar::kDockTop;
    case Qt::LeftDockWidgetArea:
      return ResizableDockBar::kDockLeft;
    case Qt::RightDockWidgetArea:
      return ResizableDockBar::kDockRight;
    case Qt::BottomDockWidgetArea:
      return ResizableDockBar::kDockBottom;
    // Qt's "no area" ends here, as for a bar that is not docked.
    default:
      return ResizableDockBar::kFloating;
  }
}

}  // namespace

ResizableDockBar::ResizableDockBar(QWidget* parent) : QDockWidget(parent) {
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  setAllowedAreas(Qt::AllDockWidgetAreas);
  connect(this, &QDockWidget::dockLocationChanged, this, &ResizableDockBar::OnDockLocationChanged);
  connect(this, &QDockWidget::topLevelChanged, this, &ResizableDockBar::OnTopLevelChanged);
}

// The frame drops the bar's event filter by itself when the bar goes.
ResizableDockBar::~ResizableDockBar() = default;

bool ResizableDockBar::Create(QMainWindow* parent, unsigned id, QWidget* child, const QString& title,
                              Qt::DockWidgetArea side) {
  if (!parent || !child) return false;
  m_frame = parent;
  setParent(parent);
  setObjectName(QString::number(id));
  setWindowTitle(title);
  m_child = child;
  setWidget(child);
  // A child of 200 by 150 gives a floating size of 200 by 150, a docked height of 159 along the
  // top or bottom and a docked width of 209 at the sides. A child smaller than 32 either way
  // counts as 32.
  const QSize childSize = child->size().expandedTo(QSize(kMinimumSize.cx, kMinimumSize.cy));
  m_floatingSize = m_verticalSize = m_horizontalSize = Size(childSize.width(), childSize.height());
  m_horizontalSize.cy += kEdgeWidth + kMargin;
  m_verticalSize.cx += kEdgeWidth + kMargin;
  setMinimumSize(kMinimumSize.cx, kMinimumSize.cy);
  // The frame sees the presses on its dock separators, the sizing edges.
  m_frame->installEventFilter(this);
  m_frame->addDockWidget(side, this);
  // Set before the next two calls, which both read the side.
  m_dockSide = SideOf(side);
  PlaceTitleBar();
  ApplyDepth();
  return true;
}

int ResizableDockBar::GetDepth() const {
  switch (m_dockSide) {
    case kDockTop:
    case kDockBottom:
      return m_horizontalSize.cy;
    case kDockLeft:
    case kDockRight:
      return m_verticalSize.cx;
    default:
      return m_floatingSize.cx;
  }
}

int ResizableDockBar::GetMinimumDepth() const {
  // Qt's hint covers the title bar and its buttons, and can exceed the fixed 32.
  const QSize floor = minimumSizeHint();
  return IsVerticalSide() ? std::max(kMinimumSize.cx, floor.width()) : std::max(kMinimumSize.cy, floor.height());
}

int ResizableDockBar::LimitDepth(int depth, int move, int minimum, int frameExtent) {
  // With depth 200, minimum 32 and extent 800, a move of -300 gives 32 and one of 900 gives 1000.
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow.
  return std::clamp(depth + move, minimum, std::max(minimum, depth + frameExtent));
}

Size ResizableDockBar::CalcFixedLayout(bool stretch, bool horizontal) const {
  // The second test covers a bar that has not been docked by Create yet.
  if (isFloating() || m_dockSide == kFloating) return m_floatingSize;
  // The dock sites of the frame: the top and bottom ones span the frame, the
  // left and right ones the height between them, beside the documents.
  if (horizontal) {
    const int siteWidth = m_frame ? m_frame->width() : width();
    return {stretch ? kStretchedLength : siteWidth + 4, m_horizontalSize.cy};
  }
  const QWidget* central = m_frame ? m_frame->centralWidget() : nullptr;
  const int siteHeight = central ? central->height() : (m_frame ? m_frame->height() : height());
  return {m_verticalSize.cx, stretch ? kStretchedLength : siteHeight + 4};
}

Size ResizableDockBar::CalcDynamicLayout(int length, unsigned mode) {
  // The bits are tested in this order and the first match decides. Commit stores the length as
  // floating width and length-is-height stores it as height, at least 32; the last return only
  // proposes a width and stores nothing.
  if (mode & (kLayoutHorizontalDock | kLayoutVerticalDock))
    return CalcFixedLayout(mode & kLayoutStretch, mode & kLayoutHorizontal);
  if (mode & kLayoutRecentWidth) return m_floatingSize;
  if (mode & kLayoutCommit) {
    m_floatingSize.cx = length;
    return m_floatingSize;
  }
  if (mode & kLayoutLengthIsHeight) {
    m_floatingSize.cy = std::max(length, kMinimumSize.cy);
    return m_floatingSize;
  }
  return {std::max(length, kMinimumSize.cx), m_floatingSize.cy};
}

void ResizableDockBar::OnUpdateCmdUI(QObject* target, bool disableIfNoHandler) {
  // The show and hide command carries its check mark by the bar's
  // visibility; the panel repaints with the state it now shows.
  toggleViewAction()->setChecked(isVisible());
  if (m_child) m_child->update();
}

void ResizableDockBar::ToggleDocking() { setFloating(!isFloating()); }

void ResizableDockBar::OnDockLocationChanged(Qt::DockWidgetArea area) {
  const DockSide side = SideOf(area);
  // Ignoring an unchanged side avoids laying out the bar again for nothing.
  if (side == kFloating || side == m_dockSide) return;
  m_dockSide = side;
  PlaceTitleBar();
  ApplyDepth();
}

void ResizableDockBar::OnTopLevelChanged(bool floating) {
  if (floating) {
    // A floating bar carries its title on top, and takes back the size it last floated with.
    setFeatures(features() & ~QDockWidget::DockWidgetVerticalTitleBar);
    resize(m_floatingSize.cx, m_floatingSize.cy);
    return;
  }
  // OnDockLocationChanged returns early when the bar comes back to its old side, so the title bar
  // and depth are set again below.
  if (m_frame) OnDockLocationChanged(m_frame->dockWidgetArea(this));
  PlaceTitleBar();
  ApplyDepth();
}

void ResizableDockBar::PlaceTitleBar() {
  const bool alongTopOrBottom = !isFloating() && (m_dockSide == kDockTop || m_dockSide == kDockBottom);
  setFeatures(alongTopOrBottom ? features() | QDockWidget::DockWidgetVerticalTitleBar
                               : features() & ~QDockWidget::DockWidgetVerticalTitleBar);
}

void ResizableDockBar::SetDepth(int depth) {
  // A depth that is too small is raised, not refused.
  depth = std::max(depth, GetMinimumDepth());
  switch (m_dockSide) {
    case kDockTop:
    case kDockBottom:
      m_horizontalSize.cy = depth;
      break;
    case kDockLeft:
    case kDockRight:
      m_verticalSize.cx = depth;
      break;
    default:
      return;
  }
  ApplyDepth();
}

void ResizableDockBar::ApplyDepth() {
  if (!m_frame || isFloating() || m_dockSide == kFloating) return;
  // The depth runs across the side: a bar at the left or right is resized in width, one at the top
  // or bottom in height.
  const Qt::Orientation across = IsVerticalSide() ? Qt::Horizontal : Qt::Vertical;
  m_frame->resizeDocks({this}, {GetDepth()}, across);
}

void ResizableDockBar::resizeEvent(QResizeEvent* event) {
  QDockWidget::resizeEvent(event);
  if (isFloating()) {
    m_floatingSize = Size(width(), height());
    return;
  }
  // Only the sizing edge sets the depth; the frame's own layout passes
  // (showing, docking, a resized frame) leave the stored one alone.
  if (!m_tracking || !isVisible()) return;
  switch (m_dockSide) {
    case kDockTop:
    case kDockBottom:
      m_horizontalSize.cy = height();
      break;
    case kDockLeft:
    case kDockRight:
      m_verticalSize.cx = width();
      break;
    default:
      break;
  }
}

void ResizableDockBar::showEvent(QShowEvent* event) {
  QDockWidget::showEvent(event);
  // The frame may have laid out the bar anew while it was hidden, so the stored depth is asked for
  // again.
  ApplyDepth();
}

bool ResizableDockBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_frame && !isFloating() && isVisible()) {
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
      BeginEdgeDrag();
    else if (event->type() == QEvent::MouseButtonRelease && m_tracking)
      EndEdgeDrag();
  }
  // The event is passed on rather than consumed, so the frame still gets the press and can move
  // its separator.
  return QDockWidget::eventFilter(watched, event);
}

// While the edge is dragged the depth may grow by at most the frame's
// extent across it.
void ResizableDockBar::BeginEdgeDrag() {
  m_tracking = true;
  // Passing the frame's extent as the move gives the upper limit itself: a depth of 200 in a frame
  // 1200 wide allows up to 1400.
  const int depth = GetDepth();
  if (IsVerticalSide())
    setMaximumWidth(LimitDepth(depth, m_frame->width(), kMinimumSize.cx, m_frame->width()));
  else
    setMaximumHeight(LimitDepth(depth, m_frame->height(), kMinimumSize.cy, m_frame->height()));
}

void ResizableDockBar::EndEdgeDrag() {
  m_tracking = false;
  // Lifts the limit in both directions, whichever one the drag had set; otherwise the bar would
  // stay capped in later layouts.
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

}  // namespace vorrel
