#pragma once

// A bar between two panes of a dialog that the user drags to share the room
// between them. While it is dragged a tracking line follows the mouse within
// the owner's range; on release the bar moves there and tells its owner the
// distance (Notify with code kMovedCode), and the owner resizes the panes
// (ResizeControlHorizontally, ResizeControlVertically).

#include "engine/platform/geometry.h"

#include <QWidget>

#include <memory>

class QRubberBand;

namespace vorrel {

class DividerBar : public QWidget {
  Q_OBJECT

 public:
  // Orientations: a vertical bar moves left and right.
  static constexpr int kVertical = 1;
  static constexpr int kHorizontal = 2;
  // The notice code of a finished move.
  static constexpr int kMovedCode = 0x401;
  // Across its moving direction the bar is this many pixels.
  static constexpr int kThickness = 5;

  DividerBar();
  ~DividerBar() override;

  // The bar in the parent at the rectangle (parent client coordinates):
  // vertical when narrower than high, cut to kThickness across; until the
  // owner sets a range it does not move.
  bool Create(int style, const Rect& rect, QWidget* parent, int id);
  // The allowed positions of the bar's centre, in the parent's coordinates.
  void SetRange(int minimum, int maximum);

  int GetOrientation() const { return m_orientation; }
  bool IsDragging() const { return m_dragging; }
  int GetId() const { return m_id; }

 signals:
  // To the owner: the bar's id, kMovedCode and the distance moved in pixels.
  void Notify(int id, int code, int distance);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int Centre() const;
  void ShowTrackingLine();

  bool m_dragging = false;
  int m_orientation = kVertical;
  // The tracking line's place along the moving axis, parent coordinates.
  int m_current = 0;
  int m_minimum = -1;
  int m_maximum = -1;
  int m_start = 0;
  int m_id = 0;
  std::unique_ptr<QRubberBand> m_trackingLine;
};

// The control's edge moves with a divider: side 1 the right edge by +delta,
// 2 the left edge by -delta, 3 the bottom edge by +delta, 4 the top edge by
// -delta. Nothing for a control without a parent.
void ResizeControlHorizontally(QWidget* control, int delta, int side);
void ResizeControlVertically(QWidget* control, int delta, int side);

}  // namespace vorrel
