#pragma once

// The running program: start-up and shut-down, the accessors through which
// every subsystem finds the main frame, the active document and its diagram,
// and every way a document gets in front of the user (the command line, File
// New and Open, templates, the welcome screen, the recent files), all of
// which end in OpenDocumentFile.

#include "engine/app/command_line_info.h"
#include "engine/app/preference_store.h"
#include "engine/app/recent_file_list.h"
#include "engine/document/document_application.h"
#include "engine/output/batch_document_list.h"
#include "engine/platform/command_ids.h"
#include "engine/platform/message_target.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QPrinter;
class QWidget;

namespace vorrel {

class CChildFrame;
class CMainFrame;
class CZorbDoc;
struct ApplicationDialogs;
class PageLayout;
class SplashInputFilter;
class ToolWindow;
class UserNotice;
class ViewController;

// The application's file commands.
enum ZorbAppCommand : CommandId {
  kCmdNewFromTemplate = 32976,
  kCmdCloseAll = 32859,
  kCmdShowDororevuri = 32785,
  kCmdFirstRecentFile = 57616,
  kCmdClosePrintPreview = 58112,
  kCmdDirectPrint = 57608,
  kCmdOnlineTutorials = 33450,
};

// The printer the application prints on: the default printer's names at
// start-up, or the one chosen by name.
struct PrinterRecord {
  QString printerName;
  QString driverName;
  QString portName;
};

// What documents ask of the program (the current artist, the layer to
// select after opening, whether document windows open maximised, the print
// setup) is the application record it derives from; it is the current one
// while it lives.
class CZorbApp : public QObject, public DocumentApplication {
  Q_OBJECT

 public:
  // The document template: document name, filter, extension and type name.
  static constexpr int kDocumentTemplateId = 106;

  // One document importer; the tests replace them.
  using Importer = std::function<void(CZorbDoc& document, const QString& path)>;
  struct Importers {
    Importer script;
    Importer xml;
    Importer spreadsheet;
    Importer dbase;
    Importer csv;
    Importer controlDocument;
  };
  // The File Open dialog: the chosen paths, none when cancelled.
  using OpenFilesDialog = std::function<QStringList()>;
  // A question with OK and Cancel; true for OK.
  using OkCancelQuestion = std::function<bool(const QString& text)>;

  CZorbApp();
  ~CZorbApp() override;
  CZorbApp(const CZorbApp&) = delete;
  CZorbApp& operator=(const CZorbApp&) = delete;

  // The program's one application object; null when none exists.
  static CZorbApp* GetApp();

  // --- Start and end.
  // The start-up steps in their order; false ends the program.
  bool InitInstance(const QStringList& arguments);
  // The question on changed user shapes, then the end; the program's result.
  int ExitInstance(int result = 0);

  // Makes the main window; the program's windows report to it.
  CMainFrame& CreateMainFrame();

  // --- Accessors.
  // The in-place frame while it is set, else the main window.
  MessageTarget* GetMainFrame() const;
  CMainFrame* GetMainWindow() const { return m_frame.get(); }
  // Asked of the main frame; null without a frame or a document.
  CZorbDoc* GetActiveDocument() const;
  ViewController* GetActiveDiagram() const;
  // The document windows in opening order.
  QList<CChildFrame*> GetDocumentFrames() const;
  CChildFrame* FindFrameOf(const CZorbDoc* document) const;
  void ForEachDocument(void (*callback)(CZorbDoc*, void*), void* data) const;
  // After a change of the preferences or of the default diagram properties.
  static void RefreshDocumentSettings(CZorbDoc* document, void* data);
  // The document's Editor takes the changed preferences.
  static void NotifyEditorOfPreferences(CZorbDoc* document, void* data);
  void SetApplicationVisible(int visible);
  void ShowDocumentFrame(CZorbDoc* document, int show);
  void ExitApplication();
  ToolWindow* FindModelessWindow(int id) const;
  void CloseModelessWindows();
  void BroadcastSelection();
  // Compares the canonical paths exactly: file names differ by case here.
  CZorbDoc* FindOpenDocument(const QString& path) const;
  int IsDocumentOpen(const QString& path) const { return FindOpenDocument(path) ? 1 : 0; }
  void ApplyPrinterToPageLayout(PageLayout& layout);
  // 1 when the printer exists and is now the application's; 0 otherwise,
  // the printer unchanged.
  int SelectPrinterByName(const QString& name);
  // What the documents' automation members ask of the program.
  void ShowAllFrames(bool show) override { SetApplicationVisible(show ? 1 : 0); }
  bool SelectNamedPrinter(const QString& name) override { return SelectPrinterByName(name) != 0; }
  std::optional<PrinterPage> QueryDefaultPrinter() override;
  const PrinterRecord& GetPrinterRecord() const { return m_printerRecord; }

  // --- Documents.
  // Types the path by its extension: main documents open (or are
  // activated when already open), other known types are imported into a new
  // document, unknown types beep. Null when nothing resulted.
  CChildFrame* OpenDocumentFile(const QString& path);
  bool OpenDocument(const QString& path) override { return OpenDocumentFile(path) != nullptr; }
  // The framework's File New: an empty document of the template.
  CChildFrame* NewDocument();
  // File New (57600): the welcome screen the first time it is asked for,
  // else a document with the blank template.
  CChildFrame* OnFileNew();
  void OnFileOpen();
  void OnFileNewFromTemplate();
  // The answer to the welcome request.
  void ShowWelcome();
  // Close All: nothing closes when the user cancels a save question.
  bool OnCloseAll();
  void OpenRecentFile(int index);
  // The files of the command line, in order.
  void OpenCommandLine(const QStringList& paths);
  // "-p": prints each file through the diagram view's direct print and
  // closes it, without showing the main window.
  bool PrintCommandLine(const QStringList& paths);

  // --- The application's own commands (zorb_app_commands.cpp,
  // app/ui/application_commands.h). Run gives false for another id.
  bool RunAppCommand(CommandId id);
  bool IsAppCommandEnabled(CommandId id) const;
  // The windows of other parts that the commands open; tests replace them.
  ApplicationDialogs& GetDialogs();
  // The printer Print Setup chooses, which every job prints on.
  QPrinter& GetPrinter();
  BatchDocumentList& GetBatchDocuments();
  // How a batch action reaches the active document window (0x823, 0x822);
  // tests listen in its place.
  using ChildFrameMessenger = std::function<void(CChildFrame& frame, MessageId id, WPARAM wParam)>;
  void SetChildFrameMessenger(ChildFrameMessenger messenger) { m_childMessenger = std::move(messenger); }

  // --- State (the print setup, the current artist and the command-line
  // layer, as the layer to select, are the application record's).
  QStringList& GetBatchJobList() { return m_batchJobList; }
  PreferenceStore& GetPreferenceStore() { return m_preferenceStore; }
  void SetInPlaceFrame(MessageTarget* frame) { m_inPlaceFrame = frame; }
  int GetPrintPreviewState() const { return m_printPreviewState; }
  void SetPrintPreviewState(int state) { m_printPreviewState = state; }
  int GetCommandLineLayer() const { return GetLayerToSelect(); }
  RecentFileList& GetRecentFiles() { return m_recentFiles; }
  const CommandLineInfo& GetCommandLine() const { return m_commandLine; }

  // --- Seams for the tests.
  void SetUserNotice(UserNotice* notice) { m_notice = notice; }
  UserNotice& GetNotice();
  Importers& GetImporters() { return m_importers; }
  void SetOpenFilesDialog(OpenFilesDialog dialog) { m_openFilesDialog = std::move(dialog); }
  void SetOkCancelQuestion(OkCancelQuestion question) { m_okCancel = std::move(question); }
  // The direct print of "-p"; the diagram view's by default.
  using DirectPrint = std::function<void(CChildFrame& frame)>;
  void SetDirectPrint(DirectPrint print) { m_directPrint = std::move(print); }
  // What InitInstance has done, step by step, for the start-up tests.
  const QStringList& GetStartupTrace() const { return m_startupTrace; }

 private:
  // Start-up steps (zorb_app_startup.cpp).
  void LoadShapes();
  void RegisterDocumentTemplate();
  void RegisterClipboardFormatName();
  void LoadDefaultPrinter();
  bool ProcessShellCommand();
  void ShowMainWindow();
  void Trace(const QString& step) { m_startupTrace.append(step); }

  // The application's commands (zorb_app_commands.cpp).
  int RunModal(QDialog& dialog);
  QWidget* DialogParent() const;
  void OpenHelpBook(const QString& book);
  void OnPreferences();
  void OnSavePreferencesToFile();
  void OnSaveShapes();
  void OnPrintSetup();
  void OnDiagramProperties();
  void OnDiagramExtras();
  void OnInstantChart();
  void OnBatchProcessor();
  void OnPublishToHtml();
  // Names every page and image the publication could not write.
  void ReportHtmlWriteFailures();
  // The HTML wizard for action 4; 0 without a saved active document or
  // when the wizard was cancelled.
  int PrepareBatchAction(int action);
  void ProcessBatchEntries();
  void SendToActiveChild(MessageId id, WPARAM wParam);

  // Documents (zorb_app_documents.cpp).
  CChildFrame* OpenMainDocument(const QString& path);
  CChildFrame* ImportIntoNewDocument(int type, const QString& path);
  void ApplyCommandLineLayer(CChildFrame& frame);
  void AddDocumentFrame(CChildFrame* frame);
  void LoadTemplateIntoActive(const QString& path);
  void PostFrameCommand(CommandId id, bool toMainWindow = false);
  bool AskOkCancel(const QString& text);
  void InstallDefaultImporters();
  void RememberRecentFile(const QString& path);

  // In the order the application keeps them, after the print setup of the
  // application record.
  QStringList m_batchJobList;
  PreferenceStore m_preferenceStore;
  // The word-processor driver has no counterpart here: attachments open in
  // the desktop's own program.
  MessageTarget* m_inPlaceFrame = nullptr;
  int m_printPreviewState = -1;

  PrinterRecord m_printerRecord;
  CommandLineInfo m_commandLine;
  RecentFileList m_recentFiles;
  QString m_documentName;
  int m_untitledCount = 0;
  std::vector<QPointer<CChildFrame>> m_documents;
  std::unique_ptr<CMainFrame> m_frame;
  std::unique_ptr<SplashInputFilter> m_splashFilter;
  std::unique_ptr<UserNotice> m_ownNotice;
  UserNotice* m_notice = nullptr;
  Importers m_importers;
  OpenFilesDialog m_openFilesDialog;
  OkCancelQuestion m_okCancel;
  DirectPrint m_directPrint;
  QStringList m_startupTrace;
  std::unique_ptr<ApplicationDialogs> m_dialogs;
  BatchDocumentList m_batchDocuments;
  bool m_batchDocumentsReady = false;
  ChildFrameMessenger m_childMessenger;
};

}  // namespace vorrel
