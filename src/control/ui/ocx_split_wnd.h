#pragma once

// The control's two-pane panel: the diagram view on the left, the Editor,
// Data or Analyzer view on the right, and a bar between them that the user
// drags. The left pane's share of the width (the ratio) survives resizing;
// a bar of no thickness cannot be grabbed. Panes stack one above the other
// for any orientation but side by side.

#include <QRect>
#include <QWidget>

#include <array>

namespace vorrel {

class OCX_SPLIT_WND : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSideBySide = 1;
  static constexpr int kStacked = 2;
  static constexpr int kPaneCount = 2;
  // The child id of the first pane's window.
  static constexpr int kFirstPaneId = 0xE900;
  static constexpr int kDefaultBar = 3;

  explicit OCX_SPLIT_WND(QWidget* parent = nullptr, float ratio = 0.5F, int orientation = kSideBySide,
                         int barThickness = kDefaultBar);

  float GetRatio() const { return m_ratio; }
  int GetOrientation() const { return m_orientation; }
  int GetBarThickness() const { return m_bar; }
  // The three settings of the split commands: 0 both panes, 1 the left pane
  // only, 2 the right pane only; others change nothing. Each lays out.
  void ApplySplitSetting(int how);
  void SetSplit(float ratio, int barThickness);

  // Places the window into the pane and keeps it as the pane's window.
  void SetPaneWindow(int index, QWidget* window);
  QWidget* GetPaneWindow(int index) const;
  // Places a window into the pane's rectangle, hidden, without keeping it.
  void PlaceHiddenInPane(int index, QWidget* window);
  // From the pane's start to the next start less the bar, full across.
  QRect GetPaneRect(int index) const;
  int GetPaneStart(int index) const { return m_starts[static_cast<std::size_t>(index)]; }
  // Lays the panes out from the ratio; only with both panes filled.
  void Layout();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int Extent() const;
  int Along(const QPoint& point) const;
  QRect Band(int start, int length) const;

  float m_ratio;
  int m_orientation;
  int m_bar;
  std::array<QWidget*, kPaneCount> m_panes{};
  std::array<int, kPaneCount + 1> m_starts{};
  // While the bar is dragged: its position and where it was grabbed.
  bool m_dragging = false;
  int m_dragPosition = 0;
  int m_grabOffset = 0;
};

}  // namespace vorrel
