#pragma once

// The "Contents" stream of a document: every layer (its section directory
// and sections), an int32 0 that ends them, then the OLE item part.

#include "document/stored_document.h"

#include <QByteArray>

#include <memory>

namespace vorrel {

class SectionRegistry;

enum class DocumentReadStatus {
  kRead,
  kNewerVersion,           // "Wrong File Version"; nothing was read
  kDamaged,                // the stream is not a sound document
  kPreviousVersionUnreadable,
  kCannotOpen,             // the file could not be read at all
};

struct DocumentReadResult {
  DocumentReadStatus status = DocumentReadStatus::kDamaged;
  // The version of the last layer directory read.
  int fileVersion = 0;
  // Only when the status is kRead.
  std::unique_ptr<StoredDocument> document;
};

enum class DocumentWriteStatus {
  kWritten,
  // Sections kept from a file of an older version, which their readers
  // would take for the current form, stand in the way.
  kUnconvertedSections,
};

struct DocumentWriteResult {
  DocumentWriteStatus status = DocumentWriteStatus::kWritten;
  QByteArray contents;
};

// Reads a whole stream into a new document; a stream that is refused or
// damaged gives no document at all. The current file version is left at the
// version of the last directory read, or as it was when nothing was read.
DocumentReadResult ReadDocumentStream(const QByteArray& contents, const SectionRegistry& registry);
DocumentReadResult ReadDocumentStream(const QByteArray& contents);

// Writes the document at the current version. It must hold a layer.
DocumentWriteResult WriteDocumentStream(StoredDocument& document, const SectionRegistry& registry);
DocumentWriteResult WriteDocumentStream(StoredDocument& document);

}  // namespace vorrel
