/*
 * A two-column list filled row by row. SetUpColumns measures the viewport at the moment of the
 * call, so the widget should have its size by then.
 */
#include "data/ui/format_grid.h"

#include "platform/string_table.h"

#include <QHeaderView>

namespace vorrel {

namespace {
constexpr int kFieldNameHeading = 6118;
constexpr int kFormatHeading = 91015;
}  // namespace

FormatGrid::FormatGrid(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  // Grid lines between the cells.
  setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid palette(mid); }"));
}

void FormatGrid::SetUpColumns() {
  setColumnCount(2);
  setHeaderLabels({LoadResourceString(kFieldNameHeading), LoadResourceString(kFormatHeading)});
  const int half = viewport()->width() / 2;
  setColumnWidth(0, half);
  setColumnWidth(1, half);
}

void FormatGrid::InsertRow(const QString& column0, const QString& column1, const QString& column2, int row) {
  auto* item = new QTreeWidgetItem({column0, column1});
  // The third text is not shown: it travels as user data of the format cell, and an empty one
  // stores nothing.
  if (!column2.isEmpty()) item->setData(1, Qt::UserRole, column2);
  const int count = topLevelItemCount();
  // A position outside the list appends: with 3 rows, both -1 and 7 become 3.
  insertTopLevelItem(row < 0 || row > count ? count : row, item);
}

// A row that does not exist gives an empty string, as topLevelItem returns null for it.
QString FormatGrid::GetText(int row, int column) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->text(column) : QString();
}

}  // namespace vorrel
