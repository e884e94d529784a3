/*
 * Reads a metafile from disk and returns it as enhanced-metafile bytes, whichever of three forms
 * it has. LoadMetafileFile tests for the enhanced form, then the plain Windows form, then the
 * placeable key; the first match decides how the bytes are cut or converted. Failures go through
 * Tell and give empty bytes, so callers need to test only the result. All numbers are read as
 * little-endian at fixed byte offsets, and the readers do not check the length themselves.
 */
#include "engine/util/metafile_file.h"

#include "engine/platform/enhanced_metafile.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/util/windows_metafile_converter.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <climits>

namespace vorrel {

namespace {

// Hundredths of a millimetre per inch.
constexpr int kHimetricPerInch = 2540;
// The bounds are four 32-bit values from here on: left, top, right and bottom at 8, 12, 16 and 20.
constexpr int kEnhancedBoundsOffset = 8;
// The plain Windows metafile header: type (1 memory, 2 disk), header size
// in words (9), version, size of the whole file in words.
constexpr int kPlainHeaderSize = 18;
constexpr int kPlainSizeOffset = 6;

// These four readers require that the caller has already made sure the bytes reach past offset
// plus the value's width.
quint16 U16At(const QByteArray& b, int offset) { return qFromLittleEndian<quint16>(b.constData() + offset); }
qint16 I16At(const QByteArray& b, int offset) { return qFromLittleEndian<qint16>(b.constData() + offset); }
quint32 U32At(const QByteArray& b, int offset) { return qFromLittleEndian<quint32>(b.constData() + offset); }
qint32 I32At(const QByteArray& b, int offset) { return qFromLittleEndian<qint32>(b.constData() + offset); }

// Without a notice the failure stays silent. A path, when given, fills the place marker in the
// message text.
void Tell(UserNotice* notice, int id, const QString& path = {}) {
  if (!notice) return;
  const QString text = LoadResourceString(id);
  notice->ShowMessage(path.isEmpty() ? text : text.arg(path));
}

bool IsPlainWindowsMetafile(const QByteArray& bytes) {
  // Covers the reads below and also the later read of the file size at offset 6.
  if (bytes.size() < kPlainHeaderSize) return false;
  const quint16 type = U16At(bytes, 0);
  const quint16 version = U16At(bytes, 4);
  return (type == 1 || type == 2) && U16At(bytes, 2) == 9 && (version == 0x100 || version == 0x300);
}

// The file as it is on disk, without the two zero bytes the shared reader
// adds; nothing for a file that cannot be read.
std::optional<QByteArray> ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

}  // namespace

Size PlaceableMetafileHeader::GetExtent() const {
  if (unitsPerInch <= 0) return {};
  // A box 1440 units wide at 1440 units per inch gives 2540, one inch. The product is formed in 64
  // bits before dividing, and the division drops the remainder: 100 units at 96 per inch give
  // 2645.
  return Size(static_cast<int>(qint64(boundingBox.Width()) * kHimetricPerInch / unitsPerInch),
              static_cast<int>(qint64(boundingBox.Height()) * kHimetricPerInch / unitsPerInch));
}

std::optional<PlaceableMetafileHeader> ReadPlaceableHeader(const QByteArray& bytes) {
  // The length must exceed the 22 header bytes, so a header with no body is refused and every
  // offset read below lies inside the bytes.
  if (bytes.size() <= kPlaceableHeaderSize || U32At(bytes, 0) != kPlaceableMetafileKey) return std::nullopt;
  PlaceableMetafileHeader header;
  // The corners are signed 16-bit values, so a box may start left of or above zero.
  header.boundingBox = Rect(I16At(bytes, 6), I16At(bytes, 8), I16At(bytes, 10), I16At(bytes, 12));
  header.unitsPerInch = U16At(bytes, 14);
  if (header.unitsPerInch == 0 || header.boundingBox.IsRectEmpty()) return std::nullopt;
  return header;
}

QByteArray LoadMetafileFile(const QString& path, Size* size, UserNotice* notice) {
  const std::optional<QByteArray> bytes = ReadFile(path);
  if (!bytes) {
    Tell(notice, kMetafileOpenMessageId, path);
    return {};
  }

  if (EnhancedMetafile::IsEnhancedMetafile(*bytes)) {
    if (size) {
      // Subtracting in 64 bits keeps extreme corners from overflowing an int; the result is then
      // clamped back to the int range.
      const qint64 w = qint64(I32At(*bytes, kEnhancedBoundsOffset + 8)) - I32At(*bytes, kEnhancedBoundsOffset);
      const qint64 h = qint64(I32At(*bytes, kEnhancedBoundsOffset + 12)) - I32At(*bytes, kEnhancedBoundsOffset + 4);
      *size = Size(static_cast<int>(std::clamp<qint64>(w, INT_MIN, INT_MAX)),
                   static_cast<int>(std::clamp<qint64>(h, INT_MIN, INT_MAX)));
    }
    // Bytes that follow the stored length in the file are dropped.
    return bytes->left(EnhancedMetafile::GetStoredLength(*bytes));
  }

  if (IsPlainWindowsMetafile(*bytes)) {
    if (U32At(*bytes, kPlainSizeOffset) == 0) {
      Tell(notice, kMetafileBitsSizeMessageId);
      return {};
    }
    // The plain form carries no extent, so a square of 1000 hundredths of a millimetre, 10 mm a
    // side, stands in for it.
    QByteArray converted = ConvertWindowsMetafile(*bytes, Size(kPlainMetafileExtent, kPlainMetafileExtent));
    if (converted.isEmpty()) Tell(notice, kMetafileFromBitsMessageId);
    return converted;
  }

  // The length test comes first because reading the key takes four bytes.
  if (bytes->size() < 4 || U32At(*bytes, 0) != kPlaceableMetafileKey) {
    Tell(notice, kNotMetafileMessageId, path);
    return {};
  }
  // A placeable header that cannot describe a picture is refused before
  // anything is divided by its units.
  const std::optional<PlaceableMetafileHeader> header = ReadPlaceableHeader(*bytes);
  if (!header) {
    Tell(notice, kNotMetafileMessageId, path);
    return {};
  }
  // The caller gets the size in metafile units, while the converter below gets hundredths of a
  // millimetre. The size is set before the conversion, so it is also set when that fails.
  if (size) *size = header->GetSize();
  QByteArray converted = ConvertWindowsMetafile(bytes->mid(kPlaceableHeaderSize), header->GetExtent());
  if (converted.isEmpty()) Tell(notice, kPlaceableFromBitsMessageId);
  return converted;
}

}  // namespace vorrel
