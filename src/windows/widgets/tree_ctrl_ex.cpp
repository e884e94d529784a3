/*
 * Keeps a multiple selection by setting the selected state of items itself, while the view only
 * moves the caret. A press on an unselected label selects at once; on a selected one it waits for
 * the release, so that a drag can take the whole selection. Changes of several steps clear
 * m_selectionComplete, which silences OnCaretChanged, then set it again and emit one
 * SelectionChanged. m_anchor is the fixed end of a Shift range; it and m_clickedItem are plain
 * pointers, dropped before rows are removed or the model is reset.
 */
#include "windows/widgets/tree_ctrl_ex.h"

#include "windows/widgets/control_timers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vorrel {

CTreeCtrlEx::CTreeCtrlEx(QWidget* parent) : QTreeWidget(parent) {
  // The selection is ours: the view only moves its current item, the caret.
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setExpandsOnDoubleClick(false);
  connect(this, &QTreeWidget::currentItemChanged, this, &CTreeCtrlEx::OnCaretChanged);
  connect(this, &QTreeWidget::itemCollapsed, this, &CTreeCtrlEx::OnCollapsed);
  // Items that go away take the remembered ones with them.
  const auto forget = [this] {
    m_anchor = nullptr;
    m_clickedItem = nullptr;
    m_selectPending = false;
  };
  connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, forget);
  connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, forget);
  SetTimers(std::make_unique<QtControlTimers>());
}

// The model and the tree's own signals outlive this part of the tree while
// the base classes go; nothing of ours may answer them then.
CTreeCtrlEx::~CTreeCtrlEx() {
  disconnect(model(), nullptr, this, nullptr);
  disconnect(this, nullptr, this, nullptr);
}

void CTreeCtrlEx::SetTimers(std::unique_ptr<ControlTimers> timers) {
  // The timers are used at once and later by clicks without a null check, so they must not be
  // null.
  m_timers = std::move(timers);
  m_timers->SetFireHandler([this](int id) { OnTimer(id); });
}

void CTreeCtrlEx::SetEditLabels(bool editLabels) {
  m_editLabels = editLabels;
  setEditTriggers(editLabels ? QAbstractItemView::EditKeyPressed : QAbstractItemView::NoEditTriggers);
  // Reaches the items present now; one added later keeps the flags it was made with.
  for (QTreeWidgetItemIterator it(this); *it; ++it)
    (*it)->setFlags(editLabels ? (*it)->flags() | Qt::ItemIsEditable : (*it)->flags() & ~Qt::ItemIsEditable);
}

// --- Selection over the visible items ---------------------------------------

QTreeWidgetItem* CTreeCtrlEx::FirstVisible() const {
  QTreeWidgetItem* first = topLevelItemCount() > 0 ? topLevelItem(0) : nullptr;
  while (first && first->isHidden()) first = itemBelow(first);
  return first;
}

unsigned CTreeCtrlEx::GetSelectedCount() const {
  unsigned count = 0;
  for (QTreeWidgetItem* item = FirstVisible(); item; item = itemBelow(item))
    if (item->isSelected()) ++count;
  return count;
}

QTreeWidgetItem* CTreeCtrlEx::GetFirstSelectedItem() const {
  for (QTreeWidgetItem* item = FirstVisible(); item; item = itemBelow(item))
    if (item->isSelected()) return item;
  return nullptr;
}

QTreeWidgetItem* CTreeCtrlEx::GetNextSelectedItem(QTreeWidgetItem* item) const {
  // The search starts below the given item, so passing each result back in walks the selection;
  // null ends it.
  for (item = item ? itemBelow(item) : nullptr; item; item = itemBelow(item))
    if (item->isSelected()) return item;
  return nullptr;
}

QTreeWidgetItem* CTreeCtrlEx::GetNextItem(QTreeWidgetItem* item, unsigned code) const {
  const auto sibling = [this](QTreeWidgetItem* of, int step) -> QTreeWidgetItem* {
    QTreeWidgetItem* parent = of->parent();
    const int index = parent ? parent->indexOfChild(of) + step : indexOfTopLevelItem(of) + step;
    // A step past either end gives null: the first child stepped by -1 is caught here, and an
    // index past the last gets null from child or topLevelItem.
    if (index < 0) return nullptr;
    return parent ? parent->child(index) : topLevelItem(index);
  };
  // These codes need no item, so they are answered before the null check; the codes of the second
  // switch return null without one.
  switch (code) {
    case kRoot:
      return topLevelItemCount() > 0 ? topLevelItem(0) : nullptr;
    case kFirstVisible:
      return FirstVisible();
    case kCaret:
      return currentItem();
    case kLastVisible: {
      QTreeWidgetItem* last = FirstVisible();
      while (last && itemBelow(last)) last = itemBelow(last);
      return last;
    }
    default:
      break;
  }
  if (!item) return nullptr;
  switch (code) {
    case kNextSibling:
      return sibling(item, 1);
    case kPreviousSibling:
      return sibling(item, -1);
    case kParent:
      return item->parent();
    case kChild:
      return item->child(0);
    case kNextVisible:
      return itemBelow(item);
    case kPreviousVisible:
      return itemAbove(item);
    case kNextInTree: {
      if (item->childCount() > 0) return item->child(0);
      // Without a child, the next item is the following sibling of the item or of its nearest
      // ancestor that has one. If A holds B and D, and B holds only C, then C leads up to B and on
      // to D.
      for (QTreeWidgetItem* up = item; up; up = up->parent())
        if (QTreeWidgetItem* next = sibling(up, 1)) return next;
      return nullptr;
    }
    default:
      return nullptr;
  }
}

void CTreeCtrlEx::DeselectAll() {
  for (QTreeWidgetItem* item = FirstVisible(); item; item = itemBelow(item))
    if (item->isSelected()) item->setSelected(false);
}

bool CTreeCtrlEx::SelectRange(QTreeWidgetItem* from, QTreeWidgetItem* to) {
  QTreeWidgetItem* start = FirstVisible();
  while (start && start != from && start != to) start = itemBelow(start);
  if (!start) return false;
  // The ends may come in either order: for rows A to D, a range from D to B starts at B, ends at D
  // and leaves the caret on B.
  QTreeWidgetItem* end = start == from ? to : from;
  // Moving the caret runs OnCaretChanged, which changes the state of the old and new caret, so it
  // comes before the loop that gives each visible item its final state.
  setCurrentItem(to);
  bool inside = false;
  bool ended = false;
  for (QTreeWidgetItem* item = FirstVisible(); item; item = itemBelow(item)) {
    if (item == start) inside = true;
    const bool select = inside && !ended;
    if (item->isSelected() != select) item->setSelected(select);
    // Set after the item has been handled, so the end itself is selected, and a range from an item
    // to itself holds that one item.
    if (inside && item == end) ended = true;
  }
  return true;
}

void CTreeCtrlEx::SelectByClick(QTreeWidgetItem* item, Qt::KeyboardModifiers keys, const QPoint& point) {
  if (!item) return;
  QTreeWidgetItem* oldCaret = currentItem();
  // From here to the end of the click OnCaretChanged still adjusts the selection but emits
  // nothing; the flag must be set again before leaving.
  m_selectionComplete = false;
  if (keys & Qt::ShiftModifier) {
    // An anchor already set is kept, so repeated Shift-clicks all extend from the same item.
    if (!m_anchor) m_anchor = oldCaret;
    SelectRange(m_anchor, item);
  } else if (keys & Qt::ControlModifier) {
    // Both states are read before the signal goes out and the caret moves, as moving it changes
    // them.
    const bool itemSelected = item->isSelected();
    const bool caretSelected = oldCaret && oldCaret->isSelected();
    emit SelectionChanging(item, point);
    if (itemSelected) {
      item->setSelected(false);  // the caret stays where it is
    } else {
      // A new caret takes the old caret's selection away; it is given back.
      setCurrentItem(item);
      item->setSelected(true);
      if (caretSelected && oldCaret != item) oldCaret->setSelected(true);
    }
    // Ctrl sets the anchor only when there is none; a plain click replaces it.
    if (!m_anchor) m_anchor = item;
  } else {
    DeselectAll();
    setCurrentItem(item);
    item->setSelected(true);
    m_anchor = item;
  }
  m_selectionComplete = true;
  emit SelectionChanged(oldCaret, item);
}

// The tree's own caret moves select the new caret and deselect the old one;
// the owner hears of it only when it is not one step of our own changes.
void CTreeCtrlEx::OnCaretChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
  // An item that no longer belongs to this tree is left alone.
  if (previous && previous->treeWidget() == this) previous->setSelected(false);
  if (current) current->setSelected(true);
  if (m_selectionComplete) emit SelectionChanged(previous, current);
}

void CTreeCtrlEx::OnCollapsed(QTreeWidgetItem* item) {
  // The counting and walking methods see visible items only, so a selected item in a closed branch
  // would be missed; the whole branch is deselected here.
  for (QTreeWidgetItem* below = GetNextItem(item, kNextInTree); below; below = GetNextItem(below, kNextInTree)) {
    bool descendant = false;
    for (QTreeWidgetItem* up = below->parent(); up; up = up->parent())
      if (up == item) descendant = true;
    // In pre-order the descendants follow their item without a gap, so the first item outside the
    // branch ends the walk.
    if (!descendant) break;
    if (below->isSelected()) below->setSelected(false);
  }
}

// --- Mouse -------------------------------------------------------------------

QTreeWidgetItem* CTreeCtrlEx::ItemOnLabel(const QPoint& point) const {
  const QModelIndex index = indexAt(point);
  if (!index.isValid()) return nullptr;
  const QModelIndex first = index.siblingAtColumn(0);
  const QRect cell = visualRect(first);
  // The size hint gives the label's width within the cell: with the cell starting at 40 and a hint
  // of 60, x from 40 to 99 hits and 100 misses.
  const int labelRight = cell.left() + sizeHintForIndex(first).width();
  if (point.x() < cell.left() || point.x() >= labelRight) return nullptr;
  return itemFromIndex(first);
}

void CTreeCtrlEx::ToggleExpansion(QTreeWidgetItem* item) {
  if (item && item->childCount() > 0) item->setExpanded(!item->isExpanded());
}

void CTreeCtrlEx::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  QTreeWidgetItem* hit = ItemOnLabel(point);
  if (event->button() == Qt::RightButton) {
    // A right click keeps a multiple selection for the context menu.
    if (hit && GetSelectedCount() < 2) setCurrentItem(hit);
    return;
  }
  if (event->button() != Qt::LeftButton) {
    QTreeWidget::mousePressEvent(event);
    return;
  }
  const Qt::KeyboardModifiers keys = event->modifiers();
  // A plain click on the caret's own label narrows the selection to it and starts the wait for
  // editing; OnTimer opens the editor unless a second click comes first.
  if (!(keys & (Qt::ShiftModifier | Qt::ControlModifier)) && m_editLabels && hit && hit == currentItem()) {
    DeselectAll();
    hit->setSelected(true);
    m_editPending = true;
    m_timers->SetTimer(kEditTimer, QApplication::doubleClickInterval());
    return;
  }
  // Any other left press calls off a waiting edit; a timer still running then fires without
  // effect.
  m_editPending = false;
  if (!hit) {
    // The expand button toggles its item and leaves the selection alone.
    const QModelIndex row = indexAt(point);
    if (row.isValid()) {
      // Left of the first column's cell lies the branch area with the expand button.
      if (point.x() < visualRect(row.siblingAtColumn(0)).left()) ToggleExpansion(itemFromIndex(row));
    } else {
      QTreeWidget::mousePressEvent(event);
    }
    return;
  }
  setFocus(Qt::MouseFocusReason);
  m_clickedItem = hit;
  if (!hit->isSelected()) {
    SelectByClick(hit, keys, point);
    m_selectPending = false;
  } else {
    // Decided at the release: a drag moves the whole selection.
    m_selectPending = true;
  }
  // The starting point from which mouseMoveEvent measures a drag.
  m_clickPoint = point;
}

void CTreeCtrlEx::mouseReleaseEvent(QMouseEvent* event) {
  // A press on a selected item that did not become a drag acts as a click now, with the keys held
  // at the release: with three items selected, a plain click on one leaves only that one.
  if (m_selectPending && m_clickedItem) SelectByClick(m_clickedItem, event->modifiers(), event->position().toPoint());
  m_selectPending = false;
  m_clickedItem = nullptr;
  QTreeWidget::mouseReleaseEvent(event);
}

void CTreeCtrlEx::mouseMoveEvent(QMouseEvent* event) {
  if (m_clickedItem) {
    const QPoint moved = event->position().toPoint() - m_clickPoint;
    const int distance = QApplication::startDragDistance();
    // Both axes must stay within the distance to remain a click: with a distance of 10, a move by
    // (10, 3) is still a click and one by (11, 0) is a drag.
    if (std::abs(moved.x()) <= distance && std::abs(moved.y()) <= distance) return;
    // Keeps the release from reducing the selection that was dragged.
    m_selectPending = false;
    if (!m_dragDisabled) emit BeginDrag(m_clickedItem, event->position().toPoint());
    m_clickedItem = nullptr;
    return;
  }
  // With a button held the view would move its current item; the caret is
  // moved by clicks and keys only.
  if (event->buttons() == Qt::NoButton) QTreeWidget::mouseMoveEvent(event);
}

void CTreeCtrlEx::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first click may have started the wait for editing; the second one cancels it.
  m_editPending = false;
  m_timers->KillTimer(kEditTimer);
  QTreeWidgetItem* hit = ItemOnLabel(event->position().toPoint());
  if (!hit || event->button() != Qt::LeftButton) return;
  // The base handler is not called, so its signal is sent from here, for a label hit only.
  emit itemDoubleClicked(hit, 0);
  ToggleExpansion(hit);
}

void CTreeCtrlEx::OnTimer(int id) {
  if (id != kEditTimer) return;
  m_timers->KillTimer(kEditTimer);
  // The caret is checked again because it may have gone while the timer ran.
  if (m_editPending && currentItem()) editItem(currentItem(), 0);
  m_editPending = false;
}

// --- Keys ----------------------------------------------------------------------

void CTreeCtrlEx::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      NavigateByKey(event);
      return;
    default:
      QTreeWidget::keyPressEvent(event);
  }
}

void CTreeCtrlEx::NavigateByKey(QKeyEvent* event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool page = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
  QTreeWidgetItem* caret = currentItem();
  if (page) {
    if (!shift) {
      // A multiple selection is cleared first; the base class then moves the caret, and
      // OnCaretChanged selects the new one and informs the owner.
      if (GetSelectedCount() > 1) DeselectAll();
      QTreeWidget::keyPressEvent(event);
      // The anchor follows the caret on unshifted moves, so the next Shift range starts there.
      m_anchor = currentItem();
      return;
    }
    if (!m_anchor) m_anchor = caret;
    // The base class picks the page's target item; its caret change stays silent, and the range up
    // to that item is selected afterwards.
    m_selectionComplete = false;
    QTreeWidget::keyPressEvent(event);
    SelectRange(m_anchor, currentItem());
    m_selectionComplete = true;
    emit SelectionChanged(nullptr, currentItem());
    return;
  }
  QTreeWidgetItem* target = nullptr;
  if (caret) target = event->key() == Qt::Key_Up ? itemAbove(caret) : itemBelow(caret);
  if (!shift) {
    if (GetSelectedCount() > 1) DeselectAll();
    // At the first or last visible item there is no target and the key moves nothing.
    if (target) QTreeWidget::keyPressEvent(event);
    m_anchor = currentItem();
    return;
  }
  if (target) {
    if (!m_anchor) m_anchor = caret;
    m_selectionComplete = false;
    // Read before the caret moves, since OnCaretChanged selects the target.
    const bool targetWasUnselected = !target->isSelected();
    // With B, C and D selected from anchor B and the caret on D, Up moves the caret to C; D is
    // deselected and the range from B to C remains.
    setCurrentItem(target);
    // Moving back inside a range shrinks it by the old caret.
    if (targetWasUnselected || !caret->isSelected()) SelectRange(m_anchor, target);
    m_selectionComplete = true;
    emit SelectionChanged(nullptr, target);
  }
  // Sent at the ends of the tree as well, where no target was found and the selection did not
  // change.
  emit KeyDown(event->key());
}

void CTreeCtrlEx::focusInEvent(QFocusEvent* event) {
  QTreeWidget::focusInEvent(event);
  // The whole viewport is repainted, as selected rows may look different with and without focus.
  viewport()->update();
}

void CTreeCtrlEx::focusOutEvent(QFocusEvent* event) {
  QTreeWidget::focusOutEvent(event);
  viewport()->update();
}

}  // namespace vorrel
