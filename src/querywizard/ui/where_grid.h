#pragma once

// The criteria grid of the limits step: one condition a row (connector,
// expression, relation, expression) with free-text combo cells, the Tab
// rules that add a row only after a complete last row, drops of fields
// and function templates into the expression cells, and the criteria text.

#include "querywizard/criteria_text.h"
#include "querywizard/ui/drag_drop_handler.h"
#include "querywizard/ui/grid_base.h"

namespace vorrel {

class CSQLField;
class CWhereGrid;

// The grid's drop target: fields and templates land in expression cells.
class CGridDragDropHandler : public CDragDropHandler {
 public:
  QWidget* GetOwnerWnd() const override;
  bool SetOwnerWnd(QWidget* window) override;
  bool DragOver(QPoint screenPoint, CSQLItem* item) override;
  bool DropText(QPoint screenPoint, const QString& text) override;
  bool DropItem(QPoint screenPoint, CSQLItem* item) override;

 private:
  CWhereGrid* m_pGrid = nullptr;
};

class CWhereGrid : public CGridBase, public DropHandlerSource {
  Q_OBJECT
 public:
  static constexpr int kInitialRows = 20;
  static constexpr int kConnectorCol = 1;
  static constexpr int kRelationCol = 3;

  explicit CWhereGrid(QWidget* parent = nullptr);
  // The retrieve list whose tables give the field choices and names.
  void SetFields(const CSQLFields* fields) { m_pFields = fields; }
  // The tables of the owner's catalog that the query uses.
  QList<CSQLTable*> GetTablesInUse() const;
  // The expression cells offer the enabled fields of the tables in use.
  void UpdateFieldChoices();

  void BuildCriteriaText(QString& out);
  bool IsRowComplete(int row);
  bool IsRowEmpty(int row);
  // The cells of rows 1 to the row count.
  QList<CriteriaRow> GetRows();
  static bool IsExpressionCol(int col) { return col == 2 || col == 4; }
  // The expression cell at a screen point: its row and column, or false.
  bool ExpressionCellAt(QPoint screenPoint, int& row, int& col) const;
  // A field's display name or a template put into an expression cell; the
  // cell becomes current and the focus moves on as with Tab.
  void PutIntoCell(int row, int col, const QString& text);

  bool ProcessGridKeys(int key, Qt::KeyboardModifiers modifiers) override;
  CDragDropHandler* GetDropHandler() override;

 signals:
  // A cell became current: true for an expression cell.
  void expressionCellCurrent(bool expression);

 protected:
  void OnLayout() override;
  bool CanMoveToCell(int row, int col, int oldRow, int oldCol) override;
  bool ValidateCell(int row, int col, const QString& text) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  const CSQLFields* m_pFields = nullptr;
  bool m_validate = true;
  bool m_forcedShift = false;
  CGridDragDropHandler m_dropHandler;
};

}  // namespace vorrel
