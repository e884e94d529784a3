/*
 * Checks how a topic id becomes a help page and what happens when there is none. The fixture
 * points the program directory at a temporary folder and routes file addresses to a recorder, so a
 * test can compare what GetHelpTopicUrl returns with what ShowHelpTopic opens. A last test covers
 * a missing image resource.
 */
#include "engine/util/help_topic.h"

#include "engine/platform/program_directory.h"
#include "engine/util/resource_image.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vorrel;

namespace {

constexpr int kWarningPanelTopicId = 6099;  // "Warning panel"
constexpr int kTitleTopicId = 0xE000;       // "Vorrel 7.10"

// Takes the addresses the desktop would open, so that no viewer starts.
class UrlRecorder : public QObject {
  Q_OBJECT

 public slots:
  // Qt calls this by the name given to setUrlHandler, so it must stay a slot with this name.
  void Open(const QUrl& url) { opened.append(url); }

 public:
  QList<QUrl> opened;
};

class HelpTopicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    // The program directory is shared by the whole process, so TearDown puts the old one back.
    m_oldDirectory = GetProgramDirectory();
    SetProgramDirectory(m_folder.path());
    QDir(m_folder.path()).mkpath(QStringLiteral("help/Vorrel7"));
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_recorder, "Open");
  }
  void TearDown() override {
    // Unset while m_recorder still exists, so Qt is not left with a dead receiver.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    SetProgramDirectory(m_oldDirectory);
  }
  void AddPage(const QString& name) {
    QFile page(m_folder.filePath(QStringLiteral("help/Vorrel7/") + name));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html></html>");
  }

  QTemporaryDir m_folder;
  QString m_oldDirectory;
  UrlRecorder m_recorder;
};

}  // namespace

TEST_F(HelpTopicTest, OpensThePageNamedByTheTopicTextInTheMainBook) {
  AddPage(QStringLiteral("Warning panel.html"));
  const QUrl expected = QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("help/Vorrel7/Warning panel.html")));
  EXPECT_EQ(GetHelpTopicUrl(kWarningPanelTopicId), expected);
  ShowHelpTopic(kWarningPanelTopicId);
  EXPECT_EQ(m_recorder.opened, QList<QUrl>{expected});
}

TEST_F(HelpTopicTest, AMissingPageOrTopicOpensNothing) {
  // A topic whose page was not added, one with no page of its name, and an unknown id.
  for (int id : {kWarningPanelTopicId, kTitleTopicId, -1}) {
    EXPECT_TRUE(GetHelpTopicUrl(id).isEmpty()) << id;
    ShowHelpTopic(id);
  }
  EXPECT_TRUE(m_recorder.opened.isEmpty());
}

TEST(LoadGifResource, AMissingResourceGivesNothing) {
  // Both start with contents, to show that a failed load clears them.
  QImage image(2, 2, QImage::Format_RGB32);
  QByteArray buffer("old");
  EXPECT_EQ(LoadGifResource(image, buffer, 987654), 0);
  EXPECT_TRUE(image.isNull());
  EXPECT_TRUE(buffer.isEmpty());
}

#include "help_topic_test.moc"
