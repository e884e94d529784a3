#pragma once

// One table of the join editor: a small child window that paints its own
// caption (the table name) and frame, moves under the caption and resizes
// at its border, and lists the table's fields with their types. Moving or
// sizing it redraws the join lines at once.

#include "engine/platform/geometry.h"
#include "querywizard/ui/field_list.h"

#include <QWidget>

namespace vorrel {

class CDC;
class CJoinEditor;
class CSQLField;
class CSQLTable;

class CTableWnd : public QWidget {
  Q_OBJECT

 public:
  // The caption band's height and the edge above and below it.
  static constexpr int kCaptionHeight = 18;
  static constexpr int kEdgeHeight = 2;
  static constexpr int kFrameWidth = 6;
  static constexpr int kFieldListId = 100;

  // The window keeps its own copy of the table and its fields, so that it
  // outlives a reload of the catalog.
  CTableWnd(const CSQLTable* table, CJoinEditor* editor, int id);
  ~CTableWnd() override;

  // Fills the list and sizes the window to its fields.
  void Create();
  CSQLTable* GetTable() const { return m_pTable; }
  CFieldList* GetFieldList() { return &m_fieldList; }
  QString GetCaption() const { return m_caption; }
  int GetId() const { return m_id; }
  CJoinEditor* GetEditor() const { return m_pEditor; }
  // The screen rectangle of the first row whose field has the name,
  // ignoring case.
  bool GetFieldRowRect(const CSQLField* field, Rect& out) const;
  // A window rectangle made the client rectangle inside the frame.
  virtual void CalcClientRect(Rect* r) const;
  virtual void DrawFrame(CDC* dc);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Which edges a point on the frame would drag (Qt edges), none inside.
  Qt::Edges EdgesAt(QPoint point) const;
  void PlaceFieldList();

  CSQLTable* m_pTable = nullptr;
  CFieldList m_fieldList;
  CJoinEditor* m_pEditor = nullptr;
  int m_id = 0;
  QString m_caption;
  // The mouse while moving or sizing: the press point in parent
  // coordinates, the geometry then and the edges being dragged.
  bool m_tracking = false;
  QPoint m_pressPoint;
  QRect m_pressGeometry;
  Qt::Edges m_dragEdges;
};

}  // namespace vorrel
