/*
 * Shows the enabled fields of a table and lets one be dragged onto a field of another list to
 * propose an inner join. The mouse events arm and start m_drag, and BeginDrag, DragMove and
 * DragDrop then carry the drag in screen points. On the receiving side, ShowDropTarget stores the
 * row under the drop point, and DragOver and DropItem work with that stored row, not with the
 * point they are given. Joins, messages and scrolling go to the editor, which is looked up among
 * the list's parents.
 */
#include "querywizard/ui/field_list.h"

#include "querywizard/sql_table.h"
#include "querywizard/ui/join_editor.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace vorrel {

namespace {
// Both roles sit on column 0 of a row: the first holds its CSQLField pointer, the second whether
// it is highlighted as a drop target.
constexpr int kFieldRowRole = Qt::UserRole;
constexpr int kDropHighlightRole = Qt::UserRole + 1;
constexpr int kFieldTypesDifferText = 3162;
}  // namespace

// --- Drop target ---------------------------------------------------------------

QWidget* CFieldList::CJoinDropHandler::GetOwnerWnd() const { return m_pList; }

bool CFieldList::CJoinDropHandler::SetOwnerWnd(QWidget* window) {
  auto* list = qobject_cast<CFieldList*>(window);
  if (!list) return false;
  m_pList = list;
  return true;
}

CSQLField* CFieldList::CJoinDropHandler::RowField() const { return m_pList ? m_pList->RowField(m_nDropRow) : nullptr; }

void CFieldList::CJoinDropHandler::ClearDropHighlights() {
  if (!m_pList) return;
  for (int row = 0; row < m_pList->RowCount(); ++row) m_pList->SetRowHighlighted(row, false);
}

int CFieldList::CJoinDropHandler::ShowDropTarget(QPoint screenPoint) {
  if (!m_pList) return -1;
  const int row = m_pList->RowAtScreenPoint(screenPoint);
  // The target changes only when another row is reached; over blank space the last one stays.
  // Going from row 2 to row 5 clears row 2, highlights row 5 and stores 5.
  if (row >= 0 && row != m_nDropRow) {
    if (m_nDropRow >= 0) m_pList->SetRowHighlighted(m_nDropRow, false);
    if (!m_pList->IsRowHighlighted(row)) {
      m_pList->SetRowHighlighted(row, true);
      m_nDropRow = row;
    }
  }
  return row;
}

// A join is allowed only between fields of the same type class. An item that is no field fails the
// cast and is refused, as is a drop with no stored row.
bool CFieldList::CJoinDropHandler::DragOver(QPoint, CSQLItem* item) {
  ClearDropHighlights();
  const CSQLField* target = RowField();
  const auto* dropped = dynamic_cast<const CSQLField*>(item);
  return target && dropped && target->GetTypeClass() == dropped->GetTypeClass();
}

bool CFieldList::CJoinDropHandler::DropItem(QPoint, CSQLItem* item) {
  if (m_bClearOnDrop) ClearDropHighlights();
  // The row stored by ShowDropTarget is the target, so it must not be forgotten before this call.
  // Types are not compared here; DragOver does that.
  const CSQLField* target = RowField();
  const auto* dropped = dynamic_cast<const CSQLField*>(item);
  CJoinEditor* editor = m_pList ? m_pList->GetEditor() : nullptr;
  if (!target || !dropped || !editor) return false;
  // The field dropped on is passed first, the dragged one second.
  editor->AddProposedJoin(new CInnerJoin(editor, CJoinSet::CopyField(target), CJoinSet::CopyField(dropped)), 0);
  return true;
}

// --- The list --------------------------------------------------------------------

CFieldList::CFieldList(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(2);
  setHeaderHidden(true);
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Qt's own item drag stays off because the mouse handlers below run the drag themselves.
  setDragEnabled(false);
  setUniformRowHeights(true);
  setSortingEnabled(true);
  sortByColumn(0, Qt::AscendingOrder);
  header()->setStretchLastSection(false);
  // Without tracking, moves arrive only while a button is down, and the hover cursor would not
  // follow the rows.
  setMouseTracking(true);
}

CFieldList::~CFieldList() = default;

void CFieldList::Fill(const CSQLTable* table) {
  clear();
  if (!table) return;
  // With sorting on, each new row would be sorted in as it is added; switched back on below, the
  // list is sorted once.
  setSortingEnabled(false);
  const QFontMetrics metrics(font());
  int nameWidth = metrics.horizontalAdvance(QStringLiteral("XXX"));
  int typeWidth = 0;
  for (CSQLField* field : table->GetFields()) {
    if (!field->IsEnabled()) continue;
    auto* row = new QTreeWidgetItem(this, {field->GetAlias(), field->GetTypeName()});
    // The row carries the field itself because sorting breaks any match between row numbers and
    // the table's field order. The pointer is not owned, so the list must be filled again before
    // the fields go away.
    row->setData(0, kFieldRowRole, QVariant::fromValue(static_cast<void*>(field)));
    // The widest row sets the column: a name 100 pixels wide asks for 130, and a type name 50
    // pixels wide asks for 100. The name column is at least as wide as XXX.
    nameWidth = std::max(nameWidth, int(1.3 * metrics.horizontalAdvance(field->GetName())));
    typeWidth = std::max(typeWidth, int(2.0 * metrics.horizontalAdvance(field->GetTypeName())));
  }
  setColumnWidth(0, nameWidth);
  setColumnWidth(1, typeWidth);
  setSortingEnabled(true);
  sortByColumn(0, Qt::AscendingOrder);
}

CDragDropHandler* CFieldList::GetDropHandler() {
  if (!m_dropHandler.GetOwnerWnd()) m_dropHandler.SetOwnerWnd(this);
  return &m_dropHandler;
}

CSQLField* CFieldList::RowField(int row) const {
  // topLevelItem gives null for a row past the end, so such a row has no field, just like a
  // negative one.
  const QTreeWidgetItem* item = row >= 0 ? topLevelItem(row) : nullptr;
  return item ? static_cast<CSQLField*>(item->data(0, kFieldRowRole).value<void*>()) : nullptr;
}

int CFieldList::RowAtScreenPoint(QPoint screenPoint) const {
  // itemAt expects viewport coordinates, hence the mapping from the screen.
  const QTreeWidgetItem* item = itemAt(viewport()->mapFromGlobal(screenPoint));
  return item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
}

bool CFieldList::IsRowHighlighted(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item && item->data(0, kDropHighlightRole).toBool();
}

void CFieldList::SetRowHighlighted(int row, bool on) {
  QTreeWidgetItem* item = topLevelItem(row);
  // A row never highlighted has no value in this role and reads as false, so switching it off does
  // nothing.
  if (!item || item->data(0, kDropHighlightRole).toBool() == on) return;
  item->setData(0, kDropHighlightRole, on);
  // An empty brush removes the row's own colour and lets the normal look return.
  const QBrush brush = on ? palette().highlight() : QBrush();
  const QBrush text = on ? palette().highlightedText() : QBrush();
  for (int column = 0; column < 2; ++column) {
    item->setBackground(column, brush);
    item->setForeground(column, text);
  }
}

// Null when the list stands outside an editor, which the callers here test for.
CJoinEditor* CFieldList::GetEditor() const {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* editor = qobject_cast<CJoinEditor*>(w)) return editor;
  return nullptr;
}

void CFieldList::BeginDrag(int row, QPoint screenCursor) {
  QTreeWidgetItem* item = topLevelItem(row);
  if (m_drag.IsDragging() || !item) return;
  m_pDragField = RowField(row);
  const QPixmap image = viewport()->grab(visualItemRect(item));
  m_drag.Begin(this, m_pDragField, QPoint(kDragHotSpot, kDragHotSpot), image, screenCursor);
}

void CFieldList::DragMove(QPoint screenCursor) {
  if (!m_drag.IsDragging()) return;
  CDragDropHandler* handler = m_drag.Track(screenCursor);
  if (handler) {
    // The list the drag came from is never shown as a target, since a field is not joined within
    // its own list.
    if (handler->GetOwnerWnd() != this) handler->ShowDropTarget(m_drag.DropPoint(screenCursor));
    return;
  }
  // Outside every list: over the page around the editor the editor scrolls
  // towards the pointer, back over the editor it stops.
  CJoinEditor* editor = GetEditor();
  QWidget* page = editor ? editor->parentWidget() : nullptr;
  if (!page) return;
  const QRect editorRect(editor->mapToGlobal(QPoint(0, 0)), editor->size());
  // A pointer outside both rectangles gets no branch, so scrolling already started is left as it
  // is.
  const QRect pageRect(page->mapToGlobal(QPoint(0, 0)), page->size());
  if (editorRect.contains(screenCursor)) {
    editor->StopAutoScroll();
  } else if (pageRect.contains(screenCursor)) {
    const int x = screenCursor.x();
    const int y = screenCursor.y();
    // Each axis is judged alone. For an editor from x 100 to 499, a pointer at x 520 and level
    // with the editor sets kScrollLineDown across and kScrollEnd down.
    editor->SetHScrollCode(x > editorRect.right() ? kScrollLineDown : x < editorRect.left() ? kScrollLineUp : kScrollEnd);
    editor->SetVScrollCode(y < editorRect.top() ? kScrollLineUp : y > editorRect.bottom() ? kScrollLineDown : kScrollEnd);
    editor->StartAutoScroll();
  }
}

void CFieldList::DragDrop(QPoint screenCursor) {
  if (!m_drag.IsDragging()) return;
  CSQLField* field = m_pDragField;
  CDragDropHandler* accepting = m_drag.End(screenCursor);
  // End gives the handler that takes the drop, HandlerAt the one lying under the pointer. If only
  // the second exists and belongs to another list, the user is told that the field types differ.
  CDragDropHandler* under = m_drag.HandlerAt(screenCursor);
  const QPoint point = m_drag.DropPoint(screenCursor);
  if (accepting && accepting->GetOwnerWnd() != this) {
    accepting->DropItem(point, field);
  } else if (under && under->GetOwnerWnd() != this) {
    if (CJoinEditor* editor = GetEditor()) editor->ShowMessage(kFieldTypesDifferText);
  }
  if (under)
    if (auto* target = dynamic_cast<CJoinDropHandler*>(under)) {
      target->ClearDropHighlights();
      // This follows DropItem, which still needs the row. Were it kept, ShowDropTarget would see
      // no change when the next drag enters at the same row and would not highlight it.
      target->ForgetDropRow();
    }
  m_pDragField = nullptr;
  if (CJoinEditor* editor = GetEditor()) editor->StopAutoScroll();
  viewport()->update();
}

void CFieldList::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const QTreeWidgetItem* item = itemAt(point);
  m_pressRow = item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
  // Only a left press on a row can become a drag.
  m_drag.Press(item != nullptr && event->button() == Qt::LeftButton, point);
  viewport()->setCursor(WizardDragController::HoverCursor(item != nullptr, event->buttons()));
  QTreeWidget::mousePressEvent(event);
}

void CFieldList::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (m_drag.IsDragging()) {
    DragMove(event->globalPosition().toPoint());
    // The base class does not see moves during a drag, so the selection does not follow the
    // pointer.
    return;
  }
  if (m_pressRow >= 0 && m_drag.Started(event->buttons(), point)) {
    // The drag starts from the place of the press, not from where the pointer has moved since, so
    // row and position belong together.
    BeginDrag(m_pressRow, viewport()->mapToGlobal(m_drag.GetPressPoint()));
    return;
  }
  viewport()->setCursor(WizardDragController::HoverCursor(itemAt(point) != nullptr, event->buttons()));
  QTreeWidget::mouseMoveEvent(event);
}

void CFieldList::mouseReleaseEvent(QMouseEvent* event) {
  m_drag.Press(false, QPoint());
  m_pressRow = -1;
  // A release that ends a drag is not passed on as a click.
  if (m_drag.IsDragging()) DragDrop(event->globalPosition().toPoint());
  else QTreeWidget::mouseReleaseEvent(event);
  viewport()->setCursor(WizardDragController::HoverCursor(itemAt(event->position().toPoint()) != nullptr, {}));
}

void CFieldList::scrollContentsBy(int dx, int dy) {
  QTreeWidget::scrollContentsBy(dx, dy);
  // The join ends follow their rows.
  if (CJoinEditor* editor = GetEditor()) editor->RepaintJoins();
}

}  // namespace vorrel
