/*
 * Reorders the list with its own mouse handling, Qt's drag and drop being switched off. A press on
 * a movable row notes it in m_draggedItem, and the next move starts the drag. Inside the viewport
 * the row under the pointer sets the insertion position; above or below it AutoScroll runs a timer
 * whose ticks reach OnTimer and shift both list and marker. The release clears the drag state
 * before MoveItem changes the order and emits the notice. paintEvent draws the marker from that
 * state, so a changed position needs a viewport update.
 */
#include "windows/widgets/drag_and_drop_list_box.h"

#include "windows/widgets/control_timers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace vorrel {

namespace {
constexpr int kScrollBaseIntervalMs = 250;
constexpr int kMarkerWidth = 2;
}  // namespace

CDragAndDropListBox::CDragAndDropListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragDropMode(QAbstractItemView::NoDragDrop);
  // The list scrolls by whole items, and only by its own timers while an
  // item is dragged.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setAutoScroll(false);
  SetTimers(std::make_unique<QtControlTimers>());
}

CDragAndDropListBox::~CDragAndDropListBox() = default;

// Each new clock needs the handler, or its ticks would not reach OnTimer. The interval goes back
// to 0 because the list has started nothing on this clock yet.
void CDragAndDropListBox::SetTimers(std::unique_ptr<ControlTimers> timers) {
  m_timers = std::move(timers);
  m_timers->SetFireHandler([this](int id) { OnTimer(id); });
  m_scrollInterval = 0;
}

// With rows 20 pixels high, a pointer 45 pixels away gives 45 / 20 = 2 and so 250 / 3 = 83 ms. The
// max keeps a zero height from dividing by zero.
int CDragAndDropListBox::ScrollIntervalFor(int distance, int itemHeight) {
  return kScrollBaseIntervalMs / (distance / std::max(1, itemHeight) + 1);
}

int CDragAndDropListBox::ItemHeight() const {
  if (count() > 0) return std::max(1, visualRect(model()->index(0, 0)).height());
  return std::max(1, fontMetrics().height());
}

void CDragAndDropListBox::mousePressEvent(QMouseEvent* event) {
  QListWidget::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  m_movedFrom = m_movedTo = m_draggedItem = -1;
  m_insertionPosition = kAfterLastItem;
  m_dragging = false;
  m_scrollInterval = 0;
  const QModelIndex hit = indexAt(event->position().toPoint());
  // A press on a fixed row or on empty space leaves m_draggedItem at -1, and that value keeps the
  // move, release and timer code from acting.
  if (hit.isValid() && hit.row() >= kFixedItemCount) {
    m_draggedItem = hit.row();
    setCurrentRow(m_draggedItem);
  }
}

void CDragAndDropListBox::mouseMoveEvent(QMouseEvent* event) {
  QListWidget::mouseMoveEvent(event);
  if (!(event->buttons() & Qt::LeftButton) || m_draggedItem < 0) return;
  // The mouse stays with the list from the first move on (Qt grabs it for
  // the pressed button), so the drag goes on outside the list.
  m_dragging = true;
  const QPoint point = event->position().toPoint();
  if (!viewport()->rect().contains(point)) {
    AutoScroll(point);
    return;
  }
  StopScrolling();
  const QModelIndex hit = indexAt(point);
  const int target = hit.isValid() ? hit.row() : kAfterLastItem;
  if (target != m_insertionPosition) MoveMarker(target);
}

void CDragAndDropListBox::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  // A plain click ends here: without a move m_dragging is still false, so nothing is reordered and
  // no notice goes out.
  if (event->button() != Qt::LeftButton || m_draggedItem < 0 || !m_dragging) {
    if (event->button() == Qt::LeftButton) m_draggedItem = -1;
    return;
  }
  StopScrolling();
  m_dragging = false;
  const int from = m_draggedItem;
  const int to = m_insertionPosition;
  m_draggedItem = -1;
  m_insertionPosition = kAfterLastItem;
  // A release outside the viewport, or with the marker on a fixed row, cancels the drag: the order
  // stays and the owner hears nothing.
  if (viewport()->rect().contains(event->position().toPoint()) && to >= kFixedItemCount)
    MoveItem(from, to);
  else
    viewport()->update();  // takes the marker away
}

void CDragAndDropListBox::StopScrolling() {
  m_timers->KillTimer(kScrollDownTimer);
  m_timers->KillTimer(kScrollUpTimer);
  m_scrollInterval = 0;
}

void CDragAndDropListBox::AutoScroll(const QPoint& point) {
  const int height = viewport()->height();
  int timer = 0;
  int distance = 0;
  if (point.y() >= height) {
    timer = kScrollDownTimer;
    distance = point.y() - height;
  } else if (point.y() < 0) {
    timer = kScrollUpTimer;
    distance = -point.y();
  } else {
    StopScrolling();
    return;
  }
  const int interval = ScrollIntervalFor(distance, ItemHeight());
  // Moves that stay within the same distance step leave the running timer alone. Restarting it
  // each time would also scroll at each mouse move, because of the direct OnTimer call below.
  if (interval == m_scrollInterval && m_timers->GetInterval(timer) != 0) return;
  m_timers->KillTimer(timer == kScrollDownTimer ? kScrollUpTimer : kScrollDownTimer);
  m_timers->SetTimer(timer, interval);
  m_scrollInterval = interval;
  // The first step comes at once instead of after a full interval.
  OnTimer(timer);
}

void CDragAndDropListBox::OnTimer(int id) {
  if (id != kScrollDownTimer && id != kScrollUpTimer) return;
  if (m_draggedItem < 0 || count() == 0) return;
  int position = m_insertionPosition;
  if (id == kScrollDownTimer) {
    // With 7 items the marker goes from 5 to 6, then to kAfterLastItem, and stays there. Scrolling
    // up from there brings it back to 6 and stops at 0.
    if (position != kAfterLastItem) position = position + 1 < count() ? position + 1 : kAfterLastItem;
    verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
  } else {
    position = position == kAfterLastItem ? count() - 1 : std::max(0, position - 1);
    verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
  }
  MoveMarker(position);
}

void CDragAndDropListBox::MoveMarker(int position) {
  m_insertionPosition = position;
  viewport()->update();
}

QLine CDragAndDropListBox::MarkerLine(int position) const {
  if (count() == 0) return {};
  QLine line;
  if (position == kAfterLastItem) {
    const QRect last = visualRect(model()->index(count() - 1, 0));
    line = QLine(last.left(), last.bottom() + 1, last.right(), last.bottom() + 1);
  } else {
    const QRect item = visualRect(model()->index(position, 0));
    line = QLine(item.left(), item.top() + 1, item.right(), item.top() + 1);
  }
  // A line that starts outside the viewport becomes a null line, which paintEvent leaves undrawn.
  return viewport()->rect().contains(line.p1()) ? line : QLine();
}

void CDragAndDropListBox::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  if (!m_dragging || m_draggedItem < 0 || m_insertionPosition == m_draggedItem) return;
  const QLine line = MarkerLine(m_insertionPosition);
  if (line.isNull()) return;
  QPainter painter(viewport());
  painter.setPen(QPen(Qt::black, kMarkerWidth));
  painter.drawLine(line);
}

void CDragAndDropListBox::MoveItem(int from, int to) {
  const int top = verticalScrollBar()->value();
  setUpdatesEnabled(false);
  // The item lands just before the item that carried the marker, in both
  // directions; taking it out first shifts the later positions by one.
  const int landing = from < to ? to - 1 : to;
  if (from != to) {
    // Moving row 5 before row 8 lands it in row 7, while moving row 8 before row 5 lands it in row
    // 5. takeItem hands the item over to this method, and insertItem gives it back to the list.
    QListWidgetItem* item = takeItem(from);
    insertItem(landing, item);
  }
  setCurrentRow(from == to ? from : landing);
  verticalScrollBar()->setValue(top);
  setUpdatesEnabled(true);
  viewport()->update();
  m_movedFrom = from;
  // This is the position before the item was taken out: 8 in the case of 5 before 8, although the
  // item now stands in row 7.
  m_movedTo = to;
  emit SelectionChangeNotice();
}

}  // namespace vorrel
