// The document's automation members on the document, its layers, its
// views and its output, the custom properties, and what all members share.

#include "engine/document/document_automation.h"

#include "engine/document/document_application.h"
#include "engine/document/document_dispatch_table.h"
#include "engine/document/document_frame.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/document_properties.h"
#include "engine/model/layer_list.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/output/html_export_options.h"
#include "engine/output/html_exporter.h"
#include "engine/platform/command_ids.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/partner_view.h"
#include "engine/platform/view_window.h"
#include "engine/platform/whole_file_write.h"
#include "engine/platform/window_messages.h"
#include "engine/script/editor_partner.h"
#include "engine/script/script_text_utils.h"
#include "engine/view/view_controller.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace vorrel {

namespace {

// The views ShowView names, by number: the child frame's commands that
// make the Editor, the Outline view and the Data view the right-hand view.
constexpr CommandId kOutlineViewCommand = 32806;
constexpr CommandId kDataViewCommand = 32793;
// The position in this table is the number a caller passes to ShowView: 0 for the Editor, 1 for
// the Outline view, 2 for the Data view.
constexpr CommandId kShowViewCommands[] = {kCmdEditorView, kOutlineViewCommand, kDataViewCommand};
// What the HTML export accepts.
constexpr int kHtmlTemplateCount = 4;
// ExportToHTML takes exactly these values and rounds nothing: 80 is refused.
constexpr int kHtmlQualities[] = {50, 75, 100};

// The view kind of the print job of all layers.
constexpr WPARAM kPrintDiagramLayers = 1;

bool IsZeroOrOne(int value) { return value == 0 || value == 1; }

}  // namespace

DocumentAutomation::DocumentAutomation(CZorbDoc& document)
    : m_document(document), m_dispatcher(this, GetDocumentDispatchTable()) {}

DocumentAutomation::~DocumentAutomation() = default;

// --- Shared.

ViewController& DocumentAutomation::Controller() const { return m_document.GetViewController(); }

// Null when there is no current layer, so members that use the result test it first.
DiagramModel* DocumentAutomation::Model() const { return m_document.GetCurrentModel(); }

DiagramObject* DocumentAutomation::Current() const { return Controller().GetSelection().GetCurrentObject(); }

Box* DocumentAutomation::CurrentBox() const { return Steps().CurrentBox(); }

void DocumentAutomation::InvalidateView() const {
  if (ViewWindow* view = m_document.GetFirstView()) view->InvalidateRect(kWholeViewRect, true);
}

void DocumentAutomation::RelayoutAndRedraw() const { Controller().RelayoutAndRedraw(nullptr); }

// --- Document, layers and views, first generation.

int DocumentAutomation::LoadDocument(const QString& path) {
  // A failed load returns before the redraw. Most members of this first generation that report a
  // result use 0 for success and -1 for failure.
  if (!m_document.LoadDocumentContents(path)) return -1;
  InvalidateView();
  return 0;
}

int DocumentAutomation::Save() {
  const QString path = m_document.GetPathName();
  // A document that has no file yet is refused here; the caller has to give it a path first.
  if (path.isEmpty()) return -1;
  return m_document.OnSaveDocument(path) ? 0 : -1;
}

// Unlike Save, this answers 1 for success and 0 for failure or an empty path.
int DocumentAutomation::SaveAsCopy(const QString& path) {
  if (path.isEmpty()) return 0;
  // A copy leaves the document what it was: its file, and its changes
  // still to be saved there.
  const QString kept = m_document.GetPathName();
  // Read before saving and put back afterwards whether or not the save succeeded, so a failed copy
  // does not disturb the document's state either.
  const bool modified = m_document.IsModified();
  const bool saved = m_document.OnSaveDocument(path);
  m_document.SetPathName(kept);
  m_document.SetModifiedFlag(modified);
  return saved ? 1 : 0;
}

int DocumentAutomation::NewLayer() {
  m_document.OnCommand(kDocCmdCreateLayer);
  return 0;
}

int DocumentAutomation::ImportLayer(const QString& path) {
  if (!path.isEmpty()) m_document.ImportLayerFile(path, false);
  DiagramModel* model = Model();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  // The answer is read from the layer that is current after the import: 0 when its box list holds
  // objects, -1 when it is empty or there is no layer.
  return boxes && boxes->CountObjects() > 0 ? 0 : -1;
}

int DocumentAutomation::SelectLayer(int n) {
  // Callers count layers from 1, the document from 0. With three layers, 3 activates index 2,
  // while 0 and 4 return -1.
  if (n <= 0 || n > m_document.GetLayers().GetLayerCount()) return -1;
  m_document.ActivateLayer(n - 1, true);
  return 0;
}

int DocumentAutomation::ClearAll() {
  Controller().ClearDiagram();
  // The script is emptied together with the diagram, so that an open editor does not go on showing
  // text for boxes that are gone.
  if (EditorPartner* editor = m_document.GetEditView()) {
    editor->SetScriptText(QString());
    editor->InvalidateView();
  }
  InvalidateView();
  m_document.SetModifiedFlag(true);
  return 0;
}

int DocumentAutomation::ExpandAll() {
  ClearError();
  // An open editor is sent the request as a message; the controller is called directly only when
  // there is no editor.
  if (EditorPartner* editor = m_document.GetEditView())
    SendMessage(editor, kMsgExpandAll);
  else
    Controller().ExpandAllBoxes();
  m_document.SetModifiedFlag(true);
  return 0;
}

void DocumentAutomation::DiagramPagination(int value) {
  ClearError();
  // Without a layer the call ends here, before the document is marked as modified.
  if (!Model()) return;
  Steps().SetPagination(value);
  PostMessage(Controller().GetFrame(), kMsgCurrentLayerChanged);
  m_document.SetModifiedFlag(true);
}

int DocumentAutomation::RotateDiagram(int direction) {
  ClearError();
  // A refused rotation returns before the main window is told and before the document counts as
  // modified.
  if (Steps().RotateDiagram(direction) != 0) return -1;
  PostMessage(ViewController::GetMainWindow(), kMsgSelectionChanged);
  m_document.SetModifiedFlag(true);
  return 0;
}

void DocumentAutomation::CenterDiagram() {
  ClearError();
  m_document.OnCommand(kDocCmdCenterDiagram);
}

void DocumentAutomation::SetVisible(int show) { DocumentApplication::Current().ShowAllFrames(show != 0); }

int DocumentAutomation::CreateDiagramFromText(const QString& script) {
  DiagramModel* model = Model();
  if (script.isEmpty() || !model) return -1;
  // The old content goes first and the selection is cleared before the script is applied, so
  // nothing from the emptied layer is still selected when the new content arrives. An empty script
  // is refused above, so it cannot wipe the layer by accident.
  model->RemoveAll();
  if (EditorPartner* editor = m_document.GetEditView()) editor->SetScriptText(script);
  ViewController& controller = Controller();
  controller.GetSelection().Clear();
  controller.SetScriptAndApply(script);
  // Cleared after the script has been applied, so a warning text set during that step is dropped
  // too.
  model->SetWarningText(QString());
  RelayoutAndRedraw();
  InvalidateView();
  m_document.SetModifiedFlag(true);
  return 0;
}

QString DocumentAutomation::GetScript() {
  // The editor's text takes precedence over the model's. With neither an editor nor a layer the
  // result is an empty string.
  if (EditorPartner* editor = m_document.GetEditView()) return editor->ReadScriptText();
  DiagramModel* model = Model();
  return model ? model->GetScriptText() : QString();
}

int DocumentAutomation::ExportToText(const QString& path) {
  if (path.isEmpty()) return -1;
  // The text comes from GetScript, so an open editor's text is what gets exported. The result is 0
  // only when the whole file was reported as written.
  return WriteWholeFile(path, ScriptTextToFile(GetScript()).toUtf8()).Written() ? 0 : -1;
}

int DocumentAutomation::ExportToGraphics(const QString& path, int /*multiPage*/) {
  DiagramModel* model = Model();
  if (path.isEmpty() || !model) return -1;
  const QByteArray drawing = Controller().RenderToMetafile(path, model->GetExtent(), 0);
  // Success needs both signs: a drawing that is not empty and a regular file at the path.
  return !drawing.isEmpty() && QFileInfo(path).isFile() ? 0 : -1;
}

int DocumentAutomation::ExportToHTML(const QString& folder, int filePerPage, int thumbnails, int pageTemplate,
                                     int quality) {
  const bool qualityKnown =
      std::find(std::begin(kHtmlQualities), std::end(kHtmlQualities), quality) != std::end(kHtmlQualities);
  // Every argument is checked before the first option is set, so a refused call leaves the shared
  // options as they were. Templates run from 0 to 3.
  if (folder.isEmpty() || !QDir(folder).exists() || !IsZeroOrOne(filePerPage) || !IsZeroOrOne(thumbnails) ||
      pageTemplate < 0 || pageTemplate >= kHtmlTemplateCount || !qualityKnown)
    return -1;
  // The pages take their base name from the document's file.
  if (m_document.GetPathName().isEmpty()) return -1;
  // This is a reference to options shared beyond this call: the values set here, the three fixed
  // ones included, stay in them after the export.
  HtmlExportOptions& options = GetHtmlExportOptions();
  options.outputFolder = folder;
  options.filePerPage = filePerPage;
  options.pageMapStyle = thumbnails;
  options.pageTemplate = pageTemplate;
  options.quality = quality;
  options.linkBoxesToDocuments = 1;
  options.publishLinkedDocuments = 1;
  options.underlineAttachedBoxes = 1;
  // The current layer is published as layer 1; no run starts, so the
  // generated-file list and the arrow pictures stay as the last run left
  // them.
  HtmlExporter& exporter = GetHtmlExporter();
  // When Begin fails there is nothing to end. Once it has succeeded, End is reached whatever
  // WritePageImages returns, because the result is kept and judged only afterwards.
  if (!exporter.Begin(&m_document.GetViewController())) return -1;
  exporter.SetLayerTotal(m_document.GetLayers().GetLayerCount());
  exporter.ClearPageImageNames();
  exporter.ClearFailedFiles();
  const int result = exporter.WritePageImages(m_document.GetPathName(), 1);
  exporter.End();
  return result == 0 ? 0 : -1;
}

short DocumentAutomation::CreateCustomProperty(const QString& name, const QString& value) {
  const int result = m_document.GetLayers().GetDocumentProperties().customProperties.Set(name, value);
  m_document.SetModifiedFlag(true);
  return static_cast<short>(result);
}

short DocumentAutomation::DeleteCustomProperty(const QString& name) {
  const int position = m_document.GetLayers().GetDocumentProperties().customProperties.Remove(name);
  // Position 0 is a real one, so only a negative answer means that nothing was removed and the
  // modified flag stays as it was.
  if (position >= 0) m_document.SetModifiedFlag(true);
  return static_cast<short>(position);
}

short DocumentAutomation::SetCustomProperty(const QString& name, const QString& value) {
  const int result = m_document.GetLayers().GetDocumentProperties().customProperties.SetValue(name, value);
  // Here zero stands for no change, unlike the negative position that DeleteCustomProperty tests
  // for.
  if (result) m_document.SetModifiedFlag(true);
  return static_cast<short>(result);
}

QString DocumentAutomation::GetCustomPropertyValue(const QString& name) {
  return m_document.GetLayers().GetDocumentProperties().customProperties.GetValue(name);
}

short DocumentAutomation::GetCustomPropertyCount() {
  return static_cast<short>(m_document.GetLayers().GetDocumentProperties().customProperties.GetCount());
}

QString DocumentAutomation::GetCustomPropertyName(short n) {
  return m_document.GetLayers().GetDocumentProperties().customProperties.GetNameOrNone(n);
}

// --- Document, layers and views, second generation.

void DocumentAutomation::Close() {
  // Cleared before the frame is asked to close, so the document no longer counts as changed by
  // then. Unsaved changes are given up: a caller who wants them must call Save first. An embedded
  // document gets no close message.
  m_document.SetModifiedFlag(false);
  if (DocumentFrame* frame = m_document.GetChildFrame(); frame && !m_document.IsEmbedded())
    PostMessage(frame, kMsgClose);
}

bool DocumentAutomation::RebuildDiagram() {
  // The work is left to the document's own command, and its outcome is not passed on: the answer
  // is true in each case.
  m_document.OnCommand(kDocCmdRebuild);
  return true;
}

bool DocumentAutomation::ShowView(short view) {
  DocumentFrame* frame = m_document.GetChildFrame();
  // The range test guards the table lookup below. A number such as -1 or 3 sends no command, yet
  // the view is still redrawn and the answer is still true.
  if (frame && !m_document.IsEmbedded() && view >= 0 && view < static_cast<short>(std::size(kShowViewCommands)))
    SendMessage(frame, kMsgCommand, kShowViewCommands[view]);
  InvalidateView();
  return true;
}

bool DocumentAutomation::CreateLayer(const QString& name) {
  m_document.CreateNamedLayer(name);
  return true;
}

bool DocumentAutomation::SetPagination(bool on) {
  DiagramPagination(on ? 1 : 0);
  return true;
}

bool DocumentAutomation::SetOrientation(short direction) {
  // The second generation leaves the last error alone.
  int ignored = 0;
  // The local variable stands in for the shared last error, so a failed rotation shows only in the
  // false result.
  if (AutomationSteps(Controller(), ignored).RotateDiagram(direction) != 0) return false;
  m_document.SetModifiedFlag(true);
  return true;
}

bool DocumentAutomation::SetDiagramTitle(const QString& text) {
  DiagramModel* model = Model();
  // A missing layer, title collection or title box each ends in false, with the document left
  // unmodified.
  TitleBoxCollection* titles = model ? model->GetTitleBoxes() : nullptr;
  TitleBox* title = titles ? titles->GetTitleBox() : nullptr;
  if (!title) return false;
  title->SetText(text);
  m_document.SetModifiedFlag(true);
  return true;
}

void DocumentAutomation::PrintDiagram(bool allLayers) {
  // Every layer goes through the child frame's print job of all layers.
  DocumentFrame* frame = m_document.GetChildFrame();
  // A single layer, or a document without a child frame, goes on to the diagram view's own print
  // command instead.
  if (allLayers && frame) {
    SendMessage(frame, kMsgPrintAllLayers, kPrintDiagramLayers);
    return;
  }
  SendMessage(m_document.GetView(CZorbDoc::kDiagramView), kMsgCommand, kCmdFilePrint);
}

void DocumentAutomation::PrintText() {
  // Without an open editor there is no text view to print from, and the call does nothing.
  if (EditorPartner* editor = m_document.GetEditView()) SendMessage(editor, kMsgCommand, kCmdFilePrint);
}

void DocumentAutomation::PrintData() {
  if (MessageTarget* data = m_document.GetView(CZorbDoc::kDataView)) SendMessage(data, kMsgCommand, kCmdFilePrint);
}

void DocumentAutomation::PrintToPDF(const QString& printer) {
  // The printer has to be chosen before the print command goes out, because the command carries no
  // printer name. The choice is made on the application, not for this one document.
  DocumentApplication::Current().SelectNamedPrinter(printer);
  SendMessage(m_document.GetView(CZorbDoc::kDiagramView), kMsgCommand, kCmdFilePrintDirect);
}

}  // namespace vorrel
