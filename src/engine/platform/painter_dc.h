#pragma once

// A device context that draws with a QPainter on whatever it paints: a
// window, an off-screen QImage, a printer or PDF page, an SVG metafile.
// Coordinates are mapped to whole device pixels first and drawn without
// anti-aliasing, so figures cover the same pixels as the diagrams were
// designed for: right and bottom rectangle edges outside, line ends left out,
// one-pixel pens for width 0. The painter's own coordinate system counts as
// the device.

#include "engine/platform/cdc.h"

#include <QBrush>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <optional>
#include <span>
#include <vector>

class QPainter;
class QRectF;
class QFont;

namespace vorrel {

class PainterDC : public CDC {
 public:
  // The painter must be active; its device gives the resolution and size.
  // The painter gets back its own settings when the context goes.
  explicit PainterDC(QPainter& painter, bool printing = false);
  ~PainterDC() override;

  // Paints only inside the area (the painter's coordinates), whatever the
  // clipping the drawing code sets: a repaint of part of a window draws
  // what a whole repaint would, cut to the part. Everything else stays as
  // for the whole device (the clip box, what counts as visible), so that
  // what lands in the area does not depend on its size.
  void LimitTo(const QRect& area);

 protected:
  void OnLine(Point from, Point to) override;
  void OnPolyline(std::span<const Point> points) override;
  void OnPolyPolyline(std::span<const Point> points, std::span<const int> counts) override;
  void OnPolyBezier(std::span<const Point> points) override;
  void OnArc(const Rect& rect, Point start, Point end) override;
  void OnSmooth(std::span<const Point> points, const Pen& pen, bool bezier) override;
  void OnRectangle(const Rect& rect) override;
  void OnRoundRect(const Rect& rect, Point ellipse) override;
  void OnEllipse(const Rect& rect) override;
  void OnPie(const Rect& rect, Point start, Point end) override;
  void OnPolygon(std::span<const Point> points) override;
  void OnGradientPolygon(std::span<const Point> points, const GradientFill& fill) override;
  void OnPolyPolygon(std::span<const Point> points, std::span<const int> counts) override;
  void OnFillRect(const Rect& rect, const Brush& brush) override;
  void OnInvertRect(const Rect& rect) override;
  void OnFocusRect(const Rect& rect) override;
  void OnImage(const Rect& rect, const QImage& image) override;
  void OnTextOut(Point origin, const QString& text) override;
  void OnDrawText(const QString& text, const Rect& rect, unsigned format, const DrawTextLayout& layout) override;

 private:
  QPoint ToDevice(Point p) const;
  // The device rectangle of a figure, normalised, as the frame QPainter
  // strokes: one pixel short on the right and bottom.
  QRect FigureFrame(const Rect& rect) const;
  QRect DeviceArea(const Rect& rect) const;
  // The selected pen and brush and the background colour as Qt objects,
  // made again only when they change: a diagram draws thousands of figures
  // in few pens and brushes, and the painter skips a pen or brush it holds
  // already.
  const QPen& DevicePen();
  const QBrush& DeviceBrush();
  const QBrush& DeviceBackground();
  // The points mapped to the device, in a buffer reused by every figure.
  std::span<const QPoint> DevicePoints(std::span<const Point> points);
  // Pen, brush, background, mix mode and clipping for a figure.
  void PrepareFigure(bool filled);
  // Whether a line across or down in the pen PrepareFigure set may be
  // filled as a rectangle of the pixels its stroke would set.
  bool FillsPixelLines() const;
  // Clipping only, with the plain source-over mix: fills, text, images.
  void PrepareArea();
  void ArcPath(const Rect& rect, Point start, Point end, bool pie);
  // A font resolved for a resolution at a scale, with its metrics and the
  // glyphs of the texts drawn in it.
  struct DeviceFont;
  // The selected font at the mapping's scale, for the painter's device.
  DeviceFont& CurrentDeviceFont();
  void DrawTextPiece(Point origin, const QString& text, DeviceFont& font);

  QPainter& m_painter;
  // On raster devices a clip that holds the whole device, in the painter's
  // coordinates, stands in for no clip at all (see PrepareArea); empty
  // elsewhere.
  QRect m_wholeDevice;
  // Whether the painter's clip is m_wholeDevice now; code that paints on the
  // painter past this context while it lives must leave the clip alone.
  bool m_wholeDeviceClipped = false;
  // The context's clip region as last handed to the painter, while the
  // painter still clips to it. Setting the clip again, even to the same
  // region, makes a printer or PDF engine write a new graphics state for
  // every figure.
  std::optional<QRegion> m_appliedClip;
  // The area of LimitTo, if any.
  std::optional<QRect> m_limit;

  Pen m_penMade{PenStyle::Null, -1, 0};
  int m_penMadeWidth = -1;
  QPen m_devicePen{Qt::NoPen};
  Brush m_brushMade;
  bool m_brushMadeValid = false;
  QBrush m_deviceBrush;
  COLORREF m_backgroundMade = 0;
  bool m_backgroundMadeValid = false;
  QBrush m_deviceBackground;
  std::vector<QPoint> m_devicePoints;
};

}  // namespace vorrel
