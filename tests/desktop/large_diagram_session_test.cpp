// The real program with a 10,000-box procedure (texts of two to five words,
// a decision every 5th step with a GOTO from its "(No)" branch, a LOOP every
// 20th step) on a virtual X screen, used as a user would: opened from the
// command line, a box dragged, Fit in Window and 100 % from the Diagram
// menu, and a box dragged again. The test prints what the user waits for
// (the wall time and the program's processor time from the start to the
// first boxes on the screen, and from a drag's release to the repainted
// diagram); they are figures to read, not limits: the machine the tests run
// on is shared. What it asserts is what the user must see: the boxes, the
// drag's outline gone after the release, the whole diagram after Fit in
// Window.

#include "../../bench/generated_word_scripts.h"
#include "program_session.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include <unistd.h>

#include <cstdio>
#include <queue>

namespace vorrel::test {
namespace {

constexpr int kBoxes = 10000;
constexpr int kScreenLookMs = 10;
// Enough of the boxes' colour on the screen to be boxes.
constexpr int kFirstBoxPixels = 200;
constexpr int kDragPixels = 100;
constexpr int kDragSteps = 10;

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

  struct DragFigures {
    qint64 wallMs = -1;
    double processorMs = 0;
  };

  // Drags the box across with the mouse and times the release up to the
  // first screen that differs from the one with the drag's outline.
  DragFigures DragBox(const QRect& box) {
    DragFigures figures;
    const QPoint from = box.center();
    if (!Xdotool({"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"})) return figures;
    for (int step = 1; step <= kDragSteps; ++step) {
      if (!Xdotool(
              {"mousemove", QString::number(from.x() + step * kDragPixels / kDragSteps), QString::number(from.y())}))
        return figures;
    }
    // The outline drawn at its last place.
    WaitForSettledScreen();
    const QImage outlined = Screen();
    const double processorBefore = ProcessorMs(ProgramPid());
    QElapsedTimer release;
    if (!Xdotool({"mouseup", "1"})) return figures;
    release.start();
    const bool repainted =
        WaitFor([&] { return ChangedPixels(outlined, Screen()) > kCaretPixels; }, kStepTimeoutMs, kScreenLookMs);
    if (!repainted) return figures;
    figures.wallMs = release.elapsed();
    WaitForSettledScreen();
    figures.processorMs = ProcessorMs(ProgramPid()) - processorBefore;
    return figures;
  }

  void Report(const char* what, const DragFigures& figures) {
    std::printf(
        "[ figures  ] %s: release to repaint %lld ms wall, %.0f ms of the program's processor time until "
        "the screen settled\n",
        what, static_cast<long long>(figures.wallMs), figures.processorMs);
    std::fflush(stdout);
  }
};

TEST_F(LargeDiagramSession, OpensDragsAndFitsA10000BoxProcedureAndReportsTheTimes) {
  // The boxes take a colour that nothing else on the screen has.
  QString script = bench::MakeWordProcedureScript(kBoxes);
  script.insert(script.indexOf(QStringLiteral("[HEAD]")), QStringLiteral("[COLOR = RED]\r\n"));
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
  ASSERT_TRUE(WaitUntilShown(kBoxes)) << "the procedure was not shown";

  const QRect first = BoxNearMiddle();
  ASSERT_FALSE(first.isEmpty()) << "no box to drag";
  const DragFigures opened = DragBox(first);
  ASSERT_GE(opened.wallMs, 0) << "the drag's outline stayed on the screen";
  Report("drag as opened", opened);
  const DragFigures again = DragBox(BoxNearMiddle());
  ASSERT_GE(again.wallMs, 0) << "the drag's outline stayed on the screen";
  Report("drag after an earlier drag", again);

  // Diagram > Fit in Window (the menu's fourth entry) shows boxes at once,
  // and so does Actual Size (its third) after it.
  ASSERT_TRUE(Keys({"alt+d", "Down", "Down", "Down", "Return"}));
  ASSERT_TRUE(WaitForSettledScreen());
  EXPECT_GT(BoxPixels(Screen()), 0) << "Fit in Window shows no boxes";
  ASSERT_TRUE(Keys({"alt+d", "Down", "Down", "Return"}));
  ASSERT_TRUE(WaitForSettledScreen());
  const QRect afterZoom = BoxNearMiddle();
  ASSERT_FALSE(afterZoom.isEmpty()) << "100 % after Fit in Window shows no box";
  const DragFigures zoomed = DragBox(afterZoom);
  ASSERT_GE(zoomed.wallMs, 0) << "the drag's outline stayed on the screen";
  Report("drag after Fit in Window and 100 %", zoomed);
  EXPECT_EQ(BoxCount(), kBoxes);
}

}  // namespace
}  // namespace vorrel::test
