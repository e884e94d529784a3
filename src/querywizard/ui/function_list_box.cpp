/*
 * Lists the SQL functions that the given masks offer and lets a row be dragged out as text. A left
 * press on a row arms m_drag, a later move begins the drag, and the release passes the row's
 * template to the drop handler through DropText. Rows store only the string id of the template;
 * its text is loaded on demand.
 */
#include "querywizard/ui/function_list_box.h"

#include "engine/platform/string_table.h"
#include "querywizard/ui/drag_drop_handler.h"

#include <QMouseEvent>

namespace vorrel {

namespace {
constexpr int kFunctionTemplateRole = Qt::UserRole + 1;
}  // namespace

CFunctionListBox::CFunctionListBox(QWidget* parent) : QListWidget(parent) { setMouseTracking(true); }

void CFunctionListBox::Fill(const unsigned (&masks)[CriteriaFunction::kAlways]) {
  clear();
  for (const CriteriaFunction& function : OfferedCriteriaFunctions(masks)) {
    const QString text = LoadResourceString(function.displayId);
    // A function without display text gets no row, so row numbers need not match the offered
    // functions. That is why each row carries its own template id.
    if (text.isEmpty()) continue;
    auto* row = new QListWidgetItem(text, this);
    row->setToolTip(text);
    row->setData(kFunctionTemplateRole, function.TemplateId());
  }
}

QString CFunctionListBox::TemplateOf(int row) const {
  // item gives null for a row that does not exist, such as -1, and the template is then empty.
  const QListWidgetItem* entry = item(row);
  return entry ? LoadResourceString(entry->data(kFunctionTemplateRole).toInt()) : QString();
}

void CFunctionListBox::BeginDrag(int row, QPoint screenPoint) {
  const QListWidgetItem* entry = item(row);
  if (m_drag.IsDragging() || !entry) return;
  const QRect rect = visualItemRect(entry);
  m_dragRow = row;
  // The hot spot is the press point within the row: a press at (30, 45) on a row whose corner is
  // (0, 40) gives (30, 5). The null item marks that no catalog item is dragged, only text.
  m_drag.Begin(this, nullptr, viewport()->mapFromGlobal(screenPoint) - rect.topLeft(), viewport()->grab(rect),
               screenPoint);
}

void CFunctionListBox::Dragging(QPoint screenCursor) { m_drag.Move(screenCursor); }

void CFunctionListBox::Dropped(QPoint screenCursor) {
  // The text is read before m_dragRow is reset. End runs even when the text is empty, so the drag
  // is closed either way.
  const QString text = TemplateOf(m_dragRow);
  m_dragRow = -1;
  if (CDragDropHandler* handler = m_drag.End(screenCursor); handler && !text.isEmpty())
    handler->DropText(m_drag.DropPoint(screenCursor), text);
}

void CFunctionListBox::mousePressEvent(QMouseEvent* event) {
  QListWidget::mousePressEvent(event);
  const QPoint point = event->position().toPoint();
  m_drag.Press(event->button() == Qt::LeftButton && itemAt(point), point);
}

void CFunctionListBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (m_drag.IsDragging()) {
    Dragging(event->globalPosition().toPoint());
    return;
  }
  if (m_drag.Started(event->buttons(), point)) {
    BeginDrag(row(itemAt(m_drag.GetPressPoint())), viewport()->mapToGlobal(m_drag.GetPressPoint()));
    return;
  }
  QListWidget::mouseMoveEvent(event);
}

void CFunctionListBox::mouseReleaseEvent(QMouseEvent* event) {
  m_drag.Press(false, QPoint());
  if (m_drag.IsDragging()) Dropped(event->globalPosition().toPoint());
  QListWidget::mouseReleaseEvent(event);
}

}  // namespace vorrel
