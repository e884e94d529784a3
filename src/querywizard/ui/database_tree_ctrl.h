#pragma once

// The tree of a data source's tables, each expanding to its fields, from
// which the user drags tables and fields into the list of fields to
// retrieve. A table's fields are read when it first expands and inserted
// afresh on every expansion, sorted or in the reverse of the table's order.

#include "querywizard/item_control.h"
#include "querywizard/ui/drag_drop_handler.h"
#include "querywizard/ui/wizard_drag_controller.h"

#include <QHash>
#include <QTreeWidget>

namespace vorrel {

class CSQLItem;

class CDatabaseTreeCtrl : public QTreeWidget, public SQLItemControl, public DropHandlerSource {
  Q_OBJECT

 public:
  // The tree takes every drop and ignores it, so that rows dragged out of
  // the retrieve list onto it leave the list.
  class CTreeDropHandler : public CDragDropHandler {
   public:
    QWidget* GetOwnerWnd() const override;
    bool SetOwnerWnd(QWidget* window) override;
    bool DragOver(QPoint, CSQLItem*) override { return true; }
    bool DropItem(QPoint, CSQLItem*) override { return true; }

   private:
    CDatabaseTreeCtrl* m_pTree = nullptr;
  };

  explicit CDatabaseTreeCtrl(QWidget* parent = nullptr);
  ~CDatabaseTreeCtrl() override;

  // Inserts a tree item showing item below parent's item (at the root for
  // none); null for an item that is not enabled.
  QTreeWidgetItem* InsertItemForObject(CSQLItem* item, CSQLItem* parent);
  void SetSortFields(bool sort);
  bool GetSortFields() const { return m_bSortFields; }
  QTreeWidgetItem* GetPendingItem() const { return m_hPendingItem; }
  void ClearPendingItem() { m_hPendingItem = nullptr; }
  // Removes every item and forgets the items' links to the tree.
  void DeleteAllItems();

  static CSQLItem* ItemObject(const QTreeWidgetItem* treeItem);
  // Clears the tree item's object and deletes the item (a table that had no
  // columns).
  void DropTreeItem(QTreeWidgetItem* treeItem);
  // Reads a table's columns; false (and the tree item gone) when it has none.
  bool EnsureTableColumns(QTreeWidgetItem* treeItem);

  // The steps of a drag, in screen points; the mouse handlers call them.
  void BeginDrag(QTreeWidgetItem* treeItem, QPoint screenPoint);
  void DragMove(QPoint screenCursor);
  void DragDrop(QPoint screenCursor);
  const WizardDragController& GetDragController() const { return m_drag; }

  bool HasWindow() const override { return true; }
  bool InvalidateItemRect(std::uint32_t itemHandle) override;
  CDragDropHandler* GetDropHandler() override;

 signals:
  // A double-click on an item or Enter on the current one.
  void itemActivatedByUser();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnItemExpanded(QTreeWidgetItem* treeItem);
  void OnItemCollapsed(QTreeWidgetItem* treeItem);
  void ForgetItems(QTreeWidgetItem* treeItem);

  CTreeDropHandler m_dropHandler;
  WizardDragController m_drag;
  QTreeWidgetItem* m_pressItem = nullptr;
  bool m_bSortFields = true;
  QTreeWidgetItem* m_hPendingItem = nullptr;
  QHash<std::uint32_t, QTreeWidgetItem*> m_handles;
  std::uint32_t m_nextHandle = 1;
};

// The pictures of the wizard's catalog items: 0 a table, 1 a field.
QIcon CatalogItemIcon(bool field);

}  // namespace vorrel
