// The automation bridge on the running program's local socket, driven by a
// client in a process of its own: objects made by ProgID and called by
// name and by dispatch id, malformed and hostile requests, clients that go
// away, peers of other users, and the second-instance hand-over beside it.

#include "engine/app/application_lock.h"
#include "engine/app/class_factory.h"
#include "support/child_process.h"
#include "windows/app/automation_factories.h"
#include "windows/app/instance_channel.h"
#include "zorb_app_fixture.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QProcess>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace vorrel::test {
namespace {

constexpr int kClientTimeoutMs = 60000;

class AutomationBridgeTest : public ZorbAppFixture {
 protected:
  void SetUp() override {
    ZorbAppFixture::SetUp();
    ASSERT_TRUE(socketFolder.isValid());
    ::chmod(QFile::encodeName(socketFolder.path()).constData(), 0700);
    path = socketFolder.filePath(QStringLiteral("bridge.socket"));
    frame = &app.CreateMainFrame();
    app.SetUserNotice(&notice);
    frame->show();
    ConstructGlobalObjects(ProgramGlobalBuilders([] {}));
    ClassFactory::RegisterAll();
    ASSERT_TRUE(server.Listen(path));
    server.SetAutomationEnabled(true);
    server.SetCommandHandler([this](const QString& command) {
      handedOver.append(command);
      return true;
    });  // New Layer asks for the layer's properties: the question is dismissed.
    dismisser.setInterval(10);
    QObject::connect(&dismisser, &QTimer::timeout, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    dismisser.start();
  }
  void TearDown() override {
    // Hidden while it is whole: the focus leaves its bars before it goes.
    frame->hide();
    ApplicationLock::SetReleasedHandler(nullptr);
    ZorbAppFixture::TearDown();
  }
  // Runs the client process over the script while the program's loop runs;
  // its output lines, one for each command.
  QStringList RunClient(const QStringList& script) {
    QProcess client;
    client.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bridge_client"), {path});
    EXPECT_TRUE(client.waitForStarted(10000));
    client.write((script.join(u'\n') + u'\n').toUtf8());
    client.closeWriteChannel();
    const QDeadlineTimer deadline(kClientTimeoutMs);
    while (client.state() != QProcess::NotRunning && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(client.state(), QProcess::NotRunning);
    EXPECT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
    return QString::fromUtf8(client.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  }
  // Lets the program handle what the client left behind.
  static void Settle(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  static QString Text(const QString& text) { return QString::fromUtf8(QUrl::toPercentEncoding(text)); }

  QTemporaryDir socketFolder{QStringLiteral("/tmp/vorrel-bridge-XXXXXX")};
  QString path;
  CMainFrame* frame = nullptr;
  QTimer dismisser;
  InstanceChannel server;
  QStringList handedOver;
};

TEST_F(AutomationBridgeTest, AClientProcessMakesEachClassAndCallsByNameAndById) {
  const QString document = Document(QStringLiteral("plan.vrd"), {"A", "B"});
  const QString unknown = Write(QStringLiteral("notes.xyz"), "x");
  const struct {
    QString command;
    QString answer;
  } steps[] = {
      {"create zorb.Application", "ok h:1"},
      {"create ZORB.auto_lim_application", "ok h:2"},
      {"create zorb.YarbDocument", "ok h:3"},
      {"callid 1 7", "ok h:4"},  // GetActiveDocument: the legacy object's new document
      {"call 4 GetCustomPropertyCount", "ok s:0"},
      {"call 2 CreateCustomProperty t:Owner t:Ann", "ok s:1"},
      {"callid 2 137 t:Owner t:Bob", "ok s:999"},
      {"call 4 GetCustomPropertyValue t:Owner", "ok t:Bob"},
      {"call 3 GetBoxPosX i:55", "ok b:0 out i:55"},
      {"callid 3 2", "ok b:1"},
      {"call 1 OpenDocument t:" + Text(unknown), "ok h:0"},
      {"callid 1 3 t:" + Text(document), "ok h:5"},
      {"call 1 GetActiveDocument", "ok h:5"},
      {"call 5 SelectLayer i:2", "ok i:0"},
      {"callid 1 11", "ok e"},
      {"call 1 SelectLayer t:second", "error Argument 1 does not convert to int"},
      {"callid 1 12", "error Too few arguments"},
      {"callid 1 99", "error Unknown dispatch id: 99"},
      {"call 1 Missing", "error Unknown member: Missing"},
      {"call 1 SelectLayer h:1", "error An object cannot be passed"},
      {"create zorb.Nothing", "error Class not registered: zorb.Nothing"},
      {"call 77 Quit", "error Unknown object"},
      {"release 3", "ok e"},
      {"call 3 RebuildDiagram", "error Unknown object"},
      {"release 3", "error Unknown object"},
  };
  QStringList script;
  for (const auto& step : steps) script.append(step.command);
  const QStringList answers = RunClient(script);
  ASSERT_EQ(answers.size(), std::size(steps)) << answers.join(u'\n').toStdString();
  for (std::size_t i = 0; i < std::size(steps); ++i)
    EXPECT_EQ(answers.at(static_cast<qsizetype>(i)), steps[i].answer) << steps[i].command.toStdString();

  ASSERT_EQ(app.GetDocumentFrames().size(), 2);
  CZorbDoc& fresh = app.GetDocumentFrames().front()->GetDocument();
  EXPECT_EQ(fresh.GetLayers().GetDocumentProperties().customProperties.GetValue(QStringLiteral("Owner")), "Bob");
  CZorbDoc* opened = app.FindOpenDocument(document);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetLayers().GetLayerCount(), 3);
  // The objects the client still held went when it ended.
  Settle([] { return ApplicationLock::GetCount() == 0; });
  EXPECT_EQ(ApplicationLock::GetCount(), 0);
  EXPECT_EQ(server.GetClientCount(), 0);
}

TEST_F(AutomationBridgeTest, AHeldObjectKeepsTheProgramAfterItsWindowClosesUntilReleased) {
  int ends = 0;
  ApplicationLock::SetReleasedHandler([this, &ends] {
    if (!frame->isVisible()) ++ends;
  });
  QList<bool> heldWhileClosed;
  // Close posts the close request; the wait lets the program close its
  // window while the client still holds the object.
  auto* probe = new QTimer(frame);
  QObject::connect(probe, &QTimer::timeout, [&] {
    if (!frame->isVisible() && heldWhileClosed.isEmpty())
      heldWhileClosed = {ApplicationLock::GetCount() == 1, QGuiApplication::quitOnLastWindowClosed()};
  });
  probe->start(10);
  const QStringList answers = RunClient({"create zorb.YarbDocument", "callid 1 51", "wait 700", "release 1"});
  delete probe;
  EXPECT_EQ(answers, (QStringList{"ok h:1", "ok e", "waited", "ok e"}));
  EXPECT_EQ(heldWhileClosed, (QList<bool>{true, false}));
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
}

TEST_F(AutomationBridgeTest, MalformedAndHostileRequestsGetAnErrorAndTheProgramKeepsServing) {
  const QString create =
      QString::fromLatin1(InstanceChannel::FrameRequest(InstanceChannel::kAutomation,
                                                        QByteArray("\x01\x00\x00\x00\x10zorb.Application", 21))
                              .toHex());
  const QString malformed = QStringLiteral("error The request is malformed");
  const struct {
    QString command;
    QString answer;
  } steps[] = {
      {"raw 0000000302ffff", malformed},                            // garbage after the automation kind
      {"raw 0000000102", malformed},                                // the kind alone
      {"raw 0000000402010000", malformed},                          // cut short inside a length
      {"raw 0000000c02010000fff0" + QString(12, u'a'), malformed},  // a text longer than the message
      {"raw 7fffffff02", "none"},  // a length beyond the bound: refused, and the connection closes
      {"connect", "connected"},
      {"raw " + create, "ok h:1"},
      {"partial 000000200201", "sent"},  // clients that leave in the middle of a request
      {"partial " + create.left(20), "sent"},
      {"wait 300", "waited"},
      // Connections beyond the bound are turned away; this client holds one.
      {"flood " + QString::number(InstanceChannel::kMaxClients + 8),
       QStringLiteral("kept %1").arg(InstanceChannel::kMaxClients - 1)},
      {"wait 300", "waited"},
      {"connect", "connected"},
      {"raw " + create, "ok h:1"},
      {"shell " + Text("[open(\"/a b/plan.vrd\")]"), "ack"},
      {"gone " + Text("[open(\"/c/left.vrd\")]"), "sent"},
      {"wait 300", "waited"},
  };
  QStringList script;
  for (const auto& step : steps) script.append(step.command);
  const QStringList answers = RunClient(script);
  ASSERT_EQ(answers.size(), std::size(steps)) << answers.join(u'\n').toStdString();
  for (std::size_t i = 0; i < std::size(steps); ++i)
    EXPECT_EQ(answers.at(static_cast<qsizetype>(i)), steps[i].answer) << steps[i].command.toStdString();
  // The second-instance hand-over is served beside it.
  // A client gone before its answer is still served, and forgotten.
  EXPECT_EQ(handedOver, (QStringList{"[open(\"/a b/plan.vrd\")]", "[open(\"/c/left.vrd\")]"}));
  Settle([this] { return server.GetClientCount() == 0 && ApplicationLock::GetCount() == 0; });
  EXPECT_EQ(server.GetClientCount(), 0);
  EXPECT_EQ(ApplicationLock::GetCount(), 0);
}

TEST_F(AutomationBridgeTest, AProgramThatDoesNotServeAutomationSaysSo) {
  server.SetAutomationEnabled(false);
  EXPECT_EQ(RunClient({"create zorb.Application"}), QStringList{"error The program does not serve automation"});
  EXPECT_EQ(ApplicationLock::GetCount(), 0);
}

// A connection from a process that runs as another user. Only a test run as
// root can make one.
TEST_F(AutomationBridgeTest, APeerOfAnotherUserIsNotServed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run a client as another user";
  // Everyone may reach the socket, so that only the peer check stands
  // between the other user and the program.
  ::chmod(QFile::encodeName(socketFolder.path()).constData(), 0755);
  ::chmod(QFile::encodeName(path).constData(), 0777);
  const QByteArray request = InstanceChannel::FrameRequest(InstanceChannel::kAutomation,
                                                           QByteArray("\x01\x00\x00\x00\x10zorb.Application", 21));
  const QByteArray socketPath = QFile::encodeName(path);
  std::atomic<bool> done = false;
  ChildOutcome outcome;
  std::thread runner([&] {
    outcome = RunInChild(DropPrivileges, [&] {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path, socketPath.constData(), static_cast<std::size_t>(socketPath.size()));
      if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return QStringLiteral("refused");
      // The program may have closed the connection already: no signal.
      if (::send(fd, request.constData(), static_cast<std::size_t>(request.size()), MSG_NOSIGNAL) != request.size())
        return QStringLiteral("closed");
      pollfd wait{fd, POLLIN, 0};
      char byte = 0;
      const bool answered = ::poll(&wait, 1, 5000) == 1 && ::read(fd, &byte, 1) == 1;
      ::close(fd);
      return answered ? QStringLiteral("answered") : QStringLiteral("closed");
    });
    done = true;
  });
  while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  runner.join();
  ASSERT_TRUE(outcome.limited);
  ASSERT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.text, QStringLiteral("closed"));
  EXPECT_EQ(ApplicationLock::GetCount(), 0);
  // The user's own client is still served.
  EXPECT_EQ(RunClient({"create zorb.Application"}), QStringList{"ok h:1"});
}

TEST(AutomationBridgeCredentials, TellAPeerOfAnotherUserFromOurOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can connect as another user";
  QTemporaryDir folder(QStringLiteral("/tmp/vorrel-peer-XXXXXX"));
  ASSERT_TRUE(folder.isValid());
  ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
  const QByteArray socketPath = QFile::encodeName(folder.filePath(QStringLiteral("peer.socket")));
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketPath.constData(), static_cast<std::size_t>(socketPath.size()));
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::chmod(socketPath.constData(), 0777);
  ASSERT_EQ(::listen(listener, 4), 0);
  const auto connectAs = [&](bool other) {
    const ChildOutcome outcome = RunInChild(
        other ? DropPrivileges : [] { return true; },
        [&] {
          const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
          const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
          ::close(fd);
          return connected ? QStringLiteral("connected") : QStringLiteral("refused");
        });
    EXPECT_EQ(outcome.text, QStringLiteral("connected"));
    const int accepted = ::accept(listener, nullptr, nullptr);
    const bool same = InstanceChannel::IsSameUserPeer(accepted);
    ::close(accepted);
    return same;
  };
  EXPECT_FALSE(connectAs(true));
  EXPECT_TRUE(connectAs(false));
  ::close(listener);
}

TEST(AutomationBridgeFolder, OnlyAPrivateFolderOfOurOwnServesTheSocket) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const auto folder = [&root](const QString& name, mode_t mode) {
    const QString path = root.filePath(name);
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
  };
  const QString own = folder(QStringLiteral("own"), 0700);
  QFile::link(own, root.filePath(QStringLiteral("link")));
  QFile plain(root.filePath(QStringLiteral("plain")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  const struct {
    QString path;
    bool usable;
  } cases[] = {
      {own, true},
      {folder(QStringLiteral("group"), 0770), false},
      {folder(QStringLiteral("others"), 0705), false},
      {folder(QStringLiteral("searchable"), 0701), false},
      {root.filePath(QStringLiteral("link")), false},
      {plain.fileName(), false},
      {root.filePath(QStringLiteral("missing")), false},
  };
  for (const auto& c : cases) EXPECT_EQ(InstanceChannel::IsPrivateFolder(c.path), c.usable) << c.path.toStdString();
  if (::geteuid() == 0) {
    const QString foreign = folder(QStringLiteral("foreign"), 0700);
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), kUnprivilegedId, kUnprivilegedId), 0);
    EXPECT_FALSE(InstanceChannel::IsPrivateFolder(foreign));
  }
}

}  // namespace
}  // namespace vorrel::test
