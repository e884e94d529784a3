// The real program with a 10,000-box procedure under GOTO logic (texts of
// two to five words, a decision every 5th step with a GOTO, a LOOP every
// 20th step) on a virtual X screen, used as a user would: opened from the
// command line, a box dragged twice, a box's text changed in the Text Editor
// and Enter typed in the Editor. The test prints what the user waits for:
// the wall time and the program's processor time from the start to the
// first boxes on the screen, and from a drag's release, the Text Editor's OK
// and the Enter to the last repaint each causes. They are figures to read,
// not limits: the machine the tests run on is shared. What it asserts is
// what the user must see: the boxes, and the screen changed after each
// action (the drag's outline gone, the Text Editor closed).

#include "../../bench/generated_scripts.h"
#include "program_session.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <queue>

namespace vorrel::test {
namespace {

constexpr int kBoxes = 10000;
constexpr int kScreenLookMs = 10;
// Enough of the boxes' colour on the screen to be boxes.
constexpr int kFirstBoxPixels = 200;
// A drag's repaints are over once the screen stayed as it was this long.
constexpr int kQuietMs = 2000;
constexpr int kDragPixels = 100;
constexpr int kDragSteps = 10;
// Wider than a cell of the diagram's grid and a box at the opening zoom.
constexpr int kEditorPageRun = 80;
constexpr char kTextEditorTitle[] = "Text Editor.*";
// The Text Editor's OK button, measured from its window's lower right corner.
constexpr int kOkFromRight = 132;
constexpr int kOkFromBottom = 20;

// The processor time the process has used so far, in milliseconds.
double ProcessorMs(int pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  const QByteArray line = stat.readAll();
  // The fields after the command's name in parentheses: state is the 3rd,
  // user time the 14th and system time the 15th.
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return 0;
  const double ticks = fields.at(11).toDouble() + fields.at(12).toDouble();
  return 1000.0 * ticks / double(sysconf(_SC_CLK_TCK));
}

// The pixels of the colour connected to the start pixel.
QRect ConnectedRegion(const QImage& image, QPoint start, QRgb colour) {
  const auto same = [&](QPoint p) {
    return image.rect().contains(p) && (image.pixel(p) & 0xffffffu) == (colour & 0xffffffu);
  };
  QRect region;
  if (!same(start)) return region;
  QImage seen(image.size(), QImage::Format_Mono);
  seen.fill(0);
  std::queue<QPoint> pending;
  pending.push(start);
  seen.setPixel(start, 1);
  while (!pending.empty()) {
    const QPoint p = pending.front();
    pending.pop();
    region |= QRect(p, QSize(1, 1));
    for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
      const QPoint next = p + step;
      if (!same(next) || seen.pixelIndex(next)) continue;
      seen.setPixel(next, 1);
      pending.push(next);
    }
  }
  return region;
}

// The steps of the main flow take a colour that nothing else on the screen
// has (a COLOR directive colours the box after it).
// The boxes the script makes: every line after the title that is neither
// blank nor a directive.
int BoxesOf(const QString& script) {
  int boxes = 0;
  bool body = false;
  for (const QString& line : script.split(bench::kEol)) {
    const QString step = line.trimmed();
    if (body && !step.isEmpty() && !step.startsWith(u'[')) ++boxes;
    if (step == QStringLiteral("[HEAD]")) body = true;
  }
  return boxes;
}

QString ColouredSteps(const QString& script) {
  QStringList lines = script.split(bench::kEol);
  QStringList coloured;
  bool body = false;
  for (const QString& line : lines) {
    if (body && !line.isEmpty() && line.front() != u'\t' && line.front() != u'[')
      coloured.append(QStringLiteral("[COLOR = RED]"));
    coloured.append(line);
    if (line == QStringLiteral("[HEAD]")) body = true;
  }
  return coloured.join(bench::kEol);
}

class LargeDiagramSession : public DesktopSession {
 protected:
  int BoxPixels(const QImage& screen) { return FindColour(screen, PaletteRgb(kRed)).pixels; }

  // A whole box of the boxes' colour near the middle of where they show.
  QRect BoxNearMiddle() {
    const QImage screen = Screen();
    const QRgb red = PaletteRgb(kRed);
    const ColourRegion all = FindColour(screen, red);
    if (all.pixels == 0) return {};
    const QPoint middle = all.bounds.center();
    QRect best;
    int bestDistance = 0;
    for (int y = all.bounds.top(); y <= all.bounds.bottom(); y += 4) {
      for (int x = all.bounds.left(); x <= all.bounds.right(); x += 4) {
        if ((screen.pixel(x, y) & 0xffffffu) != (red & 0xffffffu)) continue;
        const int distance = (QPoint(x, y) - middle).manhattanLength();
        if (!best.isEmpty() && distance >= bestDistance) continue;
        const QRect box = ConnectedRegion(screen, QPoint(x, y), red);
        // A box, not a sliver at the edge of the view.
        if (box.width() < 20 || box.height() < 10) continue;
        best = box;
        bestDistance = distance;
      }
    }
    return best;
  }

  struct Figures {
    qint64 wallMs = -1;
    double processorMs = 0;
  };

  // Runs the user's action (the last key or click of it) and times it up to
  // the last change of the screen that follows: a change shows in several
  // repaints (a drag's outline goes first, the diagram laid out again comes
  // after). No change at all gives no figures.
  Figures TimeToLastRepaint(const std::function<bool()>& act) {
    Figures figures;
    const QImage before = Screen();
    const double processorBefore = ProcessorMs(ProgramPid());
    QElapsedTimer action;
    action.start();
    if (!act()) return figures;
    QImage last = before;
    qint64 lastChange = -1;
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < kQuietMs && action.elapsed() < kStepTimeoutMs) {
      const QImage now = Screen();
      if (!now.isNull() && ChangedPixels(last, now) > kCaretPixels) {
        lastChange = action.elapsed();
        last = now;
        quiet.restart();
      }
      QThread::msleep(kScreenLookMs);
    }
    if (lastChange < 0) return figures;
    figures.wallMs = lastChange;
    figures.processorMs = ProcessorMs(ProgramPid()) - processorBefore;
    return figures;
  }

  // Drags the box across with the mouse; the figures run from the release.
  Figures DragBox(const QRect& box) {
    const QPoint from = box.center();
    if (!Xdotool({"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"})) return {};
    for (int step = 1; step <= kDragSteps; ++step) {
      if (!Xdotool(
              {"mousemove", QString::number(from.x() + step * kDragPixels / kDragSteps), QString::number(from.y())}))
        return {};
    }
    // The outline drawn at its last place.
    WaitForSettledScreen();
    return TimeToLastRepaint([&] { return Xdotool({"mouseup", "1"}); });
  }

  // A point in the Editor's page beside the diagram: the first run of one
  // colour right of the box in its row wider than a grid cell or a box.
  QPoint EditorPoint(const QRect& box) {
    const QImage screen = Screen();
    const int y = box.center().y();
    int run = 0;
    QRgb runColour = 0;
    for (int x = box.right() + 1; x < screen.width(); ++x) {
      const QRgb colour = screen.pixel(x, y) & 0xffffffu;
      run = run > 0 && colour == runColour ? run + 1 : 1;
      runColour = colour;
      if (run == kEditorPageRun) return {x, y};
    }
    return {};
  }

  // Clicks in the Editor beside the box's row, which puts the caret at the
  // end of a line, and times Enter there.
  Figures EnterInEditor(const QRect& box) {
    const QPoint point = EditorPoint(box);
    if (point.isNull()) return {};
    if (!Xdotool({"mousemove", QString::number(point.x()), QString::number(point.y()), "click", "1"})) return {};
    if (!Keys({"End"})) return {};
    WaitForSettledScreen();
    return TimeToLastRepaint([&] { return Keys({"Return"}); });
  }

  // Opens the box's Text Editor with a double click, adds a word at the end
  // of its text and times the OK.
  Figures TextEditorOk(const QRect& box) {
    const QPoint at = box.center();
    if (!Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat", "2", "--delay",
                  "80", "1"}))
      return {};
    if (!WaitFor([&] { return HasWindow(kTextEditorTitle); })) return {};
    WaitForSettledScreen();
    if (!Keys({"ctrl+End"}) || !Xdotool({"type", "--delay", "30", " now"})) return {};
    WaitForSettledScreen();
    if (!MoveFromLowerRight(QStringLiteral("^Text Editor"), kOkFromRight, kOkFromBottom)) return {};
    const Figures figures = TimeToLastRepaint([&] { return Xdotool({"click", "1"}); });
    return HasWindow(kTextEditorTitle) ? Figures{} : figures;
  }

  void Report(const char* what, const Figures& figures) {
    std::printf("[ figures  ] %s: to the last repaint %lld ms wall, %.0f ms of the program's processor time\n", what,
                static_cast<long long>(figures.wallMs), figures.processorMs);
    std::fflush(stdout);
  }
};

TEST_F(LargeDiagramSession, OpensDragsAndEditsA10000BoxProcedureAndReportsTheTimes) {
  const QString script = ColouredSteps(bench::MakeProcedureScript(kBoxes, bench::BoxTexts::Words));
  const int boxes = BoxesOf(script);
  const QString path = WriteFile(QStringLiteral("procedure.txt"), script.toUtf8());

  ASSERT_TRUE(Launch({path}));
  QElapsedTimer opening;
  opening.start();
  ASSERT_TRUE(WaitFor([&] { return BoxPixels(Screen()) >= kFirstBoxPixels; }, kStartTimeoutMs, kScreenLookMs))
      << "no boxes on the screen";
  const qint64 firstBoxesMs = opening.elapsed();
  const double firstBoxesProcessorMs = ProcessorMs(ProgramPid());
  std::printf(
      "[ figures  ] open from the command line to the first boxes on the screen: %lld ms wall, %.0f ms of "
      "the program's processor time\n",
      static_cast<long long>(firstBoxesMs), firstBoxesProcessorMs);
  ASSERT_TRUE(WaitUntilShown(boxes)) << "the procedure was not shown";

  const QRect first = BoxNearMiddle();
  ASSERT_FALSE(first.isEmpty()) << "no box to drag";
  const Figures opened = DragBox(first);
  ASSERT_GE(opened.wallMs, 0) << "the drag's outline stayed on the screen";
  Report("drag as opened, from the release", opened);
  const Figures again = DragBox(BoxNearMiddle());
  ASSERT_GE(again.wallMs, 0) << "the drag's outline stayed on the screen";
  Report("drag after an earlier drag, from the release", again);

  const Figures edited = TextEditorOk(BoxNearMiddle());
  ASSERT_GE(edited.wallMs, 0) << "the Text Editor's OK changed nothing on the screen";
  Report("Text Editor OK", edited);
  const Figures entered = EnterInEditor(BoxNearMiddle());
  ASSERT_GE(entered.wallMs, 0) << "Enter in the Editor changed nothing on the screen";
  Report("Enter in the Editor", entered);

  EXPECT_EQ(BoxCount(), boxes);
}

}  // namespace
}  // namespace vorrel::test
