#pragma once

// Places the table windows of the join editor in rows from the top-left
// corner: each the width of the first window plus a gap apart, a new row
// once a window would stand more than a quarter of the width beyond the
// right edge.

#include <QList>
#include <QPoint>
#include <QSize>

namespace vorrel {

class CJoinEditor;

class CJoinLayoutManager {
 public:
  static constexpr int kColumnGap = 20;
  static constexpr int kRowGap = 10;

  explicit CJoinLayoutManager(CJoinEditor* editor = nullptr) : m_pEditor(editor) {}
  bool Layout();
  // The top-left corners of count windows of the first window's size.
  static QList<QPoint> RowPositions(int count, QSize first, int clientWidth);

 private:
  CJoinEditor* m_pEditor = nullptr;
};

}  // namespace vorrel
