#pragma once

// Writes an enhanced metafile record by record: the form every metafile
// picture is kept in. Windows metafiles are converted through it, and the
// tests make their metafiles with it. Coordinates are device units of the
// metafile; the frame says how large they are on paper.

#include "engine/platform/colorref.h"
#include "engine/platform/geometry.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <span>

namespace vorrel {

class EmfWriter {
 public:
  // Record types of the format that this writer emits.
  enum RecordType : quint32 {
    kHeader = 1,
    kPolygon = 3,
    kPolyline = 4,
    kPolyPolygon = 8,
    kEndOfFile = 14,
    kSetBkMode = 18,
    kSetPolyFillMode = 19,
    kSetTextAlign = 22,
    kSetTextColor = 24,
    kIntersectClipRect = 30,
    kMoveTo = 27,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrush = 39,
    kDeleteObject = 40,
    kEllipse = 42,
    kRectangle = 43,
    kRoundRect = 44,
    kLineTo = 54,
    kStretchDIBits = 81,
    kCreateFont = 82,
    kExtTextOutW = 84,
  };
  static constexpr quint32 kNullBrush = 0x80000005;
  static constexpr quint32 kNullPen = 0x80000008;
  static constexpr quint32 kTransparentBkMode = 1;
  static constexpr quint32 kTextAlignBaseline = 24;
  // Pen styles of the pen record.
  enum PenStyle : quint32 { kSolidPen = 0, kDashPen = 1, kDotPen = 2, kDashDotPen = 3, kDashDotDotPen = 4 };

  // bounds: the device-unit rectangle the drawing covers; frame: the same
  // area in hundredths of a millimetre.
  EmfWriter(const Rect& bounds, const Rect& frame);

  // Each selects a new object in place of the one before and deletes that.
  void SelectPen(COLORREF color, int width, bool hidden = false, PenStyle style = kSolidPen);
  void SelectBrush(COLORREF color, bool hollow = false);
  void SelectFont(const QString& face, int height, int weight, bool italic, int escapement);

  void Rectangle(const Rect& rect);
  void RoundRect(const Rect& rect, Size corner);
  void Ellipse(const Rect& rect);
  void Line(Point from, Point to);
  void Polyline(std::span<const Point> points);
  void Polygon(std::span<const Point> points);
  void PolyPolygon(std::span<const Point> points, std::span<const int> counts);
  // The text's baseline starts at the point. advances: the distance from
  // each character to the next; without them an average width is assumed.
  void Text(Point origin, const QString& text, COLORREF color, std::span<const int> advances = {});
  // Drawing outside the rectangle is cut off from here on.
  void IntersectClipRect(const Rect& rect);
  // The image stretched onto the destination rectangle, as 32-bit pixels.
  void Image(const Rect& destination, const QImage& image);

  // The finished metafile; the writer is spent afterwards.
  QByteArray Finish();

 private:
  void Begin(quint32 type);
  void End();
  void U32(quint32 v);
  void I32(qint32 v) { U32(static_cast<quint32>(v)); }
  void RectL(const Rect& r);
  void PointL(Point p);
  Rect BoundsOf(std::span<const Point> points) const;
  void SelectNew(quint32 handle, quint32& current);

  QByteArray m_bytes;
  qint64 m_recordStart = 0;
  quint32 m_records = 0;
  quint32 m_nextHandle = 1;
  quint32 m_pen = 0;
  quint32 m_brush = 0;
  quint32 m_font = 0;
  int m_fontHeight = 16;
  Rect m_bounds;
  Rect m_frame;
};

}  // namespace vorrel
