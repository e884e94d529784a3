#pragma once

// Document files: the stream "Contents" of a compound file (or a plain
// stream, as the control writes it), opened into a new document and saved
// in one step, so that a failed save leaves the previous file whole.

#include "engine/document/document_stream.h"

#include <QString>

namespace vorrel {

struct DocumentOpenResult {
  DocumentReadResult read;
  // For the user when the document was not opened.
  QString message;
};

DocumentOpenResult OpenDocumentFile(const QString& path, const SectionRegistry& registry);
DocumentOpenResult OpenDocumentFile(const QString& path);

// Empty when the file can be read as a script into a new document;
// otherwise the message that tells the user why not (it cannot be read, or
// it is not text).
QString CheckScriptFile(const QString& path);

// True when saved; otherwise false with a message for the user.
bool SaveDocumentFile(const QString& path, LayerList& document, const SectionRegistry& registry,
                      QString* message);
bool SaveDocumentFile(const QString& path, LayerList& document, QString* message);

}  // namespace vorrel
