#include "control/ui/zorbocx_document_io.h"

#include "control/ui/zorbocx_ctrl.h"
#include "engine/analyzer/analyzer_base.h"
#include "engine/document/document_file.h"
#include "engine/document/document_stream.h"
#include "engine/document/read_document_adoption.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/archive.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/whole_file_write.h"
#include "engine/view/view_controller.h"
#include "engine/xml/xml_document_io.h"
#include "engine/xml/xml_import_steps.h"
#include "windows/data/data_view.h"
#include "windows/script/edit_view.h"
#include "windows/view/diagram_view.h"
#include "windows/widgets/control_messages.h"

namespace vorrel {

namespace {
// Bit 0 of the document flags: a document converted from the previous
// major version, which a save brings up to date.
constexpr quint16 kZorbocxConvertedFlag = ViewController::kConvertedDocumentFlag;

bool IsZorbocxXmlName(const QString& path) {
  const QString ending = path.right(3).toUpper();
  return ending == QStringLiteral("VRX") || ending == QStringLiteral("XML");
}
}  // namespace

ViewController* ZorbocxDocumentIO::Controller() const { return m_control.GetController(); }

void ZorbocxDocumentIO::Fail(int code) { m_control.SetLastErrorCode(code); }

void ZorbocxDocumentIO::ReadEditorText() {
  if (EditView* editor = m_control.GetEditView()) editor->ReadScriptText();
}

// Exports switch layers without reloading the Editor's text; this is what
// that reload did for the current layer.
void ZorbocxDocumentIO::CompileEditorText() {
  if (EditView* editor = m_control.GetEditView()) editor->CompileScript();
}

// --- The stream.

QByteArray ZorbocxDocumentIO::WriteStream() {
  ViewController* controller = Controller();
  if (!controller) return {};
  controller->SetDocumentFlags(controller->GetDocumentFlags() & ~kZorbocxConvertedFlag);
  EditView* editor = m_control.GetEditView();
  if (controller->IsRefreshPending() && editor) {
    // Changes typed in the Editor reach the diagram before it is written.
    SendMessage(editor, kMsgApplyScript);
    controller->RefreshModel();
  }
  // The apply writes the plain text only: the formatted copy goes with it.
  ReadEditorText();
  if (AnalyzerBase* analyzer = controller->GetAnalyzerView()) analyzer->SaveWorkSheet();
  controller->PrepareWrite();
  DocumentWriteResult written = WriteControlDocumentStream(controller->GetLayerList());
  return std::move(written.contents);
}

int ZorbocxDocumentIO::Refuse(const DocumentReadResult& read) {
  switch (read.status) {
    case DocumentReadStatus::kNewerVersion:
      Fail(kZorbocxErrorInvalidVersion);
      break;
    case DocumentReadStatus::kCannotOpen:
    case DocumentReadStatus::kEmptyFile:
    case DocumentReadStatus::kNotDocument:
      Fail(kZorbocxErrorCannotOpenStorage);
      break;
    default:
      Fail(kZorbocxErrorDamagedDocument);
      break;
  }
  return -1;
}

int ZorbocxDocumentIO::ReadStream(const QByteArray& contents, qint64* consumed) {
  ViewController* controller = Controller();
  if (!controller) return -1;
  DocumentReadResult read = ReadDocumentStream(contents);
  if (read.status != DocumentReadStatus::kRead) return Refuse(read);
  if (consumed) *consumed = read.bytesRead;
  controller->GetSelection().Clear();
  AdoptReadDocument(*controller, std::move(read.document), read.fileVersion, controller->GetAnalyzerView());
  ShowReadDocument();
  return 0;
}

void ZorbocxDocumentIO::ShowReadDocument() {
  ViewController* controller = Controller();
  if (EditView* editor = m_control.GetEditView()) editor->ReloadScript();
  // The statements compiled after reading are bound to the boxes again, so
  // that a save right after gives the bytes that were read.
  if (DiagramModel* model = controller->GetModel(); model && !model->GetScriptText().isEmpty())
    controller->RefreshModel();
  if (DataView* data = m_control.GetDataView()) SendToWindow(data, kMsgRefresh, 0);
  ShowDiagramStart();
  PostMessage(&m_control, kMsgCurrentLayerChanged);
}

// The view opens on the document's boxes, as the programs' windows do.
void ZorbocxDocumentIO::ShowDiagramStart() {
  DiagramView* view = m_control.GetDiagramView();
  if (!view) return;
  view->OnInitialUpdate();
  view->ShowDiagramStart();
  view->viewport()->update();
}

// --- Files.

int ZorbocxDocumentIO::ReadFromFile(const QString& path) {
  if (!Controller()) return -1;
  if (IsZorbocxXmlName(path)) {
    ImportXml(path);
    Controller()->RefreshModel();
    ShowDiagramStart();
    return kXmlImported;
  }
  m_control.SetLastErrorCode(0);
  DocumentOpenResult opened = OpenDocumentFile(path);
  if (opened.read.status != DocumentReadStatus::kRead) return Refuse(opened.read);
  Controller()->GetSelection().Clear();
  AdoptReadDocument(*Controller(), std::move(opened.read.document), opened.read.fileVersion,
                    Controller()->GetAnalyzerView());
  ShowReadDocument();
  return 0;
}

int ZorbocxDocumentIO::ReadVorrelDocument(const QString& path) {
  PostMessage(&m_control, kMsgCurrentLayerChanged);
  const int result = ReadFromFile(path);
  if (ViewController* controller = Controller()) controller->RefreshModel();
  return result;
}

int ZorbocxDocumentIO::SaveToFile(const QString& path) {
  m_control.SetLastErrorCode(0);
  if (!Controller()) return -1;
  if (path.isEmpty() || !WriteWholeFile(path, WriteStream()).Written()) {
    Fail(kZorbocxErrorCannotOpenFile);
    return -1;
  }
  return 0;
}

// --- Memory blocks and archives.

GlobalMemory::Handle ZorbocxDocumentIO::SaveToBlob() {
  m_control.SetLastErrorCode(0);
  if (!Controller()) return 0;
  return GlobalMemory::FromBytes(WriteStream());
}

int ZorbocxDocumentIO::ReadFromBlob(GlobalMemory::Handle blob) {
  m_control.SetLastErrorCode(0);
  if (!Controller()) return -1;
  const QByteArray contents = GlobalMemory::ToBytes(blob);
  if (blob == 0 || contents.isNull()) {
    Fail(kZorbocxErrorReadFromBlob);
    return -1;
  }
  return ReadStream(contents);
}

int ZorbocxDocumentIO::WriteToArchive(Archive* archive) {
  if (!archive || !archive->IsStoring()) {
    Fail(kZorbocxErrorInvalidArchive);
    return -1;
  }
  if (!Controller()) return -1;
  archive->WriteBytes(WriteStream());
  return 0;
}

int ZorbocxDocumentIO::ReadArchive(Archive* archive) {
  if (!archive || !archive->IsLoading()) {
    Fail(kZorbocxErrorInvalidArchive);
    return -1;
  }
  const qint64 start = archive->GetPosition();
  qint64 consumed = 0;
  const int result = ReadStream(archive->Data().mid(start), &consumed);
  if (result == 0) archive->Seek(start + consumed);
  return result;
}

// --- Settings.

GlobalMemory::Handle ZorbocxDocumentIO::GetDefaultSettings() {
  return GlobalMemory::FromBytes(m_control.GetSettings().WriteToBytes());
}

int ZorbocxDocumentIO::SetDefaultSettings(GlobalMemory::Handle blob) {
  const QByteArray bytes = GlobalMemory::ToBytes(blob);
  if (blob == 0 || bytes.isNull()) return -1;
  return m_control.GetSettings().ReadFromBytes(bytes) == PreferenceStore::FileResult::kDone ? 0 : -1;
}

// --- XML.

bool ZorbocxDocumentIO::ExportToXml(const QString& path) {
  ViewController* controller = Controller();
  if (!controller) return false;
  const ViewController::EditorTextHold editorText(*controller);
  CompileEditorText();
  const int current = controller->GetLayerList().GetCurrentLayerIndex();
  XmlDocumentIO xml(&m_control.GetNotice());
  const bool written = xml.ExportXml(path, controller);
  controller->SwitchToLayer(current);
  return written;
}

QString ZorbocxDocumentIO::GetXml() {
  ViewController* controller = Controller();
  if (!controller) return {};
  const ViewController::EditorTextHold editorText(*controller);
  CompileEditorText();
  const int current = controller->GetLayerList().GetCurrentLayerIndex();
  XmlDocumentIO xml(&m_control.GetNotice());
  const QString text = xml.ExportXmlText(controller);
  controller->SwitchToLayer(current);
  return text;
}

bool ZorbocxDocumentIO::ImportXml(const QString& path) {
  ViewController* controller = Controller();
  if (!controller) return false;
  XmlDocumentIO io(&m_control.GetNotice());
  io.ImportXml(path);
  if (!io.WasRead()) return false;
  ReadEditorText();
  const int first = controller->GetLayerList().GetCurrentLayerIndex();
  // Each further layer is made as Create Layer makes it, without its
  // dialog.
  const auto addLayer = [this, controller](const QString& name) -> DiagramModel* {
    m_control.RunCommand(CZorbocxCtrl::kCmdCreateImportedLayer);
    DiagramModel* model = controller->GetModel();
    if (model) model->SetName(name);
    PostMessage(&m_control, kMsgCurrentLayerChanged);
    return model;
  };
  // The layer the import began in is shown again; that builds its GOTO
  // lines again from the statements, so the import gives the lines the
  // file's attributes after it.
  ApplyImportedXml(io, *controller, addLayer, {}, [controller, first] { controller->SwitchToLayer(first); });
  // The lines' texts went into their statements through the Editor: its
  // text is the layer's script before the Editor shows the layer again.
  if (EditView* editor = m_control.GetEditView()) {
    editor->ReadScriptText();
    editor->ReloadScript();
  }
  ShowDiagramStart();
  PostMessage(&m_control, kMsgCurrentLayerChanged);
  return true;
}

}  // namespace vorrel
