#pragma once

// The narrow strip at the Editor's left edge: it shades the lines of
// collapsed boxes, marks with a bold "i" the lines of boxes that have notes
// or attachments, selects a box when its line is clicked and opens its
// notes on a double click.

#include "engine/platform/geometry.h"
#include "windows/script/side_bar_item_array.h"

#include <QWidget>

namespace vorrel {

class CDC;
class DiagramModel;
class EditViewBase;

class RICH_SIDE_BAR : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 15;
  // Palette colour of the "i".
  static constexpr int kInfoColor = 28;

  explicit RICH_SIDE_BAR(EditViewBase* editor);

  void Rebuild();
  // The strip beside a line, empty for a line off the screen or past the
  // items.
  Rect LineRect(int line);
  EditViewBase* GetEditor() const { return m_editor; }
  DiagramModel* GetModel() const;
  SideBarItemArray& GetItems() { return m_items; }
  // What a paint draws, on any device context.
  void Draw(CDC& dc);
  // A left click and a double click at a point of the strip.
  void OnLButtonDown(const QPoint& point);
  void OnLButtonDblClk();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void RecordEditorState();

  EditViewBase* m_editor;
  int m_scrollOffset = 0;
  int m_firstVisibleLine = 0;
  Rect m_editorClient;
  SideBarItemArray m_items;
};

}  // namespace vorrel
