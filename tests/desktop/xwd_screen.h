#pragma once

// The screen of a virtual X server as the tests see it: Xvfb started with
// "-fbdir" keeps its screen in a file, an XWD image, which these functions
// read, and the places where a colour shows on it.

#include "engine/platform/colorref.h"
#include "engine/util/palette.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>

namespace vorrel::test {

// Palette indexes of colours nothing else on the program's screen uses: the
// screen tests colour their boxes with them and find the boxes by them.
constexpr int kRed = 8;
constexpr int kGreen = 26;
constexpr int kBlue = 28;
constexpr int kMagenta = 15;
constexpr int kCyan = 12;

// How many pixels differ between two looks at the screen; all of them when
// the sizes differ.
inline qint64 CountChangedPixels(const QImage& first, const QImage& second) {
  if (first.size() != second.size()) return qint64(first.width()) * first.height();
  const QImage a = first.convertToFormat(QImage::Format_RGB32);
  const QImage b = second.convertToFormat(QImage::Format_RGB32);
  qint64 changed = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) changed += rowA[x] != rowB[x];
  }
  return changed;
}

inline quint32 ReadXwdWord(const QByteArray& bytes, qint64 offset, bool bigEndian) {
  const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + offset;
  return bigEndian ? (quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3])
                   : (quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0]);
}

// An XWD screen of 32 bits a pixel; null when the bytes are not one.
inline QImage DecodeXwd(const QByteArray& bytes) {
  if (bytes.size() < 100) return {};
  // The header's words are in the writer's byte order; its version is 7.
  const bool bigEndian = ReadXwdWord(bytes, 4, true) == 7;
  const auto word = [&](int index) { return ReadXwdWord(bytes, index * 4, bigEndian); };
  const quint32 headerSize = word(0);
  const quint32 width = word(4);
  const quint32 height = word(5);
  const quint32 byteOrder = word(7);  // 0 least significant byte first
  const quint32 bitsPerPixel = word(11);
  const quint32 bytesPerLine = word(12);
  const quint32 colours = word(19);
  const qint64 start = qint64(headerSize) + qint64(colours) * 12;
  if (bitsPerPixel != 32 || width == 0 || height == 0 || width > 10000 || height > 10000) return {};
  if (start + qint64(bytesPerLine) * height > bytes.size()) return {};
  QImage image(int(width), int(height), QImage::Format_RGB32);
  for (quint32 y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
    const qint64 row = start + qint64(y) * bytesPerLine;
    for (quint32 x = 0; x < width; ++x) {
      const quint32 pixel = ReadXwdWord(bytes, row + x * 4, byteOrder != 0);
      line[x] = 0xff000000u | (pixel & 0xffffffu);
    }
  }
  return image;
}

// The screen file of screen 0 in the server's -fbdir folder.
inline QImage ReadXvfbScreen(const QString& folder) {
  QFile screen(folder + QStringLiteral("/Xvfb_screen0"));
  return screen.open(QIODevice::ReadOnly) ? DecodeXwd(screen.readAll()) : QImage();
}

struct ColourRegion {
  QRect bounds;
  int pixels = 0;
};

inline ColourRegion FindColour(const QImage& image, QRgb colour) {
  ColourRegion region;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if ((line[x] & 0xffffffu) != (colour & 0xffffffu)) continue;
      region.bounds |= QRect(x, y, 1, 1);
      ++region.pixels;
    }
  }
  return region;
}

inline QRgb PaletteRgb(int index) {
  const COLORREF c = GetPaletteColor(index);
  return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

}  // namespace vorrel::test
