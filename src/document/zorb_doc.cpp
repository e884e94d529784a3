#include "document/zorb_doc.h"

#include "analyzer/analyzer_base.h"
#include "document/document_application.h"
#include "document/document_automation.h"
#include "document/document_file.h"
#include "document/document_frame.h"
#include "document/document_stream.h"
#include "document/layer_stream.h"
#include "layout/cluster_styles.h"
#include "model/box.h"
#include "model/box_list.h"
#include "model/diagram_model.h"
#include "model/layer_list.h"
#include "model/page_grid.h"
#include "output/page_layout.h"
#include "model/picture_list.h"
#include "model/shape_library.h"
#include "platform/archive.h"
#include "platform/file_version.h"
#include "platform/message_beep.h"
#include "platform/message_bus.h"
#include "platform/string_table.h"
#include "platform/user_notice.h"
#include "platform/view_window.h"
#include "script/editor_partner.h"
#include "script/script_compiler.h"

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

// The box move that shifts a box by the given amount in the drawn diagram.
// The layout offsets a box before it turns the diagram its layer's way: a
// sideways layer swaps x and y, and one running right to left or bottom to
// top is mirrored along the way it runs.
Point BoxMoveForShift(int direction, Point shift) {
  const bool mirrored = direction == kRightToLeft || direction == kBottomToTop;
  if (IsSideways(direction)) return mirrored ? Point(shift.y, -shift.x) : Point(shift.y, shift.x);
  return mirrored ? Point(shift.x, -shift.y) : shift;
}

// A previous-version document gets its script from the converted script
// lines. The new layout places boxes the old one had put elsewhere; each such
// box keeps where it stood through its box move.
void ConvertPreviousVersion(ViewController& controller, DiagramModel* model) {
  controller.SetDocumentFlags(controller.GetDocumentFlags() | ViewController::kConvertedDocumentFlag);
  if (!model) return;
  model->SetScriptText(model->GetCompiler().GetText());
  BoxList* boxes = model->GetBoxList();
  if (!boxes) return;
  const std::vector<Box*> list = boxes->GetBoxes();
  std::vector<Point> before;
  before.reserve(list.size());
  for (const Box* box : list) before.push_back(box->GetCenter());
  controller.RelayoutAndRedraw(nullptr);
  const int direction = model->GetProperties().direction;
  bool moved = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Point d = before[i] - list[i]->GetCenter();
    if (d == Point()) continue;
    list[i]->SetBoxMove(list[i]->GetBoxMove() + BoxMoveForShift(direction, d));
    moved = true;
  }
  if (moved) controller.RelayoutAndRedraw(nullptr);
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
  DocumentApplication::Current().GetPrintSetup().ApplyToLayout(layout);
  Size body;
  layout.GetBodySize(&body, 0);
  if (body.cx > 0 && body.cy > 0) first->GetPageGrid().SetPageSize(body.cx, body.cy);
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
  GetViewController().ReadDocument(std::move(layers), version);
  if (AnalyzerBase* analyzer = GetAnalyzerView()) analyzer->LoadWorkSheet();
  m_loadedVersion = version;
  if (version < kFirstCurrentFormatVersion) ConvertPreviousVersion(GetViewController(), GetCurrentModel());
  CompileCurrentScript();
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

bool CZorbDoc::AskYesNo(const QString& text) const { return m_notice ? m_notice->AskYesNo(text) : true; }

void CZorbDoc::Beep() const {
  if (m_notice)
    m_notice->Beep();
  else
    MessageBeep();
}

}  // namespace vorrel
