#pragma once

// Small metafiles of each form, made by hand the way their writers lay
// them out: a red rectangle with a black border and the text "Hi".

#include "engine/util/emf_writer.h"

#include <QByteArray>
#include <QtEndian>

#include <initializer_list>

namespace vorrel::test {

// Where the Windows metafile draws, in its own units.
inline constexpr Rect kWmfWindow(0, 0, 1000, 500);
inline constexpr Rect kWmfRectangle(100, 100, 600, 400);

class WmfBuilder {
 public:
  void Record(quint16 function, std::initializer_list<quint16> params) {
    const auto words = static_cast<quint32>(3 + params.size());
    Put32(words);
    Put16(function);
    for (quint16 p : params) Put16(p);
    m_maxRecord = std::max(m_maxRecord, words);
  }
  // The records behind the 18-byte header.
  QByteArray Finish(quint16 objects) {
    Record(0x0000, {});
    QByteArray out;
    const auto fileWords = static_cast<quint32>((18 + m_records.size()) / 2);
    Append16(out, 1);
    Append16(out, 9);
    Append16(out, 0x0300);
    Append32(out, fileWords);
    Append16(out, objects);
    Append32(out, m_maxRecord);
    Append16(out, 0);
    return out + m_records;
  }

  static void Append16(QByteArray& b, quint16 v) {
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
  }
  static void Append32(QByteArray& b, quint32 v) {
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
  }

 private:
  void Put16(quint16 v) { Append16(m_records, v); }
  void Put32(quint32 v) { Append32(m_records, v); }
  QByteArray m_records;
  quint32 m_maxRecord = 3;
};

inline quint16 Lo(int r, int g) { return static_cast<quint16>(r | (g << 8)); }

// A plain Windows metafile: window, pen, brush, rectangle, font and text.
inline QByteArray MakeWindowsMetafile() {
  WmfBuilder b;
  b.Record(0x0103, {8});  // anisotropic mapping
  b.Record(0x020B, {static_cast<quint16>(kWmfWindow.top), static_cast<quint16>(kWmfWindow.left)});
  b.Record(0x020C, {static_cast<quint16>(kWmfWindow.Height()), static_cast<quint16>(kWmfWindow.Width())});
  b.Record(0x02FA, {0, 10, 0, Lo(0, 0), 0});  // black pen, 10 wide
  b.Record(0x012D, {0});
  b.Record(0x02FC, {0, Lo(255, 0), 0, 0});  // red brush
  b.Record(0x012D, {1});
  b.Record(0x041B, {static_cast<quint16>(kWmfRectangle.bottom), static_cast<quint16>(kWmfRectangle.right),
                    static_cast<quint16>(kWmfRectangle.top), static_cast<quint16>(kWmfRectangle.left)});
  // Font: height -80, weight 400, face "Arial" in 32 bytes.
  b.Record(0x02FB, {static_cast<quint16>(-80),
                    0,
                    0,
                    0,
                    400,
                    0,
                    0,
                    0,
                    0,
                    Lo('A', 'r'),
                    Lo('i', 'a'),
                    Lo('l', 0),
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0,
                    0});
  b.Record(0x012D, {2});
  b.Record(0x0521, {2, Lo('H', 'i'), 300, 700});  // "Hi" at (700, 300)
  return b.Finish(3);
}

// The placeable header in front of a Windows metafile.
inline QByteArray MakePlaceableMetafile(const QByteArray& wmf, Rect box, quint16 unitsPerInch) {
  QByteArray out;
  WmfBuilder::Append32(out, 0x9AC6CDD7);
  WmfBuilder::Append16(out, 0);
  for (int v : {box.left, box.top, box.right, box.bottom}) WmfBuilder::Append16(out, static_cast<quint16>(v));
  WmfBuilder::Append16(out, unitsPerInch);
  WmfBuilder::Append32(out, 0);
  WmfBuilder::Append16(out, 0);
  return out + wmf;
}

// An enhanced metafile from the program's own writer: 200 by 100 units, a
// blue rectangle on the left half and a black text on the right.
inline QByteArray MakeProgramEmf() {
  EmfWriter writer(Rect(0, 0, 199, 99), Rect(0, 0, 5291, 2645));
  writer.SelectPen(RGB(0, 0, 0), 2);
  writer.SelectBrush(RGB(0, 0, 255));
  writer.Rectangle(Rect(10, 10, 100, 90));
  writer.SelectFont(QStringLiteral("DejaVu Sans"), -30, 700, false, 0);
  writer.Text(Point(120, 60), QStringLiteral("Hi"), RGB(0, 0, 0));
  return writer.Finish();
}

}  // namespace vorrel::test
