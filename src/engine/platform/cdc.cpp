/*
 * Implements the part of the device context that its back ends share. The setters change one State
 * and hand back the old value; the drawing calls check their input, then pass logical coordinates
 * to a virtual On... method, which reads pen, brush, mapping and clip through GetState. Clipping
 * is kept in device pixels, so a later change of mapping does not move it. SaveDC and RestoreDC
 * copy the whole State, which makes a new setting part of them once it is added there.
 */
#include "engine/platform/cdc.h"

#include "engine/platform/draw_text_layout.h"

#include <QImage>

#include <utility>

namespace vorrel {

namespace {

// The counts must use up the points exactly: counts 2 and 3 match five points, 2 and 2 do not. The
// sum is 64-bit so that large counts cannot overflow it.
bool CountsMatch(std::span<const Point> points, std::span<const int> counts, int minimum) {
  if (counts.empty()) return false;
  long long total = 0;
  for (int c : counts) {
    if (c < minimum) return false;
    total += c;
  }
  return total == static_cast<long long>(points.size());
}

// A mapping that flips an axis gives a rectangle with swapped edges, which QRegion would take as
// empty.
Rect Normalized(Rect r) {
  r.NormalizeRect();
  return r;
}

}  // namespace

// Only the address of defaultMetrics is kept, so the metrics must outlive the context.
CDC::CDC(const TextMetrics& defaultMetrics, Size dpi, const Rect& deviceBounds, bool printing)
    : m_defaultMetrics(&defaultMetrics), m_metrics(&defaultMetrics), m_deviceBounds(deviceBounds), m_printing(printing) {
  m_state.mapping = DcMapping(dpi);
}

CDC::~CDC() = default;

int CDC::GetDeviceCaps(DeviceCap index) const {
  switch (index) {
    case DeviceCap::HorzRes: return m_deviceBounds.Width();
    case DeviceCap::VertRes: return m_deviceBounds.Height();
    case DeviceCap::LogPixelsX: return m_state.mapping.GetDpi().cx;
    case DeviceCap::LogPixelsY: return m_state.mapping.GetDpi().cy;
  }
  return 0;
}

Pen CDC::SelectObject(const Pen& pen) { return std::exchange(m_state.pen, pen); }
Brush CDC::SelectObject(const Brush& brush) { return std::exchange(m_state.brush, brush); }
Font CDC::SelectObject(const Font& font) { return std::exchange(m_state.font, font); }
COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(m_state.textColor, color); }
COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(m_state.bkColor, color); }
BkMode CDC::SetBkMode(BkMode mode) { return std::exchange(m_state.bkMode, mode); }
Rop2 CDC::SetROP2(Rop2 mode) { return std::exchange(m_state.rop2, mode); }

void CDC::LPtoDP(Point* points, int count) const {
  for (int i = 0; i < count; ++i) points[i] = m_state.mapping.LPtoDP(points[i]);
}

void CDC::LPtoDP(Rect* rect) const { *rect = m_state.mapping.LPtoDP(*rect); }

void CDC::DPtoLP(Point* points, int count) const {
  for (int i = 0; i < count; ++i) points[i] = m_state.mapping.DPtoLP(points[i]);
}

void CDC::DPtoLP(Rect* rect) const { *rect = m_state.mapping.DPtoLP(*rect); }

bool CDC::IntersectClipRect(const Rect& rect) {
  const QRegion area(Normalized(m_state.mapping.LPtoDP(rect)).toQRect());
  // The first clip is cut to the device bounds; later ones only narrow the clip already in force.
  m_state.clip = m_state.clip ? m_state.clip->intersected(area) : area.intersected(m_deviceBounds.toQRect());
  return !m_state.clip->isEmpty();
}

void CDC::SelectClipRgn(const QRegion* deviceRegion) {
  if (deviceRegion) {
    // Taken as it stands, neither mapped nor cut to the device bounds.
    m_state.clip = *deviceRegion;
  } else {
    m_state.clip.reset();
  }
}

Rect CDC::GetClipBox() const {
  const Rect device = m_state.clip ? Rect::fromQRect(m_state.clip->boundingRect()) : m_deviceBounds;
  return Normalized(m_state.mapping.DPtoLP(device));
}

bool CDC::RectVisible(const Rect& rect) const {
  const QRect device = Normalized(m_state.mapping.LPtoDP(rect)).toQRect();
  if (m_state.clip) return m_state.clip->intersects(device);
  return device.intersects(m_deviceBounds.toQRect());
}

int CDC::SaveDC() {
  m_saved.push_back(m_state);
  return static_cast<int>(m_saved.size());
}

bool CDC::RestoreDC(int level) {
  const int count = static_cast<int>(m_saved.size());
  // With three saved states, level 2 gives index 1, -1 gives index 2 and -3 gives index 0; -4
  // gives -1 and is refused.
  const int index = level > 0 ? level - 1 : count + level;
  if (level == 0 || index < 0 || index >= count) return false;
  m_state = m_saved[static_cast<std::size_t>(index)];
  // The restored state is dropped together with the later ones, so each saved level can be
  // restored once.
  m_saved.resize(static_cast<std::size_t>(index));
  return true;
}

Point CDC::MoveTo(Point p) { return std::exchange(m_state.position, p); }

bool CDC::LineTo(Point p) {
  // The position moves only after the back end has drawn, so GetState still shows the old one
  // during OnLine.
  OnLine(m_state.position, p);
  m_state.position = p;
  return true;
}

bool CDC::Polyline(std::span<const Point> points) {
  if (points.size() < 2) return false;
  OnPolyline(points);
  return true;
}

bool CDC::PolyPolyline(std::span<const Point> points, std::span<const int> counts) {
  if (!CountsMatch(points, counts, 2)) return false;
  OnPolyPolyline(points, counts);
  return true;
}

bool CDC::PolyBezier(std::span<const Point> points) {
  // One start point plus three per segment: 4, 7 or 10 points pass, while 5 and 6 are refused.
  if (points.size() < 4 || (points.size() - 1) % 3 != 0) return false;
  OnPolyBezier(points);
  return true;
}

bool CDC::SmoothPolyline(std::span<const Point> points, COLORREF color, int width) {
  if (points.size() < 2) return false;
  // A negative width is drawn like 0, the one-pixel stroke.
  OnSmooth(points, Pen{PenStyle::Solid, width < 0 ? 0 : width, color}, false);
  return true;
}

bool CDC::SmoothBezier(std::span<const Point> points, COLORREF color, int width) {
  if (points.size() != 4) return false;
  OnSmooth(points, Pen{PenStyle::Solid, width < 0 ? 0 : width, color}, true);
  return true;
}

bool CDC::Arc(const Rect& rect, Point start, Point end) {
  OnArc(rect, start, end);
  return true;
}

bool CDC::Rectangle(const Rect& rect) {
  OnRectangle(rect);
  return true;
}

bool CDC::RoundRect(const Rect& rect, Point ellipse) {
  OnRoundRect(rect, ellipse);
  return true;
}

bool CDC::Ellipse(const Rect& rect) {
  OnEllipse(rect);
  return true;
}

bool CDC::Pie(const Rect& rect, Point start, Point end) {
  OnPie(rect, start, end);
  return true;
}

bool CDC::Polygon(std::span<const Point> points) {
  if (points.size() < 2) return false;
  OnPolygon(points);
  return true;
}

bool CDC::GradientPolygon(std::span<const Point> points, const GradientFill& fill) {
  if (points.size() < 3) return false;
  OnGradientPolygon(points, fill);
  return true;
}

bool CDC::PolyPolygon(std::span<const Point> points, std::span<const int> counts) {
  if (!CountsMatch(points, counts, 2)) return false;
  OnPolyPolygon(points, counts);
  return true;
}

void CDC::FillRect(const Rect& rect, const Brush& brush) { OnFillRect(rect, brush); }

void CDC::InvertRect(const Rect& rect) { OnInvertRect(rect); }

void CDC::DrawFocusRect(const Rect& rect) { OnFocusRect(rect); }

void CDC::DrawImage(const Rect& rect, const QImage& image) {
  if (!image.isNull()) OnImage(rect, image);
}

bool CDC::TextOut(int x, int y, const QString& text) {
  // Empty text reaches no back end but still counts as success.
  if (!text.isEmpty()) OnTextOut(Point(x, y), text);
  return true;
}

int CDC::DrawText(const QString& text, Rect* rect, unsigned format) {
  if (!rect) return 0;
  // Measuring and drawing use the same layout, so a rectangle measured with kDtCalcRect comes from
  // the same rules as the drawn text. The height is returned in both cases.
  const DrawTextLayout layout(*m_metrics, m_state.font, text, *rect, format);
  if (format & kDtCalcRect) {
    *rect = layout.Bounds();
  } else {
    OnDrawText(text, *rect, format, layout);
  }
  return layout.Height();
}

Size CDC::GetTextExtent(const QString& text) const { return m_metrics->GetTextExtent(m_state.font, text); }

TextMetric CDC::GetTextMetrics() const { return m_metrics->GetTextMetrics(m_state.font); }

// The measure lies outside State, so RestoreDC does not bring back an earlier one; the caller has
// to reset it. Metrics passed in must stay alive until then.
void CDC::SetTextMeasure(const TextMetrics* metrics) { m_metrics = metrics ? metrics : m_defaultMetrics; }

}  // namespace vorrel
