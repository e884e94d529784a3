#include "engine/document/document_file.h"

#include "engine/document/document_sections.h"
#include "engine/document/document_stream.h"
#include "engine/document/whole_file.h"
#include "engine/model/section_registry.h"
#include "engine/platform/compound_file_format.h"
#include "engine/platform/compound_file_reader.h"
#include "engine/platform/compound_file_writer.h"
#include "engine/platform/string_table.h"
#include "engine/platform/whole_file_write.h"
#include "engine/script/script_text_utils.h"

#include <QFileInfo>

#include <optional>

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
  kNotTextMessage = 40111,
};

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
    if (read.status == DocumentReadStatus::kDamaged) read.status = DocumentReadStatus::kNotDocument;
    return read;
  }
  try {
    const CompoundFileReader reader(data);
    if (!reader.HasStream(kContentsStream)) {
      read.status = DocumentReadStatus::kNotDocument;
      return read;
    }
    return ReadDocumentStream(reader.ReadStream(kContentsStream), registry);
  } catch (const CompoundFileError&) {
    read.status = DocumentReadStatus::kDamaged;
  }
  return read;
}

// A large document's stream goes to its file as it is written, a chunk at
// a time, so that the document never exists a second time in memory: the
// file is opened with the first chunk, which follows the room left for the
// container's header; the header and the container's other sectors, which
// depend on the stream's size, come when the stream is complete.
constexpr qint64 kStreamChunk = qint64(1) << 20;

class ContentsFileSink : public ArchiveSink {
 public:
  explicit ContentsFileSink(const QString& path) : m_path(path) {}

  // False while the stream is still whole in the archive.
  bool Opened() const { return m_file.has_value(); }
  WholeFileWriter& File() { return *m_file; }

  void Append(const char* data, qint64 size) override {
    if (!m_file) {
      m_file.emplace(m_path);
      m_file->Append(QByteArray(cfb::kHeaderSize, '\0'));
    }
    m_file->Append(data, size);
  }
  void Overwrite(qint64 offset, const char* data, qint64 size) override {
    m_file->Overwrite(cfb::kHeaderSize + offset, data, size);
  }

 private:
  QString m_path;
  std::optional<WholeFileWriter> m_file;
};

// Puts the container around the stream already in the file.
FileWriteResult FinishContainer(WholeFileWriter& file, qint64 streamSize) {
  CompoundFileWriter container;
  container.AddStreamWrittenInPlace(kContentsStream, streamSize);
  CompoundFileWriter::Frame frame = container.FrameAroundStreamInPlace();
  file.Overwrite(0, frame.header);
  for (const QByteArray& piece : frame.after) file.Append(piece);
  return file.Commit();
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
    result.read.status = DocumentReadStatus::kEmptyFile;
  } else {
    result.read.status = DocumentReadStatus::kCannotOpen;
  }
  result.message = MessageFor(result.read.status, path);
  return result;
}

DocumentOpenResult OpenDocumentFile(const QString& path) { return OpenDocumentFile(path, GetStandardSections()); }

QString CheckScriptFile(const QString& path) {
  QByteArray data = ReadWholeFile(path);
  if (data.isNull()) return QFileInfo(path).isFile() ? QString() : LoadResourceString(kCannotOpenMessage).arg(path);
  // The two zero bytes the whole-file read puts after the file's own.
  data.chop(2);
  return IsScriptFileText(data) ? QString() : LoadResourceString(kNotTextMessage).arg(path);
}

bool SaveDocumentFile(const QString& path, LayerList& document, const SectionRegistry& registry,
                      QString* message) {
  QString error;
  try {
    ContentsFileSink sink(path);
    Archive ar = Archive::StoringTo(sink, kStreamChunk);
    if (WriteDocumentStream(ar, document, registry) == DocumentWriteStatus::kUnconvertedSections) {
      if (message) *message = LoadResourceString(kUnconvertedSectionsMessage);
      return false;
    }
    if (sink.Opened()) {
      ar.HandOverRest();
      const FileWriteResult written = FinishContainer(sink.File(), ar.GetLength());
      if (written.Written()) return true;
      error = written.reason;
    } else {
      // A small document is still whole in memory.
      CompoundFileWriter writer;
      writer.AddStream(kContentsStream, ar.Data());
      if (writer.WriteToFile(path, &error)) return true;
    }
  } catch (const ArchiveError& e) {
    error = QString::fromStdString(e.what());
  }
  if (message) *message = LoadResourceString(kSaveFailedMessage).arg(path, error);
  return false;
}

bool SaveDocumentFile(const QString& path, LayerList& document, QString* message) {
  return SaveDocumentFile(path, document, GetStandardSections(), message);
}

}  // namespace vorrel
