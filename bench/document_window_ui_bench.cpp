// The document window with a 10,000-box procedure script under GOTO logic,
// its box texts one word or two to five words (the benchmark's argument 0
// or 1), as a user who opens the script from the command line gets it: File
// Open of the script into a new document window of the shown main window,
// up to the first paint of the main window (the laid-out diagram and the
// Editor beside it). That open is timed in a fresh process (counters
// "first_ms", processor time of the main thread, and "first_wall_ms"). On a
// window opened once and idle (the Editor's layout of the script's lines,
// which runs on after the first paint, finished): the repaint of the
// diagram view after a scroll; one box dragged by the mouse to a new place
// and the view repainted; Enter typed at the end of a line in the Editor;
// and a box's text changed in its Text Editor, from the OK. Each edit is
// timed up to the end of the work the event loop has from it, the paints
// among it.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/selection.h"
#include "engine/platform/tick_clock.h"
#include "engine/view/view_controller.h"
#include "fresh_process_run.h"
#include "generated_scripts.h"
#include "opened_script_window.h"
#include "widget_benchmark_main.h"
#include "windows/script/edit_view.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/script/text_editor_dialog.h"
#include "windows/view/dview_base.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace vorrel::bench {
namespace {

constexpr int kBoxes = 10000;
const QString kOpenCase = QStringLiteral("Open");
const QString kOpenWordsCase = QStringLiteral("OpenWords");

BoxTexts TextsOf(const benchmark::State& state) { return state.range(0) ? BoxTexts::Words : BoxTexts::OneWord; }

// The 10,000-box procedure opened in the main window.
struct OpenedScript : OpenedScriptWindow {
  explicit OpenedScript(BoxTexts texts) : OpenedScriptWindow(MakeProcedureScript(kBoxes, texts), kBoxes) {}
};

int RunFirstRun(const QString& name) {
  if (name != kOpenCase && name != kOpenWordsCase) return 2;
  OpenedScript opened(name == kOpenWordsCase ? BoxTexts::Words : BoxTexts::OneWord);
  QElapsedTimer wall;
  wall.start();
  const double start = ThreadSeconds();
  if (!opened.Open()) return 1;
  const double seconds = ThreadSeconds() - start;
  PrintFirstRunFigures({{QStringLiteral("ms"), 1000 * seconds}, {QStringLiteral("wall_ms"), double(wall.elapsed())}});
  return 0;
}

void BM_OpenScriptToFirstPaint(benchmark::State& state) {
  const BoxTexts texts = TextsOf(state);
  AddFirstRunCounters(state, texts == BoxTexts::Words ? kOpenWordsCase : kOpenCase);
  for (auto _ : state) {
    OpenedScript opened(texts);
    if (!opened.Open()) state.SkipWithError("the script did not open");
  }
}
BENCHMARK(BM_OpenScriptToFirstPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Made at the first use, left to finish what the open started, and closed
// while the application still runs: its windows cannot outlive the
// application object.
OpenedScript& Opened(BoxTexts texts = BoxTexts::OneWord) {
  static std::unique_ptr<OpenedScript> opened[2];
  std::unique_ptr<OpenedScript>& window = opened[texts == BoxTexts::Words ? 1 : 0];
  if (!window) {
    window = std::make_unique<OpenedScript>(texts);
    if (!window->Open()) std::abort();
    window->WaitUntilIdle();
    qAddPostRoutine([] {
      for (std::unique_ptr<OpenedScript>& each : opened) each.reset();
    });
  }
  return *window;
}

// Down the diagram a wheel's step at a time and back, the view painted
// after every step as its paint event paints it.
void BM_RepaintAfterScroll(benchmark::State& state) {
  DviewBase& view = Opened().View();
  QScrollBar* bar = view.verticalScrollBar();
  const int step = bar->singleStep() * 3;
  int direction = 1;
  for (auto _ : state) {
    if (bar->value() + step > bar->maximum() || bar->value() - step < bar->minimum()) direction = -direction;
    bar->setValue(bar->value() + direction * step);
    view.viewport()->repaint();
  }
  state.counters["scroll_max"] = bar->maximum();
}
BENCHMARK(BM_RepaintAfterScroll)->Unit(benchmark::kMillisecond);

// A box in view pressed, dragged 30 pixels aside and dropped, and what the
// drop posted handled as the event loop handles it, the view's paint with
// it; the next drag takes it back.
void BM_MoveOneBox(benchmark::State& state) {
  OpenedScript& opened = Opened(TextsOf(state));
  DviewBase& view = opened.View();
  // A step a little way down the flow, scrolled into view.
  const std::vector<Box*> boxes = opened.child->GetDocument().GetCurrentModel()->GetBoxList()->GetBoxes();
  const Box* moved = boxes.size() > 20 ? boxes[20] : nullptr;
  if (!moved || !moved->IsVisible()) {
    state.SkipWithError("no box to move");
    return;
  }
  view.ScrollToObject(const_cast<Box*>(moved));
  QCoreApplication::processEvents();
  // The press is held long enough to start a drag.
  std::uint32_t now = 1000;
  const auto oldClock = SetTickSource([&now] { return now += 100; });
  QWidget* viewport = view.viewport();
  int dx = 30;
  for (auto _ : state) {
    // The box's centre in the viewport: its device point less the scroll.
    const Point centre = moved->GetCenter();
    Point device = centre;
    view.GetController().GetZoom().PointToDevice(device);
    const Point scroll = view.GetScrollPosition();
    const QPoint from(device.x - scroll.x, device.y - scroll.y);
    const QPoint to = from + QPoint(dx, 0);
    SendMouse(viewport, QEvent::MouseButtonPress, from);
    SendMouse(viewport, QEvent::MouseMove, from + QPoint(dx / 2, 0));
    SendMouse(viewport, QEvent::MouseMove, to);
    SendMouse(viewport, QEvent::MouseButtonRelease, to);
    // What the drop posted, the paint of the area it changed among it.
    QCoreApplication::processEvents();
    // A press beside the box would time a band selection instead.
    if (moved->GetCenter() == centre) {
      state.SkipWithError("the drag did not move the box");
      break;
    }
    dx = -dx;
  }
  SetTickSource(oldClock);
  state.counters["moved_x"] = moved->GetCenter().x;
}
BENCHMARK(BM_MoveOneBox)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Enter at the end of a step's line in the middle of the script, the caret
// placed there untimed as the user's click places it: the key, the compile
// and rebuild it posts and the repaints.
void BM_EnterInEditor(benchmark::State& state) {
  OpenedScript& opened = Opened(TextsOf(state));
  EditView* editor = opened.frame->findChild<EditView*>();
  if (!editor) {
    state.SkipWithError("no Editor");
    return;
  }
  const int line = editor->Lines().GetLineCount() / 2;
  const int linesBefore = editor->Lines().GetLineCount();
  for (auto _ : state) {
    state.PauseTiming();
    editor->setFocus();
    QTextCursor cursor(editor->document());
    cursor.setPosition(editor->Lines().GetLineStart(line) + editor->Lines().GetLineText(line).size());
    editor->setTextCursor(cursor);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(editor, &release);
    QCoreApplication::processEvents();
  }
  state.counters["lines_added"] = editor->Lines().GetLineCount() - linesBefore;
  state.counters["boxes"] = static_cast<double>(
      opened.child->GetDocument().GetCurrentModel()->GetBoxList()->GetCount());
}
BENCHMARK(BM_EnterInEditor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A step in the middle of the flow edited as a double click edits it: the
// view's edit opens the Text Editor, the text is typed into it untimed, and
// the time runs from the OK to the end of what the event loop has from it.
void BM_TextEditorOk(benchmark::State& state) {
  OpenedScript& opened = Opened(TextsOf(state));
  DviewBase& view = opened.View();
  const std::vector<Box*> boxes = opened.child->GetDocument().GetCurrentModel()->GetBoxList()->GetBoxes();
  Box* box = boxes[boxes.size() / 2];
  int turn = 0;
  QString typed;
  for (auto _ : state) {
    typed = turn++ % 2 ? QStringLiteral("Check the signed order.") : QStringLiteral("Send it.");
    QElapsedTimer fromOk;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TextEditorDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      TEXT_EDITOR_CTRL* text = dialog->GetEditor();
      text->selectAll();
      QTextCursor cursor = text->textCursor();
      cursor.insertText(typed);
      text->setTextCursor(cursor);
      fromOk.start();
      dialog->GetOkButton()->click();
    });
    view.GetController().GetSelection().SelectObject(box, 0);
    view.OnEditObject();
    QCoreApplication::processEvents();
    if (!fromOk.isValid()) {
      state.SkipWithError("the Text Editor did not open");
      break;
    }
    state.SetIterationTime(static_cast<double>(fromOk.nsecsElapsed()) / 1e9);
    box = opened.child->GetDocument().GetCurrentModel()->GetBoxList()->GetBoxes()[boxes.size() / 2];
  }
  state.counters["edited"] = box->GetTextWithoutPrefix().startsWith(typed.chopped(1)) ? 1 : 0;
}
BENCHMARK(BM_TextEditorOk)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel::bench

int main(int argc, char** argv) {
  return vorrel::bench::RunBenchmarksWithWidgetApplication(argc, argv, vorrel::bench::RunFirstRun);
}
