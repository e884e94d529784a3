/*
 * Builds a style file in memory from plain structs whose defaults already describe a file, so a
 * caller sets only what its case needs. Bytes() fills a zeroed fixed part of 1056 bytes, then
 * appends the fonts, boxes and lines in that order, each of them optional. The start of a table is
 * stored in the fixed part just before the table is appended; a table left out keeps offset zero.
 */
#pragma once

// Writes style files of old release files byte by byte from their record
// tables, for the import's tests and the fuzz seeds. Written apart from the
// reader on purpose: it shares none of its code.

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <vector>

namespace vorrel::test {

struct StyleFontSpec {
  qint16 height = -13;
  qint16 weight = 400;
  quint8 italic = 0;
  quint8 underline = 0;
  quint8 strikeOut = 0;
  QString face = QStringLiteral("Arial");
};

struct StyleBoxSpec {
  quint16 width = 48;
  quint16 height = 24;
  quint8 shapeCode = 0;
  quint8 styleByte = 0;
  quint16 oldShape = 999;
  quint16 colours = 0;
  quint8 flags = 0;
  quint8 font = 0;
  quint16 alignment = 0;
};

struct StyleFileSpec {
  quint16 kind = 1;
  quint16 direction = 0;
  quint16 word6 = 0;
  qint16 horizontalDistance = 10;
  quint16 verticalDistance = 11;
  quint16 gotoLineDistance = 12;
  StyleFontSpec titleFont{-24, 700, 1, 0, 1, QStringLiteral("Title Face")};
  bool compact = false;
  bool withFonts = true;
  std::vector<StyleFontSpec> fonts = std::vector<StyleFontSpec>(16);
  bool withBoxes = true;
  int storedBoxCount = -1;  // -1: the number of box specs
  std::vector<StyleBoxSpec> boxes;
  bool withLines = true;
  std::vector<quint16> lineStyles;

  QByteArray Bytes() const {
    constexpr int kSettingsAt = 128;
    constexpr int kFontsAt = kSettingsAt + 928;
    QByteArray out(kFontsAt, '\0');
    // Both helpers overwrite bytes that already exist and never extend the array. They fetch
    // data() on each call because an append may move the buffer.
    auto put16 = [&out](int at, quint16 v) { qToLittleEndian<quint16>(v, out.data() + at); };
    auto put32 = [&out](int at, qint32 v) { qToLittleEndian<qint32>(v, out.data() + at); };
    auto putFont = [&](int at, const StyleFontSpec& f, int faceUnits) {
      put16(at, static_cast<quint16>(f.height));
      put16(at + 8, static_cast<quint16>(f.weight));
      out[at + 10] = static_cast<char>(f.italic);
      out[at + 11] = static_cast<char>(f.underline);
      out[at + 12] = static_cast<char>(f.strikeOut);
      // A face that fills all its units gets no terminating zero; a shorter one ends in the zeros
      // already there.
      for (int i = 0; i < f.face.size() && i < faceUnits; ++i) put16(at + 18 + 2 * i, f.face[i].unicode());
    };
    put32(4, kSettingsAt);
    put32(124, compact ? -1 : 0);
    put16(kSettingsAt + 0, kind);
    put16(kSettingsAt + 4, direction);
    put16(kSettingsAt + 6, word6);
    put16(kSettingsAt + 262, static_cast<quint16>(horizontalDistance));
    put16(kSettingsAt + 264, verticalDistance);
    put16(kSettingsAt + 434, gotoLineDistance);
    putFont(kSettingsAt + 460, titleFont, 64);

    if (withFonts) {
      // Must come before the appends, while the size is still the table's start, here 1056. No
      // count is stored for the fonts; sixteen of 50 bytes put the boxes at 1856.
      put32(8, out.size());
      for (const StyleFontSpec& f : fonts) {
        const int at = out.size();
        out.append(QByteArray(50, '\0'));
        putFont(at, f, 16);
      }
    }
    if (withBoxes) {
      put32(12, out.size());
      // A storedBoxCount of zero or more is written as it is, so the count can disagree with the
      // records that follow.
      const int count = storedBoxCount < 0 ? static_cast<int>(boxes.size()) : storedBoxCount;
      out.append(QByteArray(2, '\0'));
      put16(out.size() - 2, static_cast<quint16>(count));
      const int w = compact ? 1 : 2;
      for (const StyleBoxSpec& b : boxes) {
        // In the compact form just the low byte is kept: 999 is 0x3E7 and becomes 0xE7. A record
        // thus takes 15 bytes instead of 18.
        auto wide = [&](quint16 v) {
          out.append(static_cast<char>(v & 0xFF));
          if (w == 2) out.append(static_cast<char>(v >> 8));
        };
        auto word = [&](quint16 v) {
          out.append(static_cast<char>(v & 0xFF));
          out.append(static_cast<char>(v >> 8));
        };
        wide(b.width);
        wide(b.height);
        out.append(static_cast<char>(b.shapeCode));
        out.append(static_cast<char>(b.styleByte));
        wide(b.oldShape);
        word(b.colours);
        out.append(static_cast<char>(b.flags));
        out.append(static_cast<char>(b.font));
        word(b.alignment);
        // These two words come from no field of the spec and are not zero, so a reader that takes
        // them for one gets a conspicuous value.
        word(0xBEEF);
        word(0xBEEF);
      }
    }
    if (withLines) {
      put32(16, out.size());
      out.append(QByteArray(2, '\0'));
      put16(out.size() - 2, static_cast<quint16>(lineStyles.size()));
      for (quint16 style : lineStyles) {
        // Each line takes seven bytes, with the style at the second and third and fixed bytes
        // around it.
        out.append('\x7F');
        out.append(static_cast<char>(style & 0xFF));
        out.append(static_cast<char>(style >> 8));
        out.append("\x11\x22\x33\x44", 4);
      }
    }
    return out;
  }
};

}  // namespace vorrel::test
