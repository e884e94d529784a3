#include "engine/platform/painter_dc.h"

#include "engine/platform/bullet_symbols.h"
#include "engine/platform/draw_text_layout.h"
#include "engine/platform/gradient_fill.h"
#include "engine/platform/qt_text_metrics.h"
#include "engine/platform/text_hash.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace vorrel {

namespace {

Rect DeviceBoundsOf(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  return device ? Rect(0, 0, device->width(), device->height()) : Rect();
}

Size DpiOf(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  return device ? Size(device->logicalDpiX(), device->logicalDpiY()) : Size(96, 96);
}

QPainter::CompositionMode CompositionOf(Rop2 rop) {
  switch (rop) {
    case Rop2::Not: return QPainter::RasterOp_NotDestination;
    case Rop2::XorPen: return QPainter::RasterOp_SourceXorDestination;
    case Rop2::NotXorPen: return QPainter::RasterOp_NotSourceXorDestination;
    case Rop2::CopyPen: return QPainter::CompositionMode_SourceOver;
  }
  return QPainter::CompositionMode_SourceOver;
}

// Dash patterns of one-pixel pens, in pixels, on and off.
QList<qreal> DashPattern(PenStyle style) {
  switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

Qt::BrushStyle HatchPattern(HatchStyle hatch) {
  switch (hatch) {
    case HatchStyle::Horizontal: return Qt::HorPattern;
    case HatchStyle::Vertical: return Qt::VerPattern;
    case HatchStyle::FDiagonal: return Qt::FDiagPattern;
    case HatchStyle::BDiagonal: return Qt::BDiagPattern;
    case HatchStyle::Cross: return Qt::CrossPattern;
    case HatchStyle::DiagCross: return Qt::DiagCrossPattern;
  }
  return Qt::SolidPattern;
}

QBrush QtBrush(const Brush& brush) {
  switch (brush.style) {
    case BrushStyle::Null: return Qt::NoBrush;
    case BrushStyle::Solid: return QBrush(ToQColor(brush.color));
    case BrushStyle::Hatched: return QBrush(ToQColor(brush.color), HatchPattern(brush.hatch));
  }
  return Qt::NoBrush;
}

// The pen as Qt draws it, its width already in device pixels.
QPen MakeDevicePen(const Pen& pen, int width) {
  if (pen.style == PenStyle::Null) return Qt::NoPen;
  QPen qpen(ToQColor(pen.color));
  if (width <= 1) {
    // A one-pixel pen: dashed styles keep their pattern, and each line
    // leaves out its last pixel.
    qpen.setWidth(0);
    qpen.setCapStyle(Qt::FlatCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    const QList<qreal> pattern = DashPattern(pen.style);
    if (!pattern.isEmpty()) qpen.setDashPattern(pattern);
  } else {
    // Wider pens draw solid whatever their style, with round ends.
    qpen.setWidth(width);
    qpen.setCapStyle(Qt::RoundCap);
    qpen.setJoinStyle(Qt::RoundJoin);
  }
  return qpen;
}

QPolygon DevicePolygon(const DcMapping& mapping, std::span<const Point> points) {
  QPolygon polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (Point p : points) polygon << mapping.LPtoDP(p).toQPoint();
  return polygon;
}

// The angle in degrees at which QPainterPath's arcs meet the radial from the
// centre of the frame through the point.
qreal RadialAngle(const QRectF& frame, QPointF point) {
  const qreal rx = frame.width() / 2;
  const qreal ry = frame.height() / 2;
  const QPointF c = frame.center();
  return std::atan2(-(point.y() - c.y()) / ry, (point.x() - c.x()) / rx) * 180.0 / std::numbers::pi;
}

}  // namespace

namespace {

constexpr std::size_t kDeviceFontCache = 16;
constexpr std::size_t kGlyphRunCache = 32768;

}  // namespace

// Resolving a font and shaping a text are the dearest parts of drawing it,
// and diagrams draw the same few fonts and mostly the same words again at
// every repaint: the fonts last used, each resolved for a resolution, are
// kept per thread with the glyphs of the texts drawn in them, placed on a
// baseline at y = 0. A font is resolved at one device pixel per logical
// unit, the size at which the layouts measured their texts.
struct PainterDC::DeviceFont {
  DeviceFont(const Font& f, const QPaintDevice* device)
      : font(f), dpi(device->logicalDpiY()), qfont(f.toQFont(), device), metrics(qfont) {}

  const QList<QGlyphRun>& GlyphsOf(const QString& text) {
    const auto found = glyphs.find(text);
    if (found != glyphs.end()) return found->second;
    if (glyphs.size() >= kGlyphRunCache) glyphs.clear();
    QTextLayout layout(text, qfont);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setPosition(QPointF(0, 0));
    layout.endLayout();
    QList<QGlyphRun> runs = layout.glyphRuns();
    if (line.isValid()) {
      const qreal ascent = line.ascent();
      for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions) p.ry() -= ascent;
        run.setPositions(positions);
      }
    }
    return glyphs.emplace(text, std::move(runs)).first->second;
  }

  Font font;
  int dpi;
  QFont qfont;
  QFontMetrics metrics;
  std::unordered_map<QString, QList<QGlyphRun>, TextHash> glyphs;
};

PainterDC::PainterDC(QPainter& painter, bool printing)
    : CDC(QtTextMetrics::Instance(), DpiOf(painter), DeviceBoundsOf(painter), printing), m_painter(painter) {
  m_painter.save();
  // Metafiles and printers would record the clip; a turned painter would
  // turn it into a path, which costs more than it saves.
  const QPaintEngine* engine = m_painter.paintEngine();
  const QTransform& transform = m_painter.transform();
  if (engine && engine->type() == QPaintEngine::Raster && transform.type() <= QTransform::TxScale &&
      transform.isInvertible()) {
    // One pixel more each way, so that rounding never cuts into the device.
    const QRectF device = DeviceBoundsOf(painter).toQRectF();
    m_wholeDevice = transform.inverted().mapRect(device).toAlignedRect().adjusted(-1, -1, 1, 1);
  }
}

PainterDC::~PainterDC() { m_painter.restore(); }

void PainterDC::LimitTo(const QRect& area) {
  m_limit = area;
  // The clip that stands in for none is cut to the area too.
  m_wholeDevice = m_wholeDevice.isEmpty() ? area : m_wholeDevice.intersected(area);
  m_wholeDeviceClipped = false;
  m_appliedClip.reset();
}

QPoint PainterDC::ToDevice(Point p) const { return GetMapping().LPtoDP(p).toQPoint(); }

QRect PainterDC::DeviceArea(const Rect& rect) const {
  Rect device = GetMapping().LPtoDP(rect);
  device.NormalizeRect();
  return device.toQRect();
}

QRect PainterDC::FigureFrame(const Rect& rect) const {
  const QRect area = DeviceArea(rect);
  return QRect(area.topLeft(), QSize(area.width() - 1, area.height() - 1));
}

const QPen& PainterDC::DevicePen() {
  const Pen& pen = GetState().pen;
  const int width = pen.style == PenStyle::Null || pen.width == 0 ? 0 : GetMapping().WidthToDevice(pen.width);
  if (pen == m_penMade && width == m_penMadeWidth) return m_devicePen;
  m_penMade = pen;
  m_penMadeWidth = width;
  m_devicePen = MakeDevicePen(pen, width);
  return m_devicePen;
}

const QBrush& PainterDC::DeviceBrush() {
  const Brush& brush = GetState().brush;
  if (!m_brushMadeValid || brush != m_brushMade) {
    m_brushMade = brush;
    m_brushMadeValid = true;
    m_deviceBrush = QtBrush(brush);
  }
  return m_deviceBrush;
}

const QBrush& PainterDC::DeviceBackground() {
  const COLORREF colour = GetState().bkColor;
  if (!m_backgroundMadeValid || colour != m_backgroundMade) {
    m_backgroundMade = colour;
    m_backgroundMadeValid = true;
    m_deviceBackground = QBrush(ToQColor(colour));
  }
  return m_deviceBackground;
}

std::span<const QPoint> PainterDC::DevicePoints(std::span<const Point> points) {
  const DcMapping& mapping = GetMapping();
  m_devicePoints.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) m_devicePoints[i] = mapping.LPtoDP(points[i]).toQPoint();
  return m_devicePoints;
}

void PainterDC::PrepareArea() {
  const State& s = GetState();
  m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  m_painter.setRenderHint(QPainter::Antialiasing, false);
  if (s.clip) {
    if (!m_appliedClip || *m_appliedClip != *s.clip) {
      m_painter.setClipRegion(m_limit ? s.clip->intersected(*m_limit) : *s.clip);
      m_appliedClip = s.clip;
    }
    m_wholeDeviceClipped = false;
    return;
  }
  m_appliedClip.reset();
  if (m_wholeDevice.isEmpty() && !m_limit) {
    m_painter.setClipping(false);
  } else if (!m_wholeDeviceClipped) {
    // The raster engine strokes one-pixel pens straight into the image only
    // under a rectangular clip; without any clip it blends them pixel by
    // pixel, at several times the cost of the outlines of a diagram. A clip
    // as large as the device changes no pixel.
    m_painter.setClipRect(m_wholeDevice);
    m_wholeDeviceClipped = true;
  }
}

void PainterDC::PrepareFigure(bool filled) {
  const State& s = GetState();
  PrepareArea();
  m_painter.setPen(DevicePen());
  m_painter.setBrush(filled ? DeviceBrush() : QBrush(Qt::NoBrush));
  m_painter.setBackgroundMode(s.bkMode == BkMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
  m_painter.setBackground(DeviceBackground());
  m_painter.setBrushOrigin(0, 0);
  if (s.rop2 != Rop2::CopyPen) m_painter.setCompositionMode(CompositionOf(s.rop2));
}

void PainterDC::OnLine(Point from, Point to) {
  const QPoint a = ToDevice(from);
  const QPoint b = ToDevice(to);
  if (a == b) return;
  PrepareFigure(false);
  if ((a.x() == b.x() || a.y() == b.y()) && FillsPixelLines()) {
    // The pixels the raster engine's one-pixel stroke sets, from the lesser
    // end up to the greater one left out (whichever way the line runs),
    // filled as a rectangle: a grid draws hundreds of such lines across the
    // window, and the stroke sets their pixels one at a time.
    const QPoint low(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    const QPoint high(std::max(a.x(), b.x()), std::max(a.y(), b.y()));
    m_painter.fillRect(QRect(low, a.x() == b.x() ? high - QPoint(0, 1) : high - QPoint(1, 0)), m_devicePen.color());
    return;
  }
  m_painter.drawLine(a, b);
}

bool PainterDC::FillsPixelLines() const {
  // A solid one-pixel pen drawn over (no mix), straight into the pixels of
  // an image: a printer, PDF or metafile records a line as a line, and a
  // scaled painter widens a rectangle but not a one-pixel pen.
  const State& s = GetState();
  if (s.pen.style != PenStyle::Solid || m_penMadeWidth > 1 || s.rop2 != Rop2::CopyPen) return false;
  const QPaintEngine* engine = m_painter.paintEngine();
  return engine && engine->type() == QPaintEngine::Raster && m_painter.deviceTransform().type() == QTransform::TxNone;
}

void PainterDC::OnPolyline(std::span<const Point> points) {
  PrepareFigure(false);
  const std::span<const QPoint> p = DevicePoints(points);
  m_painter.drawPolyline(p.data(), static_cast<int>(p.size()));
}

void PainterDC::OnPolyPolyline(std::span<const Point> points, std::span<const int> counts) {
  PrepareFigure(false);
  for (int count : counts) {
    const std::span<const QPoint> p = DevicePoints(points.first(static_cast<std::size_t>(count)));
    m_painter.drawPolyline(p.data(), static_cast<int>(p.size()));
    points = points.subspan(static_cast<std::size_t>(count));
  }
}

void PainterDC::OnPolyBezier(std::span<const Point> points) {
  const QPolygon p = DevicePolygon(GetMapping(), points);
  QPainterPath path(p[0]);
  for (qsizetype i = 1; i + 2 < p.size(); i += 3) path.cubicTo(p[i], p[i + 1], p[i + 2]);
  PrepareFigure(false);
  m_painter.drawPath(path);
}

void PainterDC::OnSmooth(std::span<const Point> points, const Pen& pen, bool bezier) {
  const QPolygon p = DevicePolygon(GetMapping(), points);
  QPen qpen(ToQColor(pen.color));
  qpen.setWidth(pen.width == 0 ? 0 : GetMapping().WidthToDevice(pen.width));
  qpen.setCapStyle(Qt::RoundCap);
  qpen.setJoinStyle(Qt::RoundJoin);
  PrepareArea();
  m_painter.setRenderHint(QPainter::Antialiasing, true);
  m_painter.setPen(qpen);
  m_painter.setBrush(Qt::NoBrush);
  if (bezier) {
    QPainterPath path(p[0]);
    path.cubicTo(p[1], p[2], p[3]);
    m_painter.drawPath(path);
  } else {
    // Segment by segment, so that the round ends of each overlap as drawn.
    for (qsizetype i = 0; i + 1 < p.size(); ++i) m_painter.drawLine(p[i], p[i + 1]);
  }
}

void PainterDC::ArcPath(const Rect& rect, Point start, Point end, bool pie) {
  const QRectF frame = FigureFrame(rect);
  if (frame.width() <= 0 || frame.height() <= 0) return;
  // Counter-clockwise on the device, from one radial round to the other;
  // radials that meet give the whole ellipse.
  const qreal from = RadialAngle(frame, ToDevice(start));
  qreal span = RadialAngle(frame, ToDevice(end)) - from;
  while (span <= 0) span += 360;
  QPainterPath path;
  if (pie) {
    path.moveTo(frame.center());
  } else {
    path.arcMoveTo(frame, from);
  }
  path.arcTo(frame, from, span);
  if (pie) path.closeSubpath();
  PrepareFigure(pie);
  m_painter.drawPath(path);
}

void PainterDC::OnArc(const Rect& rect, Point start, Point end) { ArcPath(rect, start, end, false); }

void PainterDC::OnPie(const Rect& rect, Point start, Point end) { ArcPath(rect, start, end, true); }

void PainterDC::OnRectangle(const Rect& rect) {
  // Without a pen the fill keeps to the same frame and so covers one pixel
  // less each way, as the drawings expect of a rectangle with no outline.
  PrepareFigure(true);
  m_painter.drawRect(FigureFrame(rect));
}

void PainterDC::OnRoundRect(const Rect& rect, Point ellipse) {
  const DcMapping& mapping = GetMapping();
  PrepareFigure(true);
  m_painter.drawRoundedRect(QRectF(FigureFrame(rect)), mapping.WidthToDevice(ellipse.x) / 2.0,
                            mapping.HeightToDevice(ellipse.y) / 2.0, Qt::AbsoluteSize);
}

void PainterDC::OnEllipse(const Rect& rect) {
  PrepareFigure(true);
  m_painter.drawEllipse(FigureFrame(rect));
}

void PainterDC::OnPolygon(std::span<const Point> points) {
  PrepareFigure(true);
  const std::span<const QPoint> p = DevicePoints(points);
  m_painter.drawPolygon(p.data(), static_cast<int>(p.size()), Qt::OddEvenFill);
}

namespace {

QColor Mix(QRgb a, QRgb b, double t) {
  auto channel = [t](int x, int y) { return qRound(x + (y - x) * t); };
  return QColor(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)), channel(qBlue(a), qBlue(b)),
                channel(qAlpha(a), qAlpha(b)));
}

// The colour stops along a gradient from colour 1 (position 0) to colour 2
// (position 1) under the fill's blend.
QGradientStops BlendStops(const GradientFill& fill) {
  const double focus = std::clamp(double(fill.focus), 0.0, 1.0);
  QGradientStops stops;
  switch (fill.blend) {
    case GradientFill::Blend::Triangular:
      stops = {{0, Mix(fill.colour1, fill.colour2, 0)}, {focus, Mix(fill.colour1, fill.colour2, 1)},
               {1, Mix(fill.colour1, fill.colour2, 0)}};
      break;
    case GradientFill::Blend::Bell: {
      // Smooth shoulders on both sides of the focus.
      constexpr int kSteps = 8;
      for (int i = 0; i <= kSteps; ++i) {
        const double u = double(i) / kSteps;
        const double weight = 0.5 - 0.5 * std::cos(std::numbers::pi * u);
        stops.append({focus * u, Mix(fill.colour1, fill.colour2, weight)});
      }
      for (int i = kSteps - 1; i >= 0; --i) {
        const double u = double(i) / kSteps;
        const double weight = 0.5 - 0.5 * std::cos(std::numbers::pi * u);
        stops.append({1 - (1 - focus) * u, Mix(fill.colour1, fill.colour2, weight)});
      }
      break;
    }
    case GradientFill::Blend::ThreePoint:
      stops = {{0, Mix(fill.colour1, fill.colour2, 0)}, {focus, Mix(fill.colour1, fill.colour2, 0.5)},
               {1, Mix(fill.colour1, fill.colour2, 1)}};
      break;
  }
  // A focus at an end puts two stops on one place: at the start the later
  // one rules what follows, at the end the earlier one what comes before.
  QGradientStops unique;
  for (const QGradientStop& stop : stops) {
    if (!unique.isEmpty() && unique.back().first >= stop.first) {
      if (stop.first <= 0) unique.back() = stop;
      continue;
    }
    unique.append(stop);
  }
  return unique;
}

}  // namespace

void PainterDC::OnGradientPolygon(std::span<const Point> points, const GradientFill& fill) {
  const QPolygon polygon = DevicePolygon(GetMapping(), points);
  const QGradientStops stops = BlendStops(fill);
  QBrush brush;
  if (fill.type == GradientFill::Type::Linear) {
    // The gradient runs through the rectangle's centre at the angle, from the
    // first corner it reaches to the last.
    const QRectF area = DeviceArea(fill.bounds);
    const double radians = fill.angle * std::numbers::pi / 180.0;
    const QPointF direction(std::cos(radians), std::sin(radians));
    const QPointF centre = area.center();
    double low = 0;
    double high = 0;
    for (const QPointF& corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()}) {
      const QPointF d = corner - centre;
      const double t = d.x() * direction.x() + d.y() * direction.y();
      low = std::min(low, t);
      high = std::max(high, t);
    }
    if (high - low < 1e-6) high = low + 1;
    QLinearGradient gradient(centre + direction * low, centre + direction * high);
    gradient.setStops(stops);
    brush = QBrush(gradient);
  } else {
    // Colour 1 on the outline, colour 2 over the focus-scaled middle; the
    // blend runs from the outline (0) towards the middle (1).
    const QPointF centre = ToDevice(fill.centre);
    const QRectF box = polygon.boundingRect();
    const double rx = std::max({centre.x() - box.left(), box.right() - centre.x(), 1.0});
    const double ry = std::max({centre.y() - box.top(), box.bottom() - centre.y(), 1.0});
    const double inner = std::clamp((double(fill.scaleX) + double(fill.scaleY)) / 2, 0.0, 0.999);
    QGradientStops radial;
    for (const QGradientStop& stop : stops) radial.append({1 - stop.first * (1 - inner), stop.second});
    std::reverse(radial.begin(), radial.end());
    if (inner > 0) radial.prepend({0, radial.front().second});
    QRadialGradient gradient(QPointF(0, 0), 1.0);
    gradient.setStops(radial);
    brush = QBrush(gradient);
    brush.setTransform(QTransform::fromTranslate(centre.x(), centre.y()).scale(rx, ry));
  }
  PrepareArea();
  m_painter.setRenderHint(QPainter::Antialiasing, true);
  if (fill.outlineWidth >= 0) {
    QPen pen(QColor::fromRgba(fill.outline));
    pen.setWidth(GetMapping().WidthToDevice(qRound(fill.outlineWidth)));
    m_painter.setPen(pen);
  } else {
    m_painter.setPen(Qt::NoPen);
  }
  m_painter.setBrush(brush);
  m_painter.drawPolygon(polygon, Qt::OddEvenFill);
}

void PainterDC::OnPolyPolygon(std::span<const Point> points, std::span<const int> counts) {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  for (int count : counts) {
    path.addPolygon(DevicePolygon(GetMapping(), points.first(static_cast<std::size_t>(count))));
    path.closeSubpath();
    points = points.subspan(static_cast<std::size_t>(count));
  }
  PrepareFigure(true);
  m_painter.drawPath(path);
}

void PainterDC::OnFillRect(const Rect& rect, const Brush& brush) {
  const State& s = GetState();
  const QRect area = DeviceArea(rect);
  PrepareArea();
  m_painter.setBrushOrigin(0, 0);
  if (brush.style == BrushStyle::Hatched && s.bkMode == BkMode::Opaque) m_painter.fillRect(area, ToQColor(s.bkColor));
  m_painter.fillRect(area, QtBrush(brush));
}

void PainterDC::OnInvertRect(const Rect& rect) {
  PrepareArea();
  m_painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  m_painter.fillRect(DeviceArea(rect), Qt::white);
  m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void PainterDC::OnFocusRect(const Rect& rect) {
  PrepareArea();
  QPen dots(Qt::white, 0);
  dots.setCapStyle(Qt::FlatCap);
  dots.setDashPattern({1, 1});
  m_painter.setPen(dots);
  m_painter.setBrush(Qt::NoBrush);
  m_painter.setBackgroundMode(Qt::TransparentMode);
  m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  m_painter.drawRect(FigureFrame(rect));
  m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void PainterDC::OnImage(const Rect& rect, const QImage& image) {
  PrepareArea();
  m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  m_painter.drawImage(DeviceArea(rect), image);
}

PainterDC::DeviceFont& PainterDC::CurrentDeviceFont() {
  thread_local std::vector<std::unique_ptr<DeviceFont>> fonts;
  thread_local DeviceFont* last = nullptr;
  const Font& font = GetState().font;
  const int dpi = m_painter.device()->logicalDpiY();
  const auto matches = [&](const DeviceFont& f) { return f.dpi == dpi && f.font == font; };
  if (last && matches(*last)) return *last;
  for (const auto& cached : fonts) {
    if (matches(*cached)) return *(last = cached.get());
  }
  if (fonts.size() >= kDeviceFontCache) fonts.erase(fonts.begin());
  fonts.push_back(std::make_unique<DeviceFont>(font, m_painter.device()));
  return *(last = fonts.back().get());
}

void PainterDC::DrawTextPiece(Point origin, const QString& shownText, DeviceFont& font) {
  const State& s = GetState();
  // Bullets are drawn as the characters they show, as they were measured.
  const QString text = ShowBulletSymbols(shownText, s.font.charSet);
  const QFontMetrics& metrics = font.metrics;
  const QPoint at = ToDevice(origin);
  // The text is shaped in the font its layout measured it with and the
  // whole piece is scaled to the mapping, rather than drawn in a font sized
  // for the device: a font resolved at another size has other widths (small
  // sizes round every advance up), which would run laid-out words together
  // or push them apart at every zoom but one. The cell extends down and to
  // the right whichever way the mapping's axes run.
  const double scaleX = std::abs(GetMapping().ScaleX());
  const double scaleY = std::abs(GetMapping().ScaleY());
  const bool scaled = scaleX != 1.0 || scaleY != 1.0;
  const bool turned = s.font.escapement != 0;
  const bool moved = scaled || turned;
  // Setting the transform back costs less than a saved painter state for
  // every piece of text.
  const QTransform painterTransform = m_painter.transform();
  if (moved) {
    QTransform cellTransform = painterTransform;
    cellTransform.translate(at.x(), at.y());
    if (scaled) cellTransform.scale(scaleX, scaleY);
    if (turned) cellTransform.rotate(-s.font.escapement / 10.0);
    m_painter.setTransform(cellTransform);
  }
  // Unmoved text goes straight to its place.
  const QPoint cell = moved ? QPoint(0, 0) : at;
  if (s.bkMode == BkMode::Opaque) {
    m_painter.fillRect(QRect(cell.x(), cell.y(), metrics.horizontalAdvance(text), metrics.height()),
                       ToQColor(s.bkColor));
  }
  m_painter.setPen(ToQColor(s.textColor));
  m_painter.setBackgroundMode(Qt::TransparentMode);
  // Kept glyphs serve pictures; metafiles and printers take the text itself.
  const QPaintEngine* engine = m_painter.paintEngine();
  if (engine && engine->type() == QPaintEngine::Raster) {
    const QPointF baseline(cell.x(), cell.y() + metrics.ascent());
    for (const QGlyphRun& run : font.GlyphsOf(text)) m_painter.drawGlyphRun(baseline, run);
  } else {
    m_painter.setFont(font.qfont);
    m_painter.drawText(QPoint(cell.x(), cell.y() + metrics.ascent()), text);
  }
  if (moved) m_painter.setTransform(painterTransform);
}

void PainterDC::OnTextOut(Point origin, const QString& text) {
  PrepareArea();
  DrawTextPiece(origin, text, CurrentDeviceFont());
}

void PainterDC::OnDrawText(const QString&, const Rect& rect, unsigned format, const DrawTextLayout& layout) {
  PrepareArea();
  if (!(format & kDtNoClip)) {
    const std::optional<QRegion>& clip = GetState().clip;
    QRegion box(DeviceArea(rect));
    if (m_limit) box &= *m_limit;
    m_painter.setClipRegion(clip ? clip->intersected(box) : box);
    m_wholeDeviceClipped = false;
    m_appliedClip.reset();
  }
  DeviceFont& font = CurrentDeviceFont();
  for (const TextPiece& piece : layout.Pieces()) DrawTextPiece(piece.origin, piece.text, font);
}

}  // namespace vorrel
