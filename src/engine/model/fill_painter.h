#pragma once

// The program's one fill painter: a setup turns an object's fill record into
// a linear or path gradient, and the next shape drawn fills its polygons
// with it instead of the selected brush. Every shape drawing, and every
// caller after its own fill, clears the prepared gradient again, so a
// gradient set up for one object never leaks into the next.

#include "engine/platform/gradient_fill.h"

#include <span>

namespace vorrel {

class CDC;
class ObjectFormat;
struct FillInfo;
struct StyleAttributes;

class FillPainter {
 public:
  // Colours from the palette: the fill record's two indexes and the caller's
  // outline index, all with the record's opacity.
  void Setup(const FillInfo& fill, int outlineColourIndex, int outlineWidth);
  // Colours from an object's own style record (its two gradient colours and
  // its line colour) and the style's line width.
  void SetupFromStyle(const FillInfo& fill, const StyleAttributes& style);
  // Colours from an attribute snapshot, for dialogs and the shapes palette:
  // a gradient colour of index 40 is the snapshot's custom colour; the
  // outline is the snapshot's line colour, 1 wide when thin is set.
  void SetupFromFormat(const FillInfo& fill, const ObjectFormat& format, bool thin);

  bool IsPrepared() const { return m_prepared; }
  void SetPrepared(bool prepared) { m_prepared = prepared; }

  // Each fills the figure with the prepared gradient and strokes its outline
  // unless the outline width is negative; rect is what the gradient spans.
  void FillPolygon(CDC* dc, std::span<const Point> points, const Rect& rect) const;
  void FillRect(CDC* dc, const Rect& rect) const;
  void FillEllipse(CDC* dc, const Rect& rect) const;
  // The one painter behind the three: the flattened path filled with the
  // prepared gradient over rect, then its outline.
  void PaintPath(CDC* dc, std::span<const Point> path, const Rect& rect) const;

  // The gradient the painter would fill over rect.
  GradientFill MakeGradient(const Rect& rect) const;

 private:
  void SetupValues(const FillInfo& fill, int outlineWidth);

  QRgb m_colour1 = 0;
  QRgb m_colour2 = 0;
  QRgb m_outline = 0;
  float m_angle = 0;
  float m_focus = 0;
  float m_scaleX = 0;
  float m_scaleY = 0;
  float m_outlineWidth = 0;
  int m_gamma = 0;
  quint8 m_blendShape = 0;
  quint8 m_brushType = 0;
  quint8 m_centreX = 0;
  quint8 m_centreY = 0;
  bool m_prepared = false;
};

FillPainter& GetFillPainter();

}  // namespace vorrel
