/*
 * Shows data-field definitions as top-level tree items and lets callers read, insert, copy, move
 * and sort them by row number. A header click reaches OnHeaderClicked, which settles the direction
 * and starts SortByColumn, a recursive quicksort built on CompareRowText and SwapRows. Sorting
 * exchanges the contents of the items and leaves the items in place, so an item pointer kept
 * across a sort stands for a position, not for a definition.
 */
#include "windows/widgets/format_grid.h"

#include "engine/platform/string_table.h"

#include <QHeaderView>

namespace vorrel {

namespace {

constexpr int kDefinitionNameHeading = 6118;
constexpr int kDefinitionFormatHeading = 91015;
constexpr int kDefinitionInitValueHeading = 92613;

}  // namespace

FormatGrid::FormatGrid(QWidget* parent) : QTreeWidget(parent), m_formats(0) {
  setRootIsDecorated(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setAllColumnsShowFocus(true);
  // Grid lines between the cells.
  setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid palette(mid); }"));
  header()->setSectionsClickable(true);
  connect(header(), &QHeaderView::sectionClicked, this, &FormatGrid::OnHeaderClicked);
}

void FormatGrid::SetUpColumns(const QStringList& titles) {
  m_columnCount = static_cast<int>(titles.size());
  setColumnCount(m_columnCount);
  setHeaderLabels(titles);
  // The titles must not be empty because of the division. It rounds down: 500 pixels over three
  // columns give 166 each, with 2 left over. The widths are set once and do not follow a later
  // resize here.
  const int share = width() / m_columnCount;
  for (int column = 0; column < m_columnCount; ++column) setColumnWidth(column, share);
}

void FormatGrid::SetupDefinitionColumns() {
  SetUpColumns({LoadResourceString(kDefinitionNameHeading), LoadResourceString(kDefinitionFormatHeading),
                LoadResourceString(kDefinitionInitValueHeading)});
}

void FormatGrid::SetupNameFormatColumns() {
  SetUpColumns({LoadResourceString(kDefinitionNameHeading), LoadResourceString(kDefinitionFormatHeading)});
}

void FormatGrid::InsertRow(const QString& name, const QString& format, const QString& initialValue, int row) {
  auto* item = new QTreeWidgetItem({name, format, initialValue});
  const int count = topLevelItemCount();
  // Positions outside the list mean the end: with three rows, both -1 and 7 insert at 3.
  insertTopLevelItem(row < 0 || row > count ? count : row, item);
}

QString FormatGrid::GetText(int row, int column) const {
  // topLevelItem gives null for a row outside the list, which reads as empty text here and makes
  // SetText do nothing.
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->text(column) : QString();
}

void FormatGrid::SetText(int row, int column, const QString& text) {
  if (QTreeWidgetItem* item = topLevelItem(row)) item->setText(column, text);
}

int FormatGrid::GetSelectedRow() const {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.last());
}

void FormatGrid::SelectRow(int row) {
  QTreeWidgetItem* item = topLevelItem(row);
  // A row that does not exist, such as -1, takes the selection away.
  if (!item) {
    clearSelection();
    return;
  }
  setCurrentItem(item);
  item->setSelected(true);
}

int FormatGrid::CopyRow(int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= GetRowCount()) return 0;
  // A target past the end is cut to the end, while a source past the end was refused above.
  insertTopLevelItem(std::min(to, GetRowCount()), topLevelItem(from)->clone());
  return 1;
}

// The row lands in front of the one that stood at the target before the move. From 3 to 1, the
// copy goes in at 1, the old row slips to 4 and is deleted there. From 1 to 3, the copy goes in at
// 3, the old row is still at 1, and after its removal the copy stands at 2.
int FormatGrid::MoveRow(int from, int to) {
  if (!CopyRow(from, to)) return 0;
  // The copy in front of the old row pushed it one down.
  delete takeTopLevelItem(to < from ? from + 1 : from);
  return 1;
}

void FormatGrid::OnHeaderClicked(int column) {
  if (!m_headerSorting || column == kFormatColumn) return;
  // A newly chosen column starts ascending; the same column again flips the direction.
  m_ascending = column == m_sortColumn ? !m_ascending : 1;
  m_sortColumn = column;
  SortByColumn(column, m_ascending != 0);
}

int FormatGrid::CompareRowText(int row, int column, const QString& pivot) const {
  // The column number is the comparison type: the initial values (column 2)
  // compare as whole numbers.
  return m_formats.CompareValues(GetText(row, column), pivot, column);
}

void FormatGrid::SwapRows(int a, int b) {
  if (a == b) return;
  QTreeWidgetItem* first = topLevelItem(a);
  QTreeWidgetItem* second = topLevelItem(b);
  for (int column = 0; column < columnCount(); ++column) {
    const QString text = first->text(column);
    first->setText(column, second->text(column));
    second->setText(column, text);
  }
  // The user data of the first column belongs to the definition and travels with its texts.
  const QVariant data = first->data(0, Qt::UserRole);
  first->setData(0, Qt::UserRole, second->data(0, Qt::UserRole));
  second->setData(0, Qt::UserRole, data);
  // The selection moves along too, so the same definition stays selected after a sort.
  const bool selected = first->isSelected();
  first->setSelected(second->isSelected());
  second->setSelected(selected);
}

void FormatGrid::SortByColumn(int column, bool ascending, int first, int last) {
  // An empty grid gives -1 here and leaves at the next check.
  if (last < 0) last = GetRowCount() - 1;
  if (first >= last) return;
  // The pivot is kept as a text, not a row number, since the swaps may move the middle row.
  const QString pivot = GetText((first + last) / 2, column);
  // Turning the sign of the comparison lets the same two scans serve both directions.
  const int sign = ascending ? 1 : -1;
  int low = first;
  int high = last;
  // Both scans also stop at rows equal to the pivot, and each swap moves both indices on, so the
  // loop ends. For 3, 1, 2 the pivot is 1: rows 0 and 1 are swapped, giving 1, 3, 2 with low = 1
  // and high = 0, and only rows 1 to 2 are left to sort. Equal rows may change their order.
  while (low <= high) {
    while (low <= last && sign * CompareRowText(low, column, pivot) < 0) ++low;
    while (high >= first && sign * CompareRowText(high, column, pivot) > 0) --high;
    if (low <= high) SwapRows(low++, high--);
  }
  if (first < high) SortByColumn(column, ascending, first, high);
  if (low < last) SortByColumn(column, ascending, low, last);
}

}  // namespace vorrel
