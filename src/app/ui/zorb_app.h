#pragma once

// The running program: its main window and the documents it opens, from
// File New and File Open or from the paths given on the command line.

#include "document/document_application.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace vorrel {

class CChildFrame;
class CMainFrame;
class UserNotice;

// What documents ask of the program (the current artist, the layer to
// select after opening, whether document windows open maximised) is the
// application record it derives from; it is the current one while it lives.
class CZorbApp : public DocumentApplication {
 public:
  CZorbApp();
  ~CZorbApp() override;
  CZorbApp(const CZorbApp&) = delete;
  CZorbApp& operator=(const CZorbApp&) = delete;

  // Makes the main window; the program's windows report to it.
  CMainFrame& CreateMainFrame();
  CMainFrame* GetMainFrame() const { return m_frame.get(); }
  // How refusals reach the user; the main window's message box when none
  // is set.
  void SetUserNotice(UserNotice* notice) { m_notice = notice; }

  // A new document of one layer in its own window.
  CChildFrame* OnFileNew();
  // A document file (".vrd") opens as it was saved; a text file (".txt")
  // becomes a new document whose layer script is its text; any other type
  // beeps. A file that is refused shows why and opens nothing. Null when
  // nothing opened.
  CChildFrame* OpenDocumentFile(const QString& path);
  // The paths given on the command line, in order.
  void OpenCommandLine(const QStringList& paths);

 private:
  CChildFrame* NewChild();
  UserNotice& GetNotice();

  std::unique_ptr<CMainFrame> m_frame;
  std::unique_ptr<UserNotice> m_ownNotice;
  UserNotice* m_notice = nullptr;
};

}  // namespace vorrel
