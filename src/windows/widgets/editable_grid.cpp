/*
 * Runs cell editing itself, with Qt's own edit triggers switched off. A set-up call makes the
 * columns and has to come before rows are added, since AppendRow drops texts that have no column.
 * A press notes which row was current, the double click compares its own row with that, and
 * EditSubLabel puts an editor over the cell. The editor's EditEnded signal brings the text to
 * OnEndLabelEdit, which stores it and calls NotifyModified.
 */
#include "windows/widgets/editable_grid.h"

#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/in_place_edit.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace vorrel {

namespace {

constexpr int kAttachmentHeading = 6105;
constexpr int kParametersHeading = 6106;
constexpr int kDescriptionHeading = 6107;
constexpr int kFieldNameHeading = 92616;
constexpr int kFieldValueHeading = 92617;
// The editor sits inside the cell's edges.
constexpr int kEditorLeftInset = 4;
constexpr int kEditorRightInset = 3;

// The match is exact, so other spellings such as "None" stay visible.
QString WithoutNone(const QString& text) { return text == QStringLiteral("NONE") ? QString() : text; }

}  // namespace

EditableGrid::EditableGrid(QWidget* parent) : QTableWidget(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(true);
  verticalHeader()->hide();
  // A scroll ends an open edit: the list takes the focus from the editor.
  const auto takeFocus = [this] {
    if (!hasFocus()) setFocus();
  };
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, takeFocus);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, takeFocus);
}

void EditableGrid::SetUpColumns(const QStringList& titles) {
  setColumnCount(static_cast<int>(titles.size()));
  setHorizontalHeaderLabels(titles);
  for (int column = 0; column < columnCount(); ++column)
    horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void EditableGrid::SetupAttachmentColumns() {
  SetUpColumns({LoadResourceString(kAttachmentHeading), LoadResourceString(kParametersHeading),
                LoadResourceString(kDescriptionHeading)});
  // The widths follow the grid's size at the time of the call and do not adapt later;
  // ResizeAttachmentColumns does that on request.
  const int third = width() / 3;
  for (int column = 0; column < 3; ++column) setColumnWidth(column, third);
}

void EditableGrid::SetupFieldValueColumns() {
  SetUpColumns({LoadResourceString(kFieldNameHeading), LoadResourceString(kFieldValueHeading)});
  const int half = width() / 2;
  // A width of 400 gives half = 200, so the name column gets 100 and the value column 300.
  setColumnWidth(0, half / 2);
  setColumnWidth(1, (half / 2) * 3);
  m_twoColumnMode = 1;
}

void EditableGrid::ResizeAttachmentColumns() {
  const int w = viewport()->width();
  setColumnWidth(0, w / 2);
  setColumnWidth(1, w / 4);
  setColumnWidth(2, w / 4);
}

void EditableGrid::AppendRow(const QStringList& texts) {
  const int row = rowCount();
  insertRow(row);
  for (int column = 0; column < texts.size() && column < columnCount(); ++column)
    setItem(row, column, new QTableWidgetItem(texts[column]));
  clearSelection();
  setCurrentCell(row, 0);
  selectRow(row);
  setFocus();
  viewport()->update();
}

void EditableGrid::AddAttachmentRow(const QString& attachment, const QString& parameters, const QString& description) {
  AppendRow({attachment, WithoutNone(parameters), WithoutNone(description)});
}

void EditableGrid::AddFieldRow(const QString& name, const QString& value) { AppendRow({name, value}); }

void EditableGrid::SetCellText(int row, int column, const QString& text) {
  // A position outside the grid is ignored before selection or focus is touched; a valid one also
  // makes its row the selected one.
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
  QTableWidgetItem* cell = item(row, column);
  if (cell)
    cell->setText(text);
  else
    setItem(row, column, new QTableWidgetItem(text));
  clearSelection();
  setCurrentCell(row, 0);
  selectRow(row);
  setFocus();
  viewport()->update();
}

// A cell that has no item yet reads as an empty string.
QString EditableGrid::GetCellText(int row, int column) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell ? cell->text() : QString();
}

int EditableGrid::HitTestEx(const QPoint& point, int* column) const {
  if (column) *column = 0;
  const int row = rowAt(point.y());
  if (row < 0) return -1;
  // The columns from the left edge, each span taken with both its ends.
  int left = columnViewportPosition(0);
  for (int c = 0; c < columnCount(); ++c) {
    const int width = columnWidth(c);
    // Neighbouring spans share their border, and the first match wins: with column 0 from 0 to
    // 100, x = 100 still belongs to column 0 and x = 101 to column 1.
    if (point.x() >= left && point.x() <= left + width) {
      if (column) *column = c;
      return row;
    }
    left += width;
  }
  return -1;
}

// Column 0 is not excluded here but in mouseDoubleClickEvent. EditSubLabel does not ask this
// method, so a direct call opens the editor regardless of the flags.
bool EditableGrid::CanEditCell(int /*row*/, int /*column*/) const { return m_twoColumnMode || m_editLabels; }

void EditableGrid::mousePressEvent(QMouseEvent* event) {
  // Has to be read before the base class handles the press and moves the current row. If row 2 is
  // current and row 5 is double-clicked, 2 is kept and the row is only selected; the next double
  // click there keeps 5 and may open the editor.
  m_focusedBeforePress = currentRow();
  QTableWidget::mousePressEvent(event);
}

void EditableGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const int focusedBefore = m_focusedBeforePress;
  QTableWidget::mouseDoubleClickEvent(event);
  int column = 0;
  const int row = HitTestEx(event->position().toPoint(), &column);
  if (row < 0) return;
  if (row != focusedBefore || column == 0) {
    setCurrentCell(row, 0);
    selectRow(row);
    return;
  }
  if (CanEditCell(row, column)) EditSubLabel(row, column);
}

InPlaceEdit* EditableGrid::EditSubLabel(int row, int column) {
  if (row < 0 || row >= rowCount()) return nullptr;
  if (column < 0 || column >= columnCount() || columnWidth(column) < kMinEditableWidth) return nullptr;
  // An empty cell needs an item first: the scrolling and the rectangle are asked for by item, and
  // OnEndLabelEdit stores text only in an item that exists.
  if (!item(row, column)) setItem(row, column, new QTableWidgetItem);
  QTableWidgetItem* cell = item(row, column);
  scrollToItem(cell);
  QRect cellRect = visualItemRect(cell);
  if (!cellRect.isValid()) return nullptr;
  // A cell left or right of the client area scrolls into view first.
  const int clientRight = viewport()->width();
  if (cellRect.left() < 0 || cellRect.left() > clientRight) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + cellRect.left());
    cellRect = visualItemRect(cell);
  }
  const int left = cellRect.left() + kEditorLeftInset;
  const int right = std::min(cellRect.left() + columnWidth(column) - kEditorRightInset, clientRight);
  // A cell at 100 that is 150 wide gives an editor from 104 to 247, so 143 wide; in a client area
  // of 200 it is cut to 96. The width never falls below 1.
  const QRect rect(left, cellRect.top(), std::max(1, right - left), cellRect.height());
  const QTableWidgetItem* heading = horizontalHeaderItem(column);
  const Qt::Alignment alignment =
      (heading ? Qt::Alignment(heading->textAlignment()) & Qt::AlignHorizontal_Mask : Qt::AlignLeft) | Qt::AlignVCenter;
  // Scrolling has to be finished before the editor exists, because each change of a scroll bar's
  // value gives the focus back to the grid and would end the new edit.
  auto* editor = new InPlaceEdit(row, column, cell->text(), viewport(), rect, alignment);
  connect(editor, &InPlaceEdit::EditEnded, this, &EditableGrid::OnEndLabelEdit);
  return editor;
}

// Virtual, so an override receives the editor's signal too. The cell is looked up again because it
// may have lost its item while the editor was open.
void EditableGrid::OnEndLabelEdit(int row, int column, const QString& text, bool hasText) {
  if (hasText) {
    if (QTableWidgetItem* cell = item(row, column)) cell->setText(text);
  }
  NotifyModified();
}

// The grid must sit two levels below the dialog, grid in page and page in dialog; with either
// level missing no message is posted.
void EditableGrid::NotifyModified() {
  QWidget* page = parentWidget();
  if (QWidget* dialog = page ? page->parentWidget() : nullptr) PostToWindow(dialog, kMsgSetModified, 1, 0);
}

}  // namespace vorrel
