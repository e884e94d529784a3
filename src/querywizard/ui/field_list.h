#pragma once

// The field list of a table window: one row per listed field (its alias
// and its type name), sorted by alias. A field is dragged from it onto a
// field of another table window's list, whose drop handler proposes an
// inner join to the editor. Dragging out of the editor over the page
// scrolls the editor.

#include "querywizard/ui/drag_drop_handler.h"
#include "querywizard/ui/wizard_drag_controller.h"

#include <QTreeWidget>

namespace vorrel {

class CJoinEditor;
class CSQLField;
class CSQLTable;

class CFieldList : public QTreeWidget, public DropHandlerSource {
  Q_OBJECT

 public:
  class CJoinDropHandler : public CDragDropHandler {
   public:
    int ShowDropTarget(QPoint screenPoint) override;
    QWidget* GetOwnerWnd() const override;
    bool SetOwnerWnd(QWidget* window) override;
    bool DragOver(QPoint screenPoint, CSQLItem* item) override;
    bool DropItem(QPoint screenPoint, CSQLItem* item) override;
    void ClearDropHighlights();
    int GetDropRow() const { return m_nDropRow; }
    // The drop is over, made or refused.
    void ForgetDropRow() { m_nDropRow = -1; }

   private:
    CSQLField* RowField() const;

    CFieldList* m_pList = nullptr;
    int m_nDropRow = -1;
    bool m_bClearOnDrop = true;
  };

  // The drag image's hot spot.
  static constexpr int kDragHotSpot = 8;

  explicit CFieldList(QWidget* parent = nullptr);
  ~CFieldList() override;

  // Lists the table's enabled fields.
  void Fill(const CSQLTable* table);
  CDragDropHandler* GetDropHandler() override;
  CJoinDropHandler* GetJoinDropHandler() { return &m_dropHandler; }
  // The field of a row (in the list's display order), or null.
  CSQLField* RowField(int row) const;
  int RowCount() const { return topLevelItemCount(); }
  // The row at a screen point, or -1.
  int RowAtScreenPoint(QPoint screenPoint) const;
  bool IsRowHighlighted(int row) const;
  void SetRowHighlighted(int row, bool on);
  // The editor the list's table window stands in.
  CJoinEditor* GetEditor() const;

  // The drag steps, by screen points, as the mouse drives them.
  void BeginDrag(int row, QPoint screenCursor);
  void DragMove(QPoint screenCursor);
  void DragDrop(QPoint screenCursor);
  bool IsDragging() const { return m_drag.IsDragging(); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  CJoinDropHandler m_dropHandler;
  WizardDragController m_drag;
  CSQLField* m_pDragField = nullptr;
  int m_pressRow = -1;
};

}  // namespace vorrel
