/*
 * Edits the query's criteria as rows of connector, expression, relation and expression. Grid rows
 * and columns count from 1, with row 0 for the headers, while Qt's own calls count from 0, so the
 * code converts between the two. Text and fields dropped on an expression cell are merged into it
 * and then followed by a Tab, as if typed. Moves between cells go by whether the row being left is
 * complete, and GetRows supplies the cell texts for those checks as well as for the criteria text.
 */
#include "querywizard/ui/where_grid.h"

#include "engine/platform/string_table.h"
#include "querywizard/odbc_session.h"
#include "querywizard/query_strings.h"
#include "querywizard/sql_field.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QPalette>

namespace vorrel {

namespace {
const char kWhereConnectorChoices[] = "AND\r\nOR";
const char kWhereRelationChoices[] = "=\r\n<>\r\n<\r\n<=\r\n>\r\n>=";

// Switches the grid's empty-cell check off for a while.
class WhereValidationOff {
 public:
  // Restoring the saved value instead of true lets guards nest: the check stays off until the
  // outermost one ends.
  explicit WhereValidationOff(bool& flag) : m_flag(flag), m_old(flag) { m_flag = false; }
  ~WhereValidationOff() { m_flag = m_old; }

 private:
  bool& m_flag;
  bool m_old;
};
}  // namespace

QWidget* CGridDragDropHandler::GetOwnerWnd() const { return m_pGrid; }

bool CGridDragDropHandler::SetOwnerWnd(QWidget* window) {
  auto* grid = qobject_cast<CWhereGrid*>(window);
  if (!grid) return false;
  m_pGrid = grid;
  return true;
}

// Without an item the cell alone decides, as in DropText; a table is refused, as in DropItem.
bool CGridDragDropHandler::DragOver(QPoint screenPoint, CSQLItem* item) {
  int row = 0, col = 0;
  if (m_pGrid && m_pGrid->ExpressionCellAt(screenPoint, row, col) && (!item || item->IsField())) return true;
  return false;
}

bool CGridDragDropHandler::DropText(QPoint screenPoint, const QString& text) {
  int row = 0, col = 0;
  if (!m_pGrid || !m_pGrid->ExpressionCellAt(screenPoint, row, col)) return false;
  m_pGrid->PutIntoCell(row, col, ApplyTemplateToCell(m_pGrid->GetCellText(row, col), text));
  return true;
}

bool CGridDragDropHandler::DropItem(QPoint screenPoint, CSQLItem* item) {
  int row = 0, col = 0;
  if (!m_pGrid || !item || !item->IsField() || !m_pGrid->ExpressionCellAt(screenPoint, row, col)) return false;
  m_pGrid->PutIntoCell(row, col, ApplyFieldToCell(m_pGrid->GetCellText(row, col), item->GetDisplayName()));
  return true;
}

CWhereGrid::CWhereGrid(QWidget* parent) : CGridBase(parent) {}

// The owner is set on the first request; until then the handler has no grid and refuses every
// drop.
CDragDropHandler* CWhereGrid::GetDropHandler() {
  if (!m_dropHandler.GetOwnerWnd()) m_dropHandler.SetOwnerWnd(this);
  return &m_dropHandler;
}

QList<CSQLTable*> CWhereGrid::GetTablesInUse() const {
  if (!GetOwner() || !m_pFields) return {};
  return TablesInUse(GetOwner()->GetTables(), *m_pFields);
}

void CWhereGrid::OnLayout() {
  CGridBase::OnLayout();
  // Rows kept from before stay; a new grid has twenty.
  setRowCount(std::max(kInitialRows, rowCount()));
  setColumnCount(4);
  const int headerIds[] = {qwstr::kConnectorHeader, qwstr::kExpression1Header, qwstr::kRelationHeader,
                           qwstr::kExpression2Header};
  const int width = std::max(40, (viewport()->width() - verticalHeader()->width()) / 4);
  for (int col = 1; col <= 4; ++col) {
    SetCellText(0, col, LoadResourceString(headerIds[col - 1]));
    // SetCellText counts columns from 1, setColumnWidth from 0.
    setColumnWidth(col - 1, width);
  }
  // The first row's connector means nothing: hatched, never current.
  QTableWidgetItem* hatched = item(0, 0);
  if (!hatched) setItem(0, 0, hatched = new QTableWidgetItem);
  hatched->setFlags(Qt::NoItemFlags);
  hatched->setBackground(QBrush(palette().color(QPalette::Button), Qt::DiagCrossPattern));
  SetColumnChoices(kConnectorCol, QString::fromLatin1(kWhereConnectorChoices));
  SetColumnChoices(kRelationCol, QString::fromLatin1(kWhereRelationChoices));
  UpdateFieldChoices();
  // Column 2 is the first usable cell, since CanMoveToCell bars row 1, column 1.
  SetCurrent(1, 2);
}

void CWhereGrid::UpdateFieldChoices() {
  QString choices = QStringLiteral("");
  for (const CSQLTable* table : GetTablesInUse())
    for (const CSQLField* field : table->GetFields())
      if (field->IsEnabled()) choices += field->GetDisplayName() + QStringLiteral("\r\n");
  SetColumnChoices(2, choices);
  SetColumnChoices(4, choices);
}

// ValidateCell accepts empty text while the guard lives, so an unfinished row can be examined. Row
// 1 is judged as the first row, whose connector does not count. A row out of range gives false,
// here and in IsRowEmpty.
bool CWhereGrid::IsRowComplete(int row) {
  WhereValidationOff off(m_validate);
  CommitEdit();
  const QList<CriteriaRow> rows = GetRows();
  return row >= 1 && row <= rows.size() && IsCriteriaRowComplete(rows[row - 1], row == 1);
}

bool CWhereGrid::IsRowEmpty(int row) {
  WhereValidationOff off(m_validate);
  CommitEdit();
  const QList<CriteriaRow> rows = GetRows();
  return row >= 1 && row <= rows.size() && IsCriteriaRowEmpty(rows[row - 1], row == 1);
}

// Commits first, so that text still being edited counts. Empty rows are kept, which keeps grid row
// n at index n - 1.
QList<CriteriaRow> CWhereGrid::GetRows() {
  CommitEdit();
  QList<CriteriaRow> rows;
  for (int row = 1; row <= GetRowCount(); ++row) {
    CriteriaRow cells;
    for (int col = 1; col <= 4; ++col) cells << GetCellText(row, col);
    rows << cells;
  }
  return rows;
}

// The qualifier is needed because the member of the same name hides the namespace function.
void CWhereGrid::BuildCriteriaText(QString& out) { out = vorrel::BuildCriteriaText(GetRows(), GetTablesInUse()); }

bool CWhereGrid::ExpressionCellAt(QPoint screenPoint, int& row, int& col) const {
  const QModelIndex index = indexAt(viewport()->mapFromGlobal(screenPoint));
  if (!index.isValid() || !IsExpressionCol(index.column() + 1)) return false;
  row = index.row() + 1;
  col = index.column() + 1;
  return true;
}

// The closing Tab moves on from the filled cell: from column 2 to 3, or from the last column to
// the next row if this one is complete.
void CWhereGrid::PutIntoCell(int row, int col, const QString& text) {
  SetCellText(row, col, text);
  SetCurrent(row, col);
  ProcessGridKeys(Qt::Key_Tab, Qt::NoModifier);
}

// Moves up or sideways are free, except into row 1, column 1. A move down needs a complete,
// non-empty row and goes one row only, unless the target row already has text before its last
// column: from row 2, row 5 is reachable only in that case.
bool CWhereGrid::CanMoveToCell(int row, int col, int oldRow, int oldCol) {
  if (row == 1 && col == 1) return false;
  if (oldRow < 1 || oldCol < 1) return true;
  if (row > oldRow) {
    bool allowed = row == oldRow + 1 && IsRowComplete(oldRow) && !IsRowEmpty(oldRow);
    for (int c = 1; !allowed && c < GetColCount(); ++c) allowed = !GetCellText(row, c).isEmpty();
    if (!allowed) return false;
  }
  return true;
}

bool CWhereGrid::ValidateCell(int, int, const QString& text) { return !m_validate || !text.isEmpty(); }

void CWhereGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  CGridBase::currentChanged(current, previous);
  if (current.isValid()) emit expressionCellCurrent(IsExpressionCol(current.column() + 1));
}

bool CWhereGrid::ProcessGridKeys(int key, Qt::KeyboardModifiers modifiers) {
  const int row = CurrentGridRow(), col = CurrentGridCol();
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      // Key_Left sets m_forcedShift to turn its Tab around; it is reset at once, or the next real
      // Tab would also go back.
      const bool shift = key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier) || m_forcedShift;
      m_forcedShift = false;
      if (row < 1) return true;
      if (!shift) {
        if (col < GetColCount()) MoveToCell(row, col + 1);
        else if (IsRowComplete(row)) {
          // Tab at the end of the last row adds a row first, so that 20 rows become 21 and the
          // move has a target.
          if (row >= GetRowCount()) setRowCount(rowCount() + 1);
          SetCurrent(row + 1, 1);
        }
      } else if (col == 1 && row > 1) {
        // Going back must work from a row with empty cells too, so the check is off during the
        // move.
        WhereValidationOff off(m_validate);
        SetCurrent(row - 1, GetColCount());
      } else if (col > 1 && !(row == 1 && col == 2)) {
        MoveToCell(row, col - 1);
      }
      return true;
    }
    case Qt::Key_Left:
      m_forcedShift = true;
      return ProcessGridKeys(Qt::Key_Tab, Qt::NoModifier);
    case Qt::Key_Right:
      // The modifiers are passed on, so Shift+Right goes back like Shift+Tab.
      return ProcessGridKeys(Qt::Key_Tab, modifiers);
    case Qt::Key_Down:
      // Down is swallowed while the row is incomplete.
      if (!IsRowComplete(row)) return true;
      return false;
    default:
      return CGridBase::ProcessGridKeys(key, modifiers);
  }
}

}  // namespace vorrel
