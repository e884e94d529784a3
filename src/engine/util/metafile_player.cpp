#include "engine/util/metafile_player.h"

#include "engine/platform/enhanced_metafile.h"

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

QByteArray ConvertEnhancedMetafileToSvg(const QByteArray& metafile) {
  // libemf2svg reads record after record until an end-of-file record,
  // trusting each record's size: it gets a copy (it takes a writable
  // buffer) of the whole records alone, with an end-of-file record last.
  QByteArray records = EnhancedMetafile::WholeRecords(metafile);
  if (records.isEmpty()) return {};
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
