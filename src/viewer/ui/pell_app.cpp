/*
 * Starts and ends the viewer, opens its files and runs the commands that belong to the application
 * instead of a document. InitInstance loads the preferences and recent files, builds the main
 * frame on top of them and opens the files named on the command line once the event loop runs.
 * Files from any source pass through OpenDocumentFile, which hands a child frame over to the main
 * frame only after it has loaded. ExitInstance must run while this object is alive, because the
 * frame's destructor saves settings through it.
 */
#include "viewer/ui/pell_app.h"

#include "engine/app/command_line_info.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/model_properties.h"
#include "engine/model/shape_library.h"
#include "engine/platform/file_version.h"
#include "engine/platform/program_directory.h"
#include "engine/platform/string_table.h"
#include "engine/util/file_filter_list.h"
#include "engine/util/help_topic.h"
#include "engine/util/preferences.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "viewer/ui/main_frame.h"
#include "viewer/ui/v_child_frame.h"
#include "viewer/ui/v_diagram_view.h"
#include "viewer/ui/viewer_preferences_dlg.h"
#include "viewer/ui/zorb_doc.h"
#include "windows/app/about_dlg.h"
#include "windows/app/splash_window.h"
#include "windows/util/help_window.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/cursor_table.h"
#include "windows/widgets/shared_printer.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTimer>

namespace vorrel::viewer {

namespace {
constexpr int kPellTitleId = 465;
constexpr int kPellDocumentTemplateId = 471;
constexpr int kPellAboutCaptionId = 94707;
constexpr int kPellMissingHelpBookId = 92456;
constexpr int kPellSaveCopyFailedId = 94706;

// Returns a reference so that the constructor and destructor can set the pointer the free
// functions at the end read.
CPellApp*& RunningPellApp() {
  static CPellApp* app = nullptr;
  return app;
}
}  // namespace

CPellApp::CPellApp() {
  RunningPellApp() = this;
  InstallHelpWindow();
}

CPellApp::~CPellApp() {
  // Another application object may have registered itself since; its entry is left alone.
  if (RunningPellApp() == this) RunningPellApp() = nullptr;
  // Only needed when ExitInstance did not run: the frame is about to be destroyed with the
  // members.
  if (m_frame) ViewController::SetMainWindow(nullptr);
}

// A notice set from outside has priority. Otherwise a message box is made at the first call and
// kept, with the frame of that moment as its parent.
UserNotice& CPellApp::GetNotice() {
  if (m_notice) return *m_notice;
  if (!m_ownNotice) m_ownNotice = std::make_unique<MessageBoxNotice>(m_frame.get());
  return *m_ownNotice;
}

bool CPellApp::InitInstance(const QStringList& arguments, int splashPauseMs) {
  DocumentApplication::SetCurrent(this);
  // The help books lie in the program's folder.
  if (GetProgramDirectory().isEmpty()) InitProgramDirectory();
  // Every preference has its default before anything reads one.
  m_preferenceStore.SetDefaults();
  CursorTable::Global().Load();
  // The built-in shapes only: the viewer has no shape file of the user's.
  SetFileVersion(kCurrentFileVersion);
  GetShapeLibrary().LoadBuiltIn();
  m_preferenceStore.SetDefaults();
  // Loading follows the defaults, so stored values replace them and not the other way round.
  m_preferenceStore.LoadViewerSettings();
  m_preferenceStore.LoadFrameState();
  m_recentFiles.Load();
  LoadPrinterDefaults();

  // Comes after the recent files are loaded, because the frame's constructor already fills its
  // menu from them.
  m_frame = std::make_unique<CMainFrame>(this);
  ViewController::SetMainWindow(m_frame.get());

  const CommandLineInfo commandLine = CommandLineInfo::Parse(arguments);
  SplashWindow::EnableSplashScreen(commandLine.showSplash);
  SplashWindow::ShowSplashScreen();
  // The files named open after the pause, with the event loop running so
  // that the splash window shows; without a file no document is made.
  const QStringList files = commandLine.files;
  // The frame is the timer's context, so nothing opens if it is destroyed during the pause. Even
  // with a pause of 0 the files open only after this method has shown the frame.
  QTimer::singleShot(splashPauseMs, m_frame.get(), [this, files] {
    for (const QString& file : files) OpenDocumentFile(file);
  });
  // The frame's destructor stored 1 if it was maximized at the end of the last run.
  if (m_preferenceStore.GetApplicationFrameState() != 0)
    m_frame->showMaximized();
  else
    m_frame->show();
  return true;
}

// The order matters: the shared pointer to the main window is cleared before the frame dies, and
// the current application only after it, since the frame's destructor still saves the preferences.
int CPellApp::ExitInstance(int result) {
  WindowList::Global().CloseAll();
  if (m_frame) ViewController::SetMainWindow(nullptr);
  m_frame.reset();
  DocumentApplication::SetCurrent(nullptr);
  return result;
}

CZorbDoc* CPellApp::GetActiveDocument() const { return m_frame ? m_frame->GetActiveDocument() : nullptr; }

VChildFrame* CPellApp::OpenDocumentFile(const QString& path) {
  if (!m_frame) return nullptr;
  auto child = std::make_unique<VChildFrame>();
  child->SetUserNotice(&GetNotice());
  // A file that fails to open leaves no trace: the child is deleted and the recent list is
  // unchanged.
  if (!child->Open(path)) return nullptr;
  // Stored as an absolute path, so the entry still works when the program starts in another
  // folder.
  m_recentFiles.Add(QFileInfo(path).absoluteFilePath());
  m_recentFiles.Save();
  VChildFrame* opened = child.release();
  m_frame->AddChildFrame(opened);
  // The view shows the document once it has its size in the window, at
  // its first boxes, as the main program's does.
  opened->GetView().OnInitialUpdate();
  opened->GetView().ShowDiagramStart();
  return opened;
}

// --- Commands.

bool CPellApp::IsApplicationCommand(CommandId id) {
  if (id >= kCmdFirstRecentFile && id < kCmdFirstRecentFile + RecentFileList::kMaxEntries) return true;
  switch (id) {
    case kCmdAbout:
    case kCmdFileOpen:
    case kCmdFileClose:
    case kCmdSaveAsCopy:
    case kCmdPrintSetup:
    case kCmdPreferences:
    case kCmdDiagramExtras:
    case kCmdHelp:
    case kCmdExit:
      return true;
    default:
      return false;
  }
}

bool CPellApp::IsApplicationCommandEnabled(CommandId id) const {
  if (id >= kCmdFirstRecentFile && id < kCmdFirstRecentFile + RecentFileList::kMaxEntries)
    return static_cast<int>(id - kCmdFirstRecentFile) < m_recentFiles.GetSize();
  switch (id) {
    case kCmdFileClose:
    case kCmdSaveAsCopy:
    case kCmdDiagramExtras:
      return GetActiveDocument() != nullptr;
    default:
      return IsApplicationCommand(id);
  }
}

// Expects a command that IsApplicationCommandEnabled has accepted and a main frame that exists, as
// closing and exiting use it directly.
void CPellApp::RunApplicationCommand(CommandId id) {
  if (id >= kCmdFirstRecentFile && id < kCmdFirstRecentFile + RecentFileList::kMaxEntries) {
    OpenRecentFile(static_cast<int>(id - kCmdFirstRecentFile));
    return;
  }
  QWidget* parent = m_frame.get();
  switch (id) {
    case kCmdAbout: {
      CAboutDlg about(m_frame.get(), parent);
      about.setWindowTitle(LoadResourceString(kPellAboutCaptionId));
      m_dialogs.runModal(about);
      break;
    }
    case kCmdFileOpen:
      OnFileOpen();
      break;
    case kCmdFileClose:
      // Closing also deletes the child frame; the main frame then refreshes its menu and layer
      // box.
      if (QMdiSubWindow* window = m_frame->GetMdiArea().activeSubWindow()) window->close();
      break;
    case kCmdSaveAsCopy:
      OnSaveAsCopy();
      break;
    case kCmdPrintSetup:
      OnPrintSetup();
      break;
    case kCmdPreferences:
      OnPreferences();
      break;
    case kCmdDiagramExtras:
      OnDiagramExtras();
      break;
    case kCmdHelp: {
      const QUrl contents = GetHelpBookUrl(QString::fromLatin1(kMainHelpBook));
      if (contents.isValid())
        ShowHelpPage(contents);
      else
        GetNotice().ShowMessage(LoadResourceString(kPellMissingHelpBookId).arg(QLatin1String(kMainHelpBook)));
      break;
    }
    case kCmdExit:
      m_frame->close();
      break;
    default:
      break;
  }
}

// Returns an empty string when the user cancels, which both callers take as nothing to do. A
// question set in m_pathQuestion replaces the dialogs.
QString CPellApp::AskPath(bool save) {
  if (m_pathQuestion) return m_pathQuestion(save);
  // "\nDiagram\nPell\nVorrel Files (*.vrd)\n.vrd\n..."
  const QString filter = LoadResourceString(kPellDocumentTemplateId).section(u'\n', 3, 3);
  return save ? QFileDialog::getSaveFileName(m_frame.get(), QString(), QString(), filter)
              : QFileDialog::getOpenFileName(m_frame.get(), QString(), QString(), filter);
}

void CPellApp::OnFileOpen() {
  const QString path = AskPath(false);
  if (!path.isEmpty()) OpenChosenFile(path);
}

bool CPellApp::OpenChosenFile(const QString& path) {
  if (!OpenDocumentFile(path)) return false;
  // The opened document's diagram draws from now on.
  if (CZorbDoc* document = GetActiveDocument())
    if (ViewController* controller = document->GetController()) controller->EnableDrawing(1);
  return true;
}

void CPellApp::OpenRecentFile(int index) {
  if (index < 0 || index >= m_recentFiles.GetSize()) return;
  if (OpenChosenFile(m_recentFiles.GetPaths().at(index))) return;
  // A file that no longer opens (the reason was shown) leaves the list.
  m_recentFiles.Remove(index);
  m_recentFiles.Save();
}

void CPellApp::OnSaveAsCopy() {
  CZorbDoc* document = GetActiveDocument();
  if (!document) return;
  const QString path = AskPath(true);
  if (path.isEmpty()) return;
  QString message;
  // The document's own message is preferred; if it gives none, a general text with the path is
  // shown.
  if (!document->SaveAsCopy(path, &message))
    GetNotice().ShowMessage(message.isEmpty() ? LoadResourceString(kPellSaveCopyFailedId).arg(path) : message);
}

void CPellApp::OnPreferences() {
  AnalysisPreferences& analysis = GetPreferences().analysis;
  VIEWER_PREFERENCES_DLG dialog(m_frame.get());
  // The dialog works on copies, so leaving it without OK changes no preference.
  dialog.m_boxColor = analysis.boxColor;
  dialog.m_pathColor = analysis.pathColor;
  dialog.m_showPath = analysis.showPath;
  dialog.m_delay = analysis.delay;
  if (m_dialogs.runModal(dialog) != QDialog::Accepted) return;
  // Written to the store when the main window goes.
  analysis.boxColor = dialog.m_boxColor;
  analysis.pathColor = dialog.m_pathColor;
  analysis.showPath = dialog.m_showPath;
  analysis.delay = dialog.m_delay;
}

void CPellApp::OnDiagramExtras() {
  CZorbDoc* document = GetActiveDocument();
  DiagramModel* layer = document ? document->GetDocument().GetCurrentModel() : nullptr;
  if (!layer) return;
  // Edited as a copy, so a cancelled dialog leaves the layer as it was.
  BreakCharacterFlags edited = layer->GetProperties().breakCharacters;
  if (!m_dialogs.showExtras(edited, false, m_frame.get())) return;
  layer->GetProperties().breakCharacters = edited;
  layer->ApplyExtrasToDisplay();
  // Text layouts are reset before the repaint is asked for, so the boxes are drawn with the new
  // break characters.
  if (BoxList* boxes = layer->GetBoxList()) boxes->ResetTextLayouts();
  if (VChildFrame* child = m_frame->GetActiveChild()) child->GetView().viewport()->update();
  document->GetDocument().RefreshTextViews();
}

void CPellApp::OnPrintSetup() {
  RunPrinterSetup(SharedPrinter(), GetPrintSetup(),
                  [this](QPrinter& chosen) { return m_dialogs.printSetup(chosen, m_frame.get()); });
}

// Gives null before the application object exists and after it is gone, so callers must test the
// result.
CMainFrame* ViewerGetMainFrame() {
  CPellApp* app = RunningPellApp();
  return app ? app->GetMainFrame() : nullptr;
}

CZorbDoc* ViewerGetActiveDocument() {
  CMainFrame* frame = ViewerGetMainFrame();
  return frame ? frame->GetActiveDocument() : nullptr;
}

}  // namespace vorrel::viewer
