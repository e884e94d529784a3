// A box text changed through the Text Editor on a 10,000-box procedure
// with texts of two to five words, through the window classes a user's OK
// runs: the diagram view's edit of the selected box (the undo step, the
// box's new text, the Editor's rewrite of its script lines, the compile and
// the rebuild), then the posted work the event loop runs after it. The
// dialog itself is run untimed before each edit, as the user types into it;
// its OK hands the view what it holds.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/selection.h"
#include "engine/model/shape_library.h"
#include "engine/platform/message_bus.h"
#include "engine/script/script_compiler.h"
#include "engine/view/undo_manager.h"
#include "engine/view/view_controller.h"
#include "generated_scripts.h"
#include "widget_benchmark_main.h"
#include "windows/script/edit_view.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/script/text_editor_dialog.h"
#include "windows/view/dview_base.h"

#include <QPushButton>
#include <QTextCursor>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace vorrel::bench {
namespace {

constexpr int kEditedBoxes = 10000;

class SilentFrame : public MessageTarget {
 public:
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 1; }
};

// The diagram view whose Text Editor answers with the content its real
// dialog gave for the typed text.
class AnsweredDiagramView : public DviewBase {
 public:
  int EditObjectText(DiagramObject*, TextContent& content) override {
    content = answer;
    return 1;
  }
  // The real dialog over the object, the text typed and OK clicked.
  void TypeIntoDialog(DiagramObject* object, const QString& text) {
    TextEditorDialog dialog(this);
    dialog.BindObject(object);
    dialog.show();
    TEXT_EDITOR_CTRL* editor = dialog.GetEditor();
    editor->selectAll();
    QTextCursor cursor = editor->textCursor();
    cursor.insertText(text);
    editor->setTextCursor(cursor);
    dialog.GetOkButton()->click();
    dialog.GetResult(answer);
  }
  TextContent answer;
};

struct ProcedureInWindows {
  ProcedureInWindows() {
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
    view.GetController().SetFrame(&frame);
    editor.SetController(&view.GetController());
    editor.resize(1000, 800);
    editor.show();
    view.GetController().GetUndoManager().OpenSnapshotFile();
    view.GetController().ClearDiagram();
    view.GetController().GetModel()->SetScriptText(MakeProcedureScript(kEditedBoxes, BoxTexts::Words));
    editor.OnInitialUpdate();
    QCoreApplication::sendPostedEvents();
  }
  Box* MiddleBox() {
    const std::vector<Box*> boxes = view.GetController().GetModel()->GetBoxList()->GetBoxes();
    return boxes[boxes.size() / 2];
  }

  SilentFrame frame;
  AnsweredDiagramView view;
  EditView editor;
};

// Kept to the end of the program: fonts go with the application object.
ProcedureInWindows& Windows() {
  static auto* windows = new ProcedureInWindows;
  return *windows;
}

// The texts typed in turn into the middle box's Text Editor, each OK timed
// with the posted work after it; the counters tell that the last edit
// reached the box and its script line, and how many compiles each OK ran.
void TimeTextEditorOk(benchmark::State& state, const QString& even, const QString& odd) {
  ProcedureInWindows& w = Windows();
  const ScriptCompiler& compiler = w.view.GetController().GetModel()->GetCompiler();
  const int compilesBefore = compiler.GetCompileCount();
  int turn = 0;
  QString typed;
  for (auto _ : state) {
    state.PauseTiming();
    Box* box = w.MiddleBox();
    w.view.GetController().GetSelection().SelectObject(box, 0);
    typed = turn++ % 2 ? odd : even;
    w.view.TypeIntoDialog(box, typed);
    state.ResumeTiming();
    w.view.OnEditObject();
    QCoreApplication::sendPostedEvents();
  }
  const Box* box = w.MiddleBox();
  const QString line = w.editor.Lines().GetLineText(box->GetFirstScriptLine());
  const QString firstLine = typed.section(u'\r', 0, 0);
  state.counters["edited"] = box->GetTextWithoutPrefix().startsWith(firstLine) && line.contains(firstLine) ? 1 : 0;
  state.counters["boxes"] = static_cast<double>(w.view.GetController().GetModel()->GetBoxList()->GetCount());
  state.counters["compiles"] = static_cast<double>(compiler.GetCompileCount() - compilesBefore) / std::max(turn, 1);
}

void BM_TextEditorOkOnOneBox(benchmark::State& state) {
  TimeTextEditorOk(state, QStringLiteral("Send it"), QStringLiteral("Check the signed order"));
}
BENCHMARK(BM_TextEditorOkOnOneBox)->Unit(benchmark::kMillisecond);

// Texts of one line and of two in turn: each OK moves the script lines of
// every box below and rebuilds the layer.
void BM_TextEditorOkChangingLineCount(benchmark::State& state) {
  TimeTextEditorOk(state, QStringLiteral("Send it"), QStringLiteral("Check the signed order\r\nand file it"));
}
BENCHMARK(BM_TextEditorOkChangingLineCount)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel::bench

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithWidgetApplication(argc, argv); }
