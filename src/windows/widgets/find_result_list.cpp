#include "windows/widgets/find_result_list.h"

#include "engine/platform/message_bus.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace vorrel {

namespace {
// The column that shows a hit's text, which may run over several lines.
constexpr int kTextColumn = 2;
}  // namespace

FindResultList::FindResultList(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  // Every column keeps the width it is given, the last one too.
  header()->setStretchLastSection(false);
}

void FindResultList::AddRow(int row, const QStringList& columns) {
  if (columns.isEmpty()) return;
  if (columnCount() < columns.size()) setColumnCount(static_cast<int>(columns.size()));
  auto* item = new QTreeWidgetItem();
  for (int column = 0; column < columns.size(); ++column) {
    QString text = columns[column];
    if (column == kTextColumn) {
      for (QChar& c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    }
    item->setText(column, text);
  }
  insertTopLevelItem(qBound(0, row, topLevelItemCount()), item);
  item->setSelected(false);
}

void FindResultList::SetColumnWidths(int width) {
  for (int column = 0; column < header()->count(); ++column) setColumnWidth(column, width);
}

int FindResultList::RowAt(const QPoint& point) const {
  // The row's whole band counts, past its last column too.
  const QTreeWidgetItem* item = itemAt(QPoint(0, point.y()));
  if (!item || point.y() < 0 || point.y() >= viewport()->height()) return -1;
  return indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
}

void FindResultList::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const int row = RowAt(event->position().toPoint());
    if (row < 0) {
      event->accept();
      return;
    }
    if (m_notifyWindow) SendMessage(m_notifyWindow, kMsgResultRowClicked, static_cast<WPARAM>(row));
  }
  QTreeWidget::mousePressEvent(event);
}

}  // namespace vorrel
