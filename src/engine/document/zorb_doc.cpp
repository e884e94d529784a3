#include "engine/document/zorb_doc.h"

#include "engine/analyzer/analyzer_base.h"
#include "engine/document/document_application.h"
#include "engine/document/document_automation.h"
#include "engine/document/document_file.h"
#include "engine/document/document_frame.h"
#include "engine/document/document_stream.h"
#include "engine/document/read_document_adoption.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/layer_stream.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/model/picture_list.h"
#include "engine/model/shape_library.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/platform/view_window.h"
#include "engine/script/editor_partner.h"
#include "engine/script/script_compiler.h"

namespace vorrel {

namespace {
enum ZorbDocMessage {
  kWrongFileVersionMessage = 40100,
  kSaveUnconvertedSectionsMessage = 40105,
  kDamagedStreamMessage = 40106,
  kPreviousVersionStreamMessage = 40107,
  kOverwriteConvertedQuestion = 6547,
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

void ClearConvertedFlag(ViewController& controller) {
  controller.SetDocumentFlags(controller.GetDocumentFlags() & ~ViewController::kConvertedDocumentFlag);
}
}  // namespace

CZorbDoc::CZorbDoc() = default;

CZorbDoc::~CZorbDoc() = default;

bool CZorbDoc::OnNewDocument() {
  auto layers = std::make_unique<LayerList>();
  DiagramModel* first = layers->AddLayer();
  PageLayout& layout = layers->GetPageLayout();
  layout.SetLayer(first);
  // The paper and margins of the application's printer, and page tiles of
  // the body they leave.
  DocumentApplication::Current().GetPrintSetup().ApplyToLayoutAndLayer(layout, *first);
  GetViewController().SetLayerList(std::move(layers));
  m_loadedVersion = kCurrentFileVersion;
  return true;
}

void CZorbDoc::BeforeStore() {
  // The Analyzer's work spreadsheet joins the layers here. Its block stays
  // after the save: a document without an Analyzer view has nothing to
  // give it again, and freeing it would lose it on the next save.
  if (AnalyzerBase* analyzer = GetAnalyzerView()) analyzer->SaveWorkSheet();
  ReadEditorText();
  GetViewController().PrepareWrite();
}

bool CZorbDoc::Serialize(Archive& ar) {
  if (ar.IsStoring()) {
    BeforeStore();
    const DocumentWriteResult written = WriteDocumentStream(GetLayers());
    if (written.status != DocumentWriteStatus::kWritten) return Refuse(LoadResourceString(kSaveUnconvertedSectionsMessage));
    ar.WriteBytes(written.contents);
    m_loadedVersion = kCurrentFileVersion;
    ClearConvertedFlag(GetViewController());
    return true;
  }
  DocumentReadResult read = ReadDocumentStream(ar.Data().mid(ar.GetPosition()));
  ar.Seek(ar.GetLength());
  if (read.status != DocumentReadStatus::kRead) return Refuse(MessageFor(read.status));
  AdoptRead(std::move(read.document), read.fileVersion);
  ImportPreviousVersionData();
  return true;
}

bool CZorbDoc::OnOpenDocument(const QString& path) {
  DocumentOpenResult opened = OpenDocumentFile(path);
  if (opened.read.status != DocumentReadStatus::kRead) return Refuse(opened.message);
  AdoptRead(std::move(opened.read.document), opened.read.fileVersion);
  m_pathName = path;
  RefreshAfterOpen();
  // A previous-version document leaves its old data block in a work file.
  ImportPreviousVersionData();
  return true;
}

bool CZorbDoc::LoadDocumentContents(const QString& path) {
  DocumentOpenResult opened = OpenDocumentFile(path);
  if (opened.read.status != DocumentReadStatus::kRead) return Refuse(opened.message);
  AdoptRead(std::move(opened.read.document), opened.read.fileVersion);
  RefreshAfterOpen();
  // What the document holds now is no longer what its own file holds.
  SetModifiedFlag(true);
  return true;
}

DocumentAutomation& CZorbDoc::GetAutomation() {
  if (!m_automation) m_automation = std::make_unique<DocumentAutomation>(*this);
  return *m_automation;
}

bool CZorbDoc::OnSaveDocument(const QString& path) {
  m_lastMessage.clear();
  const bool converted = GetViewController().GetDocumentFlags() & ViewController::kConvertedDocumentFlag;
  if (!DocumentApplication::Current().IsEmbeddingOrAutomation() && converted && !m_pathName.isEmpty() &&
      path == m_pathName && !AskYesNo(LoadResourceString(kOverwriteConvertedQuestion)))
    return false;
  BeforeStore();
  QString message;
  if (!SaveDocumentFile(path, GetLayers(), &message)) return Refuse(message);
  m_loadedVersion = kCurrentFileVersion;
  m_pathName = path;
  ClearConvertedFlag(GetViewController());
  SetModifiedFlag(false);
  return true;
}

void CZorbDoc::SetModifiedFlag(bool modified) {
  if (m_modified == modified) return;
  m_modified = modified;
  if (m_modifiedListener) m_modifiedListener(modified);
}

void CZorbDoc::AdoptRead(std::unique_ptr<LayerList> layers, int version) {
  AdoptReadDocument(GetViewController(), std::move(layers), version, GetAnalyzerView());
  m_loadedVersion = version;
}

// A document built from its script stores its statements after they were
// bound to the boxes; the compile after reading gives fresh ones. Refreshing
// the current layer once binds them again, so that a save right after gives
// the bytes that were read. The other layers keep their stored statements
// until they are shown; a layer with boxes but no script text keeps its
// boxes. A document without views (a preview, a conversion) is left as it
// was read.
void CZorbDoc::RefreshAfterOpen() {
  DiagramModel* model = GetCurrentModel();
  if (GetFirstView()) {
    if (EditorPartner* editor = GetEditView()) editor->ReloadScript();
    if (model && !model->GetScriptText().isEmpty()) GetViewController().RefreshModel();
  }
  SetModifiedFlag(false);
}

void CZorbDoc::CompileCurrentScript() { CompileCurrentLayerScript(GetViewController()); }

bool CZorbDoc::Refuse(const QString& message) {
  m_lastMessage = message;
  return false;
}

bool CZorbDoc::AskYesNo(const QString& text) const { return m_notice ? m_notice->AskYesNo(text) : true; }

void CZorbDoc::Beep() const {
  if (m_notice)
    m_notice->Beep();
  else
    MessageBeep();
}

}  // namespace vorrel
