// Feeds any bytes to the document reader, as a compound file when they start
// like one and as a plain "Contents" stream otherwise. Nothing may crash, hang
// or allocate without bound; a refused stream gives no document; a document
// that was read writes a stream that reads back. What this program writes
// of what it read is settled after one such pass (a picture section that
// holds no picture in use, for one, is not written again): writing it once
// more gives the same bytes.
#include "document/document_stream.h"
#include "model/picture_list.h"
#include "platform/compound_file_format.h"
#include "platform/compound_file_reader.h"

#include "fuzz_support.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace vorrel;

using fuzz::Check;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartHeadlessApplication(argc, argv);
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
  return 0;
}
