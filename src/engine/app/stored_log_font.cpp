/*
 * Turns a font description into a fixed-size byte record and back by running the archive's font
 * routines over a memory buffer.
 */
#include "engine/app/stored_log_font.h"

#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/log_font.h"
#include "engine/util/font_table.h"

#include <QtEndian>

namespace vorrel {

namespace {

// Five 4-byte metrics and eight style bytes come first, which leaves (92 - 28) / 2 = 32 units.
constexpr int kFaceNameOffset = 28;
constexpr int kFaceNameUnits = (kStoredLogFontSize - kFaceNameOffset) / 2;
static_assert(kStoredLogFontSize == kLogFontRecordSize);

bool FaceNameEnds(const QByteArray& bytes) {
  for (int i = 0; i < kFaceNameUnits; ++i) {
    if (qFromLittleEndian<quint16>(bytes.constData() + kFaceNameOffset + 2 * i) == 0) return true;
  }
  return false;
}

}  // namespace

QByteArray LogFontToBytes(const LogFont& font) {
  Archive ar;
  WriteLogFont(ar, font);
  return ar.Data();
}

bool LogFontFromBytes(const QByteArray& bytes, LogFont& font) {
  // The size test must come first, since FaceNameEnds reads up to byte 91 without checking.
  if (bytes.size() != kStoredLogFontSize || !FaceNameEnds(bytes)) return false;
  // These records keep the current form whatever the version being read.
  const int version = GetFileVersion();
  // The version is shared state, so the previous value is put back after the read.
  SetFileVersion(kCurrentFileVersion);
  Archive ar(bytes);
  ReadLogFont(ar, font);
  SetFileVersion(version);
  return true;
}

}  // namespace vorrel
