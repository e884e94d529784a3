// Feeds any bytes to the document reader, as a compound file when they start
// like one and as a plain "Contents" stream otherwise. Nothing may crash, hang
// or allocate without bound; a refused stream gives no document; a document
// that was read writes a stream that reads back. What this program writes
// of what it read is settled after one such pass (a picture section that
// holds no picture in use, for one, is not written again): writing it once
// more gives the same bytes. Then the document goes on as a user's would:
// every layer is laid out, drawn once and saved, and the first layer is
// built again from its script, laid out and saved; each save reads back.
#include "engine/document/document_stream.h"
#include "engine/layout/layout_engine.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/picture_list.h"
#include "engine/model/shape_library.h"
#include "engine/platform/compound_file_format.h"
#include "engine/platform/compound_file_reader.h"

#include "draw_once.h"
#include "fuzz_support.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace vorrel;

using fuzz::Check;

namespace {

void LayOut(DiagramModel* layer) {
  LayoutEngine engine;
  engine.BindModel(layer);
  engine.Prepare();
  engine.Run();
}

void SaveAndReadBack(LayerList& document) {
  const DocumentWriteResult written = WriteDocumentStream(document);
  if (written.status != DocumentWriteStatus::kWritten) return;
  Check(ReadDocumentStream(written.contents).status == DocumentReadStatus::kRead);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartHeadlessApplication(argc, argv);
  GetShapeLibrary().LoadBuiltIn();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray contents(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (CompoundFileReader::IsCompoundFile(contents)) {
    try {
      contents = CompoundFileReader(contents).ReadStream(QStringLiteral("Contents"));
    } catch (const CompoundFileError&) {
      return 0;
    }
  }
  // The user shapes of one document must not pile up over the runs.
  UserShapePictures().RemoveAll();

  DocumentReadResult read = ReadDocumentStream(contents);
  if (read.status != DocumentReadStatus::kRead) {
    Check(read.document == nullptr);
    return 0;
  }
  Check(read.document != nullptr && read.document->GetFirst() != nullptr);
  const DocumentWriteResult written = WriteDocumentStream(*read.document);
  if (written.status != DocumentWriteStatus::kWritten) return 0;
  DocumentReadResult again = ReadDocumentStream(written.contents);
  Check(again.status == DocumentReadStatus::kRead);
  const QByteArray settled = WriteDocumentStream(*again.document).contents;
  DocumentReadResult third = ReadDocumentStream(settled);
  Check(third.status == DocumentReadStatus::kRead);
  Check(WriteDocumentStream(*third.document).contents == settled);

  LayerList& document = *read.document;
  for (int i = 0; i < document.GetLayerCount(); ++i) LayOut(document.GetAt(i));
  fuzz::DrawEveryLayerOnce(document);
  SaveAndReadBack(document);
  DiagramModel* first = document.GetAt(0);
  first->CompileScript();
  LayOut(first);
  SaveAndReadBack(document);
  return 0;
}
