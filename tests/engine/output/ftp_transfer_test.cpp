// One FTP transfer against a real server on 127.0.0.1: what arrives, the
// refusals and failures with their messages, the overwrite question, abort,
// resume, TLS and the proxy, and the texts of the progress.

#include "engine/output/ftp_progress_text.h"
#include "engine/output/ftp_transfer.h"
#include "engine/platform/string_table.h"
#include "support/local_ftp_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// Everything a transfer reported, in order.
struct FtpOutcome {
  // Stays -1 until Finished arrives, which is how Run notices a transfer that never ended; after
  // that 0 is success and 1 is failure.
  int failed = -1;
  QString message;
  // Status, rate, time left and percent captions share one list, so tests look for a text without
  // caring which signal brought it.
  QStringList texts;
  QStringList asked;
  int percentReports = 0;
};

class FtpTransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Proxy settings from the environment could lead the transfers away from the local server.
    ClearProxyVariables();
    ASSERT_TRUE(m_local.isValid());
  }

  // Gives a request that logs in correctly and does not ask before overwriting; tests then change
  // the one field they are about. Download is 0 for an upload and 1 for a download.
  FtpTransferRequest Request(const LocalFtpServer& server, const QString& remote, const QString& local,
                             int download) const {
    FtpTransferRequest request;
    request.download = download;
    request.server = server.Server();
    request.userName = QString::fromLatin1(LocalFtpServer::kUser);
    request.password = QString::fromLatin1(LocalFtpServer::kPassword);
    request.remoteFile = remote;
    request.localFile = local;
    request.promptOverwrite = 0;
    return request;
  }

  // Runs the transfer to its end (at most twenty seconds); onPercent runs
  // at the first progress report, answer replies to the overwrite question.
  static FtpOutcome Run(const FtpTransferRequest& request, bool answer = true,
                        const std::function<void(FtpTransfer&)>& onPercent = nullptr) {
    FtpOutcome outcome;
    FtpTransfer transfer(request);
    QEventLoop loop;
    // The signals are connected before Start so that no early report is lost. The lambdas hold
    // references to locals of this function, which stay alive until the loop has ended.
    QObject::connect(&transfer, &FtpTransfer::StatusChanged, [&](const QString& text) { outcome.texts.append(text); });
    QObject::connect(&transfer, &FtpTransfer::RateChanged, [&](const QString& text) { outcome.texts.append(text); });
    QObject::connect(&transfer, &FtpTransfer::TimeLeftChanged, [&](const QString& text) { outcome.texts.append(text); });
    QObject::connect(&transfer, &FtpTransfer::PercentChanged, [&](int, const QString& caption) {
      outcome.texts.append(caption);
      // The count is tested before it is raised, so onPercent runs at the first report only.
      if (outcome.percentReports++ == 0 && onPercent) onPercent(transfer);
    });
    QObject::connect(&transfer, &FtpTransfer::OverwriteAsked, [&](const QString& remote) {
      outcome.asked.append(remote);
      // The answer is given from inside the signal, so the transfer has to accept it while it is
      // still asking.
      transfer.AnswerOverwrite(answer);
    });
    QObject::connect(&transfer, &FtpTransfer::Finished, [&](int failed, const QString& message) {
      outcome.failed = failed;
      outcome.message = message;
      loop.quit();
    });
    // The time limit quits the same loop as Finished does. The outcome then still holds -1, and
    // the check after the loop reports it.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    EXPECT_TRUE(transfer.Start());
    loop.exec();
    EXPECT_NE(outcome.failed, -1) << "the transfer did not end in time";
    return outcome;
  }
  QString Local(const QString& name) const { return m_local.filePath(name); }

  QTemporaryDir m_local;
};

TEST_F(FtpTransferTest, UploadsAndDownloadsByteForByteUnderAnyRemoteName) {
  LocalFtpServer server;
  ASSERT_TRUE(server.Start());
  // The directory is made beforehand, so the upload does not have to create it.
  ASSERT_TRUE(QDir(server.Home()).mkdir("pages dir"));
  const QByteArray bytes = MakeFileBytes(70000, 1);
  ASSERT_TRUE(WriteBytes(Local("site.html"), bytes));
  // Blanks, "#" and "?" reach the server as they are.
  for (const QString remote : {"pages dir/a b#1?.html", "plain.html"}) {
    const FtpOutcome up = Run(Request(server, remote, Local("site.html"), 0));
    EXPECT_EQ(up.failed, 0) << up.message.toStdString();
    EXPECT_EQ(ReadBytes(server.Home(remote)), bytes) << remote.toStdString();
    EXPECT_TRUE(up.texts.contains("Uploading the file"));
    // The closing caption shows the remote name as it was given, with its directory, blank, "#"
    // and "?".
    EXPECT_TRUE(up.texts.contains("100% of " + remote + " Completed"));
    EXPECT_TRUE(up.texts.contains("Connected to 127.0.0.1")) << up.texts.join(" | ").toStdString();
  }
  // Fetches the file that the first pass of the loop uploaded, under the same awkward name.
  const FtpOutcome down = Run(Request(server, "pages dir/a b#1?.html", Local("back.html"), 1));
  EXPECT_EQ(down.failed, 0) << down.message.toStdString();
  EXPECT_EQ(ReadBytes(Local("back.html")), bytes);
  EXPECT_TRUE(down.texts.contains("Retrieving the file"));

  // A remote file from the server's root.
  const FtpOutcome rooted = Run(Request(server, "/plain.html", Local("rooted.html"), 1));
  EXPECT_EQ(rooted.failed, 0) << rooted.message.toStdString();
  // The leading slash leads to the plain.html uploaded above, so both spellings must reach the
  // same file.
  EXPECT_EQ(ReadBytes(Local("rooted.html")), bytes);
}

TEST_F(FtpTransferTest, AnExistingRemoteFileIsReplacedOnlyWhenTheUserSaysSo) {
  LocalFtpServer server;
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(WriteBytes(server.Home("taken.html"), "old"));
  ASSERT_TRUE(WriteBytes(Local("taken.html"), "new"));
  FtpTransferRequest request = Request(server, "taken.html", Local("taken.html"), 0);
  // Request turns the question off, and this test is about the question.
  request.promptOverwrite = 1;
  const FtpOutcome refused = Run(request, false);
  EXPECT_EQ(refused.asked, QStringList{"taken.html"});
  // Declining counts as a failed transfer but carries no message, unlike real failures, which
  // explain themselves.
  EXPECT_EQ(refused.failed, 1);
  EXPECT_TRUE(refused.message.isEmpty()) << "No ends without a message";
  EXPECT_EQ(ReadBytes(server.Home("taken.html")), "old");
  // The same request runs again; the refusal before it must have left the old file in place for
  // the question to come up a second time.
  const FtpOutcome replaced = Run(request, true);
  EXPECT_EQ(replaced.failed, 0);
  EXPECT_EQ(ReadBytes(server.Home("taken.html")), "new");
  // A new file is not asked about.
  request.remoteFile = "fresh.html";
  // The answer would be no, but since the file does not exist on the server nobody asks and the
  // upload goes through.
  EXPECT_TRUE(Run(request, false).asked.isEmpty());
  EXPECT_EQ(ReadBytes(server.Home("fresh.html")), "new");
}

TEST_F(FtpTransferTest, AbortEndsAThrottledFileAndAnAbortedDownloadLeavesNothing) {
  LocalFtpServer server;
  ASSERT_TRUE(server.Start());
  // 65536 bytes at the limit set below take about 16.4 seconds. The bound of 8 seconds is half of
  // that, so it holds only if the abort really cuts the transfer short.
  const QByteArray bytes = MakeFileBytes(64 * 1024, 2);
  ASSERT_TRUE(WriteBytes(Local("big.bin"), bytes));
  // The download pass reads this copy and writes to got.bin, so the local source of the upload
  // pass is left alone.
  ASSERT_TRUE(WriteBytes(server.Home("big.bin"), bytes));
  for (const int download : {0, 1}) {
    FtpTransferRequest request =
        Request(server, download ? "big.bin" : "up.bin", Local(download ? "got.bin" : "big.bin"), download);
    // Four bytes a millisecond: sixteen seconds for the whole file.
    request.bandwidthLimit = 4;
    QElapsedTimer clock;
    clock.start();
    // Aborting from the first progress report makes sure that the transfer is already under way.
    const FtpOutcome outcome = Run(request, true, [](FtpTransfer& transfer) { transfer.RequestAbort(); });
    EXPECT_LT(clock.elapsed(), 8000) << download;
    // An abort gives 0 with no message, while a declined overwrite gives 1 with no message.
    EXPECT_EQ(outcome.failed, 0) << "an abort reports no failure of its own";
    EXPECT_TRUE(outcome.message.isEmpty());
    if (download) {
      // What had arrived before the abort must be removed.
      EXPECT_FALSE(QFile::exists(Local("got.bin")));
    }
  }
}

TEST_F(FtpTransferTest, AResumedDownloadCompletesTheFile) {
  LocalFtpServer server;
  ASSERT_TRUE(server.Start());
  const QByteArray bytes = MakeFileBytes(5000, 3);
  ASSERT_TRUE(WriteBytes(server.Home("part.bin"), bytes));
  // The local file holds the first part and some bytes beyond the offset
  // that the resume cuts off.
  ASSERT_TRUE(WriteBytes(Local("part.bin"), bytes.left(3000) + "garbage"));
  FtpTransferRequest request = Request(server, "part.bin", Local("part.bin"), 1);
  // The local file has 3000 good bytes and 7 wrong ones. Cutting it at 3000 and fetching the other
  // 2000 gives the full 5000; appending to the 3007 bytes would leave the wrong ones in the
  // middle.
  request.resumeOffset = 3000;
  const FtpOutcome outcome = Run(request);
  EXPECT_EQ(outcome.failed, 0) << outcome.message.toStdString();
  EXPECT_EQ(ReadBytes(Local("part.bin")), bytes);
}

TEST_F(FtpTransferTest, ConnectionsAreAnonymousWithoutAUserNameAndRefusalsAndDropsGiveClearMessages) {
  LocalFtpServer server;
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(WriteBytes(Local("a.html"), "anonymous"));
  FtpTransferRequest anonymous = Request(server, "anon.html", Local("a.html"), 0);
  // Both the name and the password are cleared, so the transfer has to supply the anonymous login
  // itself.
  anonymous.userName.clear();
  anonymous.password.clear();
  EXPECT_EQ(Run(anonymous).failed, 0);
  EXPECT_EQ(ReadBytes(server.Home("anon.html")), "anonymous");

  // Each failure names the string resource its message must begin with. The label appears only in
  // the output of a failed check.
  struct Case {
    const char* what;
    FtpTransferRequest request;
    int messageId;
    // The server's reply, when the server refused.
    const char* reply = "";
  };
  FtpTransferRequest wrongPassword = Request(server, "x.html", Local("a.html"), 0);
  wrongPassword.password = "not-it";
  // none.html is never created. It serves as the missing source of this upload and as the target
  // of the failed download after it.
  FtpTransferRequest missingLocal = Request(server, "x.html", Local("none.html"), 0);
  FtpTransferRequest missingRemote = Request(server, "none.html", Local("none.html"), 1);
  FtpTransferRequest noServer = Request(server, "x.html", Local("a.html"), 0);
  // Nothing listens on this port, so the connection is refused at once instead of running into a
  // time limit.
  noServer.server = QStringLiteral("127.0.0.1:%1").arg(ClosedLocalPort());
  // A line break ends an FTP command, so the rest of this name would reach the server as a command
  // of its own. The transfer has to fail instead.
  FtpTransferRequest badName = Request(server, "x\r\nDELE a.html", Local("a.html"), 0);
  FtpTransferRequest badServer = Request(server, "x.html", Local("a.html"), 0);
  badServer.server = "host/../@evil";
  // A proxy that is not there: the transfer goes through it or not at all.
  FtpTransferRequest proxy = Request(server, "x.html", Local("a.html"), 0);
  // The real server is running and the login is right, so a transfer that went round the proxy
  // would succeed and fail this case.
  proxy.useProxy = 1;
  proxy.proxy = QStringLiteral("127.0.0.1:%1").arg(ClosedLocalPort());
  const Case cases[] = {
      {"refused login", wrongPassword, 6595, "530"}, {"missing local file", missingLocal, 6616},
      {"missing remote file", missingRemote, 6591}, {"no server", noServer, 6595},
      {"line break in the name", badName, 6595}, {"no host name", badServer, 6595},
      {"closed proxy", proxy, 6595},
  };
  for (const Case& c : cases) {
    const FtpOutcome outcome = Run(c.request);
    EXPECT_EQ(outcome.failed, 1) << c.what;
    EXPECT_TRUE(outcome.message.startsWith(LoadResourceString(c.messageId))) << c.what << ": " << outcome.message.toStdString();
    // Being longer than the resource text means that a cause follows it.
    EXPECT_GT(outcome.message.size(), LoadResourceString(c.messageId).size()) << c.what << " names the cause";
    EXPECT_TRUE(outcome.message.contains(QString::fromLatin1(c.reply))) << c.what;
    // No message may show the password, as it is meant to be read on screen.
    EXPECT_FALSE(outcome.message.contains(QString::fromLatin1(LocalFtpServer::kPassword)));
  }
  EXPECT_FALSE(QFile::exists(Local("none.html"))) << "a failed download leaves no file";
  // The failing uploads with a well-formed name all aim at x.html, so one check covers them
  // together.
  EXPECT_FALSE(QFile::exists(server.Home("x.html")));

  // The server drops the session in the middle of the file.
  LocalFtpServer dropping;
  // The first two fields are the certificate and key, as in the TLS test; the third makes this
  // server drop the session. The file of 200000 bytes is far larger, so the break comes while it
  // is being sent.
  ASSERT_TRUE(dropping.Start({QString(), QString(), 8192}));
  ASSERT_TRUE(WriteBytes(Local("long.bin"), MakeFileBytes(200000, 4)));
  const FtpOutcome dropped = Run(Request(dropping, "long.bin", Local("long.bin"), 0));
  EXPECT_EQ(dropped.failed, 1);
  EXPECT_FALSE(dropped.message.isEmpty());
}

// The request has no setting that asks for TLS: the transfer must find out from the server that it
// is needed. Only the trusted certificates are given by the caller.
TEST_F(FtpTransferTest, TlsIsUsedWhenTheServerDemandsItAndAnUntrustedCertificateIsRefused) {
  QString certificate;
  QString key;
  ASSERT_TRUE(MakeLocalCertificate(m_local.path(), certificate, key));
  LocalFtpServer server;
  ASSERT_TRUE(server.Start({certificate, key, 0}));
  const QByteArray bytes = MakeFileBytes(20000, 5);
  ASSERT_TRUE(WriteBytes(Local("secure.html"), bytes));
  FtpTransferRequest request = Request(server, "secure.html", Local("secure.html"), 0);
  // The certificate was made a moment ago, so no system store knows it and it has to be named as
  // trusted here.
  request.caCertificates = certificate;
  const FtpOutcome trusted = Run(request);
  EXPECT_EQ(trusted.failed, 0) << trusted.message.toStdString();
  EXPECT_EQ(ReadBytes(server.Home("secure.html")), bytes);

  // Server and login stay the same, so the missing trust is the only cause of the failure. The new
  // remote name keeps the first upload from being taken for a second one.
  request.caCertificates.clear();
  request.remoteFile = "untrusted.html";
  const FtpOutcome untrusted = Run(request);
  EXPECT_EQ(untrusted.failed, 1);
  EXPECT_TRUE(untrusted.message.startsWith(LoadResourceString(6595))) << untrusted.message.toStdString();
  EXPECT_FALSE(QFile::exists(server.Home("untrusted.html")));
}

// The unit is chosen before rounding. 1048575 bytes are just under a megabyte, so they stay in KB
// and round up to "1024.0 KB"; one byte more gives "1.00 MB".
TEST(FtpProgressText, AmountsRatesAndTimeLeftAtEveryThreshold) {
  struct Amount {
    qint64 bytes;
    const char* text;
  };
  for (const Amount& a : {Amount{0, "0 Bytes"}, Amount{1023, "1023 Bytes"}, Amount{1024, "1.0 KB"},
                          Amount{1048575, "1024.0 KB"}, Amount{1048576, "1.00 MB"}, Amount{3 * 1048576 / 2, "1.50 MB"}})
    EXPECT_EQ(FormatFtpAmount(a.bytes), a.text) << a.bytes;
  // Rates are given in KB per second. Below 1 they are shown in bytes: 0.999 * 1024 is 1022.98,
  // shown as 1023. From 1 up to 10 there are two decimals, so 9.999 becomes "10.00", while 10
  // itself has none.
  struct Rate {
    double rate;
    const char* text;
  };
  for (const Rate& r : {Rate{0.5, "512 Bytes/Sec"}, Rate{0.999, "1023 Bytes/Sec"}, Rate{1, "1.00 KB/Sec"},
                        Rate{2.5, "2.50 KB/Sec"}, Rate{9.999, "10.00 KB/Sec"}, Rate{10, "10 KB/Sec"},
                        Rate{25, "25 KB/Sec"}})
    EXPECT_EQ(FormatFtpRate(r.rate), r.text) << r.rate;
  // Full minutes drop the seconds, and there is no unit above minutes, so 3600 seconds read "60
  // min". The total is 1200 KB, and 1200 / 1024 = 1.17 MB.
  struct Left {
    qint64 seconds;
    const char* time;
  };
  for (const Left& l : {Left{0, "0 sec"}, Left{59, "59 sec"}, Left{60, "1 min"}, Left{90, "1 min 30 sec"},
                        Left{3600, "60 min"}})
    EXPECT_EQ(FormatFtpTimeLeft(l.seconds, 600 * 1024, 1200 * 1024),
              QString::fromLatin1(l.time) + " (600.0 KB of 1.17 MB copied)");
}

// Blanks around the typed directory are trimmed, but those inside it stay. A slash is added only
// if none is there, a leading slash is kept, and of the local path only the file name is used. A
// blank directory gives the bare name.
TEST(FtpRemoteNames, TheRemoteDirectoryPrefixesTheFileName) {
  struct Case {
    const char* typed;
    const char* remote;
  };
  for (const Case& c : {Case{"pages", "pages/a.html"}, Case{"  pages  ", "pages/a.html"}, Case{"pages/", "pages/a.html"},
                        Case{"", "a.html"}, Case{"   ", "a.html"}, Case{"/www/my site", "/www/my site/a.html"}})
    EXPECT_EQ(MakeFtpRemoteFile(MakeFtpRemoteDirectory(c.typed), "/out/site/a.html"), c.remote) << c.typed;
}

}  // namespace
}  // namespace vorrel::test
