#include "util/metafile_player.h"

#include "platform/enhanced_metafile.h"

#include <QtEndian>

extern "C" {
#include <emf2svg.h>
}

#include <cstdlib>
#include <memory>

// libemf2svg shuts fontconfig down (FcFini) each time it has matched the font
// of a text record, while the window system's font database goes on using
// fontconfig and its caches: fontconfig then stops the program on an
// assertion, or its freed caches are read. This definition, the program's
// own, is the one the library's call reaches, and fontconfig stays up until
// the process ends.
extern "C" void FcFini() {}

namespace vorrel {

namespace {

// Header fields (little-endian 32-bit words at these byte offsets).
constexpr int kHeaderSizeField = 4;
constexpr int kDescriptionCharsField = 60;
constexpr int kDescriptionOffsetField = 64;
constexpr int kPixelFormatSizeField = 88;
constexpr int kPixelFormatOffsetField = 92;
constexpr quint64 kHeaderWithPixelFormatSize = 100;

quint64 HeaderField(const QByteArray& records, int offset) {
  return qFromLittleEndian<quint32>(records.constData() + offset);
}

bool LiesWithin(quint64 offset, quint64 length, quint64 end) {
  return length == 0 || (offset >= EnhancedMetafile::kMinHeaderSize && offset + length <= end);
}

// A description of no stated length is read up to its first null character,
// which must then come before the end.
bool EndsWithin(const QByteArray& records, quint64 offset, quint64 end) {
  if (offset == 0) return true;
  for (quint64 at = offset; at + 1 < end; at += 2) {
    if (records.at(static_cast<qsizetype>(at)) == 0 && records.at(static_cast<qsizetype>(at + 1)) == 0) return true;
  }
  return false;
}

// libemf2svg takes the header's sizes and offsets on trust: the header
// record, its description and its pixel format must lie within the bytes.
bool HeaderLiesWithin(const QByteArray& records) {
  const quint64 headerSize = HeaderField(records, kHeaderSizeField);
  if (headerSize > static_cast<quint64>(records.size())) return false;
  const quint64 descriptionChars = HeaderField(records, kDescriptionCharsField);
  const quint64 descriptionOffset = HeaderField(records, kDescriptionOffsetField);
  if (descriptionChars == 0 ? !EndsWithin(records, descriptionOffset, headerSize)
                            : !LiesWithin(descriptionOffset, 2 * descriptionChars, headerSize))
    return false;
  if (headerSize < kHeaderWithPixelFormatSize) return true;
  return LiesWithin(HeaderField(records, kPixelFormatOffsetField), HeaderField(records, kPixelFormatSizeField),
                    headerSize);
}

}  // namespace

QByteArray ConvertEnhancedMetafileToSvg(const QByteArray& metafile) {
  const qint64 length = EnhancedMetafile::GetStoredLength(metafile);
  if (length <= 0) return {};
  // libemf2svg takes a writable buffer; it gets a copy of the records.
  QByteArray records = metafile.left(length);
  if (!HeaderLiesWithin(records)) return {};
  generatorOptions options{};
  options.verbose = false;
  options.emfplus = true;
  options.svgDelimiter = true;
  char* svg = nullptr;
  size_t svgLength = 0;
  const int ok = emf2svg(records.data(), static_cast<size_t>(records.size()), &svg, &svgLength, &options);
  const std::unique_ptr<char, decltype(&std::free)> owner(svg, &std::free);
  if (!ok || !svg || svgLength == 0) return {};
  return QByteArray(svg, static_cast<qsizetype>(svgLength));
}

}  // namespace vorrel
