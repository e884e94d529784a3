#include "document/zorb_doc.h"

#include "document/diagram_model.h"
#include "document/document_file.h"
#include "document/document_stream.h"
#include "document/file_version.h"
#include "model/picture_list.h"
#include "platform/archive.h"
#include "platform/string_table.h"
#include "script/script_compiler.h"
#include "view/shape_library.h"

namespace vorrel {

namespace {
enum NewLayerString {
  kLayerNamePrefix = 6011,
  kNewLayerScript = 6087,
};
enum DocumentMessage {
  kWrongFileVersionMessage = 40100,
  kUnconvertedSectionsMessage = 40105,
  kDamagedStreamMessage = 40106,
  kPreviousVersionStreamMessage = 40107,
};
// The zoom percent is stored from this version on.
constexpr int kFirstStoredZoomVersion = 6294;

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

CZorbDoc::CZorbDoc() : m_layers(std::make_unique<StoredDocument>()) {}

CZorbDoc::~CZorbDoc() = default;

bool CZorbDoc::OnNewDocument() {
  m_layers = std::make_unique<StoredDocument>();
  m_currentLayer = -1;
  AddLayer();
  m_layers->pageLayout.SetLayer(GetCurrentModel());
  // The print setup and the page grid's page size from the page layout's
  // body join here with the printing of the application.
  m_loadedVersion = kCurrentFileVersion;
  return true;
}

DiagramModel* CZorbDoc::GetCurrentModel() const {
  if (m_currentLayer < 0 || m_currentLayer >= GetLayerCount()) return nullptr;
  return m_layers->layers[static_cast<std::size_t>(m_currentLayer)].get();
}

void CZorbDoc::SetCurrentLayerIndex(int index) {
  m_currentLayer = index >= 0 && index < GetLayerCount() ? index : (GetLayerCount() > 0 ? 0 : -1);
}

DiagramModel* CZorbDoc::AddLayer() {
  auto model = std::make_unique<DiagramModel>();
  const int number = ++m_layers->viewValues.lastLayerNumber;
  model->SetReference(QString::number(number));
  model->SetScriptText(LoadResourceString(kNewLayerScript));
  model->SetName(LoadResourceString(kLayerNamePrefix) + QString::number(number));
  m_layers->layers.push_back(std::move(model));
  m_currentLayer = GetLayerCount() - 1;
  return GetCurrentModel();
}

void CZorbDoc::BeforeStore() {
  // The Editor's pending text and the Analyzer's work spreadsheet are taken
  // into the layers here once those views exist. The work spreadsheet block
  // stays after the save: with no Analyzer view to give it again, freeing it
  // would lose it on the next save.
  m_layers->viewValues.zoomPercent = m_zoom.GetPercent();
}

bool CZorbDoc::Serialize(Archive& ar) {
  if (ar.IsStoring()) {
    BeforeStore();
    const DocumentWriteResult written = WriteDocumentStream(*m_layers);
    if (written.status != DocumentWriteStatus::kWritten)
      return Refuse(LoadResourceString(kUnconvertedSectionsMessage));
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
  if (!SaveDocumentFile(path, *m_layers, &message)) return Refuse(message);
  m_loadedVersion = kCurrentFileVersion;
  return true;
}

void CZorbDoc::AdoptRead(std::unique_ptr<StoredDocument> layers, int version) {
  m_layers = std::move(layers);
  m_loadedVersion = version;
  m_currentLayer = GetLayerCount() > 0 ? 0 : -1;
  // Files before the counter was stored go on from their layer count, so
  // that no layer number is given twice.
  if (m_layers->viewValues.lastLayerNumber <= 0) m_layers->viewValues.lastLayerNumber = GetLayerCount();
  if (GetLayerCount() > 0 && version >= kFirstStoredZoomVersion) m_zoom.SetPercent(m_layers->viewValues.zoomPercent);
  // The layer numbers of the layer list and the controller's zoom fix-up
  // (stored zoom value, split ratio, default zoom of a layer without boxes)
  // join here with the layer list and the view controller.
  CompileCurrentScript();
}

// Only the current layer is compiled again; the others keep their stored
// statements until they are shown.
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
