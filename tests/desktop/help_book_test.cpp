// The help books as the build leaves them beside zorb: every topic of the
// string table and every topic a window asks for has its page, the pages
// lead only to pages and pictures that exist, and the pages written from the
// program itself are there.

#include "engine/platform/program_directory.h"
#include "engine/platform/string_table.h"
#include "engine/util/help_topic.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

namespace {

using namespace vorrel;

const QString kBuildDirectory = QStringLiteral(VORREL_BUILD_DIR);

// The topics the windows open on a help request: the data view, the
// diagram window, the Editor, the cluster layout window, the Dororevuri's
// six tabs, Find and Replace, Layer Properties and the Preferences pages.
constexpr int kWindowTopics[] = {274, 275, 276, 282, 299, 300, 301, 302, 303, 304, 305, 312, 92415, 92416, 92417};

// Every string of the program whose text is a topic: a page name in lower
// case ending in ".htm".
QList<int> TopicStrings() {
  static const QRegularExpression topic(QStringLiteral("^[a-z0-9.]+\\.htm$"));
  QList<int> ids;
  QDirIterator files(QStringLiteral(":/vorrel/strings"), {QStringLiteral("*.tsv")});
  while (files.hasNext()) {
    QFile file(files.next());
    if (!file.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& line : file.readAll().split('\n')) {
      const QList<QByteArray> fields = line.split('\t');
      if (fields.size() >= 2 && topic.match(QString::fromUtf8(fields.at(1)).trimmed()).hasMatch())
        ids.append(fields.at(0).toInt());
    }
  }
  return ids;
}

class HelpBook : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldDirectory = GetProgramDirectory();
    SetProgramDirectory(kBuildDirectory);
  }
  void TearDown() override { SetProgramDirectory(m_oldDirectory); }

 private:
  QString m_oldDirectory;
};

TEST_F(HelpBook, EveryTopicHasItsPage) {
  const QList<int> topics = TopicStrings();
  for (int id : kWindowTopics) EXPECT_TRUE(topics.contains(id)) << id << " names no topic";
  ASSERT_GE(topics.size(), qsizetype(std::size(kWindowTopics)));
  for (int id : topics)
    EXPECT_TRUE(GetHelpTopicUrl(id).isValid()) << id << ": no page " << LoadResourceString(id).toStdString();
}

TEST_F(HelpBook, BothBooksOpenAtTheirContents) {
  for (const char* book : {kMainHelpBook, kQuickStartHelpBook})
    EXPECT_TRUE(GetHelpBookUrl(QString::fromLatin1(book)).isValid()) << book;
}

TEST_F(HelpBook, EveryLinkAndPictureOfThePagesExists) {
  static const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
  int pages = 0;
  QDirIterator files(kBuildDirectory + QStringLiteral("/help"), {QStringLiteral("*.htm"), QStringLiteral("*.html")},
                     QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    ++pages;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString html = QString::fromUtf8(file.readAll());
    for (auto match = reference.globalMatch(html); match.hasNext();) {
      const QString target = match.next().captured(1).section(u'#', 0, 0);
      if (target.isEmpty() || target.contains(u':')) continue;
      EXPECT_TRUE(QFileInfo::exists(QFileInfo(path).dir().filePath(target)))
          << QFileInfo(path).fileName().toStdString() << " leads to the missing " << target.toStdString();
    }
  }
  EXPECT_GT(pages, 20);
}

TEST_F(HelpBook, TheMenuPagesAndPicturesComeFromTheProgram) {
  const QString book = kBuildDirectory + QStringLiteral("/help/Vorrel7/");
  // The Help menu's page names its first command with the purpose the
  // program shows for it, and the keyboard page the key of Save.
  QFile help(book + QStringLiteral("menu_help.html"));
  ASSERT_TRUE(help.open(QIODevice::ReadOnly));
  const QString helpPage = QString::fromUtf8(help.readAll());
  EXPECT_TRUE(helpPage.contains(QStringLiteral("Call Help")));
  EXPECT_TRUE(helpPage.contains(QStringLiteral("Call the main Help Contents.")));
  QFile keys(book + QStringLiteral("keyboard.html"));
  ASSERT_TRUE(keys.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(keys.readAll()).contains(QStringLiteral("Ctrl+S")));
  for (const char* picture : {"flowchart.png", "tree.png", "decision_tree.png", "org_chart.png", "fishbone.png"}) {
    const QImage image(book + QStringLiteral("pictures/") + QString::fromLatin1(picture));
    ASSERT_FALSE(image.isNull()) << picture;
    // A drawing, not an empty page: some of its pixels are not white.
    int marked = 0;
    for (int y = 0; y < image.height(); y += 2)
      for (int x = 0; x < image.width(); x += 2) marked += (image.pixel(x, y) & 0xffffff) != 0xffffff;
    EXPECT_GT(marked, 200) << picture;
  }
}

// Every row of the menu and keyboard pages tells what its command does: a
// command that gains neither a status-bar text nor a written purpose shows up
// here with its empty cell.
TEST_F(HelpBook, EveryCommandOfTheMenuAndKeyPagesSaysWhatItDoes) {
  static const QRegularExpression emptyPurpose(QStringLiteral("<tr>(?:<td[^>]*>[^<]*</td>)*<td></td></tr>"));
  const QDir book(kBuildDirectory + QStringLiteral("/help/Vorrel7"));
  const QStringList pages =
      book.entryList({QStringLiteral("menu_*.html"), QStringLiteral("keyboard.html")}, QDir::Files, QDir::Name);
  ASSERT_GT(pages.size(), 10);
  for (const QString& page : pages) {
    QFile file(book.filePath(page));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
    const QString html = QString::fromUtf8(file.readAll());
    for (auto match = emptyPurpose.globalMatch(html); match.hasNext();)
      ADD_FAILURE() << page.toStdString() << ": " << match.next().captured(0).toStdString();
  }
}

}  // namespace
