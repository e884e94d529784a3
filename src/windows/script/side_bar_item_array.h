#pragma once

// One item per line of the Editor: the box that starts on the line, where
// the line (or the box's text after its tabs) stands in the editor's
// viewport, and whether the line lies in a collapsed box. The side bar and
// the outline read it. Only the lines on screen, and the boxes whose tree
// lines cross the screen, are ever placed: a paint costs the screen, not
// the script.

#include "engine/platform/geometry.h"

#include <QtGlobal>

#include <vector>

class QTextEdit;

namespace vorrel {

class Box;
class BoxList;
class CDC;

struct SideBarItem {
  Box* box = nullptr;
  int x = 0;
  int y = 0;
  quint16 visible = 1;
  // Whether x and y were worked out since the last build.
  bool placed = false;
};

class SideBarItemArray {
 public:
  // Pens of the tree lines: the palette colours of plain children and of
  // children with state bit 8.
  static constexpr int kTreeLineColor = 45;
  static constexpr int kFlaggedTreeLineColor = 8;
  static constexpr quint16 kFlaggedChildState = 8;

  void BuildItems(const QTextEdit& editor, BoxList* boxes);
  int GetSize() const { return static_cast<int>(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  // The item of a line, placed; the line must be an index of the array.
  const SideBarItem& GetAt(int line);
  // The lines on screen at the last build.
  int GetFirstVisibleLine() const { return m_firstVisible; }
  int GetLastVisibleLine() const { return m_lastVisible; }

  // From start, the first run of items with visible flag 0: start becomes
  // its first item, end its last; false when there is none.
  bool NextHiddenRun(int& start, int& end) const;
  // The index in the box list of the first expandable, visible box from
  // start whose marker square holds the point; -1 when none.
  int HitMarker(int x, int y, int start);
  void DrawTreeLines(CDC& dc);

  // The viewport position of a line's character at column, and the first
  // and last lines that the viewport shows.
  static Point LinePoint(const QTextEdit& editor, int line, int column);
  static int LineAtY(const QTextEdit& editor, int y);

 private:
  void Place(int line);

  std::vector<SideBarItem> m_items;
  const QTextEdit* m_editor = nullptr;
  BoxList* m_boxes = nullptr;
  int m_firstVisible = 0;
  int m_lastVisible = -1;
};

}  // namespace vorrel
