#pragma once

// The list of fields to retrieve, in the order the query returns them. It
// edits the wizard's retrieve list together with its rows: tables and
// fields dropped from the table tree join it (each field a copy under a
// copy of its table), rows dragged inside it move, and rows deleted or
// dragged onto another drop target leave it. Each change is reported as a
// wizard notification so that later steps can reset themselves.

#include "querywizard/item_control.h"
#include "querywizard/sql_field.h"
#include "querywizard/ui/drag_drop_handler.h"
#include "querywizard/ui/wizard_drag_controller.h"

#include <QListWidget>

namespace vorrel {

class CSQLTable;

// The notifications the list sends the sheet.
inline constexpr int kNotifyFieldRemoved = 0x721;
inline constexpr int kNotifyTableRemoved = 0x722;
inline constexpr int kNotifyTableAdded = 0x724;
inline constexpr int kNotifyLastFieldRemoved = 0x725;
inline constexpr int kNotifyFieldAdded = 0x727;

class CSelectedListCtrl : public QListWidget, public SQLItemControl, public DropHandlerSource {
  Q_OBJECT

 public:
  class CSelectedDropHandler : public CDragDropHandler {
   public:
    QWidget* GetOwnerWnd() const override;
    bool SetOwnerWnd(QWidget* window) override;
    int ShowDropTarget(QPoint screenPoint) override;
    bool DropItem(QPoint screenPoint, CSQLItem* item) override;
    int GetLastInsertedRow() const { return m_lastInsertedRow; }
    // Removes the hover mark of a drop.
    void ClearHighlight();

   private:
    bool DropField(CSQLField* field, int targetRow);

    CSelectedListCtrl* m_pList = nullptr;
    bool m_bClearSelection = true;
    int m_lastInsertedRow = -1;
    int m_highlightedRow = -1;
  };

  explicit CSelectedListCtrl(QWidget* parent = nullptr);
  ~CSelectedListCtrl() override;

  void SetFieldList(CSQLFields* fields) { m_pFields = fields; }
  CSQLFields* GetFieldList() const { return m_pFields; }
  void InitList();
  // Inserts a row for item at row (-1 appends); returns its row.
  int InsertRow(CSQLItem* item, CSQLTable* table, int row);
  // The entry of the retrieve list matching item: for a table the table
  // copy holding fields of it, for a field the field copy; null for none.
  CSQLItem* FindEntry(const CSQLItem* item) const;
  void RemoveField(CSQLField* field);
  void MoveRows(int targetRow);
  // The selected rows' items, in row order, as the rows a drag or the
  // Delete key acts on.
  void CollectSelection();
  // Deletes the selected rows and their fields (the Delete key).
  void DeleteSelection();
  // Rows afresh from the retrieve list.
  void RefreshRows();
  bool IsUpdating() const { return m_bUpdating; }
  // The row at a screen point, or -1.
  int RowAtScreenPoint(QPoint screenPoint) const;
  static CSQLItem* RowObject(const QListWidgetItem* row);

  // The steps of a row drag, in screen points.
  void BeginDrag(QPoint screenPoint);
  void DragMove(QPoint screenCursor);
  void DragDrop(QPoint screenCursor);
  const WizardDragController& GetDragController() const { return m_drag; }

  bool HasWindow() const override { return true; }
  bool InvalidateItemRect(std::uint32_t itemHandle) override;
  CDragDropHandler* GetDropHandler() override;

 signals:
  void wizardNotify(int code, qintptr argument);
  void rowInserted();
  void rowDeleted();
  // Enter, or a double-click on a row.
  void rowActivatedByUser();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void DeleteRow(int row);
  void RenumberRows();

  CSelectedDropHandler m_dropHandler;
  WizardDragController m_drag;
  bool m_bUpdating = false;
  QList<CSQLItem*> m_dragList;
  CSQLFields* m_pFields = nullptr;
};

}  // namespace vorrel
