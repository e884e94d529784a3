// A block copied in one running copy of the program is pasted by another,
// through a real X clipboard: the test starts an X server of its own, then
// runs this program twice more on it (the offscreen platform of the test
// process keeps its clipboard to itself), once copying and once pasting.

#include "engine/document/zorb_doc.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/platform/memory_block.h"
#include "windows/view/dview_base.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace vorrel::test {
namespace {

constexpr char kFolderVariable[] = "VORREL_CLIPBOARD_TEST_FOLDER";
constexpr int kWaitMs = 30000;

QString FolderFile(const char* name) {
  return QDir(qEnvironmentVariable(kFolderVariable)).filePath(QString::fromLatin1(name));
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// Keeps the windows' events flowing until the file shows up.
bool WaitForFile(const QString& path) {
  QDeadlineTimer deadline(kWaitMs);
  while (!QFile::exists(path)) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(20);
  }
  return true;
}

// One document window of a role.
struct Window {
  Window() {
    document.AttachViewController(&view.GetController());
    document.OnNewDocument();
    view.OnInitialUpdate();
  }
  ~Window() { document.AttachViewController(nullptr); }
  FreeShapeList& Shapes() { return *GetFreeShapes(view.GetController().GetModel()); }

  DviewBase view;
  CZorbDoc document;
};

// The copying copy of the program: it owns the clipboard until told to go.
TEST(ClipboardAcrossProcesses, DISABLED_CopierRole) {
  Window window;
  FreeShape* shape = window.Shapes().AddShape(new FreeShape(Rect(10, 20, 110, 70)));
  shape->SetShapeType(FreeShapeType::Rectangle);
  shape->SetText(QStringLiteral("from the other copy"));
  window.view.GetController().GetSelection().SelectObject(shape, 0);
  window.view.OnEditCopy();
  WriteFile(FolderFile("copied.blk"), window.Shapes().CopySelectedToClipboard()->Bytes());
  WriteFile(FolderFile("ready"), {});
  ASSERT_TRUE(WaitForFile(FolderFile("done")));
}

// The pasting copy: what it pasted, copied again.
TEST(ClipboardAcrossProcesses, DISABLED_PasterRole) {
  ASSERT_TRUE(WaitForFile(FolderFile("ready")));
  Window window;
  ASSERT_EQ(window.view.OnEditPaste(), kFreeShapeKind);
  WriteFile(FolderFile("pasted.blk"), window.Shapes().CopySelectedToClipboard()->Bytes());
}

QProcess* StartRole(const char* role, const QString& display, const QString& folder, QObject* owner) {
  auto* process = new QProcess(owner);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.insert(QStringLiteral("DISPLAY"), display);
  environment.insert(QString::fromLatin1(kFolderVariable), folder);
  // What the X libraries keep until exit is not this program's leak.
  environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
  process->setProcessEnvironment(environment);
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->start(
      QCoreApplication::applicationFilePath(),
      {QStringLiteral("--gtest_also_run_disabled_tests"),
       QStringLiteral("--gtest_filter=ClipboardAcrossProcesses.DISABLED_%1").arg(QString::fromLatin1(role))});
  return process;
}

TEST(ClipboardAcrossProcesses, ABlockCopiedByOneCopyIsPastedByAnother) {
  const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (server.isEmpty()) GTEST_SKIP() << "no Xvfb on this machine";
  int number = 90;
  while (number < 130 && (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
                          QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))))
    ++number;
  const QString display = QStringLiteral(":%1").arg(number);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QObject owner;
  QProcess xServer;
  xServer.start(server, {display, QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("640x480x24")});
  ASSERT_TRUE(xServer.waitForStarted(kWaitMs));
  const auto stopServer = qScopeGuard([&xServer] {
    xServer.terminate();
    xServer.waitForFinished(kWaitMs);
  });
  QDeadlineTimer up(kWaitMs);
  while (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) && !up.hasExpired()) QThread::msleep(50);
  ASSERT_TRUE(QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) << "the X server did not come up";

  QProcess* copier = StartRole("CopierRole", display, folder.path(), &owner);
  QProcess* paster = StartRole("PasterRole", display, folder.path(), &owner);
  const bool pasted = paster->waitForFinished(2 * kWaitMs);
  WriteFile(QDir(folder.path()).filePath(QStringLiteral("done")), {});
  copier->waitForFinished(kWaitMs);
  ASSERT_TRUE(pasted);
  EXPECT_EQ(paster->exitCode(), 0);
  EXPECT_EQ(copier->exitCode(), 0);

  QFile copied(QDir(folder.path()).filePath(QStringLiteral("copied.blk")));
  QFile received(QDir(folder.path()).filePath(QStringLiteral("pasted.blk")));
  ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
  ASSERT_TRUE(received.open(QIODevice::ReadOnly));
  const QByteArray block = copied.readAll();
  EXPECT_FALSE(block.isEmpty());
  EXPECT_EQ(received.readAll(), block);
}

}  // namespace
}  // namespace vorrel::test
