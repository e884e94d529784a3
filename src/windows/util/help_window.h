#pragma once

// The program's own help window, for a desktop without a browser: the pages
// of an installed help book in a text browser, with the book's contents,
// back and forward. One window serves the whole program; help opens in it
// at the page asked for.

#include <QMainWindow>
#include <QUrl>

class QAction;
class QTextBrowser;

namespace vorrel {

class HelpWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows the page (a file of a help book, with its anchor, if any) and
  // brings the window forward.
  void ShowPage(const QUrl& page);

  QTextBrowser* GetBrowser() const { return m_browser; }
  QAction* GetContentsAction() const { return m_contents; }
  QAction* GetBackAction() const { return m_back; }
  QAction* GetForwardAction() const { return m_forward; }

  // The window help opens in, made on first use.
  static HelpWindow& Shared();

 private:
  void ShowContents();
  void FollowPage();

  QTextBrowser* m_browser;
  QAction* m_contents;
  QAction* m_back;
  QAction* m_forward;
};

// Makes the shared help window the one that help opens in where the
// desktop has no browser; each program calls it as it starts.
void InstallHelpWindow();

}  // namespace vorrel
