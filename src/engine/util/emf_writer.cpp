/*
 * Builds an enhanced metafile in m_bytes, one record after another. The constructor writes the
 * header with gaps for the totals, the selection and drawing methods append records between Begin
 * and End, and Finish adds the closing record and fills the gaps. Pens, brushes and fonts are
 * created under fresh handles and selected through SelectNew, which also deletes the one they
 * replace. Numbers are little-endian and each record is padded to four bytes, so a field added to
 * a record also shifts any offsets written in it.
 */
#include "engine/util/emf_writer.h"

#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace vorrel {

namespace {

constexpr quint32 kSignature = 0x464D4520;  // " EMF"
constexpr quint32 kVersion = 0x10000;
constexpr int kHeaderSize = 108;
constexpr int kFaceNameChars = 32;
// Device size and its millimetres as a 96-dpi screen reports them.
constexpr int kDeviceWidth = 1920;
constexpr int kDeviceHeight = 1080;
constexpr int kDeviceWidthMm = 508;
constexpr int kDeviceHeightMm = 286;

}  // namespace

// The order of the fields fixes where Finish patches: type and size take 8 bytes, the two
// rectangles 32, signature and version 8, so the byte total sits at 48, the record count at 52 and
// the handle count at 56.
EmfWriter::EmfWriter(const Rect& bounds, const Rect& frame) : m_bounds(bounds), m_frame(frame) {
  Begin(kHeader);
  RectL(bounds);
  RectL(frame);
  U32(kSignature);
  U32(kVersion);
  U32(0);  // bytes, filled in by Finish
  U32(0);  // records, likewise
  U32(0);  // handles and reserved word, likewise
  U32(0);  // no description
  U32(0);
  U32(0);  // no palette
  I32(kDeviceWidth);
  I32(kDeviceHeight);
  I32(kDeviceWidthMm);
  I32(kDeviceHeightMm);
  U32(0);  // no pixel format
  U32(0);
  U32(0);  // not OpenGL
  // The same size again in micrometres: 508 mm becomes 508000.
  I32(kDeviceWidthMm * 1000);
  I32(kDeviceHeightMm * 1000);
  End();
  Q_ASSERT(m_bytes.size() == kHeaderSize);
}

// Remembers where the record starts and leaves its size 0 for End to fill in. There is a single
// m_recordStart, so records cannot be nested.
void EmfWriter::Begin(quint32 type) {
  m_recordStart = m_bytes.size();
  U32(type);
  U32(0);
}

// Pads before measuring, since the stored size has to include the padding and the next record must
// start on a multiple of four.
void EmfWriter::End() {
  while (m_bytes.size() % 4) m_bytes.append('\0');
  qToLittleEndian<quint32>(static_cast<quint32>(m_bytes.size() - m_recordStart), m_bytes.data() + m_recordStart + 4);
  ++m_records;
}

void EmfWriter::U32(quint32 v) {
  char buffer[4];
  qToLittleEndian<quint32>(v, buffer);
  m_bytes.append(buffer, 4);
}

void EmfWriter::RectL(const Rect& r) {
  I32(r.left);
  I32(r.top);
  I32(r.right);
  I32(r.bottom);
}

void EmfWriter::PointL(Point p) {
  I32(p.x);
  I32(p.y);
}

// Right and bottom are the largest coordinates themselves, not one past them: (2,5) and (7,1) give
// 2, 1, 7, 5. No points give a default Rect.
Rect EmfWriter::BoundsOf(std::span<const Point> points) const {
  if (points.empty()) return {};
  Rect r(points[0].x, points[0].y, points[0].x, points[0].y);
  for (const Point& p : points) {
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
  }
  return r;
}

// The new object is selected before the old one is deleted, because an object still selected
// cannot be deleted. A current handle of 0 means there is nothing of our own to delete.
void EmfWriter::SelectNew(quint32 handle, quint32& current) {
  Begin(kSelectObject);
  U32(handle);
  End();
  if (current != 0) {
    Begin(kDeleteObject);
    U32(current);
    End();
  }
  current = handle;
}

void EmfWriter::SelectPen(COLORREF color, int width, bool hidden, PenStyle style) {
  if (hidden) {
    SelectNew(kNullPen, m_pen);
    m_pen = 0;  // stock objects are never deleted
    return;
  }
  // Numbers are not reused after a deletion, so m_nextHandle ends up one above the highest handle
  // and Finish can write it as the table's size.
  const quint32 handle = m_nextHandle++;
  Begin(kCreatePen);
  U32(handle);
  U32(style);
  I32(std::max(0, width));
  I32(0);
  U32(color);
  End();
  SelectNew(handle, m_pen);
}

void EmfWriter::SelectBrush(COLORREF color, bool hollow) {
  if (hollow) {
    SelectNew(kNullBrush, m_brush);
    m_brush = 0;
    return;
  }
  const quint32 handle = m_nextHandle++;
  Begin(kCreateBrush);
  U32(handle);
  U32(0);  // solid
  U32(color);
  U32(0);
  End();
  SelectNew(handle, m_brush);
}

// A negative height means character height, as in a Windows LOGFONT. It is also kept for Text,
// which estimates advances from it.
void EmfWriter::SelectFont(const QString& face, int height, int weight, bool italic, int escapement) {
  const quint32 handle = m_nextHandle++;
  Begin(kCreateFont);
  U32(handle);
  I32(height);
  I32(0);
  I32(escapement);
  I32(escapement);
  I32(weight);
  U32(italic ? 1 : 0);  // italic, underline, strike-out, character set
  U32(0);               // precisions, quality, pitch and family
  // Two UTF-16 units go into each 32-bit word, the first in the low half: the A and r of Arial
  // become 0x00720041. Unit 31 is always 0, so longer names are cut to 31 units and stay
  // terminated.
  for (int i = 0; i < kFaceNameChars; i += 2) {
    const quint16 a = i < face.size() && i < kFaceNameChars - 1 ? face.at(i).unicode() : 0;
    const quint16 b = i + 1 < face.size() && i + 1 < kFaceNameChars - 1 ? face.at(i + 1).unicode() : 0;
    U32(a | (quint32(b) << 16));
  }
  End();
  SelectNew(handle, m_font);
  m_fontHeight = height;
}

void EmfWriter::Rectangle(const Rect& rect) {
  Begin(kRectangle);
  RectL(rect);
  End();
}

void EmfWriter::RoundRect(const Rect& rect, Size corner) {
  Begin(kRoundRect);
  RectL(rect);
  I32(corner.cx);
  I32(corner.cy);
  End();
}

void EmfWriter::Ellipse(const Rect& rect) {
  Begin(kEllipse);
  RectL(rect);
  End();
}

// The line record starts at the current position, hence the move before it.
void EmfWriter::Line(Point from, Point to) {
  Begin(kMoveTo);
  PointL(from);
  End();
  Begin(kLineTo);
  PointL(to);
  End();
}

void EmfWriter::Polyline(std::span<const Point> points) {
  if (points.size() < 2) return;
  Begin(kPolyline);
  RectL(BoundsOf(points));
  U32(static_cast<quint32>(points.size()));
  for (const Point& p : points) PointL(p);
  End();
}

// The closing edge is implied, so the first point need not be repeated.
void EmfWriter::Polygon(std::span<const Point> points) {
  if (points.size() < 2) return;
  Begin(kPolygon);
  RectL(BoundsOf(points));
  U32(static_cast<quint32>(points.size()));
  for (const Point& p : points) PointL(p);
  End();
}

// The counts split the points into consecutive polygons and must add up to the number of points.
void EmfWriter::PolyPolygon(std::span<const Point> points, std::span<const int> counts) {
  if (counts.empty() || points.empty()) return;
  Begin(kPolyPolygon);
  RectL(BoundsOf(points));
  U32(static_cast<quint32>(counts.size()));
  U32(static_cast<quint32>(points.size()));
  for (int count : counts) U32(static_cast<quint32>(std::max(0, count)));
  for (const Point& p : points) PointL(p);
  End();
}

// Colour, background mode and alignment are written with every text, so a text does not depend on
// what came before it.
void EmfWriter::Text(Point origin, const QString& text, COLORREF color, std::span<const int> advances) {
  Begin(kSetTextColor);
  U32(color);
  End();
  Begin(kSetBkMode);
  U32(kTransparentBkMode);
  End();
  Begin(kSetTextAlign);
  U32(kTextAlignBaseline);
  End();
  // The record: bounds, graphics mode, scales, then the text block whose
  // offsets count from the record's start.
  constexpr quint32 kStringOffset = 76;
  const auto chars = static_cast<quint32>(text.size());
  // The advances follow the text, rounded up to four bytes: 3 characters take 6 bytes, padded to
  // 8, so they start at 84. The padding loop below must agree with this.
  const quint32 dxOffset = kStringOffset + ((chars * 2 + 3) & ~3u);
  Begin(kExtTextOutW);
  RectL(Rect());
  U32(1);  // compatible graphics mode
  U32(0);  // scales, unused in that mode
  U32(0);
  PointL(origin);
  U32(chars);
  U32(kStringOffset);
  U32(0);  // no options
  RectL(Rect());
  U32(dxOffset);
  for (QChar c : text) {
    const quint16 unit = c.unicode();
    m_bytes.append(static_cast<char>(unit & 0xFF));
    m_bytes.append(static_cast<char>(unit >> 8));
  }
  while ((m_bytes.size() - m_recordStart) % 4) m_bytes.append('\0');
  // An average advance per character, as the writer knows no font metrics.
  const int advance = std::max(1, std::abs(m_fontHeight) * 11 / 20);
  // Characters beyond the given advances get the estimate; a font height of -24 gives 24 * 11 / 20
  // = 13.
  for (quint32 i = 0; i < chars; ++i) I32(i < advances.size() ? advances[i] : advance);
  End();
}

void EmfWriter::IntersectClipRect(const Rect& rect) {
  Begin(kIntersectClipRect);
  RectL(rect);
  End();
}

void EmfWriter::Image(const Rect& destination, const QImage& image) {
  if (image.isNull() || destination.IsRectEmpty()) return;
  // Transparent parts show white, as on the page.
  QImage pixels(image.size(), QImage::Format_RGB32);
  pixels.fill(Qt::white);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter painter(&pixels);
    painter.drawImage(0, 0, image);
  }
  constexpr quint32 kFixedPart = 80;
  constexpr quint32 kInfoHeaderSize = 40;
  constexpr quint32 kRgbColours = 0;
  constexpr quint32 kSourceCopy = 0x00CC0020;
  const qint32 width = pixels.width();
  const qint32 height = pixels.height();
  // Four bytes a pixel keep rows on the four-byte boundary a bitmap needs: 10 by 5 pixels give
  // rows of 40 bytes and 200 in all.
  const auto rowBytes = static_cast<quint32>(width) * 4;
  const quint32 bitsSize = rowBytes * static_cast<quint32>(height);
  Begin(kStretchDIBits);
  RectL(destination);
  I32(destination.left);
  I32(destination.top);
  I32(0);
  I32(0);
  I32(width);
  I32(height);
  U32(kFixedPart);
  U32(kInfoHeaderSize);
  // The pixels follow the 80 fixed bytes and the 40-byte bitmap header, at 120.
  U32(kFixedPart + kInfoHeaderSize);
  U32(bitsSize);
  U32(kRgbColours);
  U32(kSourceCopy);
  I32(destination.Width());
  I32(destination.Height());
  U32(kInfoHeaderSize);
  I32(width);
  I32(height);           // rows from the bottom up
  U32(1 | (32u << 16));  // one plane, 32 bits a pixel
  U32(0);                // not compressed
  U32(bitsSize);
  U32(0);
  U32(0);
  U32(0);
  U32(0);
  // Format_RGB32 lies in memory as blue, green, red and a spare byte, the
  // order of the bitmap's pixels.
  for (qint32 y = height - 1; y >= 0; --y)
    m_bytes.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), static_cast<qsizetype>(rowBytes));
  End();
}

// Can be called once: the buffer is handed over and left empty, without a header for further
// records.
QByteArray EmfWriter::Finish() {
  Begin(kEndOfFile);
  U32(0);
  U32(16);
  // The closing record repeats its own size, 20 bytes, in its last word.
  U32(20);
  End();
  // Patched after the closing record so that both totals include it.
  qToLittleEndian<quint32>(static_cast<quint32>(m_bytes.size()), m_bytes.data() + 48);
  qToLittleEndian<quint32>(m_records, m_bytes.data() + 52);
  qToLittleEndian<quint32>(m_nextHandle, m_bytes.data() + 56);
  return std::exchange(m_bytes, {});
}

}  // namespace vorrel
