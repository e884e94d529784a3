#pragma once

// The "Contents" stream of a document: every layer (its section directory
// and sections), an int32 0 that ends them, then the OLE item part.

#include "engine/model/layer_list.h"

#include <QByteArray>

#include <memory>

namespace vorrel {

class Archive;
class SectionRegistry;

enum class DocumentReadStatus {
  kRead,
  kNewerVersion,           // "Wrong File Version"; nothing was read
  kDamaged,                // the stream is not a sound document
  kPreviousVersionUnreadable,
  kCannotOpen,             // the file could not be read at all
  kEmptyFile,              // the file holds no bytes
  kNotDocument,            // the file is no document of this program
};

struct DocumentReadResult {
  DocumentReadStatus status = DocumentReadStatus::kDamaged;
  // The version of the last layer directory read.
  int fileVersion = 0;
  // Only when the status is kRead: the layers, the first one current, with
  // the records of the whole document.
  std::unique_ptr<LayerList> document;
  // Only when the status is kRead: how many bytes of the contents the
  // document took, so that a reader of a longer stream goes on after it.
  qint64 bytesRead = 0;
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
// damaged gives no document at all and changes nothing of the program. The
// layers are made as a new document makes them, so that what a layer does
// not store keeps a new layer's value. The custom colours and the user
// shapes of a document that was read are taken over by the program. The
// current file version is left at the version of the last directory read,
// or as it was when nothing was read.
DocumentReadResult ReadDocumentStream(const QByteArray& contents, const SectionRegistry& registry);
DocumentReadResult ReadDocumentStream(const QByteArray& contents);

// Writes the document at the current version. It must hold a layer.
DocumentWriteResult WriteDocumentStream(LayerList& document, const SectionRegistry& registry);
DocumentWriteResult WriteDocumentStream(LayerList& document);
// The embeddable control's form of the same: its layers say so, and the
// stream ends with the mark after the layers, without OLE items.
DocumentWriteResult WriteControlDocumentStream(LayerList& document);
// The same into an archive that stores, which may hand its bytes on as
// they come (a file being saved); nothing is written when the status says
// so.
DocumentWriteStatus WriteDocumentStream(Archive& ar, LayerList& document, const SectionRegistry& registry);

}  // namespace vorrel
