// The Editor view on a script of 50,000 lines (10,000 boxes of five lines
// each in an organisation chart): loading the layer into the view, a
// character typed within a line, Enter with everything it sets off (the
// shift of the box lines, the compile when the event loop reaches it, the
// rebuild of the diagram and the formatting stored back into the boxes),
// painting the visible page with the side bar and the outline, and Replace
// All over 10,000 occurrences.

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/view_window.h"
#include "engine/util/search_state.h"
#include "engine/view/undo_manager.h"
#include "engine/view/view_controller.h"
#include "generated_scripts.h"
#include "widget_benchmark_main.h"
#include "windows/script/edit_view.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <vector>

namespace vorrel::bench {
namespace {

constexpr int kBoxes = 10000;
constexpr int kLinesPerBox = 5;

// Fan-out 4 in pre-order; every box's text runs over five lines, the last
// with the box's end mark.
QString MakeFiveLineChartScript(int count) {
  QString s = QStringLiteral("Organisation\r\n\r\n[TREE]\r\n");
  std::vector<std::pair<int, int>> pending{{0, 0}};
  while (!pending.empty()) {
    const auto [k, depth] = pending.back();
    pending.pop_back();
    const QString tabs(depth, u'\t');
    s += tabs + QStringLiteral("Unit %1").arg(k) + kEol;
    for (int line = 1; line < kLinesPerBox - 1; ++line)
      s += tabs + QStringLiteral("detail %1 of unit %2").arg(line).arg(k) + kEol;
    s += tabs + QStringLiteral("end of unit %1.").arg(k) + kEol;
    for (int child = 4 * k + 4; child >= 4 * k + 1; --child) {
      if (child < count) pending.emplace_back(child, depth + 1);
    }
  }
  return s;
}

class QuietFrame : public MessageTarget {
 public:
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 1; }
};

// The diagram view's part in the Editor's chain: the message after each
// rebuild goes on to the Editor.
class ForwardingView : public QuietFrame, public ViewWindow {
 public:
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    if (id == kMsgAfterRebuild && editor) SendMessage(editor, kMsgAfterRebuild, wParam, lParam);
    return 1;
  }
  Point GetScrollPosition() const override { return {}; }
  void InvalidateRect(const Rect&, bool) override {}

  MessageTarget* editor = nullptr;
};

struct EditorWithScript {
  EditorWithScript() : script(MakeFiveLineChartScript(kBoxes)) {
    view.editor = &editor;
    controller.SetViewWnd(&view);
    controller.SetFrame(&frame);
    editor.SetController(&controller);
    editor.resize(1000, 800);
    controller.GetUndoManager().OpenSnapshotFile();
    Load();
  }
  // The layer takes the script and the Editor shows it, building the
  // diagram when the layer has no boxes yet.
  void Load() {
    controller.ClearDiagram();
    controller.GetModel()->SetScriptText(script);
    editor.OnInitialUpdate();
    QCoreApplication::sendPostedEvents();
  }
  void PlaceCaretInLine(int line, int column) {
    QTextCursor cursor(editor.document());
    cursor.setPosition(editor.Lines().GetLineStart(line) + column);
    editor.setTextCursor(cursor);
  }
  void Key(int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&editor, &release);
  }

  const QString script;
  QuietFrame frame;
  ForwardingView view;
  ViewController controller;
  EditView editor;
};

// Kept to the end of the program: fonts go with the application object.
EditorWithScript& Editor() {
  static auto* editor = new EditorWithScript;
  return *editor;
}

// A line in the middle of the script: the third line of a box.
int MiddleLine() { return 3 + kBoxes / 2 * kLinesPerBox + 2; }

void BM_LoadLayerAndBuildDiagram(benchmark::State& state) {
  EditorWithScript& e = Editor();
  for (auto _ : state) e.Load();
  state.counters["boxes"] = static_cast<double>(e.controller.GetModel()->GetBoxList()->GetCount());
  state.counters["lines"] = static_cast<double>(e.editor.Lines().GetLineCount());
}
BENCHMARK(BM_LoadLayerAndBuildDiagram)->Unit(benchmark::kMillisecond);

// A layer switch back: the boxes exist, the view loads the script.
void BM_LoadBuiltLayerIntoView(benchmark::State& state) {
  EditorWithScript& e = Editor();
  for (auto _ : state) {
    e.editor.OnInitialUpdate();
    QCoreApplication::sendPostedEvents();
  }
}
BENCHMARK(BM_LoadBuiltLayerIntoView)->Unit(benchmark::kMillisecond);

// The first key of a typing run records the undo step of the text.
void BM_FirstKeyRecordsTypingStep(benchmark::State& state) {
  EditorWithScript& e = Editor();
  for (auto _ : state) {
    state.PauseTiming();
    e.Load();
    e.PlaceCaretInLine(MiddleLine(), 3);
    state.ResumeTiming();
    e.Key(Qt::Key_X, QStringLiteral("x"));
  }
  QCoreApplication::sendPostedEvents();
}
BENCHMARK(BM_FirstKeyRecordsTypingStep)->Iterations(3)->Unit(benchmark::kMillisecond);

// Every further character of the run.
void BM_TypeCharacterWithinLine(benchmark::State& state) {
  EditorWithScript& e = Editor();
  e.Load();
  e.PlaceCaretInLine(MiddleLine(), 3);
  e.Key(Qt::Key_X, QStringLiteral("x"));
  for (auto _ : state) e.Key(Qt::Key_X, QStringLiteral("x"));
  // The typed text compiles when the user leaves the line; not timed here.
  QCoreApplication::sendPostedEvents();
}
BENCHMARK(BM_TypeCharacterWithinLine)->Unit(benchmark::kMicrosecond);

void BM_EnterShiftsCompilesAndRebuilds(benchmark::State& state) {
  EditorWithScript& e = Editor();
  e.Load();
  const int line = MiddleLine();
  for (auto _ : state) {
    state.PauseTiming();
    e.PlaceCaretInLine(line, e.editor.Lines().GetLineText(line).size());
    state.ResumeTiming();
    e.Key(Qt::Key_Return, QStringLiteral("\r"));
    // The compile was posted: it runs when the event loop comes to it.
    QCoreApplication::sendPostedEvents();
  }
  state.counters["boxes"] = static_cast<double>(e.controller.GetModel()->GetBoxList()->GetCount());
}
BENCHMARK(BM_EnterShiftsCompilesAndRebuilds)->Unit(benchmark::kMillisecond);

// One paint of the page in the middle of the script: the text, the side
// bar's items and shading, the markers and the tree lines.
void BM_PaintPageWithSideBarAndOutline(benchmark::State& state) {
  EditorWithScript& e = Editor();
  e.Load();
  e.PlaceCaretInLine(MiddleLine(), 0);
  e.editor.ensureCursorVisible();
  QImage image(e.editor.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    e.editor.render(&painter);
  }
}
BENCHMARK(BM_PaintPageWithSideBarAndOutline)->Unit(benchmark::kMillisecond);

// Replace All of every "Unit " (one per box) by "Team ".
void BM_ReplaceAllTenThousand(benchmark::State& state) {
  EditorWithScript& e = Editor();
  int replaced = 0;
  for (auto _ : state) {
    state.PauseTiming();
    e.Load();
    FindReplaceRequest request;
    request.findText = QStringLiteral("Unit ");
    request.replaceText = QStringLiteral("Team ");
    request.matchCase = 1;
    state.ResumeTiming();
    if (e.editor.FindNext(request)) e.editor.ReplaceAll(request);
    replaced = request.replacementCount;
  }
  state.counters["replaced"] = replaced;
  QCoreApplication::sendPostedEvents();
}
BENCHMARK(BM_ReplaceAllTenThousand)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel::bench

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithWidgetApplication(argc, argv); }
