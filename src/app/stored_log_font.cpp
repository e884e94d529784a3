/*
 * Converts a LogFont to and from a fixed-size little-endian record: five 32-bit metrics, eight
 * style bytes, then the face name in UTF-16 units. Both directions walk the fields in the same
 * order, so a change to one list has to be made in the other.
 */
#include "app/stored_log_font.h"

#include "platform/log_font.h"

#include <QtEndian>

namespace vorrel {

namespace {
constexpr int kMetricsSize = 5 * 4;
constexpr int kStyleSize = 8;
constexpr int kFaceUnits = 32;
// The parts add up to 20 + 8 + 2 * 32 = 92 bytes.
static_assert(kMetricsSize + kStyleSize + 2 * kFaceUnits == kStoredLogFontSize);
}  // namespace

QByteArray LogFontToBytes(const LogFont& font) {
  QByteArray bytes(kStoredLogFontSize, '\0');
  char* p = bytes.data();
  for (const qint32 metric : {font.height, font.width, font.escapement, font.orientation, font.weight}) {
    qToLittleEndian(metric, p);
    p += 4;
  }
  for (const quint8 style : {font.italic, font.underline, font.strikeOut, font.charSet, font.outPrecision,
                             font.clipPrecision, font.quality, font.pitchAndFamily}) {
    *p++ = static_cast<char>(style);
  }
  // The buffer starts zero-filled, so a name shorter than 32 units is already terminated, which
  // the reader insists on.
  const QString face = font.faceName.left(LogFont::kMaxFaceNameLength);
  for (const QChar c : face) {
    qToLittleEndian(c.unicode(), p);
    p += 2;
  }
  return bytes;
}

bool LogFontFromBytes(const QByteArray& bytes, LogFont& font) {
  if (bytes.size() != kStoredLogFontSize) return false;
  const char* p = bytes.constData();
  const char* face = p + kMetricsSize + kStyleSize;
  QString name;
  bool ended = false;
  for (int i = 0; i < kFaceUnits; ++i) {
    const auto unit = qFromLittleEndian<quint16>(face + 2 * i);
    if (unit == 0) {
      ended = true;
      break;
    }
    name.append(QChar(unit));
  }
  // A name with no zero among its 32 units is rejected here, before font is touched.
  if (!ended) return false;

  LogFont read;
  qint32* metrics[] = {&read.height, &read.width, &read.escapement, &read.orientation, &read.weight};
  for (qint32* metric : metrics) {
    *metric = qFromLittleEndian<qint32>(p);
    p += 4;
  }
  quint8* styles[] = {&read.italic,       &read.underline,     &read.strikeOut, &read.charSet,
                      &read.outPrecision, &read.clipPrecision, &read.quality,   &read.pitchAndFamily};
  for (quint8* style : styles) *style = static_cast<quint8>(*p++);
  read.faceName = name;
  font = read;
  return true;
}

}  // namespace vorrel
