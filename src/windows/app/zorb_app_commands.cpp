// The commands the application answers whatever document is active: help
// and web pages, the defaults' dialogs, the Preferences sheet and the
// preference file, Print Setup, Save Shapes, the Batch Processor, the HTML
// export, the Diagram Extras, the instant chart, the analyzer settings and
// About.
#include "engine/analyzer/analyzer_base.h"
#include "engine/app/application_links.h"
#include "engine/app/diagram_extras.h"
#include "engine/model/analysis_data.h"
#include "windows/app/about_dlg.h"
#include "windows/app/application_commands.h"
#include "windows/app/application_dialogs.h"
#include "windows/app/main_frame.h"
#include "windows/app/preferences_dlg.h"
#include "windows/app/zorb_app.h"

#include "engine/document/zorb_doc.h"
#include "engine/model/box_list.h"
#include "engine/model/default_model_properties.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/model_properties.h"
#include "engine/model/picture_list.h"
#include "engine/model/shape_library.h"
#include "engine/output/html_export_options.h"
#include "engine/output/html_exporter.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/program_directory.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/util/file_dialog_settings.h"
#include "engine/util/file_filter_list.h"
#include "engine/util/file_functions.h"
#include "engine/util/help_topic.h"
#include "engine/util/preferences.h"
#include "engine/view/tool_window.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/app/child_frame.h"
#include "windows/model/picture_dialogs.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/shared_printer.h"

#include <QDesktopServices>
#include <QPageLayout>
#include <QPrinter>

namespace vorrel {

namespace {
constexpr int kPreferencesCaptionId = 6339;  // "Preferences"
constexpr int kBatchTitleId = 6190;          // "Batch Processing"
constexpr int kNotValidFilesId = 6291;       // "Not Valid Files"
constexpr int kChartFailedId = 92455;        // "Chart Object can't be created"
constexpr int kMissingHelpBookId = 92456;    // "The help book %1 is not installed."
constexpr int kInstantChartWindow = 351;
// The batch actions: 0 opens, 1 to 3 print the diagram, the Editor or the
// Outline of every layer, 4 publishes as HTML.
constexpr int kBatchPublish = 4;
constexpr int kNoBatchAction = -1;
}  // namespace

// RunAppCommand and IsAppCommandEnabled both ask this first or as their fallback, so a new command
// needs a row in kApplicationCommands before its case in RunAppCommand can be reached.
bool IsApplicationCommand(CommandId id) {
  for (const ApplicationCommandEntry& entry : kApplicationCommands)
    if (entry.id == id) return true;
  return false;
}

// The table of dialogs is made with the defaults on the first call and the same object is returned
// afterwards, so an entry that a test replaces through this reference stays replaced.
ApplicationDialogs& CZorbApp::GetDialogs() {
  if (!m_dialogs) m_dialogs = std::make_unique<ApplicationDialogs>(ApplicationDialogs::Defaults());
  return *m_dialogs;
}

QPrinter& CZorbApp::GetPrinter() { return SharedPrinter(); }

// The result follows QDialog::exec, whichever way the dialog was run: OnPreferences compares it
// with QDialog::Accepted, so a replacement must answer in the same terms.
int CZorbApp::RunModal(QDialog& dialog) {
  ApplicationDialogs& dialogs = GetDialogs();
  return dialogs.runModal ? dialogs.runModal(dialog) : dialog.exec();
}

QWidget* CZorbApp::DialogParent() const { return m_frame.get(); }

// The commands that depend on the active document have their own cases; an id without a case is
// enabled as soon as it stands in the command table. RunAppCommand asks here again before it runs
// anything, so a disabled command has no effect even when it arrives by some way other than the
// menu.
bool CZorbApp::IsAppCommandEnabled(CommandId id) const {
  CZorbDoc* document = GetActiveDocument();
  switch (id) {
    case kCmdPublishToHtml:
      // OnPublishToHtml gives the document's path to the batch list and the exporter, so a
      // document that was never saved, with its empty path, cannot be published, nor can one with
      // unsaved changes.
      return document && !document->GetPathName().isEmpty() && !document->IsModified();
    case kCmdInstantChart:
      // Analyzer mode alone is not enough: without at least one path in the analysis data the
      // chart stays disabled.
      return document && document->GetViewController().GetAnalyzerMode() != 0 &&
             document->GetLayers().GetAnalysisData().GetPathCount() > 0;
    case kCmdAnalyzerSettings:
      return document && document->GetViewController().GetAnalyzerMode() != 0;
    case kCmdDefaultGotoProperties:
      // GO TO boxes take no defaults of their own: the item stays in the
      // menu, shown disabled, as there is nothing it could set.
      return false;
    default:
      return IsApplicationCommand(id);
  }
}

// The result tells whether the id belongs to the application, not whether something was done. A
// known but disabled command gives true, so the caller does not pass it on as a foreign one.
bool CZorbApp::RunAppCommand(CommandId id) {
  if (!IsApplicationCommand(id)) return false;
  if (!IsAppCommandEnabled(id)) return true;
  QWidget* parent = DialogParent();
  ApplicationDialogs& dialogs = GetDialogs();
  switch (id) {
    case kCmdAbout: {
      CAboutDlg about(GetMainFrame(), parent);
      RunModal(about);
      break;
    }
    case kCmdBatchProcessor:
      OnBatchProcessor();
      break;
    case kCmdPublishToHtml:
      OnPublishToHtml();
      break;
    case kCmdGeneralPreferences:
      OnPreferences();
      break;
    case kCmdSaveShapes:
      OnSaveShapes();
      break;
    case kCmdDefaultDiagramProperties:
      // Open documents are refreshed after this dialog alone, and only when it reports a change;
      // the other defaults' dialogs below are run without looking at their result.
      if (dialogs.defaultProperties(id, parent)) ForEachDocument(RefreshDocumentSettings, nullptr);
      break;
    case kCmdDefaultLineProperties:
    case kCmdDefaultBoxProperties:
    case kCmdDefaultBoxShapes:
    case kCmdDefaultFreeBoxProperties:
    case kCmdDefaultFreeLineProperties:
    case kCmdDefaultFreePolygonProperties:
    case kCmdDefaultTableProperties:
    case kCmdDefaultBoxNumbering:
      dialogs.defaultProperties(id, parent);
      break;
    case kCmdDefaultClusterLayouts:
      dialogs.defaultClusterLayouts(parent);
      break;
    case kCmdDiagramProperties:
      OnDiagramProperties();
      break;
    case kCmdDiagramExtras:
      OnDiagramExtras();
      break;
    case kCmdDefaultDiagramExtras:
      // The defaults go to the dialog directly and need no storing afterwards, unlike the active
      // layer's extras, which OnDiagramExtras edits as a copy.
      dialogs.showExtras(DefaultDiagramExtras(), true, parent);
      break;
    case kCmdInstantChart:
      OnInstantChart();
      break;
    case kCmdAnalyzerSettings:
      dialogs.analysisSettings(parent);
      break;
    case kCmdPrintSetup:
      OnPrintSetup();
      break;
    case kCmdSavePreferencesToFile:
      OnSavePreferencesToFile();
      break;
    case kCmdReadPreferencesFromFile:
      // A missing file stays silent; a damaged one is reported and nothing
      // of it is taken.
      switch (m_preferenceStore.ReadFromFile(PreferenceStore::kDefaultFileName)) {
        case PreferenceStore::FileResult::kError:
          GetNotice().ShowMessage(LoadResourceString(PreferenceStore::kReadFromFileErrorId));
          break;
        // The open documents' Editors hear of the new preferences only after a completed read; any
        // other result leaves them untouched.
        case PreferenceStore::FileResult::kDone:
          ForEachDocument(NotifyEditorOfPreferences, nullptr);
          break;
        default:
          break;
      }
      break;
    case kCmdHelpContents:
    case kCmdQuickStartHelp:
      OpenHelpBook(QString::fromLatin1(id == kCmdHelpContents ? kMainHelpBook : kQuickStartHelpBook));
      break;
    default:
      // Every remaining id of the table is tried as a web page. One that has no valid address does
      // nothing, yet still counts as handled.
      if (const QUrl page = GetWebPageUrl(static_cast<int>(id)); page.isValid()) QDesktopServices::openUrl(page);
      break;
  }
  return true;
}

// An invalid address stands for a book that is not installed; the user is told its name, which
// takes the place of %1, and no help page is opened.
void CZorbApp::OpenHelpBook(const QString& book) {
  const QUrl contents = GetHelpBookUrl(book);
  if (!contents.isValid()) {
    GetNotice().ShowMessage(LoadResourceString(kMissingHelpBookId).arg(book));
    return;
  }
  ShowHelpPage(contents);
}

void CZorbApp::OnPreferences() {
  PREFERENCES_DLG sheet(LoadResourceString(kPreferencesCaptionId), DialogParent());
  // The sheet is filled from the preferences here and read back only after it was accepted, so the
  // write below is skipped when the user cancels.
  sheet.SetData(GetPreferences());
  if (RunModal(sheet) != QDialog::Accepted) return;
  sheet.GetData(GetPreferences());
  // The preferences must be written back before these calls, because the documents, their Editors
  // and the selection are brought up to date from the new values.
  ForEachDocument(RefreshDocumentSettings, nullptr);
  ForEachDocument(NotifyEditorOfPreferences, nullptr);
  BroadcastSelection();
}

void CZorbApp::OnSavePreferencesToFile() {
  QString reason;
  if (m_preferenceStore.SaveToFile(PreferenceStore::kDefaultFileName, &reason) != PreferenceStore::FileResult::kError)
    return;
  QString text = LoadResourceString(PreferenceStore::kSaveToFileErrorId);
  // The reason is optional: when the store gives one it follows the general text on a line of its
  // own, otherwise the general text stands alone.
  if (!reason.isEmpty()) text += u'\n' + reason;
  GetNotice().ShowMessage(text);
}

void CZorbApp::OnSaveShapes() {
  // Nothing is written without user shapes.
  if (GetShapeLibrary().GetUserShapes().GetCount() == 0) return;
  SaveUserShapePictures(DialogParent());
}

void CZorbApp::OnPrintSetup() {
  QPrinter& printer = GetPrinter();
  // The dialog is passed in as a callback, and a false result ends the command with the
  // application's printer record unchanged.
  if (!RunPrinterSetup(printer, GetPrintSetup(),
                       [this](QPrinter& chosen) { return GetDialogs().printSetup(chosen, DialogParent()); }))
    return;
  // A printer set to write a file, such as a PDF, is no native printer to look up by name, so the
  // printer record then keeps its last entry.
  if (printer.outputFormat() == QPrinter::NativeFormat) SelectPrinterByName(printer.printerName());
}

void CZorbApp::OnDiagramProperties() {
  CZorbDoc* document = GetActiveDocument();
  // A layer can only come from a document, so the check on the layer below covers the document
  // pointer as well.
  DiagramModel* layer = document ? document->GetCurrentModel() : nullptr;
  if (!layer) return;
  ViewController& controller = document->GetViewController();
  // The dialog receives the layer itself. When it reports a change the diagram is laid out again;
  // otherwise a repaint of the view is enough.
  if (GetDialogs().diagramProperties(*layer, DialogParent()))
    controller.RelayoutAndRedraw(nullptr);
  else if (CChildFrame* frame = FindFrameOf(document))
    frame->GetView().viewport()->update();
}

void CZorbApp::OnDiagramExtras() {
  CZorbDoc* document = GetActiveDocument();
  DiagramModel* layer = document ? document->GetCurrentModel() : nullptr;
  if (!layer) return;
  // The dialog edits this copy, so a cancelled dialog leaves the layer's properties as they were.
  // StoreDiagramExtras is the step that carries the edited flags into the layer.
  BreakCharacterFlags edited = layer->GetProperties().breakCharacters;
  if (!GetDialogs().showExtras(edited, false, DialogParent())) return;
  StoreDiagramExtras(document->GetViewController(), *layer, edited);
  if (CChildFrame* frame = FindFrameOf(document)) frame->GetView().viewport()->update();
  // The extras concern the text views too, so repainting the diagram is not enough.
  document->RefreshTextViews();
}

void CZorbApp::OnInstantChart() {
  CZorbDoc* document = GetActiveDocument();
  if (!document) return;
  QWidget* chart = GetDialogs().instantChart(DialogParent());
  if (!chart) {
    GetNotice().ShowMessage(LoadResourceString(kChartFailedId));
    return;
  }
  chart->show();
  // A chart that is no ToolWindow is still shown but is not entered in the global window list.
  if (auto* tool = dynamic_cast<ToolWindow*>(chart)) WindowList::Global().Add(tool, kInstantChartWindow);
  // The analyzer receives the chart's address as an integer. It was converted from a QWidget
  // pointer, so the receiver must convert it back to that same type and not straight to a derived
  // class.
  if (document->GetViewController().GetAnalyzerMode() != 0)
    if (AnalyzerBase* analyzer = document->GetAnalyzerView())
      SendMessage(analyzer, kMsgInstantChart, 0, reinterpret_cast<LPARAM>(chart));
}

// --- The Batch Processor and the HTML export.

BatchDocumentList& CZorbApp::GetBatchDocuments() {
  // The list is a member that outlives each batch, so its finder is installed once, on first use.
  // The finder gives the layers of a document that is open in a window and null for any other
  // path.
  if (!m_batchDocumentsReady) {
    m_batchDocuments.SetOpenDocumentFinder([this](const QString& path) -> const LayerList* {
      CZorbDoc* document = FindOpenDocument(path);
      return document ? &document->GetLayers() : nullptr;
    });
    m_batchDocumentsReady = true;
  }
  return m_batchDocuments;
}

// Zero has two causes: there is no saved active document, or the wizard was cancelled. Actions
// other than publishing pass without a dialog. OnBatchProcessor has to tell the two causes apart,
// while OnPublishToHtml stops at either.
int CZorbApp::PrepareBatchAction(int action) {
  CZorbDoc* document = GetActiveDocument();
  if (!document || document->GetPathName().isEmpty()) return 0;
  if (action != kBatchPublish) return 1;
  return GetDialogs().htmlWizard(document->GetPathName(), DialogParent(), GetNotice()) ? 1 : 0;
}

// The receiver is whichever child is active at this moment, not a frame named by the caller, so
// ProcessBatchEntries must open its document first. Without a main window or a child nothing is
// sent.
void CZorbApp::SendToActiveChild(MessageId id, WPARAM wParam) {
  CChildFrame* child = m_frame ? m_frame->GetActiveChild() : nullptr;
  if (!child) return;
  if (m_childMessenger)
    m_childMessenger(*child, id, wParam);
  else
    SendMessage(child, id, wParam, 0);
}

void CZorbApp::OnBatchProcessor() {
  FileFilterList files(FileFilterList::kBatchDocuments);
  if (!files.RunOpenDialog(LoadResourceString(kBatchTitleId))) return;
  // The question lists the refused files in front of the text. Cancel ends the batch, while OK
  // goes on with the accepted files.
  if (!files.m_rejected.isEmpty() && !AskOkCancel(files.m_rejected + LoadResourceString(kNotValidFilesId))) return;
  if (files.m_batchType == kNoBatchAction) return;
  BatchDocumentList& list = GetBatchDocuments();
  // The same list serves every batch and OnPublishToHtml, so entries from an earlier run must be
  // gone before new ones are added.
  list.RemoveAll();
  list.SetAction(files.m_batchType);
  list.SetFollowLinks(files.m_drillDown);
  // Paths are kept as given: file names differ by case here.
  for (const QString& path : std::as_const(files.m_files)) list.Add(path);
  // The wizard checks the templates of the program folder's html folder.
  if (list.GetAction() == kBatchPublish)
    GetHtmlExporter().SetFolders(GetProgramDirectory(), GetPreferences().directories.temporaryFiles);
  const int prepared = PrepareBatchAction(list.GetAction());
  if (list.GetAction() == kBatchPublish) {
    // A cancelled wizard ends the batch.
    CZorbDoc* active = GetActiveDocument();
    // Zero alone does not prove a cancelled wizard. With no document open, for example,
    // PrepareBatchAction gives 0 without showing the wizard, active is null and the batch goes on;
    // with a saved document active, 0 can only mean that the wizard was cancelled.
    if (prepared == 0 && active && !active->GetPathName().isEmpty()) {
      list.RemoveAll();
      return;
    }
    GetHtmlExporter().SetFolders(GetProgramDirectory(), GetPreferences().directories.temporaryFiles);
    // value(0) gives an empty string when the list has no entries, where at(0) would be out of
    // range.
    GetHtmlExporter().StartRun(list.GetEntries().value(0));
  }
  QString damage;
  // Trouble while gathering linked documents is reported but does not stop the run: the entries
  // the list holds are still processed.
  if (!list.CollectLinkedDocuments(0, &damage)) GetNotice().ShowMessage(damage);
  ProcessBatchEntries();
  if (list.GetAction() == kBatchPublish) ReportHtmlWriteFailures();
  list.RemoveAll();
}

void CZorbApp::ReportHtmlWriteFailures() {
  const QString failures = GetHtmlExporter().DescribeFailures();
  if (!failures.isEmpty()) GetNotice().ShowMessage(failures);
}

void CZorbApp::ProcessBatchEntries() {
  BatchDocumentList& list = GetBatchDocuments();
  const int action = list.GetAction();
  // The loop walks its own copy, so a change to the shared list while documents open and messages
  // are pumped cannot disturb it.
  const QStringList entries = list.GetEntries();
  for (const QString& path : entries) {
    if (path.isEmpty()) continue;
    // This has to be asked before OpenDocumentFile, after which the document is open in any case.
    // A window the user already had open is left open at the end.
    const bool openBefore = IsDocumentOpen(path) != 0;
    CChildFrame* frame = OpenDocumentFile(path);
    PumpMessages();
    if (!frame) {
      // A file that gives no window is named to the user and the batch continues with the next
      // entry.
      GetNotice().ShowMessage(path);
      continue;
    }
    // Action 0 sends nothing and leaves the documents open. Actions 1 to 3 travel as the wParam:
    // action 2, for instance, sends kMsgPrintAllLayers with 2 for the Editor.
    if (action == kBatchPublish)
      SendToActiveChild(kMsgPublishToHtml, 0);
    else if (action > 0)
      SendToActiveChild(kMsgPrintAllLayers, static_cast<WPARAM>(action));
    PumpMessages();
    if (action == 0 || GetFileDialogSettings().keepDocumentsOpened != 0 || openBefore) continue;
    // The frame normally sits inside a subwindow of the main window, so the parent is closed to
    // take both away; a frame without a parent is closed itself.
    if (CChildFrame* active = m_frame ? m_frame->GetActiveChild() : nullptr)
      (active->parentWidget() ? active->parentWidget() : active)->close();
    // An export that does not follow links publishes the first document
    // only; a print batch goes through every entry.
    if (action == kBatchPublish && GetHtmlExportOptions().publishLinkedDocuments == 0) break;
  }
}

void CZorbApp::OnPublishToHtml() {
  CZorbDoc* document = GetActiveDocument();
  if (!document || document->GetPathName().isEmpty()) return;
  const QString path = document->GetPathName();
  HtmlExporter& exporter = GetHtmlExporter();
  // The folders are set before PrepareBatchAction because the wizard checks the templates found
  // there.
  exporter.SetFolders(GetProgramDirectory(), GetPreferences().directories.temporaryFiles);
  if (PrepareBatchAction(kBatchPublish) == 0) return;
  HtmlExportOptions& options = GetHtmlExportOptions();
  BatchDocumentList& list = GetBatchDocuments();
  list.RemoveAll();
  // The list serves here only to gather the linked documents. ProcessBatchEntries is not called,
  // so this action number starts no printing.
  list.SetAction(1);
  list.Add(path);
  list.SetFollowLinks(options.FollowsLinks() ? 1 : 0);
  QString damage;
  if (!list.CollectLinkedDocuments(0, &damage)) GetNotice().ShowMessage(damage);
  exporter.SetUp(list.GetEntries().value(0), options.FollowsLinks());
  // This is the shared setting that ProcessBatchEntries reads as well, and it stays 0 after this
  // command.
  GetFileDialogSettings().keepDocumentsOpened = 0;
  exporter.StartRun(path);
  // The active document is published by a direct call, after SetUp and StartRun have prepared the
  // exporter; the batch reaches its documents by message instead.
  document->OnPublishToHtml();
  ReportHtmlWriteFailures();
  // The report, preview and upload follow only when every file was written.
  if (exporter.GetCompletionFlag() != 0) GetDialogs().htmlCompleted(DialogParent(), GetNotice());
  list.RemoveAll();
}

}  // namespace vorrel
