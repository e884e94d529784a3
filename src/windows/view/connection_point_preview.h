#pragma once

// The preview of the Connection Points page: a grey box with its twelve
// side points and its centre (the automatic side), and the chosen end of a
// line at its side point, drawn red for the incoming end and blue for the
// outgoing one. A click picks a point; dragging moves the attachment along
// the chosen side, between 0 and 100 percent of it.

#include "engine/platform/geometry.h"

#include <QColor>
#include <QWidget>

#include <array>

namespace vorrel {

class ConnectionPointPreview : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPointCount = 15;
  static constexpr int kCentrePoint = 12;
  static constexpr int kIncomingExactPoint = 13;
  static constexpr int kOutgoingExactPoint = 14;
  // The position told while dragging: the exact value moved, no point picked.
  static constexpr int kDragPosition = 1000;
  enum Mode { kIncomingMode = 0, kOutgoingMode = 1 };
  static constexpr QColor kIncomingColour{255, 0, 0};
  static constexpr QColor kOutgoingColour{0, 0, 255};
  static constexpr QColor kBoxColour{192, 192, 192};

  explicit ConnectionPointPreview(QWidget* parent = nullptr);

  // The percent along the side that the page and its spinner share.
  void BindExactPosition(int* value) { m_exact = value; }
  // The box and its points from the client rectangle; the exact points are
  // cleared.
  void ComputePoints();
  void SetSides(int incoming, int outgoing);
  int GetSide(int mode) const { return mode == kIncomingMode ? m_incoming : m_outgoing; }
  void SetMode(int mode);
  int GetMode() const { return m_mode; }
  const Rect& GetBoxRect() const { return m_box; }
  // (-1, -1) for a point not shown.
  Point GetPoint(int index) const { return m_points[static_cast<std::size_t>(index)]; }
  // Where the line of the current mode meets the box at the exact position;
  // false for the automatic side.
  bool GetAttachment(Point& out) const;
  // While the mouse is captured: the attachment follows the pointer along
  // the side of the current mode.
  void DragTo(Point p);

 signals:
  // A point was picked (the shown sides) or the attachment dragged (both
  // kDragPosition).
  void PointPicked(int incoming, int outgoing);
  // Whether the exact-position field may be typed in.
  void EditReadOnly(bool readOnly);
  void Modified();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Sets the exact point of the current mode from the exact position.
  void PlaceExactPoint();
  int ExactPosition() const { return m_exact ? *m_exact : 50; }

  Rect m_client;
  Rect m_box;
  std::array<Point, kPointCount> m_points{};
  int m_incoming = kCentrePoint;
  int m_outgoing = kCentrePoint;
  int m_mode = kIncomingMode;
  int* m_exact = nullptr;
  bool m_captured = false;
};

}  // namespace vorrel
