/*
 * Shows the layer rows and runs the in-place editing of their cells. A double click leads to
 * EditCell, which lays an InPlaceEdit over the cell; its EditEnded signal leads to OnEndLabelEdit,
 * which checks the text and emits EditApplied. A new name is written into the cell here, but a new
 * position is only announced, so the receiver has to reorder and refill the rows. Each row's
 * position item carries the index its caller passed in, and GetSelectedIndex returns that index,
 * not the row number.
 */
#include "windows/document/layers_list.h"

#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "windows/widgets/in_place_edit.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRegularExpressionValidator>

namespace vorrel {

namespace {

constexpr int kReferenceHeading = 91600;
constexpr int kNameHeading = 91601;
constexpr int kPositionRangeMessage = 91602;
// The editor leaves this much of the cell free on its left and right.
constexpr int kEditorLeftInset = 4;
constexpr int kEditorRightInset = 3;

}  // namespace

LAYERS_LIST::LAYERS_LIST(QWidget* parent) : QTableWidget(0, kColumnCount, parent) {
  setObjectName(QStringLiteral("control2569"));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->hide();
  // A click on a heading does nothing.
  horizontalHeader()->setSectionsClickable(false);
  setSortingEnabled(false);
}

void LAYERS_LIST::BuildColumns() {
  setShowGrid(true);
  setHorizontalHeaderLabels({QString(), LoadResourceString(kReferenceHeading), LoadResourceString(kNameHeading)});
  const int width = frameGeometry().width();
  setColumnWidth(kPositionColumn, width / 8);
  // For a frame 400 wide the position column gets 50 and the other two (400 - 50) / 2 - 2 = 173
  // each, 396 in all, which leaves a few pixels for the frame.
  const int other = (width - width / 8) / 2 - 2;
  setColumnWidth(kReferenceColumn, other);
  setColumnWidth(kNameColumn, other);
}

void LAYERS_LIST::AddRow(int index, const QString& reference, const QString& name, int position) {
  // Any position outside 0 to rowCount() appends, not just -1.
  const int row = position < 0 || position > rowCount() ? rowCount() : position;
  insertRow(row);
  auto* number = new QTableWidgetItem(QString::asprintf("%d", row + 1));
  number->setData(Qt::UserRole, index);
  setItem(row, kPositionColumn, number);
  setItem(row, kReferenceColumn, new QTableWidgetItem(reference));
  setItem(row, kNameColumn, new QTableWidgetItem(name));
  clearSelection();
  setCurrentCell(row, kPositionColumn);
  selectRow(row);
  setFocus();
  viewport()->update();
}

int LAYERS_LIST::GetSelectedIndex() const {
  // Follows the current row. Without one, currentRow() is -1, item() returns null and the result
  // is -1.
  const QTableWidgetItem* mark = item(currentRow(), kPositionColumn);
  return mark ? mark->data(Qt::UserRole).toInt() : -1;
}

void LAYERS_LIST::mouseDoubleClickEvent(QMouseEvent* event) {
  const int focusedBefore = currentRow();
  QTableWidget::mouseDoubleClickEvent(event);
  const QModelIndex hit = indexAt(event->position().toPoint());
  // The base class has already handled the click, so a hit on empty space, on the reference column
  // or in a read-only list still selects as usual but opens no editor.
  if (!hit.isValid() || hit.column() == kReferenceColumn || m_readOnly) return;
  if (focusedBefore == hit.row() || currentRow() == hit.row()) {
    EditCell(hit.row(), hit.column());
  } else {
    setCurrentCell(hit.row(), hit.column());
    selectRow(hit.row());
  }
}

InPlaceEdit* LAYERS_LIST::EditCell(int row, int column) {
  QTableWidgetItem* cell = item(row, column);
  if (!cell || column < 0 || column >= columnCount() || columnWidth(column) < kMinEditableWidth) return nullptr;
  scrollToItem(cell);
  const QRect cellRect = visualItemRect(cell);
  if (!cellRect.isValid()) return nullptr;
  const int clientRight = viewport()->width();
  const int left = cellRect.left() + kEditorLeftInset;
  // A cell at 50 in a column 173 wide gives an editor from 54 to 220. If the viewport ends at 200,
  // the editor ends there too, and std::max below keeps its width at 1 or more.
  const int right = std::min(cellRect.left() + columnWidth(column) - kEditorRightInset, clientRight);
  const QRect rect(left, cellRect.top(), std::max(1, right - left), cellRect.height());
  auto* editor = new InPlaceEdit(row, column, cell->text(), viewport(), rect, Qt::AlignLeft | Qt::AlignVCenter);
  if (column == kPositionColumn) {
    static const QRegularExpression kDigits(QStringLiteral("[0-9]*"));
    // The pattern keeps out letters and signs but still lets through empty text, 0 and numbers
    // that are too large, so OnEndLabelEdit checks the value again.
    editor->setValidator(new QRegularExpressionValidator(kDigits, editor));
  }
  connect(editor, &InPlaceEdit::EditEnded, this, &LAYERS_LIST::OnEndLabelEdit);
  return editor;
}

void LAYERS_LIST::OnEndLabelEdit(int row, int column, const QString& text, bool hasText) {
  if (!hasText) return;
  if (column == kPositionColumn) {
    bool ok = false;
    const int value = text.toInt(&ok);
    // With five rows, "0", "6" and empty text are refused, as is a number too large for an int,
    // for which ok is false.
    if (!ok || value < 1 || value > rowCount()) {
      ShowMessage(LoadResourceString(kPositionRangeMessage).arg(rowCount()));
      // The refused text was not written to the cell, so the new editor starts from the old
      // position.
      EditCell(row, column);
      return;
    }
  } else if (column == kNameColumn) {
    if (QTableWidgetItem* cell = item(row, column)) cell->setText(text);
  }
  emit EditApplied(row, column, text);
}

void LAYERS_LIST::ShowMessage(const QString& text) {
  if (m_notice)
    m_notice->ShowMessage(text);
  else
    QMessageBox::information(this, QString(), text);
}

}  // namespace vorrel
