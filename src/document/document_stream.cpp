/*
 * Converts between a byte stream and a stored document: the layers one after another, an end mark,
 * then the OLE items. Reading builds a new document and hands it over only when everything
 * succeeded; a failure yields just a status and the version found. The file version is state
 * shared with the code outside, so the reader saves it first and restores it when it refuses a
 * stream. Writing sets it to the current version and leaves it there.
 */
#include "document/document_stream.h"

#include "document/diagram_model.h"
#include "document/file_version.h"
#include "document/layer_stream.h"
#include "document/ole_item_part.h"
#include "document/section_directory.h"
#include "document/section_registry.h"
#include "platform/archive.h"

namespace vorrel {

namespace {
constexpr qint32 kEndOfLayers = 0;
// Documents of the previous major version continue their GOTO labels here.
constexpr qint32 kPreviousVersionLabelNumber = 500;

// A stream that stops right after its last layer is accepted without a mark. Any other value than
// 0 throws, which the reader reports as kDamaged.
void ReadEndMark(Archive& ar) {
  if (ar.AtEnd()) return;
  if (ar.ReadInt32() != kEndOfLayers) throw ArchiveError("no end mark after the layers");
}

// The version is passed in by value, so the result keeps the refused stream's version although the
// shared one is reset first.
DocumentReadResult Refused(DocumentReadStatus status, int version, int versionBefore) {
  SetFileVersion(versionBefore);
  DocumentReadResult result;
  result.status = status;
  result.fileVersion = version;
  return result;
}
}  // namespace

DocumentReadResult ReadDocumentStream(const QByteArray& contents, const SectionRegistry& registry) {
  const int versionBefore = GetFileVersion();
  auto document = std::make_unique<StoredDocument>();
  Archive ar(contents);
  try {
    // Starting with kMoreLayers makes the loop read at least one layer, which is why
    // layers.front() is valid further down.
    LayerReadResult read = LayerReadResult::kMoreLayers;
    while (read == LayerReadResult::kMoreLayers) {
      auto model = std::make_unique<DiagramModel>();
      LayerContext layer{*model, *document, document->layers.empty()};
      // The legacy header fonts of the page layout go into the current
      // layer's font table, which while reading is the first layer.
      if (layer.firstLayer) document->pageLayout.SetLayer(model.get());
      read = ReadLayer(ar, layer, registry);
      if (read == LayerReadResult::kNewerVersion)
        return Refused(DocumentReadStatus::kNewerVersion, GetFileVersion(), versionBefore);
      if (read == LayerReadResult::kNoPreviousVersionReader)
        return Refused(DocumentReadStatus::kPreviousVersionUnreadable, GetFileVersion(), versionBefore);
      // Moving the pointer leaves the model where it is, so the address given to the page layout
      // stays valid. The layer is added only after it was read, which keeps the test for the first
      // layer true during that read.
      document->layers.push_back(std::move(model));
    }
    // A previous-version document is one layer, read from its directory
    // alone; other documents end their layers with a mark, and the OLE items
    // follow unless the control wrote them.
    if (read != LayerReadResult::kPreviousVersionRead) {
      ReadEndMark(ar);
      if (!ar.AtEnd() && document->layers.front()->GetWriterKind() != kControlWriter)
        ReadOleItemPart(ar, *document);
    }
  } catch (const ArchiveError&) {
    return Refused(DocumentReadStatus::kDamaged, GetFileVersion(), versionBefore);
  }
  if (GetFileVersion() < kFirstCurrentFormatVersion) document->viewValues.nextLabelNumber = kPreviousVersionLabelNumber;
  document->pageLayout.SetLayer(document->layers.front().get());
  document->FinishRead();
  DocumentReadResult result;
  result.status = DocumentReadStatus::kRead;
  // After a successful read the shared version stays that of the document.
  result.fileVersion = GetFileVersion();
  result.document = std::move(document);
  return result;
}

DocumentReadResult ReadDocumentStream(const QByteArray& contents) {
  return ReadDocumentStream(contents, GetStandardSections());
}

DocumentWriteResult WriteDocumentStream(StoredDocument& document, const SectionRegistry& registry) {
  DocumentWriteResult result;
  for (const auto& model : document.layers) {
    // One kept section of another version stops the whole write, before the shared version is
    // changed or a byte is written.
    for (const KeptSection& section : model->GetKeptSections()) {
      if (section.version != kCurrentFileVersion) {
        result.status = DocumentWriteStatus::kUnconvertedSections;
        return result;
      }
    }
  }
  SetFileVersion(kCurrentFileVersion);
  document.PrepareWrite();
  Archive ar;
  for (std::size_t i = 0; i < document.layers.size(); ++i) {
    LayerContext layer{*document.layers[i], document, i == 0};
    // The last argument tells whether another layer follows: with three layers it is true, true,
    // false.
    WriteLayer(ar, layer, registry, i + 1 < document.layers.size());
  }
  ar.WriteInt32(kEndOfLayers);
  WriteOleItemPart(ar, document);
  result.contents = ar.Data();
  return result;
}

DocumentWriteResult WriteDocumentStream(StoredDocument& document) {
  return WriteDocumentStream(document, GetStandardSections());
}

}  // namespace vorrel
