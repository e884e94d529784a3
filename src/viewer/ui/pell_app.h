#pragma once

// The running viewer: its start-up in order (preferences with their
// defaults, cursors, the built-in shapes, the stored values and window
// state, the main frame, the splash window and its pause, then the files
// the command line names), its end, and the application's commands: About,
// Open, Print Setup, Preferences, Diagram Extras and Help. Documents open
// read-only in the viewer's windows; a document attachment opens here too.

#include "engine/app/preference_store.h"
#include "engine/app/recent_file_list.h"
#include "engine/document/document_application.h"
#include "engine/platform/command_ids.h"
#include "windows/app/application_dialogs.h"
#include "windows/widgets/message_box_notice.h"

#include <QStringList>

#include <functional>
#include <memory>

class QDialog;

namespace vorrel::viewer {

class CMainFrame;
class CZorbDoc;
class VChildFrame;

class CPellApp : public DocumentApplication {
 public:
  static constexpr CommandId kCmdAbout = 57664;
  static constexpr CommandId kCmdFileOpen = 57601;
  static constexpr CommandId kCmdFileClose = 57602;
  static constexpr CommandId kCmdSaveAsCopy = 32859;
  static constexpr CommandId kCmdPrintSetup = 57606;
  static constexpr CommandId kCmdPreferences = 32890;
  static constexpr CommandId kCmdDiagramExtras = 33106;
  static constexpr CommandId kCmdHelp = 33070;
  static constexpr CommandId kCmdExit = 57665;
  // How long the splash window stands before any document opens.
  static constexpr int kSplashPauseMs = 1500;

  CPellApp();
  ~CPellApp() override;

  // Start-up; false ends the program. The named files open once the splash
  // pause is over (splashPauseMs, which tests shorten).
  bool InitInstance(const QStringList& arguments, int splashPauseMs = kSplashPauseMs);
  int ExitInstance(int result);

  CMainFrame* GetMainFrame() const { return m_frame.get(); }
  PreferenceStore& GetPreferenceStore() { return m_preferenceStore; }
  // The active window's document, and its controller's diagram; null
  // without one.
  CZorbDoc* GetActiveDocument() const;
  // Opens a document in a new window; null, the reason shown, when it was
  // refused.
  VChildFrame* OpenDocumentFile(const QString& path);
  bool OpenDocument(const QString& path) override { return OpenDocumentFile(path) != nullptr; }

  // The File menu's recent files, 57616 for the most recent.
  static constexpr CommandId kCmdFirstRecentFile = 57616;
  RecentFileList& GetRecentFiles() { return m_recentFiles; }

  static bool IsApplicationCommand(CommandId id);
  bool IsApplicationCommandEnabled(CommandId id) const;
  void RunApplicationCommand(CommandId id);

  // What tests answer in place of the user: the file to open or to save a
  // copy as (empty cancels), and the modal dialogs.
  using PathQuestion = std::function<QString(bool save)>;
  void SetPathQuestion(PathQuestion question) { m_pathQuestion = std::move(question); }
  ApplicationDialogs& GetDialogs() { return m_dialogs; }
  void SetUserNotice(UserNotice* notice) { m_notice = notice; }
  UserNotice& GetNotice();

 private:
  void OnFileOpen();
  // Opens a document chosen by the user and lets its diagram draw.
  bool OpenChosenFile(const QString& path);
  void OpenRecentFile(int index);
  void OnSaveAsCopy();
  void OnPreferences();
  void OnDiagramExtras();
  void OnPrintSetup();
  QString AskPath(bool save);

  PreferenceStore m_preferenceStore;
  RecentFileList m_recentFiles{PreferenceStore::ViewerApplicationKey()};
  std::unique_ptr<CMainFrame> m_frame;
  ApplicationDialogs m_dialogs = ApplicationDialogs::Defaults();
  PathQuestion m_pathQuestion;
  std::unique_ptr<MessageBoxNotice> m_ownNotice;
  UserNotice* m_notice = nullptr;
};

// The viewer's accessors for code that asks the running program: the main
// window, the active document (through the frame), and its controller.
CMainFrame* ViewerGetMainFrame();
CZorbDoc* ViewerGetActiveDocument();

}  // namespace vorrel::viewer
