// Feeds any bytes to the reader of the XML document form, into an import
// context without a controller. Nothing may crash, hang, overflow the stack
// or allocate without bound; a context that read a document holds one entry
// per layer in each of its per-layer arrays.
#include "engine/xml/xml_document_io.h"

#include "fuzz_support.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace vorrel;

using fuzz::Check;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartHeadlessApplication(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  XmlDocumentIO io;
  io.ImportXmlText(bytes);
  const std::size_t layers = static_cast<std::size_t>(io.GetLayerCount());
  Check(io.GetOrientations().size() == layers && io.GetTitles().size() == layers &&
        io.GetLineTables().size() == layers && io.GetFreeBoxTables().size() == layers &&
        io.GetFreeLineTables().size() == layers);
  for (const auto& table : io.GetBoxTables())
    for (const XmlBoxRecord& record : table->Records()) Check(record.box == nullptr);
  return 0;
}
