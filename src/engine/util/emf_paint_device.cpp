/*
 * Turns the calls QPainter makes on its paint engine into EmfWriter records. updateState only
 * remembers the transform, pen and brush and marks what is out of date; a drawing call maps its
 * geometry to device units, has UsePen and UseBrush write the selections it needs, and then writes
 * the shape. Integer and pixmap overloads pass on to the floating-point and image ones, so the
 * mapping is done there. EmfPaintDevice owns the engine and reports a 96-dpi surface to QPainter.
 * The writer must outlive the device, whose engine keeps a reference to it.
 */
#include "engine/util/emf_paint_device.h"

#include "engine/platform/colorref.h"
#include "engine/util/emf_writer.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>

#include <climits>
#include <cmath>
#include <vector>

namespace vorrel {

namespace {

constexpr int kDotsPerInch = 96;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kEmfPointsPerInch = 72.0;

// Alpha is dropped here, so a half-transparent colour is written opaque; HasStroke and HasFill
// have already turned away fully transparent ones.
COLORREF ToColorRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

Point ToPoint(const QPointF& p) { return {qRound(p.x()), qRound(p.y())}; }

std::vector<Point> ToPoints(const QPolygonF& polygon) {
  std::vector<Point> points;
  points.reserve(static_cast<std::size_t>(polygon.size()));
  for (const QPointF& p : polygon) points.push_back(ToPoint(p));
  return points;
}

EmfWriter::PenStyle ToPenStyle(Qt::PenStyle style) {
  switch (style) {
    case Qt::DashLine:
      return EmfWriter::kDashPen;
    case Qt::DotLine:
      return EmfWriter::kDotPen;
    case Qt::DashDotLine:
      return EmfWriter::kDashDotPen;
    case Qt::DashDotDotLine:
      return EmfWriter::kDashDotDotPen;
    // Custom dash patterns end up solid. Qt::NoPen does not get this far, because HasStroke is
    // tested before a visible pen is asked for.
    default:
      return EmfWriter::kSolidPen;
  }
}

// A gradient or pattern fills with its first colour: the metafile's brushes
// are plain.
QColor FillColour(const QBrush& brush) {
  if (const QGradient* gradient = brush.gradient(); gradient && !gradient->stops().isEmpty())
    return gradient->stops().front().second;
  return brush.color();
}

}  // namespace

// Painter state becomes pens, brushes and fonts of the metafile only when a
// drawing needs them, so that a run of state changes writes nothing.
class EmfPaintEngine : public QPaintEngine {
 public:
  // AllFeatures tells QPainter that the engine applies transforms itself, so coordinates arrive
  // unmapped and the drawing methods must put them through m_transform.
  explicit EmfPaintEngine(EmfWriter& writer) : QPaintEngine(AllFeatures), m_writer(writer) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return User; }

  void updateState(const QPaintEngineState& state) override {
    const DirtyFlags flags = state.state();
    // A pen's width follows the scale, so a new transform needs a new pen.
    if (flags & DirtyTransform) {
      m_transform = state.transform();
      m_penWritten = false;
    }
    if (flags & DirtyPen) {
      m_pen = state.pen();
      m_penWritten = false;
    }
    if (flags & DirtyBrush) {
      m_brush = state.brush();
      m_brushWritten = false;
    }
  }

  // Fill and outline are written separately. toFillPolygons joins overlapping subpaths into one
  // polygon, so that holes come out right, and adds connecting edges that must not be seen; the
  // outline therefore comes from toSubpathPolygons.
  void drawPath(const QPainterPath& path) override {
    if (HasFill()) {
      std::vector<Point> points;
      std::vector<int> counts;
      for (const QPolygonF& polygon : path.toFillPolygons(m_transform)) {
        const std::vector<Point> part = ToPoints(polygon);
        points.insert(points.end(), part.begin(), part.end());
        counts.push_back(static_cast<int>(part.size()));
      }
      // The null pen keeps those connecting edges invisible.
      UsePen(false);
      UseBrush(true);
      m_writer.PolyPolygon(points, counts);
    }
    if (!HasStroke()) return;
    UsePen(true);
    // A closed subpath goes out as a polygon, which would be filled a second time without the
    // hollow brush.
    UseBrush(false);
    for (const QPolygonF& polygon : path.toSubpathPolygons(m_transform)) {
      const std::vector<Point> points = ToPoints(polygon);
      if (polygon.isClosed())
        m_writer.Polygon(points);
      else
        m_writer.Polyline(points);
    }
  }

  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    QPolygonF polygon;
    for (int i = 0; i < count; ++i) polygon << m_transform.map(points[i]);
    const std::vector<Point> mapped = ToPoints(polygon);
    // An open line needs no brush, so the brush selection is left as it is.
    if (mode == PolylineMode) {
      if (!HasStroke()) return;
      UsePen(true);
      m_writer.Polyline(mapped);
      return;
    }
    if (!HasFill() && !HasStroke()) return;
    UsePen(HasStroke());
    UseBrush(HasFill());
    m_writer.Polygon(mapped);
  }

  void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
    std::vector<QPointF> exact(points, points + count);
    drawPolygon(exact.data(), count, mode);
  }

  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      // The polygon built from a rectangle has five points, the last repeating the first. Four are
      // enough, as the polygon record closes itself, and mapping each corner keeps a rotated
      // rectangle right.
      const QPolygonF corners(rects[i]);
      drawPolygon(corners.constData(), 4, OddEvenMode);
    }
  }

  void drawRects(const QRect* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      // The conversion keeps width and height: a QRect at 0 that is 10 wide gets its right edge at
      // 10, whereas QRect::right() would say 9.
      const QRectF exact(rects[i]);
      drawRects(&exact, 1);
    }
  }

  void drawLines(const QLineF* lines, int count) override {
    if (!HasStroke()) return;
    UsePen(true);
    for (int i = 0; i < count; ++i)
      m_writer.Line(ToPoint(m_transform.map(lines[i].p1())), ToPoint(m_transform.map(lines[i].p2())));
  }

  void drawLines(const QLine* lines, int count) override {
    for (int i = 0; i < count; ++i) {
      const QLineF exact(lines[i]);
      drawLines(&exact, 1);
    }
  }

  void drawEllipse(const QRectF& rect) override {
    // The ellipse record only holds an upright bounding box, so a rotated or sheared ellipse is
    // flattened into polygons by drawPath.
    if (m_transform.isRotating()) {
      QPainterPath path;
      path.addEllipse(rect);
      drawPath(path);
      return;
    }
    if (!HasFill() && !HasStroke()) return;
    UsePen(HasStroke());
    UseBrush(HasFill());
    const QRectF r = m_transform.mapRect(rect);
    m_writer.Ellipse(Rect(qRound(r.left()), qRound(r.top()), qRound(r.right()), qRound(r.bottom())));
  }

  void drawEllipse(const QRect& rect) override { drawEllipse(QRectF(rect)); }

  // Writes the text at its baseline origin with an explicit advance for each UTF-16 unit, so the
  // spacing follows this font's metrics and not the writer's estimate. Text takes the pen's
  // colour, and a missing pen means no text.
  void drawTextItem(const QPointF& origin, const QTextItem& item) override {
    const QString text = item.text();
    if (text.isEmpty() || m_pen.style() == Qt::NoPen) return;
    const QFont font = item.font();
    // Sizes follow the painter's scale; the metafile has no world transform.
    const double scale = std::sqrt(std::abs(m_transform.determinant()));
    const QFontMetricsF metrics(font);
    // A negative height is the height of the characters, as the font's size.
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * kDotsPerInch / kEmfPointsPerInch;
    // A 12-point font is 16 pixels at 96 dpi; at scale 1.5 this gives -24. The minimum of 1 keeps
    // tiny text from reaching 0, which would ask for a default height.
    const int scaledHeight = -std::max(1, qRound(pixels * scale));
    const int weight = static_cast<int>(font.weight());
    const bool italic = font.italic();
    // A font record is written only when something differs from the last one, so a run of texts in
    // one font shares it.
    if (!m_fontWritten || m_fontFace != font.family() || m_fontHeight != scaledHeight || m_fontWeight != weight ||
        m_fontItalic != italic) {
      m_writer.SelectFont(font.family(), scaledHeight, weight, italic, 0);
      m_fontWritten = true;
      m_fontFace = font.family();
      m_fontHeight = scaledHeight;
      m_fontWeight = weight;
      m_fontItalic = italic;
    }
    std::vector<int> advances;
    advances.reserve(static_cast<std::size_t>(text.size()));
    // Metrics are those of the unscaled font, so the scale is applied before rounding.
    for (QChar c : text) advances.push_back(qRound(metrics.horizontalAdvance(c) * scale));
    m_writer.Text(ToPoint(m_transform.map(origin)), text, ToColorRef(m_pen.color()), advances);
  }

  void drawImage(const QRectF& target, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override {
    const QRectF r = m_transform.mapRect(target);
    // Copying is skipped when the whole image is wanted; otherwise the source is widened to whole
    // pixels. Any difference in size from the target is left to the stretching image record.
    const QImage part = source.toAlignedRect() == image.rect() ? image : image.copy(source.toAlignedRect());
    m_writer.Image(Rect(qRound(r.left()), qRound(r.top()), qRound(r.right()), qRound(r.bottom())), part);
  }

  void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
    drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
  }

 private:
  bool HasStroke() const { return m_pen.style() != Qt::NoPen && m_pen.color().alpha() != 0; }
  bool HasFill() const { return m_brush.style() != Qt::NoBrush && FillColour(m_brush).alpha() != 0; }

  // The pen (or the null pen) that the next record draws with.
  void UsePen(bool stroked) {
    // A selection is reused only if no state change has outdated it and it is of the wanted kind,
    // visible or null.
    if (m_penWritten && m_penStroked == stroked) return;
    if (stroked) {
      // A cosmetic pen is one pixel wide whatever the scale.
      const double scale = std::sqrt(std::abs(m_transform.determinant()));
      // The determinant's root is the mean scale of both axes: at 3 by 3 it is 3, and a pen 2 wide
      // becomes 6. Widths that round to 0 are raised to 1.
      const int width = m_pen.isCosmetic() ? 1 : std::max(1, qRound(m_pen.widthF() * scale));
      m_writer.SelectPen(ToColorRef(m_pen.color()), width, false, ToPenStyle(m_pen.style()));
    } else {
      m_writer.SelectPen(0, 0, true);
    }
    m_penWritten = true;
    m_penStroked = stroked;
  }

  // Works like UsePen, except that a new transform does not outdate the brush, since a plain
  // colour has no size.
  void UseBrush(bool filled) {
    if (m_brushWritten && m_brushFilled == filled) return;
    if (filled)
      m_writer.SelectBrush(ToColorRef(FillColour(m_brush)));
    else
      m_writer.SelectBrush(0, true);
    m_brushWritten = true;
    m_brushFilled = filled;
  }

  EmfWriter& m_writer;
  QTransform m_transform;
  QPen m_pen;
  QBrush m_brush;
  // The written flags start false so that the first drawing selects its own objects; the stroked
  // and filled flags mean nothing until then.
  bool m_penWritten = false;
  bool m_penStroked = false;
  bool m_brushWritten = false;
  bool m_brushFilled = false;
  bool m_fontWritten = false;
  QString m_fontFace;
  int m_fontHeight = 0;
  int m_fontWeight = 0;
  bool m_fontItalic = false;
};

EmfPaintDevice::EmfPaintDevice(EmfWriter& writer, QSize size)
    : m_size(size), m_engine(std::make_unique<EmfPaintEngine>(writer)) {}

// Defined here because unique_ptr needs the complete EmfPaintEngine to delete it, and the header
// only declares that class.
EmfPaintDevice::~EmfPaintDevice() = default;

QPaintEngine* EmfPaintDevice::paintEngine() const { return m_engine.get(); }

int EmfPaintDevice::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth:
      return m_size.width();
    case PdmHeight:
      return m_size.height();
    case PdmWidthMM:
      // A width of 960 units gives 254 mm, which agrees with the 96 dpi reported below.
      return qRound(m_size.width() * kMillimetresPerInch / kDotsPerInch);
    case PdmHeightMM:
      return qRound(m_size.height() * kMillimetresPerInch / kDotsPerInch);
    case PdmNumColors:
      return INT_MAX;
    case PdmDepth:
      return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return kDotsPerInch;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      // The same ratio of 1, in Qt's scaled integer form.
      return static_cast<int>(devicePixelRatioFScale());
    default:
      return QPaintDevice::metric(metric);
  }
}

}  // namespace vorrel
