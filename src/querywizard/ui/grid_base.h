#pragma once

// The base of the wizard's two grids (criteria and variable names): a table
// addressed as the grid kit addresses it (row 0 the column headers, column
// 0 the row headers, cells from 1), an owner connection, cells written
// through one operation, the combo cell, initialisation and reset, and the
// Tab and Shift+Tab moves.

#include "querywizard/grid_cell_archive.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace vorrel {

class CGridBase;
class CODBCSession;
class UserNotice;

// The editable combo of a grid cell: any text may be typed, the column's
// choices are offered in a list 100 pixels wider than the cell. Columns
// without choices edit in a plain line.
class CWhereComboBox : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit CWhereComboBox(CGridBase* grid);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
  // The editor open in the grid, if any, and its text.
  QWidget* GetOpenEditor() const { return m_editor; }
  static QString EditorText(const QWidget* editor);

 private:
  CGridBase* m_grid;
  mutable QPointer<QWidget> m_editor;
};

class CGridBase : public QTableWidget {
  Q_OBJECT
 public:
  explicit CGridBase(QWidget* parent = nullptr);

  void SetOwner(CODBCSession* owner) { m_pOwner = owner; }
  CODBCSession* GetOwner() const { return m_pOwner; }
  // Where the grid's messages go.
  void SetNotice(UserNotice* notice) { m_notice = notice; }
  UserNotice* GetNotice() const { return m_notice; }

  // Rows and columns as the kit counts them: the headers are not counted.
  int GetRowCount() const { return rowCount(); }
  int GetColCount() const { return columnCount(); }
  // The current cell, 0 and 0 when there is none.
  int CurrentGridRow() const { return currentRow() + 1; }
  int CurrentGridCol() const { return currentColumn() + 1; }
  void SetCellText(int row, int col, const QString& text);
  QString GetCellText(int row, int col) const;
  // The choices a column's combo offers (items joined by CR LF); a null
  // text gives the column a plain editor.
  void SetColumnChoices(int col, const QString& choices);
  QString GetColumnChoices(int col) const { return m_choices.value(col); }

  // Builds the grid: the subclass layout over an empty grid.
  void InitGrid();
  // Forgets every cell and builds the grid again.
  virtual void ResetGrid();
  // Writes the text being edited into its cell and closes the editor.
  void CommitEdit();
  // Makes a cell current when the grid allows it; false when refused.
  bool MoveToCell(int row, int col);
  // Processes a key as the grid's keys are processed; true when handled.
  virtual bool ProcessGridKeys(int key, Qt::KeyboardModifiers modifiers);
  CWhereComboBox* GetComboControl() const { return m_combo; }

  // The cells as a query file stores them: the block read from a file while
  // it still waits to be shown, else the grid's rows 0 to the row count
  // and columns 1 to the column count, each with the attributes it was
  // read with; empty when the grid is too large to store.
  QByteArray GetCellBlock() const;
  // A block read from a query file, shown at the grid's next
  // initialisation (ApplyStoredCells); an empty block empties the grid.
  void SetStoredCells(const QByteArray& block);
  bool HasStoredCells() const { return !m_storedCells.isNull(); }
  // Initialises the grid with the waiting block pasted from row 0, column
  // 1; a block that cannot be read is reported and the grid starts empty.
  void ApplyStoredCells();

 signals:
  // The text of a cell changed.
  void cellTextChanged();

 protected:
  // Rows, columns and headers; the base shows scroll bars only when needed.
  virtual void OnLayout();
  // May the current cell move from the old cell to the target (kit rows
  // and columns; 0 and 0 when there is no current cell).
  virtual bool CanMoveToCell(int row, int col, int oldRow, int oldCol);
  // May the edited cell keep its text (the editor's).
  virtual bool ValidateCell(int row, int col, const QString& text);
  // The base Tab and Shift+Tab.
  void MoveRight(bool shift);
  void SetCurrent(int row, int col);

  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

 private:
  CODBCSession* m_pOwner = nullptr;
  UserNotice* m_notice = nullptr;
  CWhereComboBox* m_combo = nullptr;
  QHash<int, QString> m_choices;
  // A block from a query file not yet shown, and the styles of the cells
  // pasted from one, by kit row and column.
  QByteArray m_storedCells;
  QHash<QPair<int, int>, GridCellStyle> m_pastedStyles;
  // The last commit was refused: the editor stays open.
  bool m_refused = false;
};

}  // namespace vorrel
