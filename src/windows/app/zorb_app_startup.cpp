// The program's start and end: InitInstance's steps in their order and
// ExitInstance.
#include "engine/app/app_globals.h"
#include "engine/app/class_factory.h"
#include "engine/model/shape_library.h"
#include "engine/platform/file_version.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/program_directory.h"
#include "engine/platform/string_table.h"
#include "engine/script/default_box_texts.h"
#include "engine/util/preferences.h"
#include "windows/app/child_frame.h"
#include "windows/app/main_frame.h"
#include "windows/app/shape_library_exit.h"
#include "windows/app/splash_window.h"
#include "windows/app/zorb_app.h"
#include "windows/model/picture_dialogs.h"
#include "windows/widgets/cursor_table.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QScreen>

namespace vorrel {

namespace {
constexpr int kProductNameId = 128;           // "Vorrel"
constexpr int kClipboardFormatNameId = 6020;  // "Vorrel Clipboard Internal Format"
}  // namespace

bool CZorbApp::InitInstance(const QStringList& arguments) {
  // OLE, the hosting of controls and the rich-edit libraries have nothing
  // to start on this desktop.
  m_commandLine = CommandLineInfo::Parse(arguments);
  if (m_commandLine.runEmbedded || m_commandLine.runAutomated) RunByOle = 1;
  SetEmbedding(m_commandLine.runEmbedded);
  SetAutomation(m_commandLine.runAutomated);
  Trace(QStringLiteral("command line"));

  // A test or the viewer may have set the folder already.
  if (GetProgramDirectory().isEmpty() && !InitProgramDirectory()) return false;
  Trace(QStringLiteral("program directory"));

  CursorTable::Global().Load();
  Trace(QStringLiteral("cursors"));
  LoadShapes();

  m_recentFiles.Load();
  Trace(QStringLiteral("recent files"));
  DefaultBoxTexts::Global().Load();
  Trace(QStringLiteral("default box texts"));
  RegisterDocumentTemplate();
  // From here on other programs of the user can make the automation objects.
  ClassFactory::RegisterAll();
  Trace(QStringLiteral("class factories"));
  RegisterClipboardFormatName();

  CreateMainFrame();
  Trace(QStringLiteral("main frame"));
  SplashWindow::EnableSplashScreen(m_commandLine.showSplash);
  SplashWindow::ShowSplashScreen();
  if (!m_splashFilter) {
    m_splashFilter = std::make_unique<SplashInputFilter>();
    qApp->installEventFilter(m_splashFilter.get());
  }
  Trace(QStringLiteral("splash"));

  m_preferenceStore.Load();
  Trace(QStringLiteral("preferences"));
  m_frame->setWindowTitle(LoadResourceString(kProductNameId));
  ShowWelcomeOnFirstNew = GetPreferences().general.showWelcomeDialog;

  // Each argument overwrites the one before, so the last one decides.
  SetLayerToSelect(m_commandLine.layer);
  Trace(QStringLiteral("layer switch"));
  LoadDefaultPrinter();
  Trace(QStringLiteral("printer"));
  ClassFactory::UpdateRegistryAll(QCoreApplication::applicationFilePath());
  Trace(QStringLiteral("class registry"));

  if (!ProcessShellCommand()) return false;
  Trace(QStringLiteral("shell command"));
  ShowMainWindow();
  if (GetPreferences().general.showDororevuri) {
    PostMessage(GetMainFrame(), kMsgCommand, kCmdShowDororevuri);
    Trace(QStringLiteral("dororevuri"));
  }
  return true;
}

void CZorbApp::LoadShapes() {
  SetFileVersion(kCurrentFileVersion);
  Trace(QStringLiteral("file version"));
  LoadUserShapePictures();
  Trace(QStringLiteral("user shapes"));
  // Rebuilds the user group from the user shapes just read.
  GetShapeLibrary().LoadBuiltIn();
  Trace(QStringLiteral("built-in shapes"));
}

void CZorbApp::RegisterDocumentTemplate() {
  // "\nDiagram\nZorb\n<filter>\n.vrd\n<file type>\n<type name>"
  const QStringList parts = LoadResourceString(kDocumentTemplateId).split(u'\n');
  m_documentName = parts.size() > 1 ? parts.at(1) : QString();
  Trace(QStringLiteral("document template"));
}

void CZorbApp::RegisterClipboardFormatName() {
  ClipboardFormatId = RegisterClipboardFormat(LoadResourceString(kClipboardFormatNameId));
  Trace(QStringLiteral("clipboard format"));
}

void CZorbApp::LoadDefaultPrinter() {
  LoadPrinterDefaults();
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  if (printer.isNull()) return;
  m_printerRecord.printerName = printer.printerName();
  m_printerRecord.driverName = printer.makeAndModel();
  m_printerRecord.portName = printer.location();
}

bool CZorbApp::ProcessShellCommand() {
  switch (m_commandLine.shellCommand) {
    case CommandLineInfo::kFileNew:
      OnFileNew();
      return true;
    case CommandLineInfo::kFileOpen:
      OpenCommandLine(m_commandLine.files);
      return true;
    case CommandLineInfo::kFilePrint:
      // Printed without a window; the program then ends.
      PrintCommandLine(m_commandLine.files);
      return false;
    case CommandLineInfo::kFileNothing:
      return true;
  }
  return true;
}

void CZorbApp::ShowMainWindow() {
  // The rectangle the frame had when it last closed restored, brought onto
  // a screen when it lies on none.
  const Rect stored = m_preferenceStore.GetApplicationFrameRect();
  if (stored.right > stored.left && stored.bottom > stored.top) {
    QRect rect(stored.left, stored.top, stored.right - stored.left, stored.bottom - stored.top);
    if (!QGuiApplication::screenAt(rect.center())) {
      const QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
      rect.setSize(rect.size().boundedTo(area.size()));
      rect.moveTopLeft(area.topLeft());
    }
    m_frame->setGeometry(rect);
  }
  if (m_preferenceStore.GetApplicationFrameState() != 0)
    m_frame->showMaximized();
  else
    m_frame->show();
  m_frame->update();
}

int CZorbApp::ExitInstance(int result) {
  // Started for embedding or automation, the program keeps the user's
  // preferences as they were.
  if (!RunByOle) m_preferenceStore.Save();
  m_recentFiles.Save();
  AskToSaveShapeLibrary(m_frame.get());
  return result;
}

}  // namespace vorrel
