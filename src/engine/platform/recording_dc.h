#pragma once

// A device context that draws nothing and writes down every drawing call with
// its logical arguments and the state it was made with, so that tests can
// check drawing code exactly. Text is measured with fixed metrics unless
// others are set.

#include "engine/platform/cdc.h"
#include "engine/platform/draw_record.h"

#include <vector>

namespace vorrel {

class RecordingDC : public CDC {
 public:
  // Without bounds, the device has no edge: every rectangle is visible.
  explicit RecordingDC(Size dpi = {96, 96}, const Rect& deviceBounds = Unbounded(), bool printing = false);

  const std::vector<DrawRecord>& Records() const { return m_records; }
  // One line per record.
  QString Dump() const;
  void Clear() { m_records.clear(); }

  static constexpr Rect Unbounded() { return {-(1 << 29), -(1 << 29), 1 << 29, 1 << 29}; }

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
  DrawRecord& Add(DrawOp op, std::span<const Point> points = {});

  std::vector<DrawRecord> m_records;
};

}  // namespace vorrel
