#pragma once

// The fill preview of the property pages: the object's shape (or, for the
// diagram background, the pages) drawn with the fill and the shadow or
// cascade of an attribute snapshot. For a path gradient it shows the
// gradient's centre as a small square that the user drags; the drag writes
// the centre straight into the snapshot.

#include "engine/platform/geometry.h"

#include <QWidget>

namespace vorrel {

class CDC;
class DiagramObject;
class ObjectFormat;

class GRADIENT_WND : public QWidget {
  Q_OBJECT

 public:
  enum Mode { kObjectMode = 0, kPagesEachMode = 1, kPagesAcrossMode = 2, kPolygonMode = 3 };
  // The preview keeps this much room on the left and right.
  static constexpr int kSideMargin = 10;
  static constexpr int kHandleSize = 10;
  // The shadow moves by the depth times this.
  static constexpr int kDepthUnit = 3;

  explicit GRADIENT_WND(QWidget* parent = nullptr);

  void SetFormat(ObjectFormat* format) { m_format = format; }
  ObjectFormat* GetFormat() const { return m_format; }
  // The previewed object: a closed free polygon is drawn as itself, any
  // other object (or none) as the snapshot's shape.
  void SetObject(DiagramObject* object);
  DiagramObject* GetObject() const { return m_object; }
  // The diagram background dialog sets the page modes itself.
  void SetMode(int mode) { m_mode = mode; }
  int GetMode() const { return m_mode; }
  // Takes the rectangle (a placeholder's, in the parent's coordinates),
  // shows itself and places the handle from the snapshot's centre.
  void Create(const QRect& rect);

  Rect GetClientRect() const { return m_client; }
  Rect GetPreviewRect() const { return PreviewRectOf(m_client); }
  // The preview rectangle with each side moved out by d where the
  // snapshot's effect direction on that side is set, else in by d.
  Rect GetShadowRect(int d) const;
  // The handle around the snapshot's centre (percent of the client area).
  void PlaceHandle();
  Rect GetHandleRect() const { return m_handle; }
  bool IsHandleVisible() const { return m_handleVisible; }
  bool IsDragging() const { return m_dragging; }

  // The client rectangle less the side margins, half as high as wide,
  // centred vertically.
  static Rect PreviewRectOf(const Rect& client);
  // directions: left, up, right, down.
  static Rect ShadowRectOf(const Rect& preview, int d, const bool (&directions)[4]);

  // Everything the preview shows, in client coordinates.
  void Paint(CDC* dc);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int Style(int n) const;
  int ShapeCode() const;
  bool HasEffect() const;
  void SelectSolidPenAndBrush(CDC* dc) const;
  void PaintObject(CDC* dc);
  void PaintPages(CDC* dc);
  void PaintPolygon(CDC* dc);
  void PaintHandle(CDC* dc) const;
  void MoveHandleTo(Point centre);

  ObjectFormat* m_format = nullptr;
  DiagramObject* m_object = nullptr;
  int m_mode = kObjectMode;
  bool m_handleVisible = true;
  bool m_dragging = false;
  Rect m_handle;
  Rect m_client;
};

}  // namespace vorrel
