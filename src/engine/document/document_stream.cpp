#include "engine/document/document_stream.h"

#include "engine/document/document_sections.h"
#include "engine/document/ole_item_part.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_stream.h"
#include "engine/model/object_colors.h"
#include "engine/model/picture_list.h"
#include "engine/model/section_registry.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/section_directory.h"

#include <utility>

namespace vorrel {

namespace {
constexpr qint32 kEndOfLayers = 0;
// Documents of the previous major version continue their GOTO labels here.
constexpr qint32 kPreviousVersionLabelNumber = 500;

void ReadEndMark(Archive& ar) {
  if (ar.AtEnd()) return;
  if (ar.ReadInt32() != kEndOfLayers) throw ArchiveError("no end mark after the layers");
}

DocumentReadResult Refused(DocumentReadStatus status, int version, int versionBefore) {
  SetFileVersion(versionBefore);
  DocumentReadResult result;
  result.status = status;
  result.fileVersion = version;
  return result;
}

// What the program takes over from a document read whole: the custom
// colours, the user shapes, and the boxes' codes of the user shapes, which
// follow the shapes to the places they took in the library.
void FinishRead(LayerList& document, const DocumentReadState& reading) {
  if (!reading.customColours.isEmpty()) {
    Archive colours(reading.customColours);
    ReadCustomColors(colours);
  }
  if (!reading.userShapes.isEmpty()) {
    Archive shapes(reading.userShapes);
    UserShapePictures().Read(shapes);
  }
  document.FinishRead();
}
}  // namespace

DocumentReadResult ReadDocumentStream(const QByteArray& contents, const SectionRegistry& registry) {
  const int versionBefore = GetFileVersion();
  auto document = std::make_unique<LayerList>();
  DocumentReadState reading;
  Archive ar(contents);
  try {
    // The legacy header fonts of the page layout go into the current
    // layer's font table, which while reading is the first layer.
    DiagramModel* model = document->AddLayer();
    document->GetPageLayout().SetLayer(model);
    LayerReadResult read = LayerReadResult::kMoreLayers;
    for (bool first = true;; first = false) {
      LayerContext layer{*model, *document, first, &reading};
      read = ReadLayer(ar, layer, registry);
      if (read == LayerReadResult::kNewerVersion)
        return Refused(DocumentReadStatus::kNewerVersion, GetFileVersion(), versionBefore);
      if (read == LayerReadResult::kNoPreviousVersionReader)
        return Refused(DocumentReadStatus::kPreviousVersionUnreadable, GetFileVersion(), versionBefore);
      if (read != LayerReadResult::kMoreLayers) break;
      model = document->AddLayer();
    }
    // A previous-version document is one layer, read from its directory
    // alone; other documents end their layers with a mark, and the OLE items
    // follow unless the control wrote them.
    if (read != LayerReadResult::kPreviousVersionRead) {
      ReadEndMark(ar);
      const auto* firstLayer = static_cast<const DiagramModel*>(document->GetFirst());
      if (!ar.AtEnd() && firstLayer->GetWriterKind() != kControlWriter) ReadOleItemPart(ar, *document);
    }
  } catch (const ArchiveError&) {
    return Refused(DocumentReadStatus::kDamaged, GetFileVersion(), versionBefore);
  }
  if (GetFileVersion() < kFirstCurrentFormatVersion) document->SetNextLabelNumber(kPreviousVersionLabelNumber);
  // The stored counter replaces what the layers made while reading counted.
  if (reading.storedLastLayerNumber > 0) document->SetLastLayerNumber(reading.storedLastLayerNumber);
  document->RenumberObjects();
  document->SetCurrentIndex(0);
  document->GetPageLayout().SetLayer(document->GetCurrentLayer());
  FinishRead(*document, reading);
  DocumentReadResult result;
  result.status = DocumentReadStatus::kRead;
  result.fileVersion = GetFileVersion();
  result.document = std::move(document);
  result.bytesRead = ar.GetPosition();
  return result;
}

DocumentReadResult ReadDocumentStream(const QByteArray& contents) {
  return ReadDocumentStream(contents, GetStandardSections());
}

namespace {
DocumentWriteStatus WriteDocumentAs(Archive& ar, LayerList& document, const SectionRegistry& registry,
                                    qint32 writerKind) {
  for (ListElement* e = document.GetFirst(); e; e = e->GetNext()) {
    for (const KeptSection& section : static_cast<DiagramModel*>(e)->GetKeptSections()) {
      if (section.version != kCurrentFileVersion) return DocumentWriteStatus::kUnconvertedSections;
    }
  }
  SetFileVersion(kCurrentFileVersion);
  // The user shapes in use are marked, then numbered as the first layer
  // stores them.
  document.PrepareWrite();
  UserShapePictures().PrepareWrite();
  for (ListElement* e = document.GetFirst(); e; e = e->GetNext()) {
    auto* model = static_cast<DiagramModel*>(e);
    model->PrepareWrite();
    LayerContext layer{*model, document, e == document.GetFirst()};
    layer.writerKind = writerKind;
    WriteLayer(ar, layer, registry, e->GetNext() != nullptr);
  }
  ar.WriteInt32(kEndOfLayers);
  if (writerKind != kControlWriter) WriteOleItemPart(ar, document);
  return DocumentWriteStatus::kWritten;
}

DocumentWriteResult WriteDocumentStreamAs(LayerList& document, const SectionRegistry& registry, qint32 writerKind) {
  Archive ar;
  DocumentWriteResult result;
  result.status = WriteDocumentAs(ar, document, registry, writerKind);
  if (result.status == DocumentWriteStatus::kWritten) result.contents = ar.Data();
  return result;
}
}  // namespace

DocumentWriteStatus WriteDocumentStream(Archive& ar, LayerList& document, const SectionRegistry& registry) {
  return WriteDocumentAs(ar, document, registry, kMainProgramWriter);
}

DocumentWriteResult WriteDocumentStream(LayerList& document, const SectionRegistry& registry) {
  return WriteDocumentStreamAs(document, registry, kMainProgramWriter);
}

DocumentWriteResult WriteControlDocumentStream(LayerList& document) {
  return WriteDocumentStreamAs(document, GetStandardSections(), kControlWriter);
}

DocumentWriteResult WriteDocumentStream(LayerList& document) {
  return WriteDocumentStream(document, GetStandardSections());
}

}  // namespace vorrel
