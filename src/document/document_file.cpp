/*
 * Turns a file on disk into a document and back, with a message for the user when either fails.
 * Opening reads the file, decides whether it is a compound file or a bare stream, and passes the
 * contents to ReadDocumentStream; the resulting status then selects the message. Saving builds the
 * whole stream in memory before the compound file is written, so an error while building it leaves
 * the disk untouched.
 */
#include "document/document_file.h"

#include "document/document_sections.h"
#include "document/document_stream.h"
#include "document/whole_file.h"
#include "model/section_registry.h"
#include "platform/compound_file_format.h"
#include "platform/compound_file_reader.h"
#include "platform/compound_file_writer.h"
#include "platform/string_table.h"

#include <QFileInfo>

namespace vorrel {

namespace {
const QString kContentsStream = QStringLiteral("Contents");

enum DocumentMessage {
  kDamagedDocumentMessage = 40101,
  kCannotOpenMessage = 40102,
  kPreviousVersionMessage = 40103,
  kSaveFailedMessage = 40104,
  kUnconvertedSectionsMessage = 40105,
  kNewerVersionMessage = 40108,
  kNotDocumentMessage = 40109,
  kEmptyFileMessage = 40110,
};

// An empty text goes with kRead, so callers can show whatever message they get.
QString MessageFor(DocumentReadStatus status, const QString& path) {
  switch (status) {
    case DocumentReadStatus::kRead:
      return {};
    case DocumentReadStatus::kNewerVersion:
      return LoadResourceString(kNewerVersionMessage).arg(path);
    case DocumentReadStatus::kDamaged:
      return LoadResourceString(kDamagedDocumentMessage).arg(path);
    case DocumentReadStatus::kPreviousVersionUnreadable:
      return LoadResourceString(kPreviousVersionMessage).arg(path);
    case DocumentReadStatus::kCannotOpen:
      return LoadResourceString(kCannotOpenMessage).arg(path);
    case DocumentReadStatus::kEmptyFile:
      return LoadResourceString(kEmptyFileMessage).arg(path);
    case DocumentReadStatus::kNotDocument:
      return LoadResourceString(kNotDocumentMessage).arg(path);
  }
  return {};
}

// A file that is no compound file is read as a bare document stream (the
// control's form); when that fails, or a compound file holds no document
// stream, the file is some other kind of file.
DocumentReadResult ReadDocumentBytes(const QByteArray& data, const SectionRegistry& registry) {
  DocumentReadResult read;
  if (!CompoundFileReader::IsCompoundFile(data)) {
    read = ReadDocumentStream(data, registry);
    // Only kDamaged is changed: without the compound format around it, a stream that cannot be
    // parsed is no evidence of a document. The version statuses pass through, so a bare stream
    // from a newer version still gets its own message.
    if (read.status == DocumentReadStatus::kDamaged) read.status = DocumentReadStatus::kNotDocument;
    return read;
  }
  try {
    const CompoundFileReader reader(data);
    if (!reader.HasStream(kContentsStream)) {
      read.status = DocumentReadStatus::kNotDocument;
      return read;
    }
    // Here kDamaged stays as it is, since the named stream shows that this was meant to be a
    // document.
    return ReadDocumentStream(reader.ReadStream(kContentsStream), registry);
  } catch (const CompoundFileError&) {
    // The container itself could not be read, as opposed to the stream inside it.
    read.status = DocumentReadStatus::kDamaged;
  }
  return read;
}
}  // namespace

DocumentOpenResult OpenDocumentFile(const QString& path, const SectionRegistry& registry) {
  DocumentOpenResult result;
  const QFileInfo file(path);
  QByteArray data = ReadWholeFile(path);
  if (!data.isNull()) {
    data.chop(2);
    result.read = ReadDocumentBytes(data, registry);
  } else if (file.isFile() && file.size() == 0) {
    // Null data does not tell an empty file from an unreadable one, so the size on disk decides. A
    // missing path or a directory fails isFile() and becomes kCannotOpen.
    result.read.status = DocumentReadStatus::kEmptyFile;
  } else {
    result.read.status = DocumentReadStatus::kCannotOpen;
  }
  result.message = MessageFor(result.read.status, path);
  return result;
}

DocumentOpenResult OpenDocumentFile(const QString& path) { return OpenDocumentFile(path, GetStandardSections()); }

bool SaveDocumentFile(const QString& path, LayerList& document, const SectionRegistry& registry,
                      QString* message) {
  QString error;
  try {
    DocumentWriteResult written = WriteDocumentStream(document, registry);
    // Refused before a writer exists, so the file at the path is not touched.
    if (written.status == DocumentWriteStatus::kUnconvertedSections) {
      if (message) *message = LoadResourceString(kUnconvertedSectionsMessage);
      return false;
    }
    bool saved = false;
    {
      // The inner block ends the writer's life before the contents are moved out to be recycled.
      CompoundFileWriter writer;
      writer.AddStream(kContentsStream, written.contents);
      saved = writer.WriteToFile(path, &error);
    }
    RecycleDocumentStream(std::move(written.contents));
    if (saved) return true;
  } catch (const ArchiveError& e) {
    // An ArchiveError from building the stream ends in the same message as a failed write, with
    // its own text as the reason.
    error = QString::fromStdString(e.what());
  }
  // The two-argument arg() fills both places in one pass, so a "%2" inside the path is not
  // mistaken for a place marker.
  if (message) *message = LoadResourceString(kSaveFailedMessage).arg(path, error);
  return false;
}

bool SaveDocumentFile(const QString& path, LayerList& document, QString* message) {
  return SaveDocumentFile(path, document, GetStandardSections(), message);
}

}  // namespace vorrel
