// The upload of published files through the settings dialog and one
// transfer window per file, against a real FTP server on 127.0.0.1.

#include "engine/data/recording_notice.h"
#include "engine/util/preferences.h"
#include "support/local_ftp_server.h"
#include "windows/output/ftp_settings_dialog.h"
#include "windows/output/ftp_transfer_dlg.h"
#include "windows/output/ftp_upload.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// What the user types into "FTP Server Settings" when it opens.
struct TypedSettings {
  QString server;
  QString remoteDirectory;
  QString userName;
  QString password;
  bool overwritePrompt = false;
  bool upload = true;
};

// Answers the next settings dialog as soon as it shows.
void AnswerSettingsDialog(const TypedSettings& typed) {
  // The upload blocks in the dialog's own event loop, so the answer has to be scheduled before the
  // upload is called. The lambda runs after this function has returned and therefore holds its own
  // copy of the typed values.
  QTimer::singleShot(10, [typed] {
    auto* dialog = qobject_cast<FtpSettingsDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      // No settings dialog is up yet, so the function schedules itself again and looks once more
      // 10 ms later.
      AnswerSettingsDialog(typed);
      return;
    }
    // The controls are found by object name, which is the control's number written as text.
    dialog->findChild<QLineEdit*>("2430")->setText(typed.server);
    dialog->findChild<QLineEdit*>("2431")->setText(typed.remoteDirectory);
    dialog->findChild<QLineEdit*>("2432")->setText(typed.userName);
    // The password goes in as key events, the way a user enters it, while the other fields are set
    // directly.
    QTest::keyClicks(dialog->findChild<QLineEdit*>("2433"), typed.password);
    dialog->findChild<QCheckBox*>("2436")->setChecked(typed.overwritePrompt);
    dialog->findChild<QPushButton*>(typed.upload ? "1" : "2")->click();
  });
}

class FtpUploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearProxyVariables();
    // An accepted settings dialog writes into the preferences shared by the whole process, so they
    // are copied here and put back in TearDown.
    m_saved = GetPreferences().ftp;
    ASSERT_TRUE(m_local.isValid());
    ASSERT_TRUE(m_server.Start());
    ASSERT_TRUE(QDir(m_server.Home()).mkdir("pages"));
  }
  void TearDown() override { GetPreferences().ftp = m_saved; }

  TypedSettings Typed() const {
    // The blanks around the directory are deliberate: the files must still arrive in "pages",
    // while the preferences keep the text as typed. The two flags left out take their defaults, so
    // there is no overwrite prompt and the upload button is pressed.
    return {m_server.Server(), "  pages/  ", QString::fromLatin1(LocalFtpServer::kUser),
            QString::fromLatin1(LocalFtpServer::kPassword)};
  }
  QString Local(const QString& name) const { return m_local.filePath(name); }

  FtpSettings m_saved;
  QTemporaryDir m_local;
  LocalFtpServer m_server;
  RecordingNotice m_notice;
};

TEST_F(FtpUploadTest, SendsEveryFileIntoTheRemoteDirectoryAndCountsThem) {
  QStringList files;
  QList<QByteArray> contents;
  for (int i = 0; i < 3; ++i) {
    files.append(Local(QStringLiteral("page %1.html").arg(i)));
    // The sizes are 3000, 8000 and 13000 bytes, so a file that is cut short or stored under
    // another's name does not compare equal.
    contents.append(MakeFileBytes(3000 + i * 5000, i));
    ASSERT_TRUE(WriteBytes(files.back(), contents.back()));
  }
  AnswerSettingsDialog(Typed());
  UploadFilesByFtp(files, nullptr, &m_notice);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(ReadBytes(m_server.Home(QStringLiteral("pages/page %1.html").arg(i))), contents[i]) << i;
  // One message covers the whole run; there is none per file.
  EXPECT_EQ(m_notice.messages, QStringList{"FTP Transfer successfully completed.\n3 files uploaded."});
  // The settings are kept for the next upload, the password is not.
  const FtpSettings& kept = GetPreferences().ftp;
  EXPECT_EQ(kept.server, m_server.Server());
  EXPECT_EQ(kept.remoteDirectory, "  pages/  ");
  EXPECT_EQ(kept.userName, LocalFtpServer::kUser);
  for (const QString& text : {kept.server, kept.remoteDirectory, kept.userName, kept.proxyServer})
    EXPECT_FALSE(text.contains(LocalFtpServer::kPassword));

  // Cancel in the settings sends nothing and says nothing.
  m_notice.messages.clear();
  // The first run left this file on the server. With it removed, its absence after the cancelled
  // run shows that nothing was sent.
  QFile::remove(m_server.Home("pages/page 0.html"));
  TypedSettings cancelled = Typed();
  cancelled.upload = false;
  AnswerSettingsDialog(cancelled);
  UploadFilesByFtp(files, nullptr, &m_notice);
  EXPECT_FALSE(QFile::exists(m_server.Home("pages/page 0.html")));
  EXPECT_TRUE(m_notice.messages.isEmpty());
  // An empty list asks for nothing.
  UploadFilesByFtp({}, nullptr, &m_notice);
  // No answer is scheduled for the empty list, so a settings dialog opened here would wait for
  // input and hold up the test.
  EXPECT_TRUE(m_notice.messages.isEmpty());
}

TEST_F(FtpUploadTest, AFileThatFailsStopsTheUploadBeforeTheNext) {
  // The middle file is never written. The one before it must arrive, and the one after it must not
  // be tried.
  const QStringList files = {Local("one.html"), Local("missing.html"), Local("three.html")};
  ASSERT_TRUE(WriteBytes(files[0], "one"));
  ASSERT_TRUE(WriteBytes(files[2], "three"));
  AnswerSettingsDialog(Typed());
  UploadFilesByFtp(files, nullptr, &m_notice);
  EXPECT_EQ(ReadBytes(m_server.Home("pages/one.html")), "one");
  EXPECT_FALSE(QFile::exists(m_server.Home("pages/three.html")));
  // The cause is reported first, then the end of the whole upload.
  ASSERT_EQ(m_notice.messages.size(), 2);
  EXPECT_TRUE(m_notice.messages[0].startsWith("The local file could not be opened for reading."));
  EXPECT_EQ(m_notice.messages[1], "FTP Transfer aborted.");

  // "No" to the replace question stops as well, with no message of its own.
  m_notice.messages.clear();
  m_notice.answerYes = false;
  TypedSettings asking = Typed();
  asking.overwritePrompt = true;
  AnswerSettingsDialog(asking);
  UploadFilesByFtp(files, nullptr, &m_notice);
  // "one.html" is still on the server from the first run, so the question comes at the first file.
  // Its path shows the directory already trimmed. The missing second file is never reached, which
  // is why no message about opening it follows.
  EXPECT_EQ(m_notice.questions, QStringList{"The file 'pages/one.html' already exists.\nDo you want to replace it?"});
  EXPECT_EQ(m_notice.messages, QStringList{"FTP Transfer aborted."});
}

TEST_F(FtpUploadTest, TheTransferWindowShowsItsProgressAndCancelStopsAThrottledFile) {
  ASSERT_TRUE(WriteBytes(Local("slow.bin"), MakeFileBytes(64 * 1024, 9)));
  CFTPTransferDlg window;
  window.SetUserNotice(&m_notice);
  FtpTransferRequest& request = window.Request();
  request.download = 0;
  request.server = m_server.Server();
  request.userName = LocalFtpServer::kUser;
  request.password = LocalFtpServer::kPassword;
  request.remoteFile = "slow.bin";
  request.localFile = Local("slow.bin");
  request.promptOverwrite = 0;
  // The low limit keeps the transfer running long enough for the poll to see progress above 0 and
  // press Cancel.
  request.bandwidthLimit = 4;
  QString statusWhileAborting;
  // Cancel once the file is under way.
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* progress = window.findChild<QProgressBar*>("2426");
    // Waits until the window is visible and some data has gone out. Once the status text has been
    // stored, later ticks do nothing, so Cancel is pressed a single time.
    if (!window.isVisible() || progress->value() == 0 || !statusWhileAborting.isEmpty()) return;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("%1% of slow.bin Completed").arg(progress->value()));
    EXPECT_EQ(window.findChild<QLabel*>("2425")->text(), "slow.bin to " + m_server.Server());
    window.findChild<QPushButton*>("2")->click();
    // Read straight after the click, while the transfer is still winding down; the button is
    // already disabled so that the abort cannot be asked for twice.
    statusWhileAborting = window.findChild<QLabel*>("2424")->text();
    EXPECT_FALSE(window.findChild<QPushButton*>("2")->isEnabled());
  });
  poll.start();
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(window.exec(), QDialog::Rejected);
  // The abort has to end the window promptly instead of letting the throttled file run to its end.
  EXPECT_LT(clock.elapsed(), 8000);
  EXPECT_EQ(statusWhileAborting, "Aborting transfer");
  EXPECT_TRUE(m_notice.messages.isEmpty()) << "an abort ends without a message";
}

TEST(FtpSettingsDialogTest, TheProxyFollowsUseProxyAndCancelKeepsTheSettings) {
  FtpSettings settings;
  settings.server = "ftp.example.org";
  FtpSettingsDialog dialog(settings);
  EXPECT_EQ(dialog.windowTitle(), "FTP Server Settings");
  auto* useProxy = dialog.findChild<QCheckBox*>("2434");
  auto* proxy = dialog.findChild<QLineEdit*>("2435");
  EXPECT_FALSE(proxy->isEnabled());
  useProxy->click();
  EXPECT_TRUE(proxy->isEnabled());
  EXPECT_EQ(dialog.findChild<QLineEdit*>("2433")->echoMode(), QLineEdit::Password);
  dialog.findChild<QLineEdit*>("2430")->setText("changed");
  dialog.reject();
  // Both the server text and the proxy switch were changed in the dialog, yet after reject the
  // caller's settings hold their old values.
  EXPECT_EQ(settings.server, "ftp.example.org");
  EXPECT_EQ(settings.useProxy, 0);
}

}  // namespace
}  // namespace vorrel::test
