#pragma once

// The rows of the Outline view: one per script line of every visible box
// of a layer, indented by the box's depth in the tree, with an optional
// column of box numbers. It builds, lays out and draws the rows on any
// device context, so the view, its printout and the tests share it.

#include "engine/model/object_list.h"
#include "engine/platform/colorref.h"
#include "engine/platform/geometry.h"

#include <vector>

namespace vorrel {

class Box;
class CDC;
class DiagramModel;
class OutlineItem;

class OutlineItemList : public ObjectList {
 public:
  // Horizontal step of one tree level and the room of the button column.
  static constexpr int kIndentStep = 14;
  static constexpr int kButtonColumn = 13;

  OutlineItemList() = default;

  void SetModel(DiagramModel* model) { m_model = model; }
  DiagramModel* GetModel() const { return m_model; }

  // Removes every row and forgets the bounds.
  void RemoveAll() override;
  // Rows from the layer's script lines of its visible boxes, in box-list
  // order; records in the layer whether a box was hidden.
  void Build();
  // Line height, number column, row rectangles and bounds, measured with the
  // font selected into dc; every box with a row stores its row number.
  void Layout(CDC* dc);

  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  OutlineItem* GetRow(int row) const;
  // The row whose vertical extent holds y; -1 when none.
  int RowAtY(int y) const;
  // The row's box, or for a continuation row that of the nearest row above.
  Box* GetOwningBox(int row) const;
  // The row of a box from the number the box stores; -1 when that number
  // does not lead back to the box.
  int GetRowOfBox(const Box* box) const;

  Size GetBounds() const { return m_bounds; }
  int GetLineHeight() const { return m_lineHeight; }
  int GetNumberColumnWidth() const { return m_numberWidth; }
  bool ShowsBoxNumbers() const;
  void SetLineColor(COLORREF color) { m_lineColor = color; }

  // The rows whose selected state differs from their box's; each takes its
  // box's state.
  std::vector<int> SyncSelectedStates();

  // Elbow lines, the number column's separator (down to at least
  // minHeight) and the rows that meet the visible rectangle.
  void Draw(CDC* dc, const Rect& visible, int minHeight);

  // Pages of the given body height that the rows need.
  int CountPages(int bodyHeight) const;

 private:
  void DrawElbowLines(CDC* dc) const;

  DiagramModel* m_model = nullptr;
  std::vector<OutlineItem*> m_rows;
  Size m_bounds;
  int m_lineHeight = 0;
  int m_numberWidth = 0;
  COLORREF m_lineColor = RGB(0, 0, 0);
};

}  // namespace vorrel
