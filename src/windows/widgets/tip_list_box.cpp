/*
 * Follows the pointer over a list and hands an entry whose text is cut off to a tip label. Mouse
 * moves start or drop the tip through TrackPoint, while a leave event or the label's check timer
 * takes it away.
 */
#include "windows/widgets/tip_list_box.h"

#include "windows/widgets/item_tip_label.h"

#include <QCursor>
#include <QMouseEvent>

namespace vorrel {

TipListBox::TipListBox(QWidget* parent) : QListView(parent), m_tip(new ItemTipLabel(this)) {
  // Without tracking, move events come only while a mouse button is held down.
  viewport()->setMouseTracking(true);
  connect(&m_tip->GetCheckTimer(), &QTimer::timeout, this, &TipListBox::CheckPointer);
}

TipListBox::~TipListBox() = default;

void TipListBox::TrackPoint(QPoint viewportPoint) {
  const QModelIndex index = viewport()->rect().contains(viewportPoint) ? indexAt(viewportPoint) : QModelIndex();
  if (!index.isValid()) {
    m_tip->Untrack();
    return;
  }
  // An entry is a whole row of the list, however wide its text.
  const QRect item = visualRect(index);
  const QRect entry(item.left(), item.top(), viewport()->width() - item.left(), item.height());
  const QString text = index.data(Qt::DisplayRole).toString();
  const int textWidth = QFontMetrics(font()).horizontalAdvance(text);
  // In an entry 100 pixels wide, a text of 97 gets no tip and a text of 98 does.
  if (!NeedsTip(textWidth, entry.width())) {
    m_tip->Untrack();
    return;
  }
  m_tip->Track(text, viewport()->mapToGlobal(entry.topLeft()), font(), palette().color(QPalette::Highlight),
               palette().color(QPalette::HighlightedText));
}

void TipListBox::mouseMoveEvent(QMouseEvent* event) {
  TrackPoint(event->position().toPoint());
  QListView::mouseMoveEvent(event);
}

void TipListBox::leaveEvent(QEvent* event) {
  m_tip->Untrack();
  QListView::leaveEvent(event);
}

void TipListBox::CheckPointer() {
  // Catches a pointer that left, or a list that was hidden, without a leave event.
  const bool inside = viewport()->rect().contains(viewport()->mapFromGlobal(QCursor::pos()));
  if (inside && isVisible()) return;
  m_tip->Untrack();
}

}  // namespace vorrel
