/*
 * Shows the chosen fields as rows and lets the user add, reorder and remove them by mouse or
 * keyboard. Row i stands for entry i of m_pFields and carries a raw pointer to that field, so rows
 * and list must change together. A drop from outside puts copies of the field and, if needed, its
 * table into the list; removal frees them and reports it through wizardNotify. The mouse handlers
 * feed m_drag, and when a drag ends DragDrop reorders or deletes the selected rows.
 */
#include "querywizard/ui/selected_list_ctrl.h"

#include "querywizard/sql_table.h"
#include "querywizard/ui/database_tree_ctrl.h"
#include "querywizard/ui/wait_cursor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace vorrel {

namespace {
constexpr int kListObjectRole = Qt::UserRole;
}  // namespace

QWidget* CSelectedListCtrl::CSelectedDropHandler::GetOwnerWnd() const { return m_pList; }

// A window of another kind is refused and the earlier owner stays.
bool CSelectedListCtrl::CSelectedDropHandler::SetOwnerWnd(QWidget* window) {
  auto* list = qobject_cast<CSelectedListCtrl*>(window);
  if (!list) return false;
  m_pList = list;
  return true;
}

void CSelectedListCtrl::CSelectedDropHandler::ClearHighlight() {
  if (!m_pList) return;
  if (QListWidgetItem* row = m_pList->item(m_highlightedRow)) row->setBackground(QBrush());
  m_highlightedRow = -1;
}

int CSelectedListCtrl::CSelectedDropHandler::ShowDropTarget(QPoint screenPoint) {
  if (!m_pList) return -1;
  const int row = m_pList->RowAtScreenPoint(screenPoint);
  if (row >= 0 && row != m_highlightedRow) {
    ClearHighlight();
    m_highlightedRow = row;
    m_pList->item(row)->setBackground(m_pList->palette().highlight().color().lighter(160));
  }
  return row;
}

bool CSelectedListCtrl::CSelectedDropHandler::DropField(CSQLField* field, int targetRow) {
  auto* table = field ? field->GetTable() : nullptr;
  if (!table) return false;
  CSQLFields& fields = *m_pList->m_pFields;
  auto* entryTable = static_cast<CSQLTable*>(m_pList->FindEntry(table));
  const bool newTable = entryTable == nullptr;
  // A field already listed counts as a successful drop but changes nothing; the test comes before
  // the copies are made, so there is nothing to free.
  if (m_pList->FindEntry(field)) return true;
  if (newTable) entryTable = new CSQLTable(*table);
  auto* copy = new CSQLField(*field);
  entryTable->AddChild(copy);
  // The bounds agree with InsertRow: no row (-1) or one past the end appends in both places, which
  // keeps list and rows in step.
  if (targetRow < 0 || targetRow >= fields.size()) fields.append(copy);
  else fields.insert(targetRow, copy);
  const int row = m_pList->InsertRow(copy, entryTable, targetRow);
  m_lastInsertedRow = row;
  if (QListWidgetItem* shown = m_pList->item(row)) shown->setSelected(true);
  // The first field of a table sends only kNotifyTableAdded, not both codes; the argument is the
  // list's own table in either case.
  emit m_pList->wizardNotify(newTable ? kNotifyTableAdded : kNotifyFieldAdded,
                             reinterpret_cast<qintptr>(entryTable));
  return true;
}

bool CSelectedListCtrl::CSelectedDropHandler::DropItem(QPoint screenPoint, CSQLItem* item) {
  if (!m_pList || !m_pList->m_pFields || !item) return false;
  if (m_bClearSelection) m_pList->clearSelection();
  const int targetRow = m_pList->RowAtScreenPoint(screenPoint);
  ClearHighlight();
  if (auto* field = dynamic_cast<CSQLField*>(item)) return DropField(field, targetRow);
  auto* table = dynamic_cast<CSQLTable*>(item);
  if (!table) return false;
  // Each next field goes in front of the one dropped before it.
  m_bClearSelection = false;
  int row = targetRow;
  bool first = true;
  for (CSQLField* field : table->GetFields()) {
    if (!field->IsEnabled()) continue;
    // A duplicate inserts nothing, and the -1 then tells the loop to keep its row instead of
    // taking one left from an earlier drop.
    m_lastInsertedRow = -1;
    // Fields A, B and C dropped on row 2 each go in at 2 and end up as C, B, A. Over blank space A
    // is appended, say at 5, and B and C then go in at 5.
    DropField(field, first ? targetRow : row);
    if (m_lastInsertedRow >= 0) row = m_lastInsertedRow;
    first = false;
  }
  m_bClearSelection = true;
  return true;
}

CSelectedListCtrl::CSelectedListCtrl(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Qt's own dragging is off because the mouse handlers below run the drag through m_drag.
  setDragEnabled(false);
  setUniformItemSizes(true);
}

// The wizard frees the selected fields before its windows go.
CSelectedListCtrl::~CSelectedListCtrl() = default;

void CSelectedListCtrl::InitList() {
  setIconSize(QSize(16, 16));
  setToolTip(QString());
}

CSQLItem* CSelectedListCtrl::RowObject(const QListWidgetItem* row) {
  // The pointer was stored as a CSQLItem* turned into void*, so it has to be cast back to exactly
  // that type.
  return row ? static_cast<CSQLItem*>(row->data(kListObjectRole).value<void*>()) : nullptr;
}

int CSelectedListCtrl::InsertRow(CSQLItem* item, CSQLTable*, int row) {
  if (!item) return -1;
  auto* shown = new QListWidgetItem(CatalogItemIcon(item->IsField()), item->GetDisplayName());
  shown->setData(kListObjectRole, QVariant::fromValue(static_cast<void*>(item)));
  if (row < 0 || row > count()) row = count();
  insertItem(row, shown);
  RenumberRows();
  // While m_bUpdating is set, a rebuild of the rows is not reported as a series of insertions.
  if (!m_bUpdating) emit rowInserted();
  return row;
}

// An item's handle is its row index, by which InvalidateItemRect finds the row, so the numbers
// must be renewed after rows come or go.
void CSelectedListCtrl::RenumberRows() {
  for (int i = 0; i < count(); ++i)
    if (CSQLItem* item = RowObject(this->item(i))) item->SetOwnerControl(this, std::uint32_t(i));
}

bool CSelectedListCtrl::InvalidateItemRect(std::uint32_t itemHandle) {
  QListWidgetItem* row = item(int(itemHandle));
  if (!row) return false;
  viewport()->update(visualItemRect(row));
  return true;
}

// Compares qualified names in any case rather than pointers, so an item from elsewhere finds the
// list's own copy. A table is found through the listed fields that belong to it.
CSQLItem* CSelectedListCtrl::FindEntry(const CSQLItem* item) const {
  if (!m_pFields || !item) return nullptr;
  const QString name = item->GetQualifiedName();
  for (CSQLField* entry : *m_pFields) {
    if (item->IsField()) {
      if (entry->GetQualifiedName().compare(name, Qt::CaseInsensitive) == 0) return entry;
    } else if (CSQLTable* table = entry->GetTable();
               table && table->GetQualifiedName().compare(name, Qt::CaseInsensitive) == 0) {
      return table;
    }
  }
  return nullptr;
}

// The caller must take the row away first, or it would keep a pointer to the freed field. Each
// notification goes out before its delete, so a directly connected receiver can still read the
// object but must not keep it. A table goes with its last field.
void CSelectedListCtrl::RemoveField(CSQLField* field) {
  if (!field || !m_pFields) return;
  CSQLTable* table = field->GetTable();
  if (table) table->RemoveChild(field);
  emit wizardNotify(kNotifyFieldRemoved, reinterpret_cast<qintptr>(field));
  m_pFields->removeOne(field);
  delete field;
  if (table && table->GetChildCount() == 0) {
    emit wizardNotify(kNotifyTableRemoved, reinterpret_cast<qintptr>(table));
    delete table;
  }
}

void CSelectedListCtrl::DeleteRow(int row) {
  // takeItem gives up ownership, so the row must be deleted here; the handles of the rows below
  // are stale until RenumberRows.
  delete takeItem(row);
  if (!m_bUpdating) emit rowDeleted();
}

void CSelectedListCtrl::CollectSelection() {
  m_dragList.clear();
  for (int i = 0; i < count(); ++i)
    if (item(i)->isSelected())
      if (CSQLItem* object = RowObject(item(i))) m_dragList.append(object);
}

void CSelectedListCtrl::DeleteSelection() {
  const WizardWaitCursor wait;
  CollectSelection();
  for (qsizetype i = m_dragList.size() - 1; i >= 0; --i) {
    auto* field = dynamic_cast<CSQLField*>(m_dragList.at(i));
    for (int row = 0; row < count(); ++row)
      if (RowObject(item(row)) == field) {
        DeleteRow(row);
        break;
      }
    RemoveField(field);
  }
  m_dragList.clear();
  RenumberRows();
}

void CSelectedListCtrl::MoveRows(int targetRow) {
  if (!m_pFields || m_pFields->isEmpty() || m_dragList.isEmpty()) return;
  if (RowObject(item(targetRow)) == m_dragList.first()) return;
  m_bUpdating = true;
  // The moved rows leave first; the target row then counts among the rows
  // that stay, and each moved item lands in front of the one moved before it.
  for (CSQLItem* moved : m_dragList) m_pFields->removeOne(static_cast<CSQLField*>(moved));
  // With rows A, B, C, D and A and B dragged to row 3, C and D stay, 3 is cut to 2, and the result
  // is C, D, B, A. Dragging D to row 1 gives A, D, B, C.
  const qsizetype at = std::clamp<qsizetype>(targetRow, 0, m_pFields->size());
  for (CSQLItem* moved : m_dragList) m_pFields->insert(at, static_cast<CSQLField*>(moved));
  RefreshRows();
  clearSelection();
  m_bUpdating = false;
}

void CSelectedListCtrl::RefreshRows() {
  // Saved and restored because MoveRows calls this with the flag already set.
  const bool updating = m_bUpdating;
  m_bUpdating = true;
  clear();
  if (m_pFields)
    for (CSQLField* field : *m_pFields) InsertRow(field, field->GetTable(), -1);
  m_bUpdating = updating;
}

int CSelectedListCtrl::RowAtScreenPoint(QPoint screenPoint) const {
  return row(itemAt(viewport()->mapFromGlobal(screenPoint)));
}

CDragDropHandler* CSelectedListCtrl::GetDropHandler() {
  if (!m_dropHandler.GetOwnerWnd()) m_dropHandler.SetOwnerWnd(this);
  return &m_dropHandler;
}

void CSelectedListCtrl::BeginDrag(QPoint screenPoint) {
  if (m_drag.IsDragging()) return;
  CollectSelection();
  if (m_dragList.isEmpty()) return;
  QListWidgetItem* pressed = itemAt(viewport()->mapFromGlobal(screenPoint));
  if (!pressed) return;
  const QRect rect = visualItemRect(pressed);
  // The picture shows the pressed row and only the first selected item is handed over; the full
  // selection stays in m_dragList for the drop.
  m_drag.Begin(this, m_dragList.first(), viewport()->mapFromGlobal(screenPoint) - rect.topLeft(),
               viewport()->grab(rect), screenPoint);
}

void CSelectedListCtrl::DragMove(QPoint screenCursor) {
  // Above or below the rows the list scrolls a row at a time.
  const QPoint local = viewport()->mapFromGlobal(screenCursor);
  if (local.y() < 0) verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
  else if (local.y() > viewport()->height()) verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
  m_drag.Move(screenCursor);
}

void CSelectedListCtrl::DragDrop(QPoint screenCursor) {
  CDragDropHandler* handler = m_drag.End(screenCursor);
  const int row = RowAtScreenPoint(screenCursor);
  if (row >= 0) MoveRows(row);
  else if (handler && handler != &m_dropHandler) DeleteSelection();
  m_dragList.clear();
  m_dropHandler.ClearHighlight();
  viewport()->update();
}

void CSelectedListCtrl::mousePressEvent(QMouseEvent* event) {
  // The base class settles the selection first, because BeginDrag collects it later.
  QListWidget::mousePressEvent(event);
  const QPoint point = event->position().toPoint();
  const bool onRow = event->button() == Qt::LeftButton && itemAt(point);
  m_drag.Press(onRow, point);
  viewport()->setCursor(WizardDragController::HoverCursor(onRow, event->buttons()));
}

void CSelectedListCtrl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (m_drag.IsDragging()) {
    DragMove(event->globalPosition().toPoint());
    return;
  }
  if (m_drag.Started(event->buttons(), point)) {
    // Starts from the point of the press, as the cursor may have reached another row by now.
    BeginDrag(viewport()->mapToGlobal(m_drag.GetPressPoint()));
    return;
  }
  viewport()->setCursor(WizardDragController::HoverCursor(itemAt(point) != nullptr, event->buttons()));
  QListWidget::mouseMoveEvent(event);
}

void CSelectedListCtrl::mouseReleaseEvent(QMouseEvent* event) {
  m_drag.Press(false, QPoint());
  if (m_drag.IsDragging()) DragDrop(event->globalPosition().toPoint());
  else QListWidget::mouseReleaseEvent(event);
}

void CSelectedListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (itemAt(event->position().toPoint())) emit rowActivatedByUser();
}

void CSelectedListCtrl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete) {
    DeleteSelection();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter reports the activation whether or not a row is selected, unlike the double click,
    // which needs a row under the cursor.
    emit rowActivatedByUser();
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    selectAll();
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace vorrel
