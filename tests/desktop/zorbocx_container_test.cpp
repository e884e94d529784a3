// The example container under a virtual X server, tried as a new user
// would: it registers the built control library, the control shows a
// diagram built from text, the tool bar and the right pane change on
// request, and every answer comes back on the container's output.

#include "wide_tree_document.h"
#include "xwd_screen.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

namespace {

using vorrel::test::ColourRegion;
using vorrel::test::DecodeXwd;
using vorrel::test::FindColour;
using vorrel::test::PaletteRgb;

class ZorbocxContainer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(work.isValid());
    screens = work.filePath(QStringLiteral("screen"));
    ASSERT_TRUE(QDir().mkpath(screens));
    pidFile = work.filePath(QStringLiteral("container.pid"));
    const QString runtime = work.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // A user the control has never met: an empty configuration folder.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), work.filePath(QStringLiteral("config")));
    server.setProcessEnvironment(environment);
    const QStringList command = {QStringLiteral("-a"),
                                 QStringLiteral("-s"),
                                 QStringLiteral("-screen 0 1280x1024x24 -fbdir ") + screens,
                                 QStringLiteral("sh"),
                                 QStringLiteral("-c"),
                                 QStringLiteral("echo $$ > \"$0\"; exec \"$@\""),
                                 pidFile,
                                 QStringLiteral(VORREL_ZORBOCX_CONTAINER),
                                 QStringLiteral(VORREL_ZORBOCX)};
    server.start(QStringLiteral("xvfb-run"), command + Document());
    ASSERT_TRUE(server.waitForStarted(10000));
  }

  // The document the container reads into the control as it starts; none
  // here.
  virtual QStringList Document() { return {}; }

  void TearDown() override {
    // The container this test started ends by its process id; the server
    // goes with it.
    QFile pid(pidFile);
    if (pid.open(QIODevice::ReadOnly)) {
      const int id = pid.readAll().trimmed().toInt();
      if (id > 0) ::kill(id, SIGTERM);
    }
    if (!server.waitForFinished(20000)) {
      server.kill();
      server.waitForFinished();
    }
  }

  // The next line the container writes that is not a diagnostic of the
  // libraries; empty when none came in time.
  QString NextLine(int timeoutMs = 60000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
      while (server.canReadLine()) {
        const QString line = QString::fromUtf8(server.readLine()).trimmed();
        if (line == QLatin1String("ready") || line.startsWith(u'=') || line.startsWith(u'!') ||
            line.startsWith(QLatin1String("event")))
          return line;
      }
      if (server.state() != QProcess::Running) return {};
      server.waitForReadyRead(200);
    }
    return {};
  }

  QString Call(const QByteArray& line) {
    server.write(line + '\n');
    return NextLine();
  }

  QImage Screen() {
    QFile file(screens + QStringLiteral("/Xvfb_screen0"));
    return file.open(QIODevice::ReadOnly) ? DecodeXwd(file.readAll()) : QImage();
  }

  // The region of the colour once it shows with some pixels (and, when
  // asked, below the given top); empty when the time is up.
  ColourRegion WaitForColour(int index, int belowTop = -1) {
    QDeadlineTimer deadline(60000);
    ColourRegion region;
    while (!deadline.hasExpired()) {
      region = FindColour(Screen(), PaletteRgb(index));
      if (region.pixels > 50 && region.bounds.top() > belowTop) return region;
      QThread::msleep(250);
    }
    return region;
  }

  // As WaitForColour, then until two looks a quarter of a second apart find
  // it in the same place: on a busy machine the screen can be caught while
  // the control is still laying out its panes again.
  ColourRegion WaitForSettledColour(int index, int belowTop) {
    ColourRegion region = WaitForColour(index, belowTop);
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
      QThread::msleep(250);
      const ColourRegion next = FindColour(Screen(), PaletteRgb(index));
      if (next.bounds == region.bounds) break;
      region = next;
    }
    return region;
  }

  QTemporaryDir work;
  QString screens;
  QString pidFile;
  QProcess server;
};

TEST_F(ZorbocxContainer, RegistersShowsTheDiagramAndAnswersEveryCall) {
  ASSERT_EQ(NextLine(), QStringLiteral("ready"));
  EXPECT_EQ(Call("BuildDiagramFromText \"Screen\\n\\n[COLOR = RED]\\nFirst.\\n[COLOR = GREEN]\\nSecond.\\n\""),
            QStringLiteral("= 0"));
  const ColourRegion red = WaitForColour(vorrel::test::kRed);
  ASSERT_GT(red.pixels, 50) << "the first box was not drawn";
  const ColourRegion green = WaitForColour(vorrel::test::kGreen);
  ASSERT_GT(green.pixels, 50) << "the second box was not drawn";
  EXPECT_GT(green.bounds.center().y(), red.bounds.center().y());

  // The tool bar strip at the top pushes the diagram down by its height.
  EXPECT_EQ(Call("ShowToolBar 1"), QStringLiteral("= (none)"));
  const ColourRegion lowered = WaitForSettledColour(vorrel::test::kRed, red.bounds.top());
  EXPECT_NEAR(lowered.bounds.top() - red.bounds.top(), 30, 2);

  const QImage before = Screen();
  EXPECT_EQ(Call("switchview 2"), QStringLiteral("= 0"));
  QDeadlineTimer changed(30000);
  while (!changed.hasExpired() && Screen() == before) QThread::msleep(250);
  EXPECT_NE(Screen(), before) << "the right pane did not change";
  EXPECT_EQ(Call("GetLayersCount"), QStringLiteral("= 1"));

  // Bad input gets an answer and the container keeps running.
  EXPECT_EQ(Call("SwitchView 9"), QStringLiteral("= -1"));
  EXPECT_EQ(Call("GetLastError"), QStringLiteral("= \"Invalid View\""));
  EXPECT_EQ(Call("GetLastError"), QStringLiteral("= \"\""));
  EXPECT_TRUE(Call("\xff\xfe\x01 garbage").startsWith(QStringLiteral("! 0x80020003")));
  EXPECT_TRUE(Call("AboutBox").startsWith(QStringLiteral("! 0x80020003")));
  EXPECT_TRUE(Call("SwitchView").startsWith(QStringLiteral("! 0x8002000e")));
  EXPECT_TRUE(Call("SwitchView \"two\"").startsWith(QStringLiteral("! 0x80020005")));
  EXPECT_EQ(Call("SwitchView \"unbalanced"), QStringLiteral("! unbalanced quotes"));
  EXPECT_EQ(Call("14"), QStringLiteral("= 1"));
}

// The container started with a document: the control opens it on its first
// box, whichever part of the diagram its view shows first.
class ZorbocxContainerWithDocument : public ZorbocxContainer {
 protected:
  QStringList Document() override {
    const QString path = work.filePath(QStringLiteral("wide tree.vrd"));
    EXPECT_TRUE(vorrel::test::WriteWideTreeDocument(path));
    return {path};
  }
};

TEST_F(ZorbocxContainerWithDocument, OpensTheDocumentOnItsFirstBox) {
  EXPECT_EQ(NextLine(), QStringLiteral("= 0"));
  ASSERT_EQ(NextLine(), QStringLiteral("ready"));
  EXPECT_GT(WaitForColour(vorrel::test::kRed).pixels, 50) << "the first box is not in sight";
  EXPECT_GT(WaitForColour(vorrel::test::kGreen).pixels, 50) << "no child is in sight";
}

}  // namespace
