// The program's own help window, where the desktop has no browser: it
// shows a book's page, follows its links, goes back and forward, and finds
// the book's contents.

#include "windows/util/help_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace vorrel {
namespace {

// Writes a small book of three pages into a temporary folder for each test: the contents link to
// page one, and page one links to an anchor in page two. Every page has its own title, so the
// window's title tells the tests which page is showing. The folder is deleted with the fixture.
class HelpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(book.isValid());
    Page(QStringLiteral("index.html"), QStringLiteral("Contents"), QStringLiteral("<a href=\"one.htm\">one</a>"));
    Page(QStringLiteral("one.htm"), QStringLiteral("Page one"), QStringLiteral("<a href=\"two.htm#end\">two</a>"));
    Page(QStringLiteral("two.htm"), QStringLiteral("Page two"), QStringLiteral("<p id=\"end\">end</p>"));
  }
  // Returns void because ASSERT_TRUE needs that. The file is closed on leaving, so its content is
  // on disk before a window reads it.
  void Page(const QString& name, const QString& title, const QString& body) {
    QFile file(book.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<html><head><title>%1</title></head><body>%2</body></html>").arg(title, body).toUtf8());
  }
  QUrl Url(const QString& name) const { return QUrl::fromLocalFile(book.filePath(name)); }

  QTemporaryDir book;
};

TEST_F(HelpWindowTest, ShowsThePageAndGoesBackForwardAndToTheContents) {
  HelpWindow window;
  window.ShowPage(Url(QStringLiteral("one.htm")));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Page one"));
  // The first page shown has nothing before it in the history.
  EXPECT_FALSE(window.GetBackAction()->isEnabled());

  // Setting the browser's source enters the page in the history just as following a link does, so
  // Back becomes available.
  window.GetBrowser()->setSource(Url(QStringLiteral("two.htm")));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Page two"));
  ASSERT_TRUE(window.GetBackAction()->isEnabled());
  window.GetBackAction()->trigger();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Page one"));
  ASSERT_TRUE(window.GetForwardAction()->isEnabled());
  window.GetForwardAction()->trigger();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Page two"));

  // The window was given only the two pages' addresses, so it has to find the book's index.html
  // itself.
  window.GetContentsAction()->trigger();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Contents"));
  EXPECT_EQ(window.GetBrowser()->source(), Url(QStringLiteral("index.html")));
}

TEST_F(HelpWindowTest, TheSharedWindowOpensOnEveryPageHelpAsksFor) {
  HelpWindow& shared = HelpWindow::Shared();
  // Each call returns the same window, so closing it must only hide it: the reference is used
  // again after close().
  EXPECT_EQ(&HelpWindow::Shared(), &shared);
  shared.ShowPage(Url(QStringLiteral("two.htm")));
  shared.close();
  EXPECT_FALSE(shared.isVisible());
  shared.ShowPage(Url(QStringLiteral("one.htm")));
  EXPECT_TRUE(shared.isVisible()) << "a closed window opens again";
  EXPECT_EQ(shared.windowTitle(), QStringLiteral("Page one"));
  // The shared window outlives the test, so it is closed again to leave none open for later ones.
  shared.close();
}

}  // namespace
}  // namespace vorrel
