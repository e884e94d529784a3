// Feeds any bytes as a style file to the style-file import. Nothing may
// crash, hang or allocate beyond the layer's boxes and lines.
#include "style_file_fuzz_input.h"

#include "engine/model/shape_library.h"
#include "fuzz_support.h"
#include "private_folder.h"

#include <cstddef>
#include <cstdint>

namespace {
QString g_folder;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  vorrel::fuzz::StartHeadlessApplication(argc, argv);
  vorrel::GetShapeLibrary().LoadBuiltIn();
  g_folder = QString::fromStdString(scrib::fuzz::MakePrivateFolder("style_file_fuzz").string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vorrel::fuzz::ImportStyleFileBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                                     g_folder);
  return 0;
}
