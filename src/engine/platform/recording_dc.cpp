/*
 * Turns the drawing callbacks of the base device context into records appended to a list. The
 * callbacks go through Add, which copies the drawing state in force, and then fill in the
 * arguments particular to their operation. Dump gives the list as text for comparison.
 */
#include "engine/platform/recording_dc.h"

#include "engine/platform/draw_text_layout.h"
#include "engine/platform/fixed_text_metrics.h"

#include <QImage>
#include <QStringList>

namespace vorrel {

namespace {

const TextMetrics& DefaultMetrics() {
  // Static, so that the reference handed to the base class stays valid after the constructor
  // returns.
  static const FixedTextMetrics metrics;
  return metrics;
}

}  // namespace

RecordingDC::RecordingDC(Size dpi, const Rect& deviceBounds, bool printing)
    : CDC(DefaultMetrics(), dpi, deviceBounds, printing) {}

QString RecordingDC::Dump() const {
  QStringList lines;
  for (const DrawRecord& r : m_records) lines << r.ToString();
  return lines.join(u'\n');
}

// The returned reference points into the vector and holds only until the next Add or Clear, so a
// callback must finish its record at once.
DrawRecord& RecordingDC::Add(DrawOp op, std::span<const Point> points) {
  const State& s = GetState();
  DrawRecord r;
  r.op = op;
  r.points.assign(points.begin(), points.end());
  // Copied by value: selecting another pen later leaves earlier records as they were.
  r.pen = s.pen;
  r.brush = s.brush;
  r.font = s.font;
  r.textColor = s.textColor;
  r.bkColor = s.bkColor;
  r.bkMode = s.bkMode;
  r.rop2 = s.rop2;
  m_records.push_back(std::move(r));
  return m_records.back();
}

void RecordingDC::OnLine(Point from, Point to) {
  const Point ends[] = {from, to};
  Add(DrawOp::LineTo, ends);
}

void RecordingDC::OnPolyline(std::span<const Point> points) { Add(DrawOp::Polyline, points); }

void RecordingDC::OnPolyPolyline(std::span<const Point> points, std::span<const int> counts) {
  // The points of all lines lie in one run that counts divides: with {2, 3}, the first two points
  // form one line and the next three another.
  Add(DrawOp::PolyPolyline, points).counts.assign(counts.begin(), counts.end());
}

void RecordingDC::OnPolyBezier(std::span<const Point> points) { Add(DrawOp::PolyBezier, points); }

void RecordingDC::OnSmooth(std::span<const Point> points, const Pen& pen, bool bezier) {
  // The pen passed in replaces the selected one that Add has copied.
  Add(bezier ? DrawOp::SmoothBezier : DrawOp::SmoothPolyline, points).pen = pen;
}

void RecordingDC::OnArc(const Rect& rect, Point start, Point end) {
  // For arcs and pies the points are the two radial ends, not vertices; the bounding box goes into
  // rect.
  const Point radials[] = {start, end};
  Add(DrawOp::Arc, radials).rect = rect;
}

void RecordingDC::OnRectangle(const Rect& rect) { Add(DrawOp::Rectangle).rect = rect; }

void RecordingDC::OnRoundRect(const Rect& rect, Point ellipse) {
  const Point corner[] = {ellipse};
  Add(DrawOp::RoundRect, corner).rect = rect;
}

void RecordingDC::OnEllipse(const Rect& rect) { Add(DrawOp::Ellipse).rect = rect; }

void RecordingDC::OnPie(const Rect& rect, Point start, Point end) {
  const Point radials[] = {start, end};
  Add(DrawOp::Pie, radials).rect = rect;
}

void RecordingDC::OnPolygon(std::span<const Point> points) { Add(DrawOp::Polygon, points); }

void RecordingDC::OnGradientPolygon(std::span<const Point> points, const GradientFill& fill) {
  Add(DrawOp::GradientPolygon, points).gradient = fill;
}

void RecordingDC::OnPolyPolygon(std::span<const Point> points, std::span<const int> counts) {
  Add(DrawOp::PolyPolygon, points).counts.assign(counts.begin(), counts.end());
}

void RecordingDC::OnFillRect(const Rect& rect, const Brush& brush) {
  DrawRecord& r = Add(DrawOp::FillRect);
  r.rect = rect;
  // Overrides the selected brush, since this call brings its own.
  r.brush = brush;
}

void RecordingDC::OnInvertRect(const Rect& rect) { Add(DrawOp::InvertRect).rect = rect; }

void RecordingDC::OnFocusRect(const Rect& rect) { Add(DrawOp::FocusRect).rect = rect; }

void RecordingDC::OnImage(const Rect& rect, const QImage& image) {
  DrawRecord& r = Add(DrawOp::Image);
  r.rect = rect;
  // Just the size is kept, so records do not tell apart two images of equal size.
  r.imageSize = Size(image.width(), image.height());
}

void RecordingDC::OnTextOut(Point origin, const QString& text) {
  const Point at[] = {origin};
  Add(DrawOp::TextOut, at).text = text;
}

void RecordingDC::OnDrawText(const QString& text, const Rect& rect, unsigned format, const DrawTextLayout& layout) {
  DrawRecord& r = Add(DrawOp::DrawText);
  r.text = text;
  r.rect = rect;
  r.format = format;
  r.pieces = layout.Pieces();
}

}  // namespace vorrel
