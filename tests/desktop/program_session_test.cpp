// The real program used as a user would, on a virtual X screen: zorb opens a
// small procedure, a box's text is changed in the Text Editor, a box is
// dragged, a line is typed in the Editor, the document is saved and opened
// again. Mouse and keys come from xdotool, on a screen with a window manager
// as a desktop has, which gives the windows the focus and passes on the
// double clicks and drags; after each step the program is asked through its
// automation bridge for its boxes and its script, which must tell the same
// story. The boxes are found on the screen by their colours.

#include "app/automation_message.h"
#include "app/preference_store.h"
#include "app/ui/automation_client.h"
#include "app/ui/instance_channel.h"
#include "util/preferences.h"
#include "xwd_screen.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>
#include <optional>

namespace vorrel::test {
namespace {

constexpr int kStartTimeoutMs = 90000;
constexpr int kStepTimeoutMs = 30000;
// A look at the screen every so often while it settles; a caret may blink
// meanwhile.
constexpr int kSettleLookMs = 700;
constexpr qint64 kCaretPixels = 400;
constexpr int kBridgeTimeoutMs = 10000;
// Enough of a colour on the screen to be a box.
constexpr int kBoxPixels = 50;

const char kProcedure[] =
    "Session test\r\n\r\n[COLOR = RED]\r\nReceive the order.\r\n[COLOR = GREEN]\r\nCheck the stock.\r\n"
    "[COLOR = BLUE]\r\nPack the goods.\r\n[COLOR = MAGENTA]\r\nSend the invoice.\r\n";

// What the program shows: the boxes' texts in their order and the steps of
// the Editor's script (every line that is not the title, a blank or a
// directive, without its indentation).
struct ProgramState {
  QStringList boxTexts;
  QStringList scriptSteps;
  QString script;
};

QStringList ScriptSteps(const QString& script) {
  QStringList lines = script.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  // The title runs to the first blank line.
  while (!lines.isEmpty() && !lines.front().trimmed().isEmpty()) lines.removeFirst();
  QStringList steps;
  for (const QString& line : lines) {
    const QString step = line.trimmed();
    if (!step.isEmpty() && !step.startsWith(u'[')) steps.append(step);
  }
  return steps;
}

// One zorb on one virtual screen, with its own runtime folder for the
// bridge and its own settings.
class ProgramSession : public ::testing::Test {
 protected:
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

  // Starts zorb with the arguments and waits until its active document
  // answers with the number of boxes.
  bool Start(const QStringList& arguments, int boxes) {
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
    m_server->setProcessEnvironment(environment);
    m_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server->start(QStringLiteral("xvfb-run"), command);
    if (!m_server->waitForStarted(10000)) return false;
    const bool up = WaitFor([&] {
      QFile started(m_started);
      if (!started.open(QIODevice::ReadOnly)) return false;
      const QStringList values = QString::fromLocal8Bit(started.readAll()).split(u'\n');
      if (values.size() < 3) return false;
      m_display = values.at(0);
      m_authority = values.at(1);
      m_pid = values.at(2).toInt();
      return true;
    }, kStartTimeoutMs);
    return up && WaitFor([&] { return BoxCount() == boxes; }, kStartTimeoutMs) && WaitForSettledScreen();
  }

  // The program goes on setting itself up after its document shows (the
  // shapes window, the panes, the focus): a click before that can land while
  // windows still move. The screen counts as settled once two looks apart
  // differ by no more than a blinking caret.
  bool WaitForSettledScreen() {
    QImage before = ReadXvfbScreen(m_screens);
    return WaitFor(
        [&] {
          QThread::msleep(kSettleLookMs);
          const QImage now = ReadXvfbScreen(m_screens);
          const bool settled = !now.isNull() && now.size() == before.size() && ChangedPixels(before, now) <= kCaretPixels;
          before = now;
          return settled;
        },
        kStartTimeoutMs);
  }

  static qint64 ChangedPixels(const QImage& first, const QImage& second) {
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32);
    qint64 changed = 0;
    for (int y = 0; y < a.height(); ++y) {
      const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
      const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
      for (int x = 0; x < a.width(); ++x) changed += rowA[x] != rowB[x];
    }
    return changed;
  }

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

  // Waits, letting the program work, until done holds or the time is up.
  bool WaitFor(const std::function<bool()>& done, int timeoutMs = kStepTimeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
      if (done()) return true;
      if (m_server && m_server->state() != QProcess::Running) return done();
      QThread::msleep(100);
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

  bool HasWindow(const QString& title) {
    return Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    QLatin1Char('^') + title + QLatin1Char('$')});
  }

  // Where the box of the colour shows; empty when it does not.
  QRect BoxOnScreen(int colour) {
    const ColourRegion region = FindColour(ReadXvfbScreen(m_screens), PaletteRgb(colour));
    return region.pixels > kBoxPixels ? region.bounds : QRect();
  }

  QRect WaitForBox(int colour) {
    QRect box;
    WaitFor([&] {
      box = BoxOnScreen(colour);
      return !box.isEmpty();
    });
    return box;
  }

  // Clicks the first shown window whose title matches at a point measured
  // from its lower right corner. The point is taken inside the window
  // itself: the window manager's frame around it plays no part.
  bool ClickFromLowerRight(const QString& title, int fromRight, int fromBottom) {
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
                    QString::number(height - fromBottom), "click", "1"});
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
    const std::optional<AutomationReply> document = bridge->Call(bridge->application, QStringLiteral("GetActiveDocument"));
    if (!document) return nullptr;
    bridge->document = document->result.value<AutomationHandle>().value;
    return bridge->document ? std::move(bridge) : nullptr;
  }

  int BoxCount() {
    const std::unique_ptr<Bridge> bridge = Connect();
    return bridge ? bridge->Result(QStringLiteral("GetBoxCount")).toInt() : -1;
  }

  ProgramState State() {
    ProgramState state;
    const std::unique_ptr<Bridge> bridge = Connect();
    if (!bridge) return state;
    const int count = bridge->Result(QStringLiteral("GetBoxCount")).toInt();
    for (int i = 1; i <= count; ++i) {
      bridge->Result(QStringLiteral("SelectBox"), {QVariant::fromValue(static_cast<qint16>(i))});
      state.boxTexts.append(bridge->Result(QStringLiteral("GetBoxText")).toString().trimmed());
    }
    bridge->Result(QStringLiteral("UnselectAll"));
    state.script = bridge->Result(QStringLiteral("GetScript")).toString();
    state.scriptSteps = ScriptSteps(state.script);
    return state;
  }

  // The centre of the box at the position (from 1) in diagram units.
  QPoint BoxPosition(int position) {
    const std::unique_ptr<Bridge> bridge = Connect();
    if (!bridge || !bridge->Result(QStringLiteral("SelectBox"), {QVariant::fromValue(static_cast<qint16>(position))})
                        .toBool())
      return {};
    const std::optional<AutomationReply> reply =
        bridge->Call(bridge->document, QStringLiteral("GetBoxPos"), {0, 0});
    bridge->Result(QStringLiteral("UnselectAll"));
    if (!reply || reply->outValues.size() != 2) return {};
    return {reply->outValues.at(0).toInt(), reply->outValues.at(1).toInt()};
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

// The diagram and the Editor tell the same story: one script step for each
// box, in the boxes' order, with the boxes' texts.
void ExpectAgreement(const ProgramState& state, const QStringList& texts, const char* step) {
  SCOPED_TRACE(step);
  EXPECT_EQ(state.boxTexts, texts);
  EXPECT_EQ(state.scriptSteps, texts) << state.script.toStdString();
}

const QStringList kTexts = {"Receive the order.", "Check the stock.", "Pack the goods.", "Send the invoice."};

TEST_F(ProgramSession, TheTextEditorChangesABoxAndItsScriptLineAlone) {
  ASSERT_TRUE(Start({WriteFile(QStringLiteral("procedure.txt"), kProcedure)}, 4)) << "the procedure was not shown";
  QStringList texts = kTexts;
  ExpectAgreement(State(), texts, "opened");

  // A double click on the second box opens the Text Editor; a new text and
  // OK change that box alone.
  const QRect second = WaitForBox(kGreen);
  ASSERT_FALSE(second.isEmpty());
  ASSERT_TRUE(Xdotool({"mousemove", QString::number(second.center().x()), QString::number(second.center().y()),
                       "click", "--repeat", "2", "--delay", "80", "1"}));
  ASSERT_TRUE(WaitFor([&] { return HasWindow(QStringLiteral("Text Editor")); })) << "no Text Editor";
  ASSERT_TRUE(Xdotool({"key", "--delay", "50", "ctrl+a"}));
  ASSERT_TRUE(Xdotool({"type", "--delay", "30", "Check the stock twice."}));
  // OK stands left of Cancel in the dialog's lower right corner.
  ASSERT_TRUE(ClickFromLowerRight(QStringLiteral("^Text Editor$"), 134, 20));
  ASSERT_TRUE(WaitFor([&] { return !HasWindow(QStringLiteral("Text Editor")); })) << "the Text Editor stayed open";
  texts[1] = QStringLiteral("Check the stock twice.");
  ASSERT_TRUE(WaitFor([&] { return State().boxTexts == texts; })) << State().boxTexts.join(u'|').toStdString();
  ExpectAgreement(State(), texts, "text edited");

  // Saved and opened again, the new text is in the diagram and the script.
  const QString saved = work.filePath(QStringLiteral("edited.vrd"));
  ASSERT_TRUE(Save(saved));
  ASSERT_TRUE(Start({saved}, 4)) << "the saved document did not open";
  ExpectAgreement(State(), texts, "reopened");
}

TEST_F(ProgramSession, DraggingTypingInTheEditorSavingAndReopeningKeepDiagramAndScriptTogether) {
  ASSERT_TRUE(Start({WriteFile(QStringLiteral("procedure.txt"), kProcedure)}, 4)) << "the procedure was not shown";
  QStringList texts = kTexts;
  ExpectAgreement(State(), texts, "opened");

  // The third box dragged aside moves; the story stays.
  const QPoint before = BoxPosition(3);
  const QRect third = WaitForBox(kBlue);
  ASSERT_FALSE(third.isEmpty());
  const QPoint from = third.center();
  ASSERT_TRUE(Xdotool({"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"}));
  for (int step = 1; step <= 8; ++step)
    ASSERT_TRUE(Xdotool({"mousemove", QString::number(from.x() + step * 15), QString::number(from.y() + step * 5)}));
  ASSERT_TRUE(Xdotool({"mouseup", "1"}));
  ASSERT_TRUE(WaitFor([&] { return BoxPosition(3) != before; })) << "the box did not move";
  const QPoint dragged = BoxPosition(3);
  ExpectAgreement(State(), texts, "box dragged");

  // Tab goes on from the diagram to the Editor; a step typed on the empty
  // last line becomes a box of its own when the line is left.
  ASSERT_TRUE(Xdotool({"key", "--delay", "80", "Tab", "ctrl+End"}));
  ASSERT_TRUE(Xdotool({"type", "--delay", "30", "Ship the parcel."}));
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  texts.append(QStringLiteral("Ship the parcel."));
  ASSERT_TRUE(WaitFor([&] { return State().boxTexts == texts; })) << State().script.toStdString();
  ExpectAgreement(State(), texts, "line typed");
  EXPECT_EQ(BoxPosition(3), dragged) << "typing a step moved the dragged box";

  // Saved, and opened again in a new program.
  const QString saved = work.filePath(QStringLiteral("procedure.vrd"));
  ASSERT_TRUE(Save(saved));
  const ProgramState kept = State();
  ASSERT_TRUE(Start({saved}, static_cast<int>(texts.size()))) << "the saved document did not open";
  const ProgramState reopened = State();
  ExpectAgreement(reopened, texts, "reopened");
  EXPECT_EQ(reopened.script, kept.script);
  EXPECT_EQ(BoxPosition(3), dragged);
}

}  // namespace
}  // namespace vorrel::test
