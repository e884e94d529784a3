/*
 * Shows catalog tables and their fields as tree rows and runs the drags that start from them. Each
 * row carries a pointer to its catalog item and a number, the item is told this tree and the same
 * number, and m_handles leads from the number back to the row. Whatever deletes rows must undo all
 * three links first, which is the work of ForgetItems. Expanding a table inserts its field rows
 * and collapsing deletes them, so a collapsed table has none. The mouse handlers pass presses and
 * moves to m_drag, and the drop handler it returns receives the item on release.
 */
#include "querywizard/ui/database_tree_ctrl.h"

#include "querywizard/odbc_session.h"
#include "querywizard/sql_table.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace vorrel {

namespace {
constexpr int kTreeObjectRole = Qt::UserRole;
constexpr int kTreeHandleRole = Qt::UserRole + 1;

QPixmap PaintCatalogPicture(bool field) {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(QColor(40, 40, 40));
  if (field) {
    // A field: one cell of a row.
    painter.setBrush(QColor(255, 236, 160));
    painter.drawRect(2, 5, 11, 6);
  } else {
    // A table: a grid with a header band.
    painter.setBrush(Qt::white);
    painter.drawRect(1, 2, 13, 11);
    painter.fillRect(2, 3, 12, 3, QColor(70, 110, 180));
    painter.drawLine(1, 9, 14, 9);
    painter.drawLine(7, 6, 7, 13);
  }
  return picture;
}
}  // namespace

QIcon CatalogItemIcon(bool field) {
  // Built on the first call and then shared by every row. Function-local statics matter here: a
  // QPixmap may only be made once the application object exists.
  static const QIcon table(PaintCatalogPicture(false));
  static const QIcon column(PaintCatalogPicture(true));
  return field ? column : table;
}

QWidget* CDatabaseTreeCtrl::CTreeDropHandler::GetOwnerWnd() const { return m_pTree; }

bool CDatabaseTreeCtrl::CTreeDropHandler::SetOwnerWnd(QWidget* window) {
  // A window that is not such a tree is refused, and the owner set before stays.
  auto* tree = qobject_cast<CDatabaseTreeCtrl*>(window);
  if (!tree) return false;
  m_pTree = tree;
  return true;
}

CDatabaseTreeCtrl::CDatabaseTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // A double-click is reported through itemActivatedByUser instead, and Qt's own dragging is off
  // because the mouse handlers drive m_drag themselves.
  setExpandsOnDoubleClick(false);
  setDragEnabled(false);
  // Sizing the column to its contents, without stretching it, lets a long name widen it past the
  // viewport so that the horizontal scroll bar appears.
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  header()->setStretchLastSection(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(this, &QTreeWidget::itemExpanded, this, &CDatabaseTreeCtrl::OnItemExpanded);
  connect(this, &QTreeWidget::itemCollapsed, this, &CDatabaseTreeCtrl::OnItemCollapsed);
}

// The catalog goes with the wizard's connection before the wizard's
// windows, so the tree leaves its items alone when it goes.
CDatabaseTreeCtrl::~CDatabaseTreeCtrl() = default;

CSQLItem* CDatabaseTreeCtrl::ItemObject(const QTreeWidgetItem* treeItem) {
  // Null also for a row whose object was cleared, since an empty QVariant converts to a null
  // pointer.
  return treeItem ? static_cast<CSQLItem*>(treeItem->data(0, kTreeObjectRole).value<void*>()) : nullptr;
}

// Unlinks a row and everything below it, but deletes no row. The catalog items are dereferenced,
// so they must still be alive. An item that another control has since taken over keeps its link to
// that control.
void CDatabaseTreeCtrl::ForgetItems(QTreeWidgetItem* treeItem) {
  for (int i = 0; i < treeItem->childCount(); ++i) ForgetItems(treeItem->child(i));
  if (CSQLItem* item = ItemObject(treeItem); item && item->GetOwnerControl() == this) item->SetOwnerControl(nullptr, 0);
  m_handles.remove(treeItem->data(0, kTreeHandleRole).toUInt());
}

void CDatabaseTreeCtrl::DeleteAllItems() {
  // The links go before clear() deletes the rows they are read from.
  for (int i = 0; i < topLevelItemCount(); ++i) ForgetItems(topLevelItem(i));
  m_hPendingItem = nullptr;
  m_pressItem = nullptr;
  clear();
}

QTreeWidgetItem* CDatabaseTreeCtrl::InsertItemForObject(CSQLItem* item, CSQLItem* parent) {
  if (!item || !item->IsEnabled()) return nullptr;
  QTreeWidgetItem* parentItem = nullptr;
  if (parent) {
    parentItem = m_handles.value(parent->GetItemHandle());
    // The second test matters because a handle is only unique within one control: a parent shown
    // elsewhere may carry a number that here belongs to a different row.
    if (!parentItem || ItemObject(parentItem) != parent) return nullptr;
  }
  auto* treeItem = new QTreeWidgetItem(QStringList{item->GetAlias()});
  treeItem->setIcon(0, CatalogItemIcon(item->IsField()));
  treeItem->setData(0, kTreeObjectRole, QVariant::fromValue(static_cast<void*>(item)));
  // A table has no child rows until it is expanded, so the expand button has to be forced.
  if (!item->IsField()) treeItem->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  const int count = parentItem ? parentItem->childCount() : topLevelItemCount();
  // Tables always stand sorted; fields sorted, or each one first.
  int at = 0;
  // An equal name goes after those already there. With field sorting off the position stays 0, so
  // fields A, B, C inserted in that order read C, B, A.
  if (!item->IsField() || m_bSortFields)
    while (at < count) {
      const QTreeWidgetItem* sibling = parentItem ? parentItem->child(at) : topLevelItem(at);
      if (QString::localeAwareCompare(sibling->text(0), treeItem->text(0)) > 0) break;
      ++at;
    }
  if (parentItem) parentItem->insertChild(at, treeItem);
  else insertTopLevelItem(at, treeItem);
  // Numbers start at 1, leaving 0 for an item without a row, and are not reused when rows go, so
  // an outdated handle finds nothing in m_handles.
  const std::uint32_t handle = m_nextHandle++;
  treeItem->setData(0, kTreeHandleRole, handle);
  m_handles.insert(handle, treeItem);
  item->SetOwnerControl(this, handle);
  return treeItem;
}

bool CDatabaseTreeCtrl::InvalidateItemRect(std::uint32_t itemHandle) {
  QTreeWidgetItem* treeItem = m_handles.value(itemHandle);
  // An item may still ask for a repaint with a handle whose row has been removed.
  if (!treeItem) return false;
  viewport()->update(visualItemRect(treeItem));
  return true;
}

CDragDropHandler* CDatabaseTreeCtrl::GetDropHandler() {
  if (!m_dropHandler.GetOwnerWnd()) m_dropHandler.SetOwnerWnd(this);
  return &m_dropHandler;
}

void CDatabaseTreeCtrl::DropTreeItem(QTreeWidgetItem* treeItem) {
  if (!treeItem) return;
  // Must come before the object is cleared, because ForgetItems finds the catalog item through it.
  ForgetItems(treeItem);
  treeItem->setData(0, kTreeObjectRole, QVariant());
  if (m_hPendingItem == treeItem) m_hPendingItem = nullptr;
  if (m_pressItem == treeItem) m_pressItem = nullptr;
  delete treeItem;
}

// True means only that the row still exists: rows that are no table, and tables without a session,
// pass unread. After false the row is deleted, so a caller must return without touching it.
bool CDatabaseTreeCtrl::EnsureTableColumns(QTreeWidgetItem* treeItem) {
  auto* table = dynamic_cast<CSQLTable*>(ItemObject(treeItem));
  if (!table) return true;
  CODBCSession* session = table->GetSession();
  if (!session || session->EnsureColumns(table)) return true;
  // The table had no columns and has left the catalog.
  DropTreeItem(treeItem);
  return false;
}

void CDatabaseTreeCtrl::OnItemExpanded(QTreeWidgetItem* treeItem) {
  auto* table = dynamic_cast<CSQLTable*>(ItemObject(treeItem));
  // Rows already present are kept, which prevents a second set of the same fields.
  if (!table || treeItem->childCount() > 0) return;
  if (!EnsureTableColumns(treeItem)) return;
  // Fields that are not enabled are skipped by InsertItemForObject, so the rows can be fewer than
  // the table's fields.
  for (CSQLField* field : table->GetFields()) InsertItemForObject(field, table);
}

void CDatabaseTreeCtrl::OnItemCollapsed(QTreeWidgetItem* treeItem) {
  // The fields go; the table keeps its expand button and the next
  // expansion inserts them afresh.
  while (treeItem->childCount() > 0) DropTreeItem(treeItem->child(0));
  treeItem->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

void CDatabaseTreeCtrl::SetSortFields(bool sort) {
  if (sort == m_bSortFields) return;
  m_bSortFields = sort;
  if (topLevelItemCount() == 0) return;
  setUpdatesEnabled(false);
  // Collapsing shortens the tree and can move the scroll bars, so their positions are kept and put
  // back after the rebuild.
  const int horizontal = horizontalScrollBar()->value();
  const int vertical = verticalScrollBar()->value();
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* treeItem = topLevelItem(i);
    if (!treeItem->isExpanded()) continue;
    // The pair runs OnItemCollapsed and then OnItemExpanded, which insert the fields again under
    // the new setting. Collapsed tables need nothing, as their next expansion reads the flag.
    treeItem->setExpanded(false);
    treeItem->setExpanded(true);
  }
  horizontalScrollBar()->setValue(horizontal);
  verticalScrollBar()->setValue(vertical);
  setUpdatesEnabled(true);
  viewport()->update();
}

void CDatabaseTreeCtrl::BeginDrag(QTreeWidgetItem* treeItem, QPoint screenPoint) {
  if (m_drag.IsDragging() || !treeItem) return;
  CSQLItem* item = ItemObject(treeItem);
  if (!item) return;
  // A table dragged before it was ever expanded gets its columns read now. If it has none, its row
  // is gone and no drag starts.
  if (!item->IsField() && !EnsureTableColumns(treeItem)) return;
  const QRect textRect = visualItemRect(treeItem);
  const QPoint client = viewport()->mapFromGlobal(screenPoint);
  // The cursor's place inside the row's picture: a press at (32, 47) on a row whose rectangle
  // starts at (20, 40) gives (12, 7).
  const QPoint hotSpot = client - textRect.topLeft();
  QPixmap image = viewport()->grab(textRect);
  item->InvalidateItem();
  m_drag.Begin(this, item, hotSpot, image, screenPoint);
}

void CDatabaseTreeCtrl::DragMove(QPoint screenCursor) { m_drag.Move(screenCursor); }

void CDatabaseTreeCtrl::DragDrop(QPoint screenCursor) {
  // The item is fetched before End closes the drag. Without a handler under the cursor nothing is
  // dropped.
  CSQLItem* item = m_drag.GetItem();
  if (CDragDropHandler* handler = m_drag.End(screenCursor)) handler->DropItem(m_drag.DropPoint(screenCursor), item);
  viewport()->update();
}

void CDatabaseTreeCtrl::mousePressEvent(QMouseEvent* event) {
  // The base class goes first because a press on the expand button can insert or delete rows;
  // itemAt afterwards sees the rows that remain.
  QTreeWidget::mousePressEvent(event);
  const QPoint point = event->position().toPoint();
  m_pressItem = event->button() == Qt::LeftButton ? itemAt(point) : nullptr;
  m_drag.Press(m_pressItem != nullptr, point);
  viewport()->setCursor(WizardDragController::HoverCursor(m_pressItem != nullptr, event->buttons()));
}

void CDatabaseTreeCtrl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // While a drag runs the base class gets no moves, so the selection does not follow the cursor.
  if (m_drag.IsDragging()) {
    DragMove(event->globalPosition().toPoint());
    return;
  }
  if (m_pressItem && m_drag.Started(event->buttons(), point)) {
    // The drag begins from the press point, not from where the cursor has got to, so the picture
    // stays under the spot that was grabbed.
    BeginDrag(m_pressItem, viewport()->mapToGlobal(m_drag.GetPressPoint()));
    return;
  }
  viewport()->setCursor(WizardDragController::HoverCursor(itemAt(point) != nullptr, event->buttons()));
  QTreeWidget::mouseMoveEvent(event);
}

void CDatabaseTreeCtrl::mouseReleaseEvent(QMouseEvent* event) {
  m_pressItem = nullptr;
  m_drag.Press(false, QPoint());
  // A release either ends the drag or goes to the base class, not both. The cursor is chosen last,
  // from the rows as the drop left them.
  if (m_drag.IsDragging()) DragDrop(event->globalPosition().toPoint());
  else QTreeWidget::mouseReleaseEvent(event);
  viewport()->setCursor(WizardDragController::HoverCursor(itemAt(event->position().toPoint()) != nullptr, {}));
}

void CDatabaseTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeWidgetItem* treeItem = itemAt(event->position().toPoint());
  if (!treeItem) return;
  // A double-click left of the text (on the expand button) makes the item
  // the one the step acts on, even before it is selected.
  if (event->position().toPoint().x() < visualItemRect(treeItem).left()) {
    setCurrentItem(treeItem);
    // Set before the signal below, so that a receiver can already read it through GetPendingItem.
    m_hPendingItem = treeItem;
  }
  emit itemActivatedByUser();
}

void CDatabaseTreeCtrl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit itemActivatedByUser();
    // The event stays accepted and so does not travel up to the dialog, where Enter would press
    // the default button.
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

}  // namespace vorrel
