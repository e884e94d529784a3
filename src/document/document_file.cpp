#include "document/document_file.h"

#include "document/section_registry.h"
#include "document/whole_file.h"
#include "platform/compound_file_format.h"
#include "platform/compound_file_reader.h"
#include "platform/compound_file_writer.h"
#include "platform/string_table.h"

namespace vorrel {

namespace {
const QString kContentsStream = QStringLiteral("Contents");

enum DocumentMessage {
  kWrongFileVersionMessage = 40100,
  kDamagedDocumentMessage = 40101,
  kCannotOpenMessage = 40102,
  kPreviousVersionMessage = 40103,
  kSaveFailedMessage = 40104,
  kUnconvertedSectionsMessage = 40105,
};

QString MessageFor(DocumentReadStatus status, const QString& path) {
  switch (status) {
    case DocumentReadStatus::kRead:
      return {};
    case DocumentReadStatus::kNewerVersion:
      return LoadResourceString(kWrongFileVersionMessage);
    case DocumentReadStatus::kDamaged:
      return LoadResourceString(kDamagedDocumentMessage).arg(path);
    case DocumentReadStatus::kPreviousVersionUnreadable:
      return LoadResourceString(kPreviousVersionMessage).arg(path);
    case DocumentReadStatus::kCannotOpen:
      return LoadResourceString(kCannotOpenMessage).arg(path);
  }
  return {};
}
}  // namespace

DocumentOpenResult OpenDocumentFile(const QString& path, const SectionRegistry& registry) {
  DocumentOpenResult result;
  QByteArray data = ReadWholeFile(path);
  if (data.isNull()) {
    result.read.status = DocumentReadStatus::kCannotOpen;
  } else {
    data.chop(2);
    try {
      const QByteArray contents = CompoundFileReader::IsCompoundFile(data)
                                      ? CompoundFileReader(data).ReadStream(kContentsStream)
                                      : data;
      result.read = ReadDocumentStream(contents, registry);
    } catch (const CompoundFileError&) {
      result.read.status = DocumentReadStatus::kDamaged;
    }
  }
  result.message = MessageFor(result.read.status, path);
  return result;
}

DocumentOpenResult OpenDocumentFile(const QString& path) { return OpenDocumentFile(path, GetStandardSections()); }

bool SaveDocumentFile(const QString& path, LayerList& document, const SectionRegistry& registry,
                      QString* message) {
  QString error;
  try {
    const DocumentWriteResult written = WriteDocumentStream(document, registry);
    if (written.status == DocumentWriteStatus::kUnconvertedSections) {
      if (message) *message = LoadResourceString(kUnconvertedSectionsMessage);
      return false;
    }
    CompoundFileWriter writer;
    writer.AddStream(kContentsStream, written.contents);
    if (writer.WriteToFile(path, &error)) return true;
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
