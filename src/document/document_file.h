#pragma once

// Document files: the stream "Contents" of a compound file (or a plain
// stream, as the control writes it), opened into a new document and saved
// in one step, so that a failed save leaves the previous file whole.

#include "document/document_stream.h"

#include <QString>

namespace vorrel {

struct DocumentOpenResult {
  DocumentReadResult read;
  // For the user when the document was not opened.
  QString message;
};

DocumentOpenResult OpenDocumentFile(const QString& path, const SectionRegistry& registry);
DocumentOpenResult OpenDocumentFile(const QString& path);

// True when saved; otherwise false with a message for the user.
bool SaveDocumentFile(const QString& path, LayerList& document, const SectionRegistry& registry,
                      QString* message);
bool SaveDocumentFile(const QString& path, LayerList& document, QString* message);

}  // namespace vorrel
