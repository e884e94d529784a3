#include "document/zorb_doc.h"

#include "document/diagram_model.h"
#include "document/document_file.h"
#include "document/document_stream.h"
#include "document/file_version.h"
#include "document/layer_list.h"
#include "model/picture_list.h"
#include "platform/archive.h"
#include "platform/string_table.h"
#include "script/script_compiler.h"
#include "view/shape_library.h"

namespace vorrel {

namespace {
enum DocumentMessage {
  kWrongFileVersionMessage = 40100,
  kUnconvertedSectionsMessage = 40105,
  kDamagedStreamMessage = 40106,
  kPreviousVersionStreamMessage = 40107,
};

QString MessageFor(DocumentReadStatus status) {
  switch (status) {
    case DocumentReadStatus::kNewerVersion:
      return LoadResourceString(kWrongFileVersionMessage);
    case DocumentReadStatus::kPreviousVersionUnreadable:
      return LoadResourceString(kPreviousVersionStreamMessage);
    default:
      return LoadResourceString(kDamagedStreamMessage);
  }
}
}  // namespace

CZorbDoc::CZorbDoc() = default;

CZorbDoc::~CZorbDoc() = default;

bool CZorbDoc::OnNewDocument() {
  auto layers = std::make_unique<LayerList>();
  DiagramModel* first = layers->AddLayer();
  layers->GetPageLayout().SetLayer(first);
  GetViewController().SetLayerList(std::move(layers));
  // The print setup and the page grid's page size from the page layout's
  // body join here with the printing of the application.
  m_loadedVersion = kCurrentFileVersion;
  return true;
}

void CZorbDoc::BeforeStore() {
  // The Editor's pending text and the Analyzer's work spreadsheet are taken
  // into the layers here once those views exist. The work spreadsheet block
  // stays after the save: with no Analyzer view to give it again, freeing it
  // would lose it on the next save.
  GetViewController().PrepareWrite();
}

bool CZorbDoc::Serialize(Archive& ar) {
  if (ar.IsStoring()) {
    BeforeStore();
    const DocumentWriteResult written = WriteDocumentStream(GetLayers());
    if (written.status != DocumentWriteStatus::kWritten) return Refuse(LoadResourceString(kUnconvertedSectionsMessage));
    ar.WriteBytes(written.contents);
    m_loadedVersion = kCurrentFileVersion;
    return true;
  }
  DocumentReadResult read = ReadDocumentStream(ar.Data().mid(ar.GetPosition()));
  ar.Seek(ar.GetLength());
  if (read.status != DocumentReadStatus::kRead) return Refuse(MessageFor(read.status));
  AdoptRead(std::move(read.document), read.fileVersion);
  return true;
}

bool CZorbDoc::OnOpenDocument(const QString& path) {
  DocumentOpenResult opened = OpenDocumentFile(path);
  if (opened.read.status != DocumentReadStatus::kRead) return Refuse(opened.message);
  AdoptRead(std::move(opened.read.document), opened.read.fileVersion);
  return true;
}

bool CZorbDoc::OnSaveDocument(const QString& path) {
  BeforeStore();
  QString message;
  if (!SaveDocumentFile(path, GetLayers(), &message)) return Refuse(message);
  m_loadedVersion = kCurrentFileVersion;
  return true;
}

void CZorbDoc::AdoptRead(std::unique_ptr<LayerList> layers, int version) {
  GetViewController().ReadDocument(std::move(layers), version);
  m_loadedVersion = version;
  CompileCurrentScript();
}

// Only the current layer is compiled again; the others keep their stored
// statements until they are shown. The statements are bound to the boxes
// again by the view's next refresh of the layer.
void CZorbDoc::CompileCurrentScript() {
  DiagramModel* model = GetCurrentModel();
  if (!model) return;
  ScriptCompiler& compiler = model->GetCompiler();
  compiler.SetShapeCounts(GetShapeLibrary().GetShapeCount(), UserShapePictures().GetCount());
  compiler.Compile(model->GetScriptText());
}

bool CZorbDoc::Refuse(const QString& message) {
  m_lastMessage = message;
  return false;
}

}  // namespace vorrel
