/*
 * Saves metafile bytes to a path, either unchanged or behind a freshly built placeable header.
 * Both save functions delete the old file before they look at the bytes, so saving an empty
 * metafile leaves no file at the path and returns a failure with a text from the string table.
 */
#include "engine/util/metafile_writers.h"

#include "engine/platform/string_table.h"
#include "engine/util/file_functions.h"

#include <QtEndian>

#include <array>

namespace vorrel {

namespace {

constexpr int kEmptyMetafileStringId = 40628;

FileWriteResult NothingToWrite() {
  FileWriteResult result;
  result.failure = FileWriteFailure::kOther;
  result.reason = LoadResourceString(kEmptyMetafileStringId);
  return result;
}

void PutPlaceableWord(QByteArray& bytes, int at, quint16 value) {
  qToLittleEndian(value, reinterpret_cast<uchar*>(bytes.data()) + at);
}

}  // namespace

QByteArray MakePlaceableMetafileHeader(const Rect& bounds, int unitFlag) {
  // The zero fill already supplies the handle at offset 4 and the reserved bytes at 16 to 19.
  QByteArray header(kPlaceableHeaderSize, '\0');
  qToLittleEndian(kPlaceableMetafileKey, reinterpret_cast<uchar*>(header.data()));
  // The cast keeps the low 16 bits: -1 is stored as 0xFFFF, which ReadPlaceableHeader reads back
  // as -1.
  PutPlaceableWord(header, 6, static_cast<quint16>(bounds.left));
  PutPlaceableWord(header, 8, static_cast<quint16>(bounds.top));
  PutPlaceableWord(header, 10, static_cast<quint16>(bounds.right));
  PutPlaceableWord(header, 12, static_cast<quint16>(bounds.bottom));
  PutPlaceableWord(header, 14, unitFlag == 1 ? kPlaceableTwipsPerInch : kPlaceablePixelsPerInch);
  // The checksum covers bytes 0 to 19, so every other field must be in place first. Bounds 0, 0,
  // 100, 50 at 96 units per inch give 0x5727.
  quint16 checksum = 0;
  for (int at = 0; at < 20; at += 2)
    checksum ^= qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(header.constData()) + at);
  PutPlaceableWord(header, 20, checksum);
  return header;
}

FileWriteResult SaveEnhancedMetafile(const QByteArray& metafile, const QString& path) {
  DeleteFileQuietly(path);
  if (metafile.isEmpty()) return NothingToWrite();
  return WriteWholeFile(path, metafile);
}

FileWriteResult SavePlaceableMetafile(const QByteArray& records, const QString& path, const Rect& bounds,
                                      int unitFlag) {
  DeleteFileQuietly(path);
  if (records.isEmpty()) return NothingToWrite();
  // Header and records go out in a single write call, so there is one result to report for both.
  const std::array<QByteArray, 2> pieces{MakePlaceableMetafileHeader(bounds, unitFlag), records};
  return WriteWholeFile(path, std::span<const QByteArray>(pieces));
}

}  // namespace vorrel
