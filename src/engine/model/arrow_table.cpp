#include "engine/model/arrow_table.h"

#include "engine/platform/cdc.h"

#include <cmath>

namespace vorrel {

namespace {

// The figures one after another; the x of each figure's first point is the
// number of points of that figure, the first point included.
constexpr Point kFlatTable[] = {
    {3, 0}, {8, -4}, {8, 4},
    {4, 0}, {0, -4}, {8, 0}, {0, 4},
    {7, 0}, {4, -4}, {4, 0}, {8, -4}, {8, 4}, {4, 0}, {4, 4},
    {8, 0}, {0, -4}, {4, 0}, {4, -4}, {8, 0}, {4, 4}, {4, 0}, {0, 4},
    {4, 0}, {8, -4}, {6, 0}, {8, 4},
    {6, 0}, {2, 0}, {0, -4}, {8, 0}, {0, 4}, {2, 0},
    {8, 0}, {4, -4}, {4, 0}, {8, -4}, {6, 0}, {8, 4}, {4, 0}, {4, 4},
    {10, 0}, {2, 0}, {0, -4}, {4, 0}, {4, -4}, {8, 0}, {4, 4}, {4, 0}, {0, 4}, {2, 0},
    {8, 0}, {4, -4}, {4, 0}, {6, -2}, {8, 0}, {6, 2}, {4, 0}, {4, 4},
    {8, 0}, {2, -2}, {4, 0}, {4, -4}, {8, 0}, {4, 4}, {4, 0}, {2, 2},
    {3, 0}, {8, -4}, {8, 4},
    {3, 0}, {8, -4}, {8, 4},
    {4, 0}, {0, -4}, {8, 0}, {0, 4},
    {9, 0}, {0, -4}, {8, 0}, {9, 0}, {9, -4}, {9, 4}, {9, 0}, {8, 0}, {0, 4},
    {4, 0}, {0, -4}, {8, 0}, {0, 4},
    {7, 0}, {3, -4}, {3, 4}, {3, 0}, {5, 0}, {5, -4}, {5, 4},
    {3, 0}, {3, -4}, {3, 4},
    {7, 0}, {0, 0}, {0, 4}, {8, 4}, {8, -4}, {0, -4}, {0, 0},
    {6, 0}, {0, -4}, {8, 4}, {4, 0}, {8, -4}, {0, 4},
    {3, 0}, {8, -4}, {8, 4},
    {3, 0}, {4, -4}, {4, 4},
    {3, 0}, {8, -4}, {8, 4},
};
static_assert(std::size(kFlatTable) == 121);

// Figures drawn other than as a filled polygon.
enum Figure {
  kFigureClosedArcs = 10,
  kFigureArcs = 11,
  kFigureOpen = 12,
  kFigureOpenBar = 13,
  kFigureOpenBall = 14,
  kFigureBars = 15,
  kFigureBarBall = 16,
  kFigureCross = 18,
  kFigureBall = 19,
  kFigureFarHalfDisc = 20,
  kFigureNearHalfDisc = 21,
};

// Size of the figures as listed, against which the classes scale.
constexpr int kBaseScale = 8;

int Scaled(int v, int s) { return MulDiv(v, s, kBaseScale); }

// The unit vector w from the tip towards the line, and m across it.
struct Frame {
  Point tip;
  float c;
  float n;

  // tip + a·w + b·m, truncated toward zero.
  Point At(double a, double b) const {
    return {tip.x + static_cast<int>(a * c + b * n), tip.y + static_cast<int>(a * n - b * c)};
  }
};

void DrawArcPair(CDC& dc, const Frame& f, int s, bool scale, const Rect& sample) {
  if (!sample.IsRectEmpty()) {
    const int right = sample.right - static_cast<int>(sample.Width() / 4.0);
    const Rect box(sample.left, sample.top, right, sample.bottom);
    dc.Arc(box, {right, sample.top + 2}, {sample.left, sample.top + 2});
    dc.Arc(box, {sample.left, sample.bottom - 2}, {right, sample.bottom - 2});
    return;
  }
  int d = 4, e = 3, r = 7;
  if (scale) {
    d = Scaled(d, s);
    e = Scaled(e, s);
    r = Scaled(r, s);
  }
  auto arc = [&](double side, double from, double to) {
    // Centre d along the line and e to one side; the arc runs on the side
    // away from the line's axis, from 2r behind the centre to 2r ahead.
    const Point centre = f.At(d, side * e);
    const Rect box(centre.x - r, centre.y - r, centre.x + r, centre.y + r);
    dc.Arc(box, f.At(d + from * 2 * r, side * (e + r)), f.At(d + to * 2 * r, side * (e + r)));
  };
  arc(-1, -1, 1);
  arc(1, 1, -1);
}

void DrawEndCircle(CDC& dc, const Frame& f, int s, int q) {
  int offset = q == 0 ? 10 : q;
  if (s > kBaseScale) offset = Scaled(offset, s);
  const Point centre = f.At(offset, 0);
  const int radius = Scaled(q == 0 ? 2 : q, s);
  dc.Ellipse(Rect(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius));
}

void DrawHalfDisc(CDC& dc, Frame f, int s, bool scale, bool near, const Rect& sample) {
  double radius = 6.0;
  if (!sample.IsRectEmpty()) {
    f.tip = Point(sample.left, sample.top + 8);
    radius = 8.0;
    scale = false;
    near = !near;
  }
  constexpr int kSteps = 64;
  const float step = 6.28f / kSteps;
  Point circle[kSteps];
  for (int i = 0; i < kSteps; ++i) {
    const float t = static_cast<float>(i) * step;
    int x = static_cast<int>(near ? radius * std::sin(t) : radius * std::sin(t) + radius);
    int y = static_cast<int>(radius * std::cos(t));
    if (scale) {
      x = Scaled(x, s);
      y = Scaled(y, s);
    }
    circle[i] = f.At(x, -y);
  }
  // The half of the circle that faces the other end of the figure.
  const int first = near ? 1 : 33;
  dc.Polygon(std::span<const Point>(circle + first, 31));
}

}  // namespace

ArrowTable::ArrowTable() {
  int at = 0;
  for (PointArray& figure : m_figures) {
    const int count = kFlatTable[at].x;
    figure.assign(kFlatTable + at, kFlatTable + at + count);
    figure[0] = Point(0, 0);
    at += count;
  }
}

const PointArray& ArrowTable::GetFigure(int figure) const {
  return m_figures[figure >= 0 && figure < kFigureCount ? figure : 0];
}

const ArrowTable& GetArrowTable() {
  static const ArrowTable table;
  return table;
}

int ArrowScale(int sizeClass) {
  switch (sizeClass) {
    case 1: return 12;
    case 2: return 16;
    default: return kBaseScale;
  }
}

void DrawArrowHead(CDC& dc, Point tip, Point dir, int figure, int sizeClass, const Rect& sample) {
  if (figure < 0 || figure >= ArrowTable::kFigureCount) figure = 0;
  const int s = ArrowScale(sizeClass);
  const bool scale = sizeClass != 0;
  const float dx = static_cast<float>(dir.x - tip.x);
  const float dy = static_cast<float>(dir.y - tip.y);
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length == 0.0f) return;
  const Frame frame{tip, dx / length, dy / length};

  PointArray points = GetArrowTable().GetFigure(figure);
  for (std::size_t i = 1; i < points.size(); ++i) {
    Point p = points[i];
    if (scale) p = Point(Scaled(p.x, s), Scaled(p.y, s));
    // The figure's y runs across the line: turning (x, y) by the line's
    // direction (c, n) gives (x·c - y·n, x·n + y·c).
    points[i] = Point(tip.x + static_cast<int>(p.x * frame.c - p.y * frame.n),
                      tip.y + static_cast<int>(p.x * frame.n + p.y * frame.c));
  }
  points[0] = tip;

  switch (figure) {
    case kFigureClosedArcs:
      dc.Polygon(points);
      DrawArcPair(dc, frame, s, scale, sample);
      break;
    case kFigureArcs:
      DrawArcPair(dc, frame, s, scale, sample);
      break;
    case kFigureOpen:
    case kFigureOpenBar:
    case kFigureBars:
    case kFigureCross:
    case kFigureOpenBall:
    case kFigureBarBall:
      points[0] = points[1];
      dc.Polyline(points);
      if (figure == kFigureOpenBall || figure == kFigureBarBall) DrawEndCircle(dc, frame, s, 0);
      break;
    case kFigureBall:
      DrawEndCircle(dc, frame, s, 4);
      break;
    case kFigureFarHalfDisc:
    case kFigureNearHalfDisc:
      DrawHalfDisc(dc, frame, s, scale, figure == kFigureNearHalfDisc, sample);
      break;
    default:
      dc.Polygon(points);
      break;
  }
}

}  // namespace vorrel
