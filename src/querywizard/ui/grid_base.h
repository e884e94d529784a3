#pragma once

// The base of the wizard's two grids (criteria and variable names): a table
// addressed as the grid kit addresses it (row 0 the column headers, column
// 0 the row headers, cells from 1), an owner connection, cells written
// through one operation, the combo cell, initialisation and reset, and the
// Tab and Shift+Tab moves.

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace vorrel {

class CGridBase;
class CODBCSession;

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
  CWhereComboBox* m_combo = nullptr;
  QHash<int, QString> m_choices;
  // The last commit was refused: the editor stays open.
  bool m_refused = false;
};

}  // namespace vorrel
