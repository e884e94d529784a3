/*
 * Shows local help pages in one shared browser window. InstallHelpWindow registers a function that
 * turns down a page that is not an existing local file and passes the others to ShowPage. The tool
 * bar's actions drive the browser, and the browser's signals in turn enable Back and Forward and
 * set the window title, so links followed inside a page keep both up to date.
 */
#include "windows/util/help_window.h"

#include "engine/platform/string_table.h"
#include "engine/util/help_topic.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>

namespace vorrel {

namespace {
constexpr int kHelpWindowTitleId = 40629;
constexpr int kHelpContentsId = 40630;
constexpr int kHelpBackId = 40631;
constexpr int kHelpForwardId = 40632;
const QString kBookContentsPage = QStringLiteral("index.html");
constexpr QSize kHelpWindowSize(800, 640);

// Kept for the program's whole run; closing the window only hides it.
HelpWindow* g_sharedHelpWindow = nullptr;
}  // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QMainWindow(parent),
      m_browser(new QTextBrowser(this)),
      m_contents(new QAction(LoadResourceString(kHelpContentsId), this)),
      m_back(new QAction(LoadResourceString(kHelpBackId), this)),
      m_forward(new QAction(LoadResourceString(kHelpForwardId), this)) {
  setWindowTitle(LoadResourceString(kHelpWindowTitleId));
  setObjectName(QStringLiteral("helpWindow"));
  // Links out of the book go to the desktop, as they would from a browser.
  m_browser->setOpenExternalLinks(true);
  setCentralWidget(m_browser);
  m_back->setShortcut(QKeySequence::Back);
  m_forward->setShortcut(QKeySequence::Forward);
  // The history starts empty; from here on the browser's two availability signals, connected
  // below, switch these actions.
  m_back->setEnabled(false);
  m_forward->setEnabled(false);
  QToolBar* bar = addToolBar(LoadResourceString(kHelpWindowTitleId));
  bar->setMovable(false);
  bar->addAction(m_contents);
  bar->addAction(m_back);
  bar->addAction(m_forward);
  connect(m_contents, &QAction::triggered, this, &HelpWindow::ShowContents);
  connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
  connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
  connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
  connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
  connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::FollowPage);
  resize(kHelpWindowSize);
}

void HelpWindow::ShowPage(const QUrl& page) {
  m_browser->setSource(page);
  // Opened in the middle of the screen's work area, all of it in sight.
  if (!isVisible())
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      // The size is cut down first because the move uses the final width and height. In a work
      // area of 1920 by 1040 at the origin the centre is (959, 519), so an 800 by 640 window goes
      // to (559, 199). A window already visible stays where the user put it.
      resize(size().boundedTo(area.size()));
      move(area.center() - QPoint(width() / 2, height() / 2));
    }
  show();
  raise();
  activateWindow();
}

// The contents page of the book the shown page belongs to.
void HelpWindow::ShowContents() {
  const QString page = m_browser->source().toLocalFile();
  // The path is empty before the first page is shown or when the source is not a local file, so
  // there is no folder to look in.
  if (page.isEmpty()) return;
  m_browser->setSource(QUrl::fromLocalFile(QFileInfo(page).dir().filePath(kBookContentsPage)));
}

void HelpWindow::FollowPage() {
  const QString title = m_browser->documentTitle();
  setWindowTitle(title.isEmpty() ? LoadResourceString(kHelpWindowTitleId) : title);
}

HelpWindow& HelpWindow::Shared() {
  // Makes a widget without a parent, so the first call must come after the application object
  // exists.
  if (!g_sharedHelpWindow) g_sharedHelpWindow = new HelpWindow;
  return *g_sharedHelpWindow;
}

void InstallHelpWindow() {
  SetHelpWindow([](const QUrl& page) {
    // The local path leaves out the page's anchor, so the test is on the file alone. False is
    // returned before the shared window is made.
    if (!page.isLocalFile() || !QFileInfo(page.toLocalFile()).isFile()) return false;
    HelpWindow::Shared().ShowPage(page);
    return true;
  });
}

}  // namespace vorrel
