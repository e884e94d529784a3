#include "engine/model/shape.h"

#include "engine/model/fill_painter.h"
#include "engine/model/object_colors.h"
#include "engine/model/shape_library.h"
#include "engine/platform/archive.h"
#include "engine/platform/cdc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vorrel {

namespace {

// Coordinates of the library's design space stay below this.
constexpr int kDesignLimit = 3200;
constexpr int kNoExtentLeft = 32000;
constexpr int kStrayStrokeLength = 15;
// Below this, the products SegmentIntersection forms stay within 64 bits.
constexpr int kNearLimit = 1 << 19;
// Outline crossings are kept for points up to this; the page never reaches it.
constexpr int kOutlineMemoLimit = 1 << 28;

// Point counts of the BPMN elements that are filled black whatever brush the
// caller selected.
constexpr int kBpmnFilledPointCounts[] = {45, 13, 4, 8, 25, 7};
constexpr int kFirstBpmnShapeCode = 415;

}  // namespace

double Orientation(Point a, Point b, Point c) {
  return double(c.x - a.x) * double(b.y - a.y) - double(b.x - a.x) * double(c.y - a.y);
}

Point SegmentIntersection(Point a1, Point a2, Point b1, Point b2) {
  if (Orientation(b1, b2, a1) * Orientation(b1, b2, a2) > 0) return {};
  if (Orientation(a1, a2, b1) * Orientation(a1, a2, b2) > 0) return {};
  const qint64 dxa = qint64(a1.x) - a2.x;
  const qint64 dya = qint64(a1.y) - a2.y;
  const qint64 dxb = qint64(b1.x) - b2.x;
  const qint64 dyb = qint64(b1.y) - b2.y;
  const qint64 denominator = dxa * dyb - dya * dxb;
  if (denominator == 0) return {};
  const qint64 crossA = qint64(a1.x) * a2.y - qint64(a1.y) * a2.x;
  const qint64 crossB = qint64(b1.x) * b2.y - qint64(b1.y) * b2.x;
  // Within a diagram's usual extent the products fit 64 bits, and 128-bit
  // division is several times dearer.
  const auto near = [](Point p) { return std::abs(p.x) < kNearLimit && std::abs(p.y) < kNearLimit; };
  if (near(a1) && near(a2) && near(b1) && near(b2)) {
    return Point(static_cast<int>((crossA * dxb - dxa * crossB) / denominator),
                 static_cast<int>((crossA * dyb - dya * crossB) / denominator));
  }
  // The products of far-out coordinates overflow 64 bits; the crossing
  // itself lies on both segments, so it fits an int again.
  using Wide = __int128;
  return Point(static_cast<int>((Wide(crossA) * dxb - Wide(dxa) * crossB) / denominator),
               static_cast<int>((Wide(crossA) * dyb - Wide(dya) * crossB) / denominator));
}

Point FarthestPoint(Point centre, std::span<const Point> points) {
  Point best;
  double bestDistance = 0;
  for (const Point& p : points) {
    const double dx = double(p.x) - centre.x;
    const double dy = double(p.y) - centre.y;
    const double d = dx * dx + dy * dy;
    if (d > bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  return best;
}

// --- ShapeElement ------------------------------------------------------------

std::vector<Point> ShapeElement::TransformPoints(const Rect& target, const Rect& design) const {
  std::vector<Point> out;
  out.reserve(points.size());
  for (const Point& p : points) {
    out.emplace_back(MulDiv(p.x, target.Width(), design.Width()) + target.left,
                     MulDiv(p.y, target.Height(), design.Height()) + target.top);
  }
  return out;
}

void ShapeElement::SetTransformedPoints(const Rect& target, const Rect& design) {
  points = TransformPoints(target, design);
  if (!points.empty()) RecomputeBounds();
}

void ShapeElement::RecomputeBounds() {
  rect = Rect(kNoExtentLeft, kNoExtentLeft, 0, 0);
  for (const Point& p : points) {
    rect.left = std::min(rect.left, p.x);
    rect.top = std::min(rect.top, p.y);
    rect.right = std::max(rect.right, p.x);
    rect.bottom = std::max(rect.bottom, p.y);
  }
}

void ShapeElement::Offset(int dx, int dy) {
  rect.OffsetRect(dx, dy);
  for (Point& p : points) p.Offset(dx, dy);
}

std::pair<int, int> ShapeElement::GetExtentAtY(int y, int xFrom, int xTo) const {
  int crossings = 0;
  int left = kDesignLimit;
  int right = 0;
  const bool horizontal = xTo != xFrom;
  for (std::size_t i = 1; i < points.size(); ++i) {
    // A segment wholly above or below the line cannot meet it: the cheap
    // test spares most segments of round outlines the full one.
    const int y1 = points[i - 1].y;
    const int y2 = points[i].y;
    if (horizontal && ((y1 > y && y2 > y) || (y1 < y && y2 < y))) continue;
    const Point hit = SegmentIntersection({xFrom, y}, {xTo, y}, points[i - 1], points[i]);
    if (hit == Point()) continue;
    ++crossings;
    left = std::min(left, hit.x);
    right = std::max(right, hit.x);
  }
  if (crossings < 1 || crossings > 2) return {0, 0};
  return {left, right};
}

Point ShapeElement::GetOutlinePoint(const Rect& target, const Rect& design, Point p1, Point p2) const {
  if (points.size() < 2) return {};
  // Points are scaled one at a time and crossings kept as they come: the
  // router asks this for every line end, so nothing is allocated.
  const auto scaled = [&](const Point& p) {
    return Point(MulDiv(p.x, target.Width(), design.Width()) + target.left,
                 MulDiv(p.y, target.Height(), design.Height()) + target.top);
  };
  const int minX = std::min(p1.x, p2.x), maxX = std::max(p1.x, p2.x);
  const int minY = std::min(p1.y, p2.y), maxY = std::max(p1.y, p2.y);
  const Point centre = target.CenterPoint();
  Point best;
  double bestDistance = 0;
  Point a = scaled(points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Point b = scaled(points[i]);
    // Segments whose box misses the segment's box cannot cross it.
    const bool apart = std::max(a.x, b.x) < minX || std::min(a.x, b.x) > maxX || std::max(a.y, b.y) < minY ||
                       std::min(a.y, b.y) > maxY;
    if (!apart) {
      const Point hit = SegmentIntersection(p1, p2, a, b);
      const double dx = double(hit.x) - centre.x;
      const double dy = double(hit.y) - centre.y;
      if (hit != Point() && dx * dx + dy * dy > bestDistance) {
        bestDistance = dx * dx + dy * dy;
        best = hit;
      }
    }
    a = b;
  }
  return best;
}

void ShapeElement::Draw(CDC* dc, const Rect& target, const Rect& design) const {
  if (points.empty()) return;
  DrawScaled(dc, TransformPoints(target, design), target);
}

void ShapeElement::DrawScaled(CDC* dc, std::span<const Point> p, const Rect& target) const {
  if (p.empty()) return;
  // Part counts that claim more points than there are draw nothing.
  auto countsFit = [&] {
    long long total = 0;
    for (int c : counts) {
      if (c < 0) return false;
      total += c;
    }
    return total <= static_cast<long long>(p.size());
  };
  switch (kind) {
    case kShapePolygon:
      if (GetFillPainter().IsPrepared()) {
        GetFillPainter().FillPolygon(dc, p, target);
      } else {
        dc->Polygon(p);
      }
      break;
    case kShapePolyPolygon:
      if (countsFit()) dc->PolyPolygon(p, counts);
      break;
    case kShapePolyline:
      dc->Polyline(p);
      break;
    case kShapePolyPolyline:
      if (countsFit()) dc->PolyPolyline(p, counts);
      break;
    default:
      break;
  }
}

void ShapeElement::Read(Archive& ar) {
  kind = ar.ReadInt32();
  rect = ar.ReadRect();
  const qint32 n = ar.ReadInt32();
  ar.CheckCount(std::max(n, 0), 8);
  points.resize(std::max(n, 0));
  for (Point& p : points) p = ar.ReadPoint();
  const qint32 q = ar.ReadInt32();
  ar.CheckCount(std::max(q, 0), 4);
  counts.resize(std::max(q, 0));
  for (int& c : counts) c = ar.ReadInt32();
}

void ShapeElement::Write(Archive& ar) const {
  ar.WriteInt32(kind);
  ar.WriteRect(rect);
  ar.WriteInt32(static_cast<qint32>(points.size()));
  for (const Point& p : points) ar.WritePoint(p);
  ar.WriteInt32(static_cast<qint32>(counts.size()));
  for (int c : counts) ar.WriteInt32(c);
}

// --- Shape -------------------------------------------------------------------

void Shape::Normalise() {
  if (m_elements.empty()) return;
  int left = kDesignLimit;
  int top = kDesignLimit;
  for (const ShapeElement& e : m_elements) {
    left = std::min(left, e.rect.left);
    top = std::min(top, e.rect.top);
  }
  if (left == 0 && top == 0) return;
  for (ShapeElement& e : m_elements) e.Offset(-left, -top);
  ForgetScaledCopies();
}

void Shape::RemoveStrayStrokes() {
  std::erase_if(m_elements, [](const ShapeElement& e) {
    return e.kind == kShapePolyline && e.points.size() == 2 &&
           std::abs(e.points[0].x - e.points[1].x) < kStrayStrokeLength &&
           std::abs(e.points[0].y - e.points[1].y) < kStrayStrokeLength;
  });
  ForgetScaledCopies();
}

int Shape::AspectMode() const {
  // A flat design stretches; one without any extent keeps the square.
  if (m_bounds.Height() == 0) return m_bounds.Width() > 0 ? 2 : 1;
  const float ratio = static_cast<float>(m_bounds.Width()) / static_cast<float>(m_bounds.Height());
  return ratio > kStretchRatio ? 2 : 1;
}

Rect Shape::FitRect(const Rect& target) const {
  if (AspectMode() == 2) return target;
  Rect fitted = target;
  const int d = std::abs(target.Width() - target.Height()) / 2;
  if (target.Width() > target.Height()) {
    fitted.left += d;
    fitted.right -= d;
  } else {
    fitted.top += d;
    fitted.bottom -= d;
  }
  return fitted;
}

void Shape::Resize(const Rect& rect) {
  const Rect fitted = FitRect(rect);
  for (ShapeElement& e : m_elements) e.SetTransformedPoints(fitted, m_bounds);
  m_bounds = rect;
  ForgetScaledCopies();
}

void Shape::ForgetScaledCopies() {
  for (ScaledCopy& copy : m_scaled) copy.valid = false;
  m_outlineState = NewOutlineShapeState();
}

const Shape::ScaledCopy& Shape::ScaledTo(const Rect& fitted) const {
  const Size size(fitted.Width(), fitted.Height());
  for (const ScaledCopy& copy : m_scaled) {
    if (copy.valid && copy.size == size) return copy;
  }
  ScaledCopy& copy = m_scaled[m_nextScaled];
  m_nextScaled = (m_nextScaled + 1) % kScaledCopies;
  // Scaled as TransformPoints scales, into a rectangle at the origin: the
  // offset of the real one is then added exactly.
  const Rect origin(0, 0, size.cx, size.cy);
  copy.points.clear();
  copy.bounds.clear();
  for (const ShapeElement& e : m_elements) {
    Rect bounds(kNoExtentLeft, kNoExtentLeft, -kNoExtentLeft, -kNoExtentLeft);
    for (const Point& p : e.points) {
      const Point q(MulDiv(p.x, origin.Width(), m_bounds.Width()), MulDiv(p.y, origin.Height(), m_bounds.Height()));
      bounds.left = std::min(bounds.left, q.x);
      bounds.top = std::min(bounds.top, q.y);
      bounds.right = std::max(bounds.right, q.x);
      bounds.bottom = std::max(bounds.bottom, q.y);
      copy.points.push_back(q);
    }
    copy.bounds.push_back(bounds);
  }
  copy.size = size;
  copy.valid = true;
  return copy;
}

Point Shape::GetOutlinePoint(const Rect& target, Point p1, Point p2) const {
  const Rect fitted = FitRect(target);
  // Where the rectangle and both points lie at positive coordinates, so
  // does every crossing the search can find (on the segment, or its end):
  // each division of the search then rounds down wherever the question is
  // asked, no crossing is taken for the origin, and the answer moves with
  // the rectangle's corner. The answer found for one place is kept for all.
  const auto inRange = [](int v) { return v >= 1 && v <= kOutlineMemoLimit; };
  if (!inRange(fitted.left) || !inRange(fitted.top) || !inRange(fitted.right) || !inRange(fitted.bottom) ||
      !inRange(p1.x) || !inRange(p1.y) || !inRange(p2.x) || !inRange(p2.y))
    return FindOutlinePoint(fitted, p1, p2);
  const Point corner = fitted.TopLeft();
  const OutlineQuestion question{m_outlineState, Size(fitted.Width(), fitted.Height()), p1 - corner, p2 - corner};
  if (const Point* kept = FindKeptOutlinePoint(question)) return *kept + corner;
  const Point found = FindOutlinePoint(fitted, p1, p2);
  KeepOutlinePoint(question, found - corner);
  return found;
}

Point Shape::FindOutlinePoint(const Rect& fitted, Point p1, Point p2) const {
  // The crossing farthest from the centre over all elements in turn, the
  // first of equals, never the centre itself: what each element's
  // GetOutlinePoint and FarthestPoint over their answers give, without
  // scaling the points again or collecting the answers.
  const ScaledCopy& scaled = ScaledTo(fitted);
  const Point offset = fitted.TopLeft();
  const Rect reach(std::min(p1.x, p2.x) - offset.x, std::min(p1.y, p2.y) - offset.y, std::max(p1.x, p2.x) - offset.x,
                   std::max(p1.y, p2.y) - offset.y);
  const Point centre = fitted.CenterPoint();
  Point best;
  double bestDistance = 0;
  std::size_t first = 0;
  for (std::size_t k = 0; k < m_elements.size(); ++k) {
    const std::size_t n = m_elements[k].points.size();
    const std::span<const Point> points(scaled.points.data() + first, n);
    first += n;
    const Rect& bounds = scaled.bounds[k];
    // An element whose box misses the segment's box cannot cross it.
    if (n < 2 || bounds.right < reach.left || bounds.left > reach.right || bounds.bottom < reach.top ||
        bounds.top > reach.bottom)
      continue;
    for (std::size_t i = 1; i < n; ++i) {
      const Point& a = points[i - 1];
      const Point& b = points[i];
      if (std::max(a.x, b.x) < reach.left || std::min(a.x, b.x) > reach.right || std::max(a.y, b.y) < reach.top ||
          std::min(a.y, b.y) > reach.bottom)
        continue;
      const Point hit = SegmentIntersection(p1, p2, a + offset, b + offset);
      if (hit == Point()) continue;
      const double dx = double(hit.x) - centre.x;
      const double dy = double(hit.y) - centre.y;
      if (dx * dx + dy * dy > bestDistance) {
        bestDistance = dx * dx + dy * dy;
        best = hit;
      }
    }
  }
  if (best != Point()) return best;
  const Point corners[] = {
      fitted.TopLeft(), {fitted.right, fitted.top}, fitted.BottomRight(), {fitted.left, fitted.bottom}};
  for (std::size_t i = 0; i < 4; ++i) {
    const Point hit = SegmentIntersection(p1, p2, corners[i], corners[(i + 1) % 4]);
    if (hit != Point()) return hit;
  }
  return p2;
}

void Shape::SetTextArea(const Rect& rect, std::span<const Point> points) {
  ShapeElement* area = nullptr;
  for (ShapeElement& e : m_elements) {
    if (e.kind == kShapeTextArea) {
      area = &e;
      break;
    }
  }
  if (!area) {
    m_elements.push_back({});
    area = &m_elements.back();
    area->kind = kShapeTextArea;
  }
  area->rect = Rect();
  area->points.clear();
  area->counts.clear();
  ForgetScaledCopies();
  if (points.empty()) return;
  // Besides the origin rule, points outside the box are pulled onto its
  // edge, so that the text area never reaches past the shape.
  for (Point p : points) {
    p.x = std::clamp(std::max(p.x, 1), std::min(rect.left, rect.right), std::max(rect.left, rect.right));
    p.y = std::clamp(std::max(p.y, 1), std::min(rect.top, rect.bottom), std::max(rect.top, rect.bottom));
    area->points.emplace_back(p.x - rect.left, p.y - rect.top);
  }
  if (area->points.back() != area->points.front()) area->points.push_back(area->points.front());
  if (rect.Width() != 0 && rect.Height() != 0)
    area->SetTransformedPoints(m_bounds, Rect(0, 0, rect.Width(), rect.Height()));
  area->RecomputeBounds();
}

const ShapeElement* Shape::FindTextArea() const {
  for (const ShapeElement& e : m_elements) {
    if (e.kind == kShapeTextArea) return &e;
  }
  return nullptr;
}

Rect Shape::GetTextAreaRect() {
  for (ShapeElement& e : m_elements) {
    if (e.kind != kShapeTextArea) continue;
    e.RecomputeBounds();
    return e.rect;
  }
  return m_bounds;
}

int Shape::GetLineSpan(int y, int* left) const {
  const int fullWidth = m_bounds.Width();
  const int centre = m_bounds.CenterPoint().x;
  int spanLeft = 0;
  int spanRight = kNoExtentLeft;
  int width = fullWidth;
  if (const ShapeElement* area = FindTextArea()) {
    const auto [a, b] = area->GetExtentAtY(y, 0, fullWidth + 1);
    spanLeft = std::max(spanLeft, a);
    spanRight = std::min(spanRight, b);
    width = spanRight - spanLeft;
  } else {
    if (y < m_bounds.top || y > m_bounds.bottom) return 0;
    for (const ShapeElement& e : m_elements) {
      const auto extent = e.GetExtentAtY(y, 0, fullWidth + 1);
      if (extent == std::pair<int, int>(0, 0)) continue;
      if (extent.first < centre) spanLeft = std::max(spanLeft, extent.first);
      if (extent.second > centre) spanRight = std::min(spanRight, extent.second);
    }
  }
  if (left) *left = 0;
  if (spanLeft > 0) {
    if (left) *left = spanLeft;
    width = spanRight - spanLeft;
    if (spanRight <= 0 || spanRight >= fullWidth) width = fullWidth - spanLeft;
  }
  return width;
}

void Shape::Draw(CDC* dc, const Rect& target) const {
  const Rect fitted = FitRect(target);
  const bool bpmn = ShapeLibrary::GetCurrentShapeCode() > kFirstBpmnShapeCode;
  const ScaledCopy& scaled = ScaledTo(fitted);
  const Point offset = fitted.TopLeft();
  // One buffer for every element of every shape drawn: a diagram draws
  // thousands of them at each repaint.
  static std::vector<Point> placed;
  std::size_t first = 0;
  for (const ShapeElement& e : m_elements) {
    const std::size_t n = e.points.size();
    placed.resize(n);
    for (std::size_t i = 0; i < n; ++i) placed[i] = scaled.points[first + i] + offset;
    first += n;
    const bool filledBlack =
        bpmn && std::ranges::find(kBpmnFilledPointCounts, static_cast<int>(n)) != std::end(kBpmnFilledPointCounts);
    if (filledBlack) {
      const Brush previous = dc->SelectObject(Brush::Solid(GetDrawColor(40)));
      e.DrawScaled(dc, placed, fitted);
      dc->SelectObject(previous);
    } else {
      e.DrawScaled(dc, placed, fitted);
    }
  }
  GetFillPainter().SetPrepared(false);
}

void Shape::Read(Archive& ar) {
  ForgetScaledCopies();
  m_elements.clear();
  m_bounds = Rect();
  const qint32 n = ar.ReadInt32();
  if (n <= 0) return;
  m_bounds = ar.ReadRect();
  ar.CheckCount(n, 4 * 7);
  m_elements.resize(n);
  for (ShapeElement& e : m_elements) e.Read(ar);
}

void Shape::Write(Archive& ar) const {
  ar.WriteInt32(static_cast<qint32>(m_elements.size()));
  if (m_elements.empty()) return;
  ar.WriteRect(m_bounds);
  for (const ShapeElement& e : m_elements) e.Write(ar);
}

}  // namespace vorrel
