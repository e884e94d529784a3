// File > Publish to HTML end to end on the main window: the real wizard,
// the publication, the completion report and its Upload to a local FTP
// server, each window answered as the user would.

#include "engine/app/preference_store.h"
#include "engine/output/html_export_options.h"
#include "engine/output/html_exporter.h"
#include "engine/platform/command_ids.h"
#include "support/local_ftp_server.h"
#include "support/temp_config.h"
#include "windows/app/application_commands.h"
#include "windows/app/main_frame.h"
#include "windows/output/ftp_settings_dialog.h"
#include "windows/output/html_output_completed_dlg.h"
#include "windows/output/html_report_view.h"
#include "windows/output/html_wizard.h"
#include "zorb_app_fixture.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vorrel::test {
namespace {

// Answers the next modal window of the type once it shows.
template <typename Window>
void WhenShown(std::function<void(Window*)> answer) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      answer(window);
    }
  });
  timer->start();
}

void Click(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
}

// Every file under the folder that holds the text.
QStringList FilesHolding(const QString& folder, const QByteArray& text) {
  QStringList found;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text)) found.append(path);
  }
  return found;
}

class MainFramePublishTest : public ZorbAppFixture {
 protected:
  void SetUp() override {
    ZorbAppFixture::SetUp();
    ClearProxyVariables();
    m_savedOptions = GetHtmlExportOptions();
    m_savedFtp = GetPreferences().ftp;
    frame = &app.CreateMainFrame();
    app.SetUserNotice(&notice);
  }
  void TearDown() override {
    GetHtmlExportOptions() = m_savedOptions;
    GetPreferences().ftp = m_savedFtp;
    GetHtmlExporter().ClearPages();
    ZorbAppFixture::TearDown();
  }

  CMainFrame* frame = nullptr;
  HtmlExportOptions m_savedOptions;
  FtpSettings m_savedFtp;
};

TEST_F(MainFramePublishTest, PublishToHtmlRunsTheWizardPublishesReportsAndUploads) {
  LocalFtpServer server;
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(app.OpenDocumentFile(Document("Flow.vrd", {"Start", "Second layer"})));
  const QString folder = files.filePath("Flow");
  const QByteArray password = LocalFtpServer::kPassword;

  // The wizard: the folder named like the document is made on the way, one
  // page at a time, then Finish.
  bool wizardSeen = false;
  WhenShown<HTML_WIZARD>([&](HTML_WIZARD* wizard) {
    wizardSeen = true;
    EXPECT_EQ(wizard->findChild<QLineEdit*>("2180")->text(), folder);
    for (int page = 0; page < 3; ++page) Click(wizard->button(QWizard::NextButton));
    EXPECT_EQ(wizard->currentId(), HTML_WIZARD::kFinalPage);
    Click(wizard->button(QWizard::FinishButton));
  });
  // The report: Upload, answered in the settings, then Done.
  QStringList reported;
  WhenShown<HTML_OUTPUT_COMPLETED_DLG>([&](HTML_OUTPUT_COMPLETED_DLG* report) {
    reported = report->GetReportView()->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    WhenShown<FtpSettingsDialog>([&](FtpSettingsDialog* settings) {
      settings->findChild<QLineEdit*>("2430")->setText(server.Server());
      settings->findChild<QLineEdit*>("2431")->setText("www");
      settings->findChild<QLineEdit*>("2432")->setText(LocalFtpServer::kUser);
      QTest::keyClicks(settings->findChild<QLineEdit*>("2433"), QString::fromLatin1(password));
      Click(settings->findChild<QPushButton*>("1"));
    });
    Click(report->findChild<QPushButton*>("2429"));
    Click(report->findChild<QPushButton*>("1"));
  });
  ASSERT_TRUE(QDir(server.Home()).mkdir("www"));
  frame->RunCommand(kCmdPublishToHtml);

  EXPECT_TRUE(wizardSeen);
  EXPECT_TRUE(QFileInfo(folder).isDir());
  // Every file of the report went up, byte for byte.
  ASSERT_GE(reported.size(), 8 + 2);
  EXPECT_TRUE(reported.contains(folder + "/FLOW_LAYER02.HTML")) << reported.join('\n').toStdString();
  for (const QString& path : reported) {
    const QByteArray local = ReadBytes(path);
    EXPECT_FALSE(local.isEmpty()) << path.toStdString();
    EXPECT_EQ(ReadBytes(server.Home("www/" + QFileInfo(path).fileName())), local) << path.toStdString();
  }
  EXPECT_EQ(notice.messages,
            QStringList{QStringLiteral("FTP Transfer successfully completed.\n%1 files uploaded.").arg(reported.size())});

  // The password is nowhere: not in the settings, the preference store and
  // file, the log or any message.
  EXPECT_EQ(GetPreferences().ftp.server, server.Server());
  app.GetPreferenceStore().Save();
  EXPECT_EQ(app.GetPreferenceStore().SaveToFile(PreferenceStore::kDefaultFileName),
            PreferenceStore::FileResult::kDone);
  for (const QString& root : {IsolatedRoot(), programDir.path(), files.path()})
    EXPECT_EQ(FilesHolding(root, password), QStringList()) << root.toStdString();
  for (const QString& text : notice.messages + notice.questions) EXPECT_FALSE(text.contains(password));
}

}  // namespace
}  // namespace vorrel::test
