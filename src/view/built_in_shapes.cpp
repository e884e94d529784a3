// The shapes the program ships, made here in the library's resource layout:
// every shape is drawn in a design rectangle of 3600 by 1800 units, so that
// it stretches over the box it outlines.

#include "platform/archive.h"
#include "view/shape_library.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace vorrel {

namespace {

constexpr int kWidth = 3600;
constexpr int kHeight = 1800;

using Outline = std::vector<Point>;

// Points along the arc of the ellipse around centre from angle a to b
// (degrees, clockwise from the x axis since y grows downward).
void AddArc(Outline& out, Point centre, int rx, int ry, double a, double b, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const double t = (a + (b - a) * i / steps) * std::numbers::pi / 180.0;
    out.emplace_back(centre.x + static_cast<int>(std::lround(rx * std::cos(t))),
                     centre.y + static_cast<int>(std::lround(ry * std::sin(t))));
  }
}

Outline RoundedRectangle(int radius) {
  Outline o;
  AddArc(o, {radius, radius}, radius, radius, 180, 270, 6);
  AddArc(o, {kWidth - radius, radius}, radius, radius, 270, 360, 6);
  AddArc(o, {kWidth - radius, kHeight - radius}, radius, radius, 0, 90, 6);
  AddArc(o, {radius, kHeight - radius}, radius, radius, 90, 180, 6);
  return o;
}

Outline Ellipse() {
  Outline o;
  AddArc(o, {kWidth / 2, kHeight / 2}, kWidth / 2, kHeight / 2, 0, 352.5, 47);
  return o;
}

Outline Document() {
  Outline o{{0, 0}, {kWidth, 0}, {kWidth, kHeight - 200}};
  // The wavy lower edge, from right to left.
  for (int i = 1; i <= 24; ++i) {
    const double t = double(i) / 24;
    o.emplace_back(kWidth - static_cast<int>(std::lround(kWidth * t)),
                   kHeight - 200 + static_cast<int>(std::lround(200 * std::sin(2 * std::numbers::pi * t))));
  }
  return o;
}

std::vector<Outline> Shapes() {
  return {
      {},  // code 0 is never drawn
      {{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}},
      {{kWidth / 2, 0}, {kWidth, kHeight / 2}, {kWidth / 2, kHeight}, {0, kHeight / 2}},
      RoundedRectangle(300),
      Ellipse(),
      RoundedRectangle(kHeight / 2),
      {{600, 0}, {3000, 0}, {kWidth, 600}, {kWidth, 1200}, {3000, kHeight}, {600, kHeight}, {0, 1200}, {0, 600}},
      {{600, 0}, {3000, 0}, {kWidth, kHeight / 2}, {3000, kHeight}, {600, kHeight}, {0, kHeight / 2}},
      {{600, 0}, {kWidth, 0}, {3000, kHeight}, {0, kHeight}},
      Document(),
      {{0, 0}, {kWidth, 0}, {kWidth / 2, kHeight}},
      {{0, 0}, {kWidth, 0}, {3000, kHeight}, {600, kHeight}},
      {{600, 0}, {3000, 0}, {kWidth, 600}, {kWidth, kHeight}, {0, kHeight}, {0, 600}},
  };
}

}  // namespace

QByteArray ShapeLibrary::BuiltInResource() {
  const std::vector<Outline> outlines = Shapes();
  Archive ar;
  ar.WriteInt32(static_cast<qint32>(outlines.size()));
  for (const Outline& outline : outlines) {
    Shape shape;
    if (!outline.empty()) {
      ShapeElement polygon;
      polygon.kind = kShapePolygon;
      polygon.points = outline;
      // Closed, so that the outline's last edge counts when text asks for
      // the inside at a height.
      polygon.points.push_back(outline.front());
      polygon.RecomputeBounds();
      shape.SetBounds(Rect(0, 0, kWidth, kHeight));
      shape.AddElement(std::move(polygon));
    }
    shape.Write(ar);
  }
  ar.WriteInt32(1);
  ar.WriteCountedString(QStringLiteral("Simple Set"));
  ar.WriteInt32(static_cast<qint32>(outlines.size()) - 1);
  for (int code = 1; code < static_cast<int>(outlines.size()); ++code) ar.WriteInt32(code);
  return ar.Data();
}

}  // namespace vorrel
