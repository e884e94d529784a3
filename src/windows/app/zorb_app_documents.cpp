// Opening and creating documents: the dispatch by file type, File New and
// Open, New from template, the welcome screen's answer, Close All and the
// recent files.
#include "engine/app/app_globals.h"
#include "engine/data/console_notice.h"
#include "engine/document/document_file.h"
#include "engine/document/layer_file_import.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/util/file_filter_list.h"
#include "engine/util/file_functions.h"
#include "engine/util/preferences.h"
#include "windows/app/child_frame.h"
#include "windows/app/main_frame.h"
#include "windows/app/select_template_dlg.h"
#include "windows/app/welcome_dlg.h"
#include "windows/app/zorb_app.h"
#include "windows/data/open_workbook_dlg.h"
#include "windows/view/dview_base.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>

namespace vorrel {

namespace {
constexpr int kUnreadableFileText = 40106;
constexpr int kBlankTemplateNameId = 6056;  // "Blank.vrd"
constexpr int kDocumentsNotValidFilesId = 6291;      // "Not Valid Files"
constexpr int kNoTemplateId = 6512;         // "No Template Specified."
constexpr int kRecentFileGoneId = 41410;

// The folder is read from the preferences on each call, so a changed template folder counts from
// the next File New on.
QString BlankTemplatePath() {
  return GetPreferences().directories.templates + u'/' + LoadResourceString(kBlankTemplateNameId);
}
}  // namespace

// The importers keep this object and a copy of markModified, so they stay usable after this method
// returns. They ask GetNotice at the time of the import, so a notice set later is the one they
// use.
void CZorbApp::InstallDefaultImporters() {
  m_importers.script = [this](CZorbDoc& document, const QString& path) {
    // The file is opened just to learn whether it can be read; the temporary QFile closes it again
    // at once. On failure the new document stays empty and is not marked as changed.
    if (!QFileInfo(path).isFile() || !QFile(path).open(QIODevice::ReadOnly)) {
      GetNotice().ShowMessage(LoadResourceString(kUnreadableFileText));
      return;
    }
    document.ImportScriptFile(path);
    if (CChildFrame* frame = FindFrameOf(&document)) frame->SetModifiedFlag(true);
  };
  // A successful import leaves the new document changed and unsaved.
  const auto markModified = [this](CZorbDoc& document, bool imported) {
    // After a failed import the flag is left alone, so the empty document does not count as
    // changed.
    if (!imported) return;
    if (CChildFrame* frame = FindFrameOf(&document)) frame->SetModifiedFlag(true);
  };
  m_importers.xml = [this, markModified](CZorbDoc& document, const QString& path) {
    // ImportXmlFile takes no notice of its own, so the document is given one before the import
    // starts.
    document.SetUserNotice(&GetNotice());
    markModified(document, document.ImportXmlFile(path));
  };
  m_importers.spreadsheet = [this, markModified](CZorbDoc& document, const QString& path) {
    // The importer calls this when a worksheet or range has to be chosen. Both indexes are written
    // only when the dialog is accepted; false reports that the user cancelled.
    auto chooser = [this](const QStringList& worksheets, const QStringList& ranges, int& sheet, int& range) {
      OPEN_WORKBOOK_DLG dialog(worksheets, ranges, m_frame.get());
      if (dialog.exec() != QDialog::Accepted) return false;
      sheet = dialog.GetWorksheetIndex();
      range = dialog.GetNamedRangeIndex();
      return true;
    };
    markModified(document, document.ImportSpreadsheetFile(path, &GetNotice(), chooser) != 0);
  };
  m_importers.dbase = [this, markModified](CZorbDoc& document, const QString& path) {
    markModified(document, document.ImportDbaseFile(path, &GetNotice()) != 0);
  };
  m_importers.csv = [this, markModified](CZorbDoc& document, const QString& path) {
    markModified(document, document.ImportCsvFile(path, &GetNotice()) != 0);
  };
  m_importers.controlDocument = [this, markModified](CZorbDoc& document, const QString& path) {
    markModified(document, document.ImportControlDocument(path, &GetNotice()) != 0);
  };
}

// --- The dispatch by file type.

CChildFrame* CZorbApp::OpenDocumentFile(const QString& path) {
  // Sent rather than posted, so the preview is closed before the new document is opened.
  if (m_printPreviewState == 1) SendMessage(GetMainFrame(), kMsgCommand, kCmdClosePrintPreview);
  int type = FileFilterList(FileFilterList::kOpenAnyDocument).GetFileType(path);
  // The filter list gives no type for this extension, so it is recognised here in either case:
  // "plan.vro" and "PLAN.VRO" both open as main documents.
  if (type == kFileTypeNone &&
      FileFilterList::GetExtensionOf(path).compare(QLatin1StringView("VRO"), Qt::CaseInsensitive) == 0)
    type = kFileTypeOrgChart;
  switch (type) {
    case kFileTypeDocument:
    case kFileTypeOrgChart:
      return OpenMainDocument(path);
    case kFileTypeOldRelease:
    case kFileTypeText:
      // Bytes that are no text would become a document of garbage: they
      // are refused before a new document is made for them.
      if (const QString refusal = CheckScriptFile(path); !refusal.isEmpty()) {
        // An empty refusal means the file passed the check; any other text is the reason shown to
        // the user.
        GetNotice().ShowMessage(refusal);
        return nullptr;
      }
      return ImportIntoNewDocument(type, path);
    case kFileTypeExcel:
    case kFileTypeDbase:
    case kFileTypeStepTableCsv:
    case kFileTypeControlDocument:
    case kFileTypeXmlDocument:
    case kFileTypeXml:
      return ImportIntoNewDocument(type, path);
    default:
      GetNotice().Beep();
      return nullptr;
  }
}

CChildFrame* CZorbApp::OpenMainDocument(const QString& path) {
  // An open document is brought forward, not read a second time.
  if (CChildFrame* open = FindFrameOf(FindOpenDocument(path))) {
    if (m_frame)
      if (auto* window = qobject_cast<QMdiSubWindow*>(open->parentWidget()))
        m_frame->GetMdiArea().setActiveSubWindow(window);
    // The layer from the command line applies to a document that was already open as well, not
    // just to one read now.
    ApplyCommandLineLayer(*open);
    return open;
  }
  // The document is read into a window that is not shown yet, so a refusal
  // leaves nothing behind.
  auto child = std::make_unique<CChildFrame>();
  // The notice is set before the document is read, so that messages raised during the read already
  // go to it.
  child->SetUserNotice(m_notice);
  // On failure the message is fetched while the document still exists; the unique_ptr then
  // destroys the hidden window on return.
  if (!child->GetDocument().OnOpenDocument(path)) {
    GetNotice().ShowMessage(child->GetDocument().GetLastMessage());
    return nullptr;
  }
  ViewController& controller = child->GetView().GetController();
  controller.FixUpZoomAfterLoad();
  // Binds the compiled statements to the boxes again, so an unchanged
  // document saves its statements as they were read.
  controller.RefreshModel();
  child->SetPathName(path);
  // Cleared after the path is set and the model refreshed, so that none of the loading steps
  // leaves the freshly read document marked as changed.
  child->SetModifiedFlag(false);
  child->OnInitialUpdate();
  // From here on the unique_ptr no longer owns the window. The application's own list only watches
  // it through a QPointer and does not delete it.
  CChildFrame* shown = child.release();
  AddDocumentFrame(shown);
  shown->GetView().ShowDiagramStart();
  // Only files opened as main documents are recorded here. An imported file is not, as its
  // document enters the list once it has a path of its own, through the connection made in
  // AddDocumentFrame.
  RememberRecentFile(path);
  ApplyCommandLineLayer(*shown);
  return shown;
}

// Layer numbers count from 1 and -1 means that none was asked for. In a document of four layers, 3
// activates index 2, while 9 gives index 8, which is out of range, and so activates index 0.
void CZorbApp::ApplyCommandLineLayer(CChildFrame& frame) {
  if (GetLayerToSelect() == -1) return;
  const int index = GetLayerToSelect() - 1;
  // Cleared before use, so the request counts once: of several files on the command line, the
  // first that opens as a main document takes it.
  SetLayerToSelect(-1);
  CZorbDoc& document = frame.GetDocument();
  const int count = document.GetLayers().GetLayerCount();
  // A number that names no layer makes the first layer current.
  document.ActivateLayer(index >= 0 && index < count ? index : 0, false);
}

CChildFrame* CZorbApp::ImportIntoNewDocument(int type, const QString& path) {
  // Importing a file counts as having started work: the next File New gives a document instead of
  // the welcome screen.
  ShowWelcomeOnFirstNew = 0;
  NewDocument();
  // The importer works on the active document, so it relies on NewDocument having made its window
  // the active one.
  if (CZorbDoc* document = GetActiveDocument()) {
    const Importer* importer = nullptr;
    switch (type) {
      case kFileTypeOldRelease:
        // The previous release's style file is taken over once the script
        // is applied.
        document->GetViewController().SetStyleImport(path);
        importer = &m_importers.script;
        break;
      case kFileTypeText:
        importer = &m_importers.script;
        break;
      case kFileTypeExcel:
        importer = &m_importers.spreadsheet;
        break;
      case kFileTypeDbase:
        importer = &m_importers.dbase;
        break;
      case kFileTypeStepTableCsv:
        importer = &m_importers.csv;
        break;
      case kFileTypeControlDocument:
        importer = &m_importers.controlDocument;
        break;
      // Both XML types arrive here; the other types OpenDocumentFile lets through have their own
      // cases above.
      default:
        importer = &m_importers.xml;
        break;
    }
    // An importer may be unset, and calling an empty std::function would throw. The new document
    // then simply stays empty.
    if (*importer) (*importer)(*document, path);
  }
  if (type == kFileTypeOldRelease || type == kFileTypeText) PumpMessages();
  // The frame is looked up afresh after the import. It is returned even when the import failed, so
  // a result that is not null proves a window, not a successful import.
  CChildFrame* frame = FindFrameOf(GetActiveDocument());
  if (frame) frame->GetView().ShowDiagramStart();
  return frame;
}

// --- New documents.

CChildFrame* CZorbApp::NewDocument() {
  // With a document name of "Chart" the titles run Chart1, Chart2 and so on. The counter advances
  // only when there is a name, and closing a document does not give its number back.
  auto* child = new CChildFrame();
  child->SetUserNotice(m_notice);
  child->GetDocument().OnNewDocument();
  // New documents are numbered from the template's document name.
  child->GetDocument().SetTitle(m_documentName.isEmpty() ? QString()
                                                         : m_documentName + QString::number(++m_untitledCount));
  child->GetView().GetController().FixUpZoomAfterLoad();
  child->OnInitialUpdate();
  AddDocumentFrame(child);
  return child;
}

void CZorbApp::AddDocumentFrame(CChildFrame* frame) {
  // A QPointer turns null when its window is destroyed. Those entries are dropped before the new
  // one is appended, and std::remove keeps the rest in opening order.
  m_documents.erase(std::remove(m_documents.begin(), m_documents.end(), nullptr), m_documents.end());
  m_documents.emplace_back(frame);
  if (m_frame) m_frame->AddChildFrame(frame);
  // A document saved under a new name goes first in the recent files.
  connect(frame, &CChildFrame::TitleChanged, this, [this, frame = QPointer<CChildFrame>(frame)] {
    // The guarded pointer covers a window that has gone, and an empty path a document not yet
    // saved. When the path already heads the list, the list is not written again.
    if (!frame || frame->GetPathName().isEmpty()) return;
    const QStringList& paths = m_recentFiles.GetPaths();
    if (paths.isEmpty() || paths.front() != frame->GetPathName()) RememberRecentFile(frame->GetPathName());
  });
}

CChildFrame* CZorbApp::OnFileNew() {
  // The first request only asks for the welcome screen and gives null, so callers must not count
  // on a frame. The flag is cleared before the message is posted, so the File New that the welcome
  // screen itself posts makes a document.
  if (ShowWelcomeOnFirstNew) {
    ShowWelcomeOnFirstNew = 0;
    PumpMessages();
    PostMessage(GetMainFrame(), kMsgShowWelcome);
    return nullptr;
  }
  CChildFrame* frame = NewDocument();
  const QString blank = BlankTemplatePath();
  ViewController& controller = frame->GetView().GetController();
  // Without the blank template file the new document stays as NewDocument made it.
  if (FileExists(blank)) ImportDocumentFile(controller, blank, 1, 0);
  // NewDocument has already done both steps, but for an empty document; they are repeated for what
  // the template brought in.
  controller.FixUpZoomAfterLoad();
  frame->OnInitialUpdate();
  return frame;
}

// The template goes into whichever document is active, so the callers first post File New and pump
// the messages. An empty path is reported and leaves that new document without a template.
void CZorbApp::LoadTemplateIntoActive(const QString& path) {
  if (path.isEmpty()) {
    GetNotice().ShowMessage(LoadResourceString(kNoTemplateId));
    return;
  }
  ViewController* controller = GetActiveDiagram();
  if (!controller) return;
  ImportDocumentFile(*controller, path, 1, 0);
  controller->FixUpZoomAfterLoad();
  if (CChildFrame* frame = FindFrameOf(GetActiveDocument())) frame->OnInitialUpdate();
}

// GetMainFrame prefers the in-place frame while one is set; toMainWindow goes past it to the main
// window itself.
void CZorbApp::PostFrameCommand(CommandId id, bool toMainWindow) {
  MessageTarget* target = toMainWindow ? static_cast<MessageTarget*>(m_frame.get()) : GetMainFrame();
  PostMessage(target, kMsgCommand, id);
}

void CZorbApp::OnFileNewFromTemplate() {
  SELECT_TEMPLATE_DLG dialog(m_frame.get());
  dialog.SetUserNotice(m_notice);
  dialog.SetTemplateFolder(GetPreferences().directories.templates);
  if (dialog.exec() != QDialog::Accepted) return;
  PostFrameCommand(kCmdFileNew, true);
  // File New was only posted, so it must run now. Without this the template would be loaded into
  // the document that was active before, or nowhere when there was none.
  PumpMessages();
  LoadTemplateIntoActive(dialog.GetChosenPath());
}

void CZorbApp::ShowWelcome() {
  int result = QDialog::Rejected;
  int choice = WELCOME_DLG::kNoChoice;
  QString recentPath;
  QString templatePath;
  {
    WELCOME_DLG dialog(GetPreferences().directories.templates, PreferenceStore::DefaultApplicationKey(), m_frame.get());
    // These commands are posted, not run on the spot, because the dialog is still open when it
    // asks for them.
    connect(&dialog, &WELCOME_DLG::CommandRequested, this,
            [this](int command) { PostFrameCommand(static_cast<CommandId>(command)); });
    result = dialog.exec();
    recentPath = dialog.GetRecentPath();
    templatePath = dialog.GetTemplatePath();
    choice = dialog.GetChoice();
    // The wish not to see the screen again is kept however the dialog was closed, also when it was
    // cancelled.
    GetPreferences().general.showWelcomeDialog = dialog.GetDontShow() ? 0 : 1;
  }
  // Leaving the welcome screen without a choice still gives the user a new document.
  if (result != QDialog::Accepted) {
    PostFrameCommand(kCmdFileNew, true);
    return;
  }
  PumpMessages();
  switch (choice) {
    case WELCOME_DLG::kDiagramTemplate:
      PostFrameCommand(kCmdNewFromTemplate);
      break;
    case WELCOME_DLG::kExistingFile:
      PostFrameCommand(kCmdFileOpen);
      break;
    case WELCOME_DLG::kRecentFile:
      OpenDocumentFile(recentPath);
      break;
    // Every other accepted choice starts from the chosen template, in the order
    // OnFileNewFromTemplate uses: post File New, pump, then load.
    default:
      PostFrameCommand(kCmdFileNew, true);
      PumpMessages();
      LoadTemplateIntoActive(templatePath);
      break;
  }
}

// --- File Open, Close All and the recent files.

bool CZorbApp::AskOkCancel(const QString& text) {
  if (m_okCancel) return m_okCancel(text);
  return QMessageBox::question(m_frame.get(), QString(), text, QMessageBox::Ok | QMessageBox::Cancel) ==
         QMessageBox::Ok;
}

void CZorbApp::OnFileOpen() {
  FileFilterList filter(FileFilterList::kOpenAnyDocument);
  if (m_openFilesDialog)
    filter.AcceptChosenFiles(m_openFilesDialog(), 1);
  else if (!filter.RunOpenDialog(QString()))
    return;
  // The refused files are named in the question; OK opens the remaining ones and Cancel opens
  // none.
  if (!filter.m_rejected.isEmpty() && !AskOkCancel(filter.m_rejected + LoadResourceString(kDocumentsNotValidFilesId))) return;
  // std::as_const keeps the range loop from detaching, and so copying, the Qt list.
  for (const QString& path : std::as_const(filter.m_files)) {
    OpenDocumentFile(path);
    if (ViewController* controller = GetActiveDiagram()) controller->FixUpZoomAfterLoad();
  }
}

bool CZorbApp::OnCloseAll() {
  const QList<CChildFrame*> frames = GetDocumentFrames();
  // The questions come in a pass of their own before any window closes, so a cancel at the last
  // document still finds every window open.
  for (CChildFrame* frame : frames)
    if (!frame->SaveModified()) return false;
  // Asked once each: the windows close without asking again.
  for (CChildFrame* frame : frames) {
    // Changes the user chose not to save are given up here; with the flag still set, closing the
    // window could ask a second time.
    frame->SetModifiedFlag(false);
    QWidget* window = frame->parentWidget() ? frame->parentWidget() : frame;
    window->close();
  }
  return true;
}

void CZorbApp::RememberRecentFile(const QString& path) {
  m_recentFiles.Add(path);
  m_recentFiles.Save();
}

void CZorbApp::OpenRecentFile(int index) {
  if (index < 0 || index >= m_recentFiles.GetSize()) return;
  // A copy, as the path is still needed after its entry may have left the list.
  const QString path = m_recentFiles.GetPaths().at(index);
  // A file that has gone is reported by name and its entry removed, and the shortened list is
  // saved at once so it does not return at the next start.
  if (!QFileInfo(path).isFile()) {
    GetNotice().ShowMessage(LoadResourceString(kRecentFileGoneId).arg(path));
    m_recentFiles.Remove(index);
    m_recentFiles.Save();
    return;
  }
  OpenDocumentFile(path);
}

void CZorbApp::OpenCommandLine(const QStringList& paths) {
  for (const QString& path : paths) OpenDocumentFile(path);
}

bool CZorbApp::PrintCommandLine(const QStringList& paths) {
  bool printed = false;
  for (const QString& path : paths) {
    // A file that does not open is skipped and the remaining ones are still printed. Its refusal
    // goes through the usual notice, since the console takes over only once there is a frame.
    CChildFrame* frame = OpenDocumentFile(path);
    if (!frame) continue;
    // Printed without a window: what goes wrong is told on the console.
    ConsoleNotice console;
    frame->SetUserNotice(&console);
    if (m_directPrint)
      m_directPrint(*frame);
    else
      SendMessage(&frame->GetView(), kMsgCommand, kCmdDirectPrint);
    // The console notice lives only for this pass of the loop, so the frame must let go of it
    // before the pass ends.
    frame->SetUserNotice(m_notice);
    printed = true;
    // An imported file is marked as changed, so the flag is cleared to let the window close
    // without a save question.
    frame->SetModifiedFlag(false);
    QWidget* window = frame->parentWidget() ? frame->parentWidget() : frame;
    window->close();
  }
  // True as soon as one file was opened and handed to the print step, false when none was or the
  // list was empty.
  return printed;
}

}  // namespace vorrel
