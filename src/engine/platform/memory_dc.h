#pragma once

// A device context compatible with the screen that draws nowhere: text is
// laid out on it away from any window. It measures with the screen's fonts,
// unless other metrics are put in place for every memory context (tests use
// fixed metrics so that layouts never depend on the installed fonts).

#include "engine/platform/cdc.h"

namespace vorrel {

class MemoryDC : public CDC {
 public:
  MemoryDC();

  // Null puts the screen's fonts back. The metrics must outlive every
  // memory context made while they are in place.
  static void SetScreenMetrics(const TextMetrics* metrics);
  static const TextMetrics& GetScreenMetrics();

 protected:
  void OnLine(Point, Point) override {}
  void OnPolyline(std::span<const Point>) override {}
  void OnPolyPolyline(std::span<const Point>, std::span<const int>) override {}
  void OnPolyBezier(std::span<const Point>) override {}
  void OnArc(const Rect&, Point, Point) override {}
  void OnSmooth(std::span<const Point>, const Pen&, bool) override {}
  void OnRectangle(const Rect&) override {}
  void OnRoundRect(const Rect&, Point) override {}
  void OnEllipse(const Rect&) override {}
  void OnPie(const Rect&, Point, Point) override {}
  void OnPolygon(std::span<const Point>) override {}
  void OnGradientPolygon(std::span<const Point>, const GradientFill&) override {}
  void OnPolyPolygon(std::span<const Point>, std::span<const int>) override {}
  void OnFillRect(const Rect&, const Brush&) override {}
  void OnInvertRect(const Rect&) override {}
  void OnFocusRect(const Rect&) override {}
  void OnImage(const Rect&, const QImage&) override {}
  void OnTextOut(Point, const QString&) override {}
  void OnDrawText(const QString&, const Rect&, unsigned, const DrawTextLayout&) override {}
};

}  // namespace vorrel
