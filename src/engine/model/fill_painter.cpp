/*
 * Turns a fill record and three colours into a gradient description and has the device context
 * paint it over a polygon. One of the three public setups must run first: it stores the colours
 * with the record's opacity, then SetupValues stores the rest and raises the prepared flag. The
 * drawing methods reduce their figure to points, and PaintPath builds the gradient afresh from the
 * stored values and the rectangle given. Callers of GetFillPainter share this state, so a later
 * setup replaces an earlier one.
 */
#include "engine/model/fill_painter.h"

#include "engine/model/color_resolution.h"
#include "engine/model/fill_info.h"
#include "engine/model/object_colors.h"
#include "engine/model/object_format.h"
#include "engine/model/style_attributes.h"
#include "engine/platform/cdc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace vorrel {

namespace {

// Compared with the record's gradientType; values other than these two give the three-point blend.
constexpr int kBlendTriangular = 1;
constexpr int kBlendBell = 2;
// The line width among an attribute snapshot's style values.
constexpr int kLineWidthValue = 5;

QRgb WithAlpha(COLORREF colour, int alpha) {
  return qRgba(GetRValue(colour), GetGValue(colour), GetBValue(colour), alpha);
}

// The ellipse as a polygon whose chords stay within a quarter unit of the
// curve.
std::vector<Point> EllipsePoints(const Rect& rect) {
  const double rx = rect.Width() / 2.0;
  const double ry = rect.Height() / 2.0;
  const double cx = rect.left + rx;
  const double cy = rect.top + ry;
  // At least 1, so that an empty rectangle does not cause a division by zero below.
  const double radius = std::max({std::abs(rx), std::abs(ry), 1.0});
  // A chord over the angle s leaves its arc by r(1 - cos(s/2)); setting that to 0.25 gives the
  // step. A radius of 100 gives about 0.1414 radians, hence 45 points.
  const double step = 2 * std::acos(std::max(0.0, 1 - 0.25 / radius));
  // The lower bound keeps small ellipses round: radius 1 would need 5 points and gets 8. The upper
  // bound limits the work for huge ones.
  const int n = std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi / std::max(step, 1e-3))), 8, 1024);
  std::vector<Point> points;
  points.reserve(n);
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    points.emplace_back(static_cast<int>(std::lround(cx + rx * std::cos(a))),
                        static_cast<int>(std::lround(cy + ry * std::sin(a))));
  }
  return points;
}

}  // namespace

// The record's names do not match the members they feed: blend becomes the focus, focusX and
// focusY the scales, and gradientType the blend shape. Tenths become fractions, so a blend of 5 is
// a focus of 0.5.
void FillPainter::SetupValues(const FillInfo& fill, int outlineWidth) {
  m_angle = fill.angle;
  m_focus = fill.blend / 10.0f;
  m_scaleX = fill.focusX / 10.0f;
  m_scaleY = fill.focusY / 10.0f;
  m_outlineWidth = static_cast<float>(outlineWidth);
  m_gamma = fill.gamma;
  m_blendShape = fill.gradientType;
  m_brushType = fill.brushType;
  m_centreX = fill.extraPercent1;
  m_centreY = fill.extraPercent2;
  m_prepared = true;
}

void FillPainter::Setup(const FillInfo& fill, int outlineColourIndex, int outlineWidth) {
  // Percent to 0..255 in whole numbers: 100 gives 255 and 50 gives 127.
  const int alpha = fill.opacity * 255 / 100;
  m_colour1 = GetPaletteArgb(fill.colour1, alpha);
  m_colour2 = GetPaletteArgb(fill.colour2, alpha);
  m_outline = GetPaletteArgb(outlineColourIndex, alpha);
  SetupValues(fill, outlineWidth);
}

// The record's own palette indexes are not read here; its opacity and gradient values still apply.
void FillPainter::SetupFromStyle(const FillInfo& fill, const StyleAttributes& style) {
  const int alpha = fill.opacity * 255 / 100;
  m_colour1 = WithAlpha(style.GetRgb(StyleAttributes::kFillColor1Rgb), alpha);
  m_colour2 = WithAlpha(style.GetRgb(StyleAttributes::kFillColor2Rgb), alpha);
  m_outline = WithAlpha(style.GetRgb(StyleAttributes::kLineRgb), alpha);
  SetupValues(fill, style.lineWidth);
}

void FillPainter::SetupFromFormat(const FillInfo& fill, const ObjectFormat& format, bool thin) {
  const int alpha = fill.opacity * 255 / 100;
  m_colour1 = WithAlpha(ResolveGradientColor(format, kGradientColor1, fill), alpha);
  m_colour2 = WithAlpha(ResolveGradientColor(format, kGradientColor2, fill), alpha);
  const auto rgb = [&format](int i) {
    // The snapshot keeps a colour as three consecutive values, so colour number k starts 3 * k
    // after the first.
    return static_cast<int>(format.style[ObjectFormat::kFirstRgbValue + StyleAttributes::kLineRgb * 3 + i]);
  };
  m_outline = WithAlpha(RGB(rgb(0), rgb(1), rgb(2)), alpha);
  SetupValues(fill, thin ? 1 : format.style[kLineWidthValue]);
}

GradientFill FillPainter::MakeGradient(const Rect& rect) const {
  GradientFill g;
  g.type = m_brushType == 0 ? GradientFill::Type::Linear : GradientFill::Type::Path;
  g.blend = m_blendShape == kBlendTriangular ? GradientFill::Blend::Triangular
            : m_blendShape == kBlendBell     ? GradientFill::Blend::Bell
                                             : GradientFill::Blend::ThreePoint;
  g.colour1 = m_colour1;
  g.colour2 = m_colour2;
  g.angle = m_angle;
  g.focus = m_focus;
  g.scaleX = m_scaleX;
  g.scaleY = m_scaleY;
  g.gamma = m_gamma != 0;
  g.bounds = rect;
  // In 64 bits: a fill over a whole large diagram would overflow the product.
  const auto along = [](int start, int percent, int length) {
    // Start 10, 50 percent and length 201 give 10 + 100 = 110. A percentage above 100 puts the
    // centre beyond the far edge.
    return static_cast<int>(std::clamp<qint64>(start + static_cast<qint64>(percent) * length / 100,
                                               std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  };
  g.centre = Point(along(rect.left, m_centreX, rect.Width()), along(rect.top, m_centreY, rect.Height()));
  g.outline = m_outline;
  g.outlineWidth = m_outlineWidth;
  return g;
}

// Neither checks nor clears the prepared flag; that is left to the caller.
void FillPainter::PaintPath(CDC* dc, std::span<const Point> path, const Rect& rect) const {
  // The device context fills first and strokes the outline over the fill.
  dc->GradientPolygon(path, MakeGradient(rect));
}

void FillPainter::FillPolygon(CDC* dc, std::span<const Point> points, const Rect& rect) const {
  // Fewer than three points enclose no area, so neither fill nor outline is drawn.
  if (points.size() < 3) return;
  PaintPath(dc, points, rect);
}

void FillPainter::FillRect(CDC* dc, const Rect& rect) const {
  // The corners go round the rectangle in order; swapping two neighbours would make the outline
  // cross itself.
  const Point corners[] = {rect.TopLeft(), {rect.right, rect.top}, rect.BottomRight(), {rect.left, rect.bottom}};
  FillPolygon(dc, corners, rect);
}

void FillPainter::FillEllipse(CDC* dc, const Rect& rect) const { FillPolygon(dc, EllipsePoints(rect), rect); }

FillPainter& GetFillPainter() {
  static FillPainter painter;
  return painter;
}

}  // namespace vorrel
