#include "util/metafile_player.h"

#include "platform/enhanced_metafile.h"

extern "C" {
#include <emf2svg.h>
}

#include <cstdlib>
#include <memory>

namespace vorrel {

QByteArray ConvertEnhancedMetafileToSvg(const QByteArray& metafile) {
  const qint64 length = EnhancedMetafile::GetStoredLength(metafile);
  if (length <= 0) return {};
  // libemf2svg takes a writable buffer; it gets a copy of the records.
  QByteArray records = metafile.left(length);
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
