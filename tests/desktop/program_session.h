#pragma once

// One zorb on one virtual X screen, used as a user would: the program starts
// under xvfb-run with a window manager, as a desktop has, which gives the
// windows the focus and passes on double clicks and drags; mouse and keys
// come from xdotool; the program is asked through its automation bridge, in
// a runtime folder and with settings of the test's own.

#include "engine/app/automation_message.h"
#include "engine/app/preference_store.h"
#include "engine/util/preferences.h"
#include "windows/app/automation_client.h"
#include "windows/app/instance_channel.h"
#include "xwd_screen.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>

namespace vorrel::test {

class DesktopSession : public ::testing::Test {
 protected:
  static constexpr int kStartTimeoutMs = 90000;
  static constexpr int kStepTimeoutMs = 30000;
  // A look at the screen every so often while it settles; a caret may blink
  // meanwhile.
  static constexpr int kSettleLookMs = 700;
  static constexpr qint64 kCaretPixels = 400;
  static constexpr int kBridgeTimeoutMs = 10000;
  static constexpr int kLookMs = 100;
  // The start is looked for often: a test that times the program's start
  // counts from it.
  static constexpr int kLaunchLookMs = 2;

  void SetUp() override {
    ASSERT_TRUE(work.isValid());
    // No welcome screen and no tool window over the diagram.
    Preferences& preferences = GetPreferences();
    preferences.general.showWelcomeDialog = 0;
    preferences.general.showDororevuri = 0;
    PreferenceStore().Save();
    runtime = work.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    socket = InstanceChannel::SocketPath();
    ASSERT_FALSE(socket.isEmpty());
  }

  void TearDown() override {
    Stop();
    qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
  }

  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = work.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // Starts zorb with the arguments, and the variables of `environment` on
  // top of the test's own, and waits until its active document answers with
  // the number of boxes and the screen has settled.
  bool Start(const QStringList& arguments, int boxes, const QProcessEnvironment& extra = {}) {
    return Launch(arguments, extra) && WaitUntilShown(boxes);
  }

  // Starts zorb under its own virtual screen and returns as soon as the
  // program runs, its process id and display known.
  bool Launch(const QStringList& arguments, const QProcessEnvironment& extra = {}) {
    Stop();
    m_screens = work.filePath(QStringLiteral("screen%1").arg(++m_runs));
    QDir().mkpath(m_screens);
    m_started = work.filePath(QStringLiteral("started%1").arg(m_runs));
    // The wrapper starts the window manager and tells the program's process
    // id and its display, so that the test ends the program by its id and
    // xdotool reaches the screen. The window manager ends with the screen.
    QStringList command = {QStringLiteral("-a"),
                           QStringLiteral("-s"),
                           QStringLiteral("-screen 0 1280x1024x24 -fbdir ") + m_screens,
                           QStringLiteral("sh"),
                           QStringLiteral("-c"),
                           QStringLiteral("openbox >/dev/null 2>&1 & "
                                          "printf '%s\\n%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" $$ > \"$0.tmp\" && "
                                          "mv \"$0.tmp\" \"$0\" && exec \"$@\""),
                           m_started,
                           QStringLiteral(VORREL_ZORB)};
    command += arguments;
    m_server = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    environment.insert(extra);
    m_server->setProcessEnvironment(environment);
    m_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server->start(QStringLiteral("xvfb-run"), command);
    if (!m_server->waitForStarted(10000)) return false;
    return WaitFor(
        [&] {
          QFile started(m_started);
          if (!started.open(QIODevice::ReadOnly)) return false;
          const QStringList values = QString::fromLocal8Bit(started.readAll()).split(u'\n');
          if (values.size() < 3) return false;
          m_display = values.at(0);
          m_authority = values.at(1);
          m_pid = values.at(2).toInt();
          return true;
        },
        kStartTimeoutMs, kLaunchLookMs);
  }

  // Until the launched program's active document answers with the number of
  // boxes, the screen has settled and the program has the focus.
  bool WaitUntilShown(int boxes) {
    return WaitFor([&] { return BoxCount() == boxes; }, kStartTimeoutMs) && WaitForSettledScreen() &&
           WaitForProgramFocus();
  }

  int ProgramPid() const { return m_pid; }

  // The program goes on setting itself up after its document shows (the
  // shapes window, the panes, the focus), and a window goes on drawing after
  // it opens: a key or click before that can land while windows still move.
  // The screen counts as settled once two looks apart differ by no more
  // than a blinking caret.
  bool WaitForSettledScreen() {
    QImage before = ReadXvfbScreen(m_screens);
    return WaitFor(
        [&] {
          QThread::msleep(kSettleLookMs);
          const QImage now = ReadXvfbScreen(m_screens);
          const bool settled =
              !now.isNull() && now.size() == before.size() && ChangedPixels(before, now) <= kCaretPixels;
          before = now;
          return settled;
        },
        kStartTimeoutMs);
  }

  QImage Screen() const { return ReadXvfbScreen(m_screens); }

  static qint64 ChangedPixels(const QImage& first, const QImage& second) { return CountChangedPixels(first, second); }

  void Stop() {
    if (!m_server) return;
    if (m_pid > 0) ::kill(m_pid, SIGTERM);
    if (!m_server->waitForFinished(20000)) {
      m_server->kill();
      m_server->waitForFinished();
    }
    m_server.reset();
    m_pid = 0;
  }

  // Waits, letting the program work, until done holds or the time is up,
  // looking every lookMs.
  bool WaitFor(const std::function<bool()>& done, int timeoutMs = kStepTimeoutMs, int lookMs = kLookMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
      if (done()) return true;
      if (m_server && m_server->state() != QProcess::Running) return done();
      QThread::msleep(static_cast<unsigned long>(lookMs));
    }
    return done();
  }

  bool Xdotool(const QStringList& arguments, QString* output = nullptr) {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("XAUTHORITY"), m_authority);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(kStepTimeoutMs)) {
      tool.kill();
      tool.waitForFinished();
      return false;
    }
    if (output) *output = QString::fromLocal8Bit(tool.readAllStandardOutput());
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
  }

  // Presses the keys (xdotool's names) one after the other.
  bool Keys(const QStringList& keys) { return Xdotool(QStringList{"key", "--delay", "80"} + keys); }

  // Keys go to the window that has the focus. On a busy machine the window
  // manager may give it to the program's window only after the program has
  // settled, and a key sent before then is lost: the program's window is
  // asked for until the window manager has made it the active one.
  bool WaitForProgramFocus() {
    return WaitFor([&] {
      QString active;
      if (Xdotool({QStringLiteral("getactivewindow"), QStringLiteral("getwindowpid")}, &active) &&
          active.trimmed().toInt() == m_pid)
        return true;
      Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
               QString::number(m_pid), QStringLiteral("windowactivate"), QStringLiteral("--sync")});
      return false;
    });
  }

  bool HasWindow(const QString& title) {
    return Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    QLatin1Char('^') + title + QLatin1Char('$')});
  }

  // Clicks the first shown window whose title matches at a point measured
  // from its lower right corner. The point is taken inside the window
  // itself: the window manager's frame around it plays no part.
  bool ClickFromLowerRight(const QString& title, int fromRight, int fromBottom) {
    return MoveFromLowerRight(title, fromRight, fromBottom) && Xdotool({"click", "1"});
  }

  // Moves the mouse to that point without clicking.
  bool MoveFromLowerRight(const QString& title, int fromRight, int fromBottom) {
    QString output;
    if (!Xdotool({"search", "--onlyvisible", "--name", title, "getwindowgeometry", "--shell"}, &output)) return false;
    QMap<QString, QString> values;
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
      const qsizetype equals = line.indexOf(u'=');
      if (equals > 0 && !values.contains(line.left(equals))) values[line.left(equals)] = line.mid(equals + 1);
    }
    const int width = values.value("WIDTH").toInt();
    const int height = values.value("HEIGHT").toInt();
    if (values.value("WINDOW").isEmpty() || width <= fromRight || height <= fromBottom) return false;
    return Xdotool({"mousemove", "--window", values.value("WINDOW"), QString::number(width - fromRight),
                    QString::number(height - fromBottom)});
  }

  // --- The automation bridge: one connection for each question, so that no
  // idle connection is let go in between.

  struct Bridge {
    AutomationClient client{kBridgeTimeoutMs};
    quint32 document = 0;
    quint32 application = 0;

    std::optional<AutomationReply> Call(quint32 handle, const QString& name, const QVariantList& arguments = {}) {
      std::optional<AutomationReply> reply = client.Call(handle, name, arguments);
      return reply && reply->ok ? reply : std::nullopt;
    }
    QVariant Result(const QString& name, const QVariantList& arguments = {}) {
      const std::optional<AutomationReply> reply = Call(document, name, arguments);
      return reply ? reply->result : QVariant();
    }
  };

  std::unique_ptr<Bridge> Connect() {
    auto bridge = std::make_unique<Bridge>();
    if (!InstanceChannel::IsServed(socket) || !bridge->client.Connect(socket)) return nullptr;
    const std::optional<AutomationReply> application = bridge->client.Create(QStringLiteral("zorb.Application"));
    if (!application || !application->ok) return nullptr;
    bridge->application = application->result.value<AutomationHandle>().value;
    const std::optional<AutomationReply> document =
        bridge->Call(bridge->application, QStringLiteral("GetActiveDocument"));
    if (!document) return nullptr;
    bridge->document = document->result.value<AutomationHandle>().value;
    return bridge->document ? std::move(bridge) : nullptr;
  }

  int BoxCount() {
    const std::unique_ptr<Bridge> bridge = Connect();
    return bridge ? bridge->Result(QStringLiteral("GetBoxCount")).toInt() : -1;
  }

  bool Save(const QString& path) {
    const std::unique_ptr<Bridge> bridge = Connect();
    if (!bridge) return false;
    const std::optional<AutomationReply> reply =
        bridge->Call(bridge->application, QStringLiteral("SaveDocument"), {path});
    return reply && reply->result.toBool();
  }

  QTemporaryDir work;
  QString runtime;
  QString socket;

 private:
  std::unique_ptr<QProcess> m_server;
  QByteArray m_savedRuntime;
  QString m_screens;
  QString m_started;
  QString m_display;
  QString m_authority;
  int m_pid = 0;
  int m_runs = 0;
};

}  // namespace vorrel::test
