#pragma once

// The shapes palette: a scrolling grid of the shapes of one group of the
// shape library, in which the user picks a shape by clicking. The owner binds
// it to three integers of its own (the selected code, the fill colour and the
// fill pattern), which the palette shows and writes; a pick is told to the
// owner with 0x806 and to the owner's dialog with 0x816.

#include "engine/platform/message_target.h"

#include <QWidget>

#include <memory>

class QMenu;
class QScrollBar;

namespace vorrel {

class ObjectFormat;

class ShapePaletteWnd : public QWidget, public MessageTarget {
  Q_OBJECT

 public:
  static constexpr int kCellWidth = 42;
  static constexpr int kCellHeight = 24;
  static constexpr int kShowShapeIdCommand = 32984;
  static constexpr int kDeleteShapeCommand = 57635;

  ShapePaletteWnd(int* selectedCode, int* fillColour, int* fillPattern, QWidget* parent = nullptr);
  ~ShapePaletteWnd() override;

  void SetBindings(int* selectedCode, int* fillColour, int* fillPattern);
  // The attribute snapshot whose gradient, fill record and custom colours
  // the preview shows; null for none.
  void SetFormatSnapshot(ObjectFormat* snapshot) { m_snapshot = snapshot; }
  // 0 every shape, else the library's group counted from 1.
  void SetGroup(int group);
  // After the library changed: takes the group's new count.
  void RefreshCount();
  void UpdateScroll();
  // The code of the cell at a client point; -1 outside the cells.
  int HitTest(const QPoint& point) const;
  void SetGradientOn(bool on) { m_gradientOn = on; }

  int GetColumns() const { return m_columns; }
  int GetScrollRow() const { return m_scrollRow; }
  int GetLastScrollRow() const { return m_lastScrollRow; }
  void SetScrollRow(int row);
  int GetGroup() const { return m_group; }
  int GetShapeCount() const { return m_shapeCount; }
  bool IsShowingShapeIds() const { return m_showShapeIds; }
  QScrollBar* GetScrollBar() const { return m_scrollBar; }
  // The code shown in a cell of the whole grid; user shapes follow the
  // built-in ones in group 0.
  int CodeOfCell(int cell) const;

  // Selects the shape under the client point and gives the menu that a
  // right click there opens (null outside the cells): Show Shape ID, and
  // Delete Shape where user shapes are shown.
  QMenu* PrepareContextMenu(const QPoint& point);
  void RunCommand(int command);

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The width left of the scroll bar.
  int ClientWidth() const;
  bool ShowsUserShapes() const;
  void Select(int code);

  ObjectFormat* m_snapshot = nullptr;
  int m_lastScrollRow = 0;
  int m_columns = 1;
  int m_scrollRow = 0;
  int* m_selectedCode;
  int* m_fillColour;
  int* m_fillPattern;
  int m_shapeCount;
  bool m_showShapeIds = false;
  int m_group = 0;
  bool m_gradientOn = false;
  QScrollBar* m_scrollBar;
  std::unique_ptr<QMenu> m_menu;
};

}  // namespace vorrel
