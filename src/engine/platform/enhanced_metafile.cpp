/*
 * Checks the headers of metafile bytes, rebuilds a copy from their whole records and paints a
 * preview from the bitmaps they carry. Apart from the test for the older Windows format, the
 * public methods rest on IsEnhancedMetafile, directly or through GetStoredLength. WholeRecords and
 * RenderPreview walk the records alike: read type and size, check them against the stored length,
 * then advance by the size. Fields are read through little-endian helpers that check the bounds of
 * the byte array.
 */
#include "engine/platform/enhanced_metafile.h"

#include <QPainter>
#include <QRectF>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <vector>
#include <cmath>
#include <optional>

namespace vorrel {

namespace {

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
// The type word and the size word that open each record.
constexpr int kRecordHeaderSize = 8;
// Matches what DecodeBitmap writes: two letters and three 32-bit words, 2 + 12 bytes.
constexpr int kBitmapFileHeaderSize = 14;

// Little-endian reads that give nothing past the end.
std::optional<quint32> U32(const QByteArray& bytes, qint64 offset) {
  // The sum is formed in 64 bits, so a large stored offset cannot wrap round and pass.
  if (offset < 0 || offset + 4 > bytes.size()) return std::nullopt;
  const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + offset);
  return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

std::optional<quint16> U16(const QByteArray& bytes, qint64 offset) {
  if (offset < 0 || offset + 2 > bytes.size()) return std::nullopt;
  const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + offset);
  return quint16(p[0] | (p[1] << 8));
}

// A word past the end of the bytes reads as 0, the same as a stored zero. For the bitmap sizes
// that means refusal in DecodeBitmap.
qint32 I32(const QByteArray& bytes, qint64 offset) { return static_cast<qint32>(U32(bytes, offset).value_or(0)); }

// A bitmap record: where its picture goes and where its bits are, relative
// to the record.
struct BitmapRecord {
  // Width and height may be negative; RenderPreview then mirrors the bitmap.
  QRectF destination;
  QRect source;  // empty: the whole bitmap
  qint64 infoOffset = 0;
  qint64 infoSize = 0;
  qint64 bitsOffset = 0;
  qint64 bitsSize = 0;
};

// Offsets count from the record's type word. Types not listed give no value, and RenderPreview
// steps over them.
std::optional<BitmapRecord> ReadBitmapRecord(const QByteArray& bytes, qint64 pos, quint32 type) {
  BitmapRecord r;
  auto at = [&](int offset) { return I32(bytes, pos + offset); };
  switch (type) {
    case EnhancedMetafile::kStretchDiBitsRecord:
      r.destination = QRectF(at(24), at(28), at(72), at(76));
      r.source = QRect(at(32), at(36), at(40), at(44));
      r.infoOffset = at(48), r.infoSize = at(52), r.bitsOffset = at(56), r.bitsSize = at(60);
      break;
    case EnhancedMetafile::kSetDiBitsToDeviceRecord:
      // This record has no separate destination size: the source's width and height at 40 and 44
      // serve for both, so the bitmap is drawn unscaled.
      r.destination = QRectF(at(24), at(28), at(40), at(44));
      r.source = QRect(at(32), at(36), at(40), at(44));
      r.infoOffset = at(48), r.infoSize = at(52), r.bitsOffset = at(56), r.bitsSize = at(60);
      break;
    case EnhancedMetafile::kBitBltRecord:
    case EnhancedMetafile::kStretchBltRecord:
      r.destination = QRectF(at(24), at(28), at(32), at(36));
      // Only the stretching record has source extents at 100 and 104; for the plain one the source
      // stays empty and the whole bitmap is used.
      if (type == EnhancedMetafile::kStretchBltRecord) r.source = QRect(at(44), at(48), at(100), at(104));
      r.infoOffset = at(84), r.infoSize = at(88), r.bitsOffset = at(92), r.bitsSize = at(96);
      break;
    default:
      return std::nullopt;
  }
  return r;
}

// The bitmap of a record as a bitmap file that the image readers take.
QImage DecodeBitmap(const QByteArray& bytes, qint64 pos, qint64 recordSize, const BitmapRecord& r) {
  // Offsets and sizes come from signed words, so negative ones must be refused. A size of 0, as in
  // a blit without a bitmap, ends here too.
  auto inside = [&](qint64 offset, qint64 size) { return offset >= 0 && size > 0 && offset + size <= recordSize; };
  if (!inside(r.infoOffset, r.infoSize) || !inside(r.bitsOffset, r.bitsSize)) return {};
  QByteArray file;
  const qint64 total = kBitmapFileHeaderSize + r.infoSize + r.bitsSize;
  file.reserve(total);
  file.append("BM");
  auto append32 = [&file](quint32 v) {
    for (int i = 0; i < 4; ++i) file.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  append32(static_cast<quint32>(total));
  append32(0);
  // Where the pixels start: the information block comes straight after the file header, so a
  // 40-byte block gives 54.
  append32(static_cast<quint32>(kBitmapFileHeaderSize + r.infoSize));
  // Copied separately from the bits, since the record may leave a gap between the two.
  file.append(bytes.mid(pos + r.infoOffset, r.infoSize));
  file.append(bytes.mid(pos + r.bitsOffset, r.bitsSize));
  QImage image = QImage::fromData(file, "BMP");
  if (image.isNull()) return {};
  const QRect whole = image.rect();
  // A source that reaches outside the bitmap is ignored and the whole bitmap is kept.
  if (r.source.isValid() && r.source != whole && whole.contains(r.source)) image = image.copy(r.source);
  return image;
}

}  // namespace

bool EnhancedMetafile::IsEnhancedMetafile(const QByteArray& bytes) {
  if (bytes.size() < kMinHeaderSize) return false;
  const quint32 size = U32(bytes, 4).value_or(0);
  // A missing word compares unequal to any number. The header record must also lie completely
  // within the bytes.
  return U32(bytes, 0) == kHeaderRecord && U32(bytes, 40) == kSignature && size >= kMinHeaderSize &&
         size <= static_cast<quint64>(bytes.size());
}

bool EnhancedMetafile::IsWindowsMetafile(const QByteArray& bytes) {
  if (U32(bytes, 0) == kPlaceableKey) return true;
  // The plain header: memory or disk type, nine words of header.
  const auto type = U16(bytes, 0);
  // Too few bytes leave these values empty, the comparisons fail and the answer is false.
  return (type == 1 || type == 2) && U16(bytes, 2) == 9;
}

namespace {

// Header fields: byte offsets of 32-bit words.
constexpr int kHeaderSizeField = 4;
constexpr int kDescriptionCharsField = 60;
constexpr int kDescriptionOffsetField = 64;
constexpr int kPixelFormatSizeField = 88;
constexpr int kPixelFormatOffsetField = 92;
// Shorter headers do not hold the pixel format fields, so the words at 88 and 92 are not read as
// such.
constexpr quint64 kHeaderWithPixelFormatSize = 100;

// A length of 0 passes whatever the offset. Otherwise the part must start after the fixed header
// fields, so that it cannot overlap them.
bool LiesWithin(quint64 offset, quint64 length, quint64 end) {
  return length == 0 || (offset >= EnhancedMetafile::kMinHeaderSize && offset + length <= end);
}

// A description of no stated length runs to its first null character.
bool EndsWithin(const QByteArray& bytes, quint64 offset, quint64 end) {
  if (offset == 0) return true;
  // Steps by two bytes because the characters are 16-bit; reaching the end without a null fails.
  for (quint64 at = offset; at + 2 <= end; at += 2) {
    if (U16(bytes, static_cast<qint64>(at)) == 0) return true;
  }
  return false;
}

}  // namespace

bool EnhancedMetafile::HeaderPartsLieWithin(const QByteArray& bytes) {
  if (!IsEnhancedMetafile(bytes)) return false;
  const quint64 headerSize = U32(bytes, kHeaderSizeField).value_or(0);
  const quint64 descriptionChars = U32(bytes, kDescriptionCharsField).value_or(0);
  const quint64 descriptionOffset = U32(bytes, kDescriptionOffsetField).value_or(0);
  // The length counts characters of two bytes: 10 characters at offset 100 need a header of at
  // least 120 bytes.
  if (descriptionChars == 0 ? !EndsWithin(bytes, descriptionOffset, headerSize)
                            : !LiesWithin(descriptionOffset, 2 * descriptionChars, headerSize))
    return false;
  if (headerSize < kHeaderWithPixelFormatSize) return true;
  return LiesWithin(U32(bytes, kPixelFormatOffsetField).value_or(0), U32(bytes, kPixelFormatSizeField).value_or(0),
                    headerSize);
}

QByteArray EnhancedMetafile::WholeRecords(const QByteArray& bytes) {
  const qint64 length = GetStoredLength(bytes);
  if (length <= 0) return {};
  // The header's parts are checked against the header record alone.
  const qint64 headerSize = U32(bytes, kHeaderSizeField).value_or(0);
  // Cutting the bytes to the stored length first makes a header larger than that length fail, so
  // the walk below starts within it.
  if (!HeaderPartsLieWithin(bytes.left(length))) return {};
  qint64 end = headerSize;
  quint32 records = 1;
  // Eight readable bytes are needed before both words can be dereferenced.
  while (end + kRecordHeaderSize <= length) {
    const quint32 type = *U32(bytes, end);
    const quint32 size = *U32(bytes, end + 4);
    // The minimum size also keeps the walk moving; a size of 0 would repeat the same record for
    // ever. A second header record ends the walk as well.
    if (type == kHeaderRecord || type == kEndOfFileRecord || size < kRecordHeaderSize || size % 4 != 0 ||
        end + size > length)
      break;
    end += size;
    ++records;
  }
  // The end-of-file record: no palette entries, the palette's offset just
  // after the record's fixed part, and the record's own size last.
  constexpr quint32 kEndOfFileSize = 20;
  constexpr quint32 kPaletteOffset = 16;
  QByteArray out = bytes.left(end);
  out.reserve(end + kEndOfFileSize);
  for (const quint32 word : {kEndOfFileRecord, kEndOfFileSize, 0u, kPaletteOffset, kEndOfFileSize}) {
    char le[4];
    qToLittleEndian(word, le);
    out.append(le, 4);
  }
  constexpr int kLengthField = 48;
  constexpr int kRecordCountField = 52;
  // Must follow the appending, so that the length includes the new last record. A 108-byte header
  // with records of 24 and 16 bytes gives 168 bytes and a count of 4.
  qToLittleEndian(static_cast<quint32>(out.size()), out.data() + kLengthField);
  qToLittleEndian(records + 1, out.data() + kRecordCountField);
  return out;
}

qint64 EnhancedMetafile::GetStoredLength(const QByteArray& bytes) {
  if (!IsEnhancedMetafile(bytes)) return 0;
  const qint64 length = U32(bytes, 48).value_or(0);
  // A stored length too small to hold even the header is disregarded in favour of all the bytes.
  return length >= kMinHeaderSize ? std::min<qint64>(length, bytes.size()) : bytes.size();
}

Size EnhancedMetafile::GetBoundsSize(const QByteArray& bytes) {
  if (!IsEnhancedMetafile(bytes)) return {};
  // The bounds include their last unit, so 0 to 99 is 100 wide. Subtracting in 64 bits avoids
  // overflow at extreme values.
  const qint64 width = qint64(I32(bytes, 16)) - I32(bytes, 8) + 1;
  const qint64 height = qint64(I32(bytes, 20)) - I32(bytes, 12) + 1;
  if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX) return {};
  return Size(static_cast<int>(width), static_cast<int>(height));
}

QImage EnhancedMetafile::RenderPreview(const QByteArray& bytes) {
  const qint64 length = GetStoredLength(bytes);
  if (length == 0) return {};

  struct Placed {
    QRectF destination;
    QImage image;
  };
  // Gathered before painting, because the picture's size may depend on all the destinations.
  std::vector<Placed> placed;
  for (qint64 pos = 0; pos + kRecordHeaderSize <= length;) {
    const quint32 type = *U32(bytes, pos);
    const quint32 size = *U32(bytes, pos + 4);
    // A damaged record ends the walk, but the bitmaps found before it are still shown.
    if (size < kRecordHeaderSize || size % 4 != 0 || pos + size > length) break;
    if (type == kEndOfFileRecord) break;
    if (const auto record = ReadBitmapRecord(bytes, pos, type)) {
      QImage image = DecodeBitmap(bytes, pos, size, *record);
      if (!image.isNull() && record->destination.width() != 0 && record->destination.height() != 0)
        placed.push_back({record->destination, std::move(image)});
    }
    pos += size;
  }
  if (placed.empty()) return {};

  QRectF area(I32(bytes, 8), I32(bytes, 12), GetBoundsSize(bytes).cx, GetBoundsSize(bytes).cy);
  // Without usable bounds, the area is the union of the destinations, normalised because their
  // extents may be negative.
  if (area.isEmpty()) {
    area = QRectF();
    for (const Placed& p : placed) area = area.united(p.destination.normalized());
  }
  if (area.isEmpty()) return {};
  // Only ever shrinks: an area of 8192 by 2048 gets scale 0.5 and a picture of 4096 by 1024.
  const double scale = std::min(1.0, kMaxPreviewSide / std::max(area.width(), area.height()));
  const QSize size(std::max(1, int(std::ceil(area.width() * scale))), std::max(1, int(std::ceil(area.height() * scale))));
  QImage preview(size, QImage::Format_ARGB32_Premultiplied);
  preview.fill(Qt::transparent);
  QPainter painter(&preview);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.scale(scale, scale);
  // Set after the scale, so points are shifted first and scaled second; the other order would
  // shift by unscaled units.
  painter.translate(-area.topLeft());
  for (const Placed& p : placed) {
    const QRectF& d = p.destination;
    // Negative extents mirror the bitmap.
    const QImage image = p.image.mirrored(d.width() < 0, d.height() < 0);
    painter.drawImage(d.normalized(), image);
  }
  painter.end();
  return preview;
}

}  // namespace vorrel
