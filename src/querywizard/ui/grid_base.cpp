/*
 * Turns a Qt table into a grid counted from 1, where row 0 is the column headers and column 0 the
 * row headers. The delegate makes the cell editors and remembers the open one for CommitEdit. A
 * user's edit goes through commitData, which asks ValidateCell, and then closeEditor, which keeps
 * a refused editor open; derived grids override methods such as ValidateCell and ProcessGridKeys.
 * The cells can also travel as a byte block: SetStoredCells only keeps it, and ApplyStoredCells
 * later writes it into the table.
 */
#include "querywizard/ui/grid_base.h"

#include "engine/platform/archive.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "querywizard/query_strings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

namespace vorrel {

namespace {
// The list of a combo cell opens this much wider than the cell.
constexpr int kGridComboExtraWidth = 100;
}  // namespace

CWhereComboBox::CWhereComboBox(CGridBase* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QWidget* CWhereComboBox::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  const QString choices = m_grid->GetColumnChoices(index.column() + 1);
  QWidget* editor = nullptr;
  // Null choices mean a plain text column, while an empty but non-null string still makes a combo
  // box. Entries are parted by CR LF, so "a\r\nb" gives two.
  if (choices.isNull()) {
    editor = new QLineEdit(parent);
  } else {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // Text typed into the combo box goes to the cell only and is not added to its list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const QString& choice : choices.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) combo->addItem(choice);
    combo->view()->setMinimumWidth(option.rect.width() + kGridComboExtraWidth);
    editor = combo;
  }
  m_editor = editor;
  return editor;
}

void CWhereComboBox::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QString text = index.data(Qt::EditRole).toString();
  if (auto* combo = qobject_cast<QComboBox*>(editor)) combo->setEditText(text);
  else if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setText(text);
}

void CWhereComboBox::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  const QString text = EditorText(editor);
  // An edit that changed nothing writes nothing, so an empty cell gets no item just for having
  // been opened.
  if (text != index.data(Qt::EditRole).toString()) model->setData(index, text, Qt::EditRole);
}

void CWhereComboBox::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  // The test keeps a newer editor remembered if one was opened before the old one is destroyed.
  if (m_editor == editor) m_editor = nullptr;
  QStyledItemDelegate::destroyEditor(editor, index);
}

QString CWhereComboBox::EditorText(const QWidget* editor) {
  if (const auto* combo = qobject_cast<const QComboBox*>(editor)) return combo->currentText();
  if (const auto* line = qobject_cast<const QLineEdit*>(editor)) return line->text();
  return {};
}

CGridBase::CGridBase(QWidget* parent) : QTableWidget(parent), m_combo(new CWhereComboBox(this)) {
  setItemDelegate(m_combo);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  setTabKeyNavigation(true);
  // Qt sends itemChanged for writes by the program too, so SetCellText on a body cell also sets
  // this off.
  connect(this, &QTableWidget::itemChanged, this, &CGridBase::cellTextChanged);
}

void CGridBase::SetCellText(int row, int col, const QString& text) {
  if (row == 0 && col == 0) return;
  if (row == 0) {
    auto* header = horizontalHeaderItem(col - 1);
    if (!header) setHorizontalHeaderItem(col - 1, header = new QTableWidgetItem);
    header->setText(text);
  } else if (col == 0) {
    auto* header = verticalHeaderItem(row - 1);
    if (!header) setVerticalHeaderItem(row - 1, header = new QTableWidgetItem);
    header->setText(text);
  } else if (row <= rowCount() && col <= columnCount()) {
    // Grid cell (2, 1) is Qt item (1, 0). Text for a body cell outside the current size is
    // dropped, so row and column counts must be set before filling.
    QTableWidgetItem* cell = item(row - 1, col - 1);
    if (!cell) setItem(row - 1, col - 1, cell = new QTableWidgetItem);
    cell->setText(text);
  }
}

QString CGridBase::GetCellText(int row, int col) const {
  // A cell or header without an item reads as empty, and so does the corner (0, 0).
  const QTableWidgetItem* cell = row == 0   ? horizontalHeaderItem(col - 1)
                                 : col == 0 ? verticalHeaderItem(row - 1)
                                            : item(row - 1, col - 1);
  return cell ? cell->text() : QString();
}

void CGridBase::SetColumnChoices(int col, const QString& choices) { m_choices.insert(col, choices); }

void CGridBase::InitGrid() {
  setUpdatesEnabled(false);
  OnLayout();
  setUpdatesEnabled(true);
}

void CGridBase::ResetGrid() {
  // The editor is closed while its cell still exists. The waiting block is dropped next, so a
  // later ApplyStoredCells cannot bring old cells back.
  CommitEdit();
  m_storedCells = QByteArray();
  m_pastedStyles.clear();
  clear();
  setRowCount(0);
  setColumnCount(0);
  m_choices.clear();
  InitGrid();
}

void CGridBase::CommitEdit() {
  if (QWidget* editor = m_combo->GetOpenEditor()) {
    // The qualified calls go past this class's own commitData and closeEditor: the text is written
    // without ValidateCell and no Tab move follows. Code that needs valid text must check it
    // afterwards, as CDefineVariables::ValidateVariables does.
    QTableWidget::commitData(editor);
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void CGridBase::OnLayout() {
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// The first two arguments are the cell to go to, the last two the current one. Refusing leaves the
// current cell where it is.
bool CGridBase::CanMoveToCell(int, int, int, int) { return true; }

bool CGridBase::ValidateCell(int, int, const QString&) { return true; }

bool CGridBase::MoveToCell(int row, int col) {
  if (row < 1 || col < 1 || row > rowCount() || col > columnCount()) return false;
  if (!CanMoveToCell(row, col, CurrentGridRow(), CurrentGridCol())) return false;
  SetCurrent(row, col);
  return true;
}

// Moves without asking CanMoveToCell. Open text is committed first so that it lands in the cell
// being left.
void CGridBase::SetCurrent(int row, int col) {
  CommitEdit();
  setCurrentCell(row - 1, col - 1);
  scrollToItem(item(row - 1, col - 1));
}

// In a grid of 3 columns, Tab goes from (1, 3) to (2, 1), and Shift+Tab goes back. Tab in the last
// cell of the last row appends a row; Shift+Tab at (1, 1) stays.
void CGridBase::MoveRight(bool shift) {
  const int row = CurrentGridRow(), col = CurrentGridCol();
  if (row < 1) return;
  if (!shift) {
    if (col < GetColCount()) MoveToCell(row, col + 1);
    else if (row < GetRowCount()) SetCurrent(row + 1, 1);
    else {
      setRowCount(rowCount() + 1);
      SetCurrent(row + 1, 1);
    }
  } else if (col <= 1 && row > 1) {
    MoveToCell(row - 1, GetColCount());
  } else if (col > 1) {
    MoveToCell(row, col - 1);
  }
}

bool CGridBase::ProcessGridKeys(int key, Qt::KeyboardModifiers modifiers) {
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    MoveRight(key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier));
    return true;
  }
  return false;
}

void CGridBase::keyPressEvent(QKeyEvent* event) {
  if (ProcessGridKeys(event->key(), event->modifiers())) {
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void CGridBase::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // A click on another cell needs the same consent as MoveToCell, and a refused click is
  // swallowed. A click on the current cell passes, so it can still open the editor.
  if (index.isValid() && !(index.row() == currentRow() && index.column() == currentColumn()) &&
      !CanMoveToCell(index.row() + 1, index.column() + 1, CurrentGridRow(), CurrentGridCol())) {
    event->accept();
    return;
  }
  QTableWidget::mousePressEvent(event);
}

bool CGridBase::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (!(index.flags() & Qt::ItemIsEditable)) return false;
  return QTableWidget::edit(index, trigger, event);
}

void CGridBase::commitData(QWidget* editor) {
  // A changed text the grid refuses is not written, and the editor stays
  // open (Escape gives the old text back).
  const QString text = CWhereComboBox::EditorText(editor);
  // Unchanged text is accepted unasked, so a cell that already holds text ValidateCell would
  // refuse can still be left. The verdict is kept in m_refused because Qt reports commit and close
  // separately.
  m_refused = text != GetCellText(CurrentGridRow(), CurrentGridCol()) &&
              !ValidateCell(CurrentGridRow(), CurrentGridCol(), text);
  if (!m_refused) QTableWidget::commitData(editor);
}

void CGridBase::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (m_refused && hint != QAbstractItemDelegate::RevertModelCache) {
    m_refused = false;
    editor->setFocus();
    return;
  }
  m_refused = false;
  // NoHint stops Qt from moving to the next cell itself, which would add a second move to the one
  // made below.
  QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
  // Tab inside an editor takes the grid's own Tab rule.
  if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
    ProcessGridKeys(Qt::Key_Tab,
                    hint == QAbstractItemDelegate::EditPreviousItem ? Qt::ShiftModifier : Qt::NoModifier);
}

QByteArray CGridBase::GetCellBlock() const {
  // A waiting block is not in the table yet, so it is handed back unchanged; writing out the table
  // would lose it.
  if (HasStoredCells()) return m_storedCells;
  GridCellBlock block;
  // One row more than the table has, for the column headers. A table of 4 rows and 2 columns gives
  // 5 by 2, or 10 cells; row headers are not included.
  block.rows = quint32(rowCount()) + 1;
  block.columns = quint32(columnCount());
  if (!WithinGridCellLimits(block.rows, block.columns)) {
    if (m_notice) m_notice->ShowMessage(LoadResourceString(qwstr::kGridWriteError));
    return {};
  }
  block.cells.reserve(qsizetype(block.rows) * block.columns);
  for (int row = 0; row < int(block.rows); ++row) {
    for (int col = 1; col <= int(block.columns); ++col) {
      const QString text = GetCellText(row, col);
      const auto pasted = m_pastedStyles.constFind({row, col});
      GridCellStyle style;
      // A cell that came from a block keeps the style it had there; others in a column with
      // choices get a combo style.
      if (pasted != m_pastedStyles.constEnd()) {
        style = *pasted;
      } else if (row > 0 && !m_choices.value(col).isNull()) {
        style.mask = kStyleControlBit | kStyleChoicesBit;
        style.scalars[3] = quint32(kGridComboControlId);
        style.choices = m_choices.value(col);
      }
      // Only a pasted cell that came without a value and is still empty is written without one. A
      // pasted value since cleared is written as empty text.
      if (!text.isEmpty() || pasted == m_pastedStyles.constEnd() || (style.mask & kStyleValueBit)) {
        style.mask |= kStyleValueBit;
        style.value = text;
      }
      block.cells.append(style);
    }
  }
  return WriteGridCellBlock(block);
}

void CGridBase::SetStoredCells(const QByteArray& block) {
  // A null array means no block waits; a stored length of 0 is a block too.
  m_storedCells = block.isNull() ? QByteArray("") : block;
}

void CGridBase::ApplyStoredCells() {
  if (!HasStoredCells()) return;
  const QByteArray bytes = m_storedCells;
  // The block is taken out before it is read, so it is applied only once, even if reading fails.
  m_storedCells = QByteArray();
  m_pastedStyles.clear();
  setUpdatesEnabled(false);
  if (!bytes.isEmpty()) {
    try {
      const GridCellBlock block = ReadGridCellBlock(bytes);
      // The table only grows to fit. A block of 5 rows needs 4 table rows, since its row 0 is the
      // headers.
      if (block.rows > 0 && rowCount() < int(block.rows) - 1) setRowCount(int(block.rows) - 1);
      if (columnCount() < int(block.columns)) setColumnCount(int(block.columns));
      for (qsizetype at = 0; at < block.cells.size(); ++at) {
        // A cell missing from the block leaves the table's cell as it is.
        if (!block.cells[at]) continue;
        // Cells lie row by row: with 2 columns, position 5 is row 2, column 2.
        const int row = int(at / block.columns);
        const int col = int(at % block.columns) + 1;
        const GridCellStyle& style = *block.cells[at];
        // Kept even for a cell without a value, so that GetCellBlock can write the style out
        // again.
        m_pastedStyles.insert({row, col}, style);
        if (style.mask & kStyleValueBit) SetCellText(row, col, style.value);
      }
    } catch (const ArchiveError&) {
      if (m_notice) m_notice->ShowMessage(LoadResourceString(qwstr::kGridReadError));
      // After a failed read the cell texts that stood before are gone too; headers and table size
      // stay.
      clearContents();
      m_pastedStyles.clear();
    }
  }
  OnLayout();
  setUpdatesEnabled(true);
}

}  // namespace vorrel
