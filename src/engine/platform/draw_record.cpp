#include "engine/platform/draw_record.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>

namespace vorrel {

namespace {

QString Hex(COLORREF c) {
  return QStringLiteral("#%1%2%3")
      .arg(GetRValue(c), 2, 16, QLatin1Char('0'))
      .arg(GetGValue(c), 2, 16, QLatin1Char('0'))
      .arg(GetBValue(c), 2, 16, QLatin1Char('0'));
}

QString PointText(Point p) { return QStringLiteral("%1,%2").arg(p.x).arg(p.y); }

QString RectText(const Rect& r) { return QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom); }

QString PenText(const Pen& pen) {
  if (pen.style == PenStyle::Null) return QStringLiteral("pen(null)");
  return QStringLiteral("pen(%1 %2 %3)").arg(QLatin1String(PenStyleName(pen.style))).arg(pen.width).arg(Hex(pen.color));
}

QString BrushText(const Brush& brush) {
  switch (brush.style) {
    case BrushStyle::Null: return QStringLiteral("brush(null)");
    case BrushStyle::Solid: return QStringLiteral("brush(solid %1)").arg(Hex(brush.color));
    case BrushStyle::Hatched:
      return QStringLiteral("brush(hatch %1 %2)").arg(QLatin1String(HatchStyleName(brush.hatch)), Hex(brush.color));
  }
  return {};
}

QString FontText(const Font& f) {
  QString s = QStringLiteral("font(%1 %2").arg(f.faceName).arg(f.height);
  if (f.weight != 400 && f.weight != 0) s += QStringLiteral(" w%1").arg(f.weight);
  if (f.italic) s += QStringLiteral(" italic");
  if (f.underline) s += QStringLiteral(" underline");
  if (f.strikeOut) s += QStringLiteral(" strikeout");
  if (f.escapement != 0) s += QStringLiteral(" esc%1").arg(f.escapement);
  return s + u')';
}

QString BkText(const DrawRecord& r) {
  return r.bkMode == BkMode::Opaque ? QStringLiteral("bk(opaque %1)").arg(Hex(r.bkColor)) : QStringLiteral("bk(transparent)");
}

QString RopText(Rop2 rop) {
  switch (rop) {
    case Rop2::Not: return QStringLiteral("rop(not)");
    case Rop2::XorPen: return QStringLiteral("rop(xorpen)");
    case Rop2::NotXorPen: return QStringLiteral("rop(notxorpen)");
    case Rop2::CopyPen: return {};
  }
  return {};
}

bool OneOf(DrawOp op, std::initializer_list<DrawOp> ops) { return std::find(ops.begin(), ops.end(), op) != ops.end(); }

bool UsesBackground(const DrawRecord& r, bool filled) {
  const bool dashed = r.pen.style != PenStyle::Solid && r.pen.style != PenStyle::Null &&
                      r.pen.style != PenStyle::InsideFrame;
  return r.bkMode == BkMode::Opaque && (dashed || (filled && r.brush.style == BrushStyle::Hatched));
}

}  // namespace

const char* DrawOpName(DrawOp op) {
  switch (op) {
    case DrawOp::LineTo: return "LineTo";
    case DrawOp::Polyline: return "Polyline";
    case DrawOp::PolyPolyline: return "PolyPolyline";
    case DrawOp::PolyBezier: return "PolyBezier";
    case DrawOp::SmoothPolyline: return "SmoothPolyline";
    case DrawOp::SmoothBezier: return "SmoothBezier";
    case DrawOp::Arc: return "Arc";
    case DrawOp::Rectangle: return "Rectangle";
    case DrawOp::RoundRect: return "RoundRect";
    case DrawOp::Ellipse: return "Ellipse";
    case DrawOp::Pie: return "Pie";
    case DrawOp::Polygon: return "Polygon";
    case DrawOp::PolyPolygon: return "PolyPolygon";
    case DrawOp::GradientPolygon: return "GradientPolygon";
    case DrawOp::FillRect: return "FillRect";
    case DrawOp::InvertRect: return "InvertRect";
    case DrawOp::FocusRect: return "FocusRect";
    case DrawOp::Image: return "Image";
    case DrawOp::TextOut: return "TextOut";
    case DrawOp::DrawText: return "DrawText";
  }
  return "?";
}

QString DrawRecord::ToString() const {
  using enum DrawOp;
  QStringList parts{QLatin1String(DrawOpName(op))};
  const bool filled = OneOf(op, {Rectangle, RoundRect, Ellipse, Pie, Polygon, PolyPolygon});
  const bool isText = OneOf(op, {TextOut, DrawText});
  const bool usesPen = !isText && !OneOf(op, {FillRect, InvertRect, FocusRect, Image, GradientPolygon});

  if (op == PolyPolyline || op == PolyPolygon) {
    QStringList c;
    for (int n : counts) c << QString::number(n);
    parts << u'[' + c.join(u',') + u']';
  }
  const bool hasRect =
      OneOf(op, {Arc, Pie, Rectangle, RoundRect, Ellipse, FillRect, InvertRect, FocusRect, Image, DrawText});
  if (hasRect) parts << RectText(rect);
  for (Point p : points) parts << PointText(p);
  if (op == DrawText) parts << QStringLiteral("0x%1").arg(format, 0, 16);
  if (op == GradientPolygon) parts << gradient.ToString();
  if (op == Image) parts << QStringLiteral("%1x%2").arg(imageSize.cx).arg(imageSize.cy);
  if (isText) parts << u'"' + text + u'"' << FontText(font) << QStringLiteral("color(%1)").arg(Hex(textColor)) << BkText(*this);
  if (usesPen) parts << PenText(pen);
  if (filled || op == FillRect) parts << BrushText(brush);
  const bool hatchedArea = op == FillRect && bkMode == BkMode::Opaque && brush.style == BrushStyle::Hatched;
  if ((usesPen && UsesBackground(*this, filled)) || hatchedArea) parts << BkText(*this);
  if (usesPen && !OneOf(op, {SmoothPolyline, SmoothBezier})) {
    const QString rop = RopText(rop2);
    if (!rop.isEmpty()) parts << rop;
  }
  return parts.join(u' ');
}

}  // namespace vorrel
