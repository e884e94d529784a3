#pragma once

// A bar that holds one panel and docks at any side of the main window or
// floats on its own. Docked, it stretches along the whole side and the user
// sets its depth by dragging the edge that faces the documents, within a
// minimum and a maximum; its title carries the close button (which hides the
// bar and keeps its size) and the button that toggles between docked and
// floating. The Warning panel lives in one.

#include "engine/platform/geometry.h"

#include <QDockWidget>

class QMainWindow;

namespace vorrel {

class ResizableDockBar : public QDockWidget {
  Q_OBJECT

 public:
  // Which side holds the bar, numbered as the frame's dock sites are.
  enum DockSide : int {
    kFloating = 0,
    kDockTop = 0xE81B,
    kDockLeft = 0xE81C,
    kDockRight = 0xE81D,
    kDockBottom = 0xE81E,
  };
  // Mode bits of CalcDynamicLayout.
  enum LayoutMode : unsigned {
    kLayoutStretch = 0x1,
    kLayoutHorizontal = 0x2,
    kLayoutRecentWidth = 0x4,
    kLayoutHorizontalDock = 0x8,
    kLayoutVerticalDock = 0x10,
    kLayoutLengthIsHeight = 0x20,
    kLayoutCommit = 0x40,
  };
  static constexpr int kEdgeWidth = 6;
  static constexpr int kMargin = 3;
  static constexpr Size kMinimumSize{32, 32};
  // The length CalcFixedLayout gives along a side when asked to stretch.
  static constexpr int kStretchedLength = 0x7FFF;

  explicit ResizableDockBar(QWidget* parent = nullptr);
  ~ResizableDockBar() override;

  // Docks the bar at the side of the frame with the child as its panel and
  // the title in its title bar; the object name becomes the control id. The
  // floating, vertical and horizontal sizes start as the child's size, the
  // depth of the docked sizes grown by the edge and the margin. False when
  // there is no frame or no child.
  bool Create(QMainWindow* parent, unsigned id, QWidget* child, const QString& title, Qt::DockWidgetArea side);

  // Floating: the floating size. Docked along the top or bottom: as wide as
  // the frame's dock site plus 4 (or stretched), as high as the horizontal
  // size; along the left or right: the vertical size's width and the dock
  // site's height plus 4 (or stretched).
  Size CalcFixedLayout(bool stretch, bool horizontal) const;
  // The size for a docking or a floating layout asked with the mode bits.
  Size CalcDynamicLayout(int length, unsigned mode);
  // Brings the panel's controls up to date with the state of the program.
  void OnUpdateCmdUI(QObject* target, bool disableIfNoHandler);

  // The depth a drag of the sizing edge gives: the old depth moved by the
  // drag, at least the minimum and at most the old depth plus the frame's
  // extent across the edge.
  static int LimitDepth(int depth, int move, int minimum, int frameExtent);

  // The least depth at the present side: the minimum size, or more where
  // the title bar's buttons need it.
  int GetMinimumDepth() const;

  int GetDockSide() const { return m_dockSide; }
  // The docked depth at the present side (the floating width when floating).
  int GetDepth() const;
  // Sets the docked depth at the present side, no less than the least
  // depth, and gives it to the frame's layout; nothing while floating.
  void SetDepth(int depth);
  const Size& GetHorizontalSize() const { return m_horizontalSize; }
  const Size& GetVerticalSize() const { return m_verticalSize; }
  const Size& GetFloatingSize() const { return m_floatingSize; }
  QWidget* GetChild() const { return m_child; }
  QMainWindow* GetFrame() const { return m_frame; }

  // Docks a floating bar again, floats a docked one.
  void ToggleDocking();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnDockLocationChanged(Qt::DockWidgetArea area);
  void OnTopLevelChanged(bool floating);
  bool IsVerticalSide() const { return m_dockSide == kDockLeft || m_dockSide == kDockRight; }
  // Gives the frame's layout the stored depth of the present side.
  void ApplyDepth();
  // Bars along the top or bottom carry their title on the left, as a
  // gripper; bars at the sides and floating ones carry it on top.
  void PlaceTitleBar();
  void BeginEdgeDrag();
  void EndEdgeDrag();

  QMainWindow* m_frame = nullptr;
  QWidget* m_child = nullptr;
  Size m_horizontalSize{200, 200};
  Size m_verticalSize{200, 200};
  Size m_floatingSize{200, 200};
  int m_dockSide = kFloating;
  bool m_tracking = false;
};

}  // namespace vorrel
