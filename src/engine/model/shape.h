#pragma once

// One shape of the shape library: a design rectangle and the elements drawn
// in it. Besides drawing, a shape tells box text layout where text may go:
// its text rectangle and how wide its inside is at a height.

#include "engine/model/outline_memo.h"
#include "engine/platform/geometry.h"

#include <array>
#include <span>
#include <utility>
#include <vector>

namespace vorrel {

class Archive;
class CDC;

// Kinds of shape elements.
enum ShapeElementKind : int {
  kShapeRectangle = 1,  // carries no points; never drawn
  kShapeEllipse = 2,    // carries no points; never drawn
  kShapePolygon = 3,
  kShapePolyPolygon = 4,
  kShapePolyline = 5,
  kShapePolyPolyline = 6,
  kShapeTextArea = 7,  // the outline of the region that holds a box's text
};

// The signed area (c - a) x (b - a) that tells on which side of the line a b
// the point c lies.
double Orientation(Point a, Point b, Point c);
// Where the segments a1 a2 and b1 b2 cross; (0, 0) when they do not (a
// crossing at the origin cannot be told from none). Touching counts.
Point SegmentIntersection(Point a1, Point a2, Point b1, Point b2);
// The point farthest from centre (the first of equals); (0, 0) when the list
// is empty or every point is the centre.
Point FarthestPoint(Point centre, std::span<const Point> points);

struct ShapeElement {
  int kind = 0;
  Rect rect;
  std::vector<Point> points;
  std::vector<int> counts;  // part sizes of poly-polygons and poly-polylines

  // The points scaled from the design rectangle into the target; the
  // design's own left and top are not subtracted (shapes start at 0).
  std::vector<Point> TransformPoints(const Rect& target, const Rect& design) const;
  void SetTransformedPoints(const Rect& target, const Rect& design);
  void RecomputeBounds();
  void Offset(int dx, int dy);
  void CopyFrom(const ShapeElement& other) { *this = other; }
  // Of the crossings of the segment p1 p2 with the element's outline fitted
  // into target, the one farthest from the target's centre; (0, 0) for none.
  // The last point is not joined back to the first.
  Point GetOutlinePoint(const Rect& target, const Rect& design, Point p1, Point p2) const;
  // Where the horizontal segment at y from xFrom to xTo crosses the
  // element's own points: (leftmost, rightmost) for one or two crossings,
  // (0, 0) for none or more than two.
  std::pair<int, int> GetExtentAtY(int y, int xFrom, int xTo) const;
  void Draw(CDC* dc, const Rect& target, const Rect& design) const;
  // Draws points already scaled into target (the element's own points,
  // scaled by the caller).
  void DrawScaled(CDC* dc, std::span<const Point> scaled, const Rect& target) const;

  void Read(Archive& ar);
  void Write(Archive& ar) const;
};

class Shape {
 public:
  // Above this width-to-height ratio a shape stretches over its target;
  // otherwise it keeps a centred square.
  static constexpr float kStretchRatio = 1.5f;

  const Rect& GetBounds() const { return m_bounds; }
  void SetBounds(const Rect& bounds) {
    m_bounds = bounds;
    ForgetScaledCopies();
  }
  const std::vector<ShapeElement>& GetElements() const { return m_elements; }
  void AddElement(ShapeElement element) {
    m_elements.push_back(std::move(element));
    ForgetScaledCopies();
  }
  bool IsEmpty() const { return m_elements.empty(); }

  // A deep copy: the library's shapes stay untouched while one box scales
  // its working copy.
  void CopyFrom(const Shape& other) { *this = other; }
  // Moves the elements so that their common top-left corner is the origin.
  void Normalise();
  // Drops two-point strokes shorter than 15 units both ways.
  void RemoveStrayStrokes();

  int AspectMode() const;
  Rect FitRect(const Rect& target) const;
  // Scales the elements into the fitted rectangle, which becomes the bounds.
  void Resize(const Rect& rect);
  // Where the segment p1 p2 meets the outline of the shape fitted into
  // target: the crossing farthest from the centre, else the first crossing
  // with the fitted rectangle's edges, else p2.
  Point GetOutlinePoint(const Rect& target, Point p1, Point p2) const;
  // The text area from a polygon drawn over a box of rectangle rect: closed,
  // clamped to positive coordinates and scaled into the design rectangle.
  // No points leave an empty text area.
  void SetTextArea(const Rect& rect, std::span<const Point> points);
  // The text-area element's rectangle when there is one, else the bounds.
  Rect GetTextAreaRect();
  // The width of the inside at height y, and its left edge in left; 0 when
  // the line meets no inside.
  int GetLineSpan(int y, int* left) const;

  // All elements fitted into the target. Reads the library's current shape
  // code (for the filled elements of the BPMN shapes) and clears the fill
  // painter's prepared gradient afterwards.
  void Draw(CDC* dc, const Rect& target) const;

  // The shape's part of the library resource: element count, and when there
  // are elements the bounds and each element.
  void Read(Archive& ar);
  void Write(Archive& ar) const;

 private:
  // Every element's points scaled into a fitted rectangle of one size,
  // relative to its top-left corner, with each element's scaled bounds.
  // Boxes of a diagram come in few sizes, and scaling is most of the cost
  // of drawing a shape and of clipping a line end to it.
  struct ScaledCopy {
    bool valid = false;
    Size size;
    std::vector<Point> points;
    std::vector<Rect> bounds;
  };
  static constexpr std::size_t kScaledCopies = 4;

  const ShapeElement* FindTextArea() const;
  const ScaledCopy& ScaledTo(const Rect& fitted) const;
  void ForgetScaledCopies();
  // The search of GetOutlinePoint in the fitted rectangle.
  Point FindOutlinePoint(const Rect& fitted, Point p1, Point p2) const;

  Rect m_bounds;
  std::vector<ShapeElement> m_elements;
  // Filled on demand by the const drawing and outline queries; the library
  // is only used from the thread that draws.
  mutable std::array<ScaledCopy, kScaledCopies> m_scaled;
  mutable std::size_t m_nextScaled = 0;
  // The state the outline crossings kept for this shape belong to.
  quint64 m_outlineState = NewOutlineShapeState();
};

}  // namespace vorrel
