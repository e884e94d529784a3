/*
 * Builds elements, shapes, libraries and their serialised form in memory, so that a test can state
 * its input in a line. Elements go into a shape, shapes and groups go through an Archive into
 * bytes, and ReadInto hands those bytes to ShapeLibrary::Read, so hand-made libraries take the
 * same reading path as a stored resource. Drawing results come back as one string for each record,
 * in drawing order.
 */
#pragma once

// Hand-made shapes and library resources for the shape library's tests.

#include "engine/model/shape_library.h"
#include "engine/platform/archive.h"
#include "engine/platform/recording_dc.h"

#include <string>
#include <vector>

namespace vorrel::test {

inline ShapeElement Element(int kind, std::vector<Point> points, std::vector<int> counts = {}) {
  ShapeElement e;
  e.kind = kind;
  e.points = std::move(points);
  e.counts = std::move(counts);
  // An element without points has nothing to take bounds from and keeps its initial rect.
  if (!e.points.empty()) e.RecomputeBounds();
  return e;
}

inline Shape ShapeOf(const Rect& bounds, std::vector<ShapeElement> elements) {
  Shape shape;
  // The bounds are taken as given, not worked out from the elements.
  shape.SetBounds(bounds);
  for (auto& e : elements) shape.AddElement(std::move(e));
  return shape;
}

struct TestGroup {
  QString name;
  std::vector<int> codes;
};

// A library resource of the given shapes and groups.
inline QByteArray Resource(const std::vector<Shape>& shapes, const std::vector<TestGroup>& groups = {}) {
  Archive ar;
  ar.WriteInt32(static_cast<qint32>(shapes.size()));
  for (const Shape& s : shapes) s.Write(ar);
  // Without shapes the resource is the zero count alone; groups passed in are dropped.
  if (shapes.empty()) return ar.Data();
  ar.WriteInt32(static_cast<qint32>(groups.size()));
  for (const TestGroup& g : groups) {
    ar.WriteCountedString(g.name);
    ar.WriteInt32(static_cast<qint32>(g.codes.size()));
    for (int c : g.codes) ar.WriteInt32(c);
  }
  return ar.Data();
}

inline void ReadInto(ShapeLibrary& library, const std::vector<Shape>& shapes,
                     const std::vector<TestGroup>& groups = {}) {
  Archive ar(Resource(shapes, groups));
  library.Read(ar);
}

// The built-in shape of a code, scaled to a box at the origin.
inline Shape BuiltIn(int code, const Rect& box) {
  ShapeLibrary library;
  library.LoadBuiltIn();
  Shape shape;
  // A copy, since the library that GetShape points into ends with this function.
  shape.CopyFrom(*library.GetShape(code));
  shape.Resize(box);
  return shape;
}

inline std::vector<std::string> Dump(const RecordingDC& dc) {
  std::vector<std::string> out;
  for (const DrawRecord& r : dc.Records()) out.push_back(r.ToString().toStdString());
  return out;
}

}  // namespace vorrel::test
