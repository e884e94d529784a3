// Edits of a box text on a layer of a few hundred boxes, through the
// document window's classes: each leaves the script, the boxes and the
// lines as a fresh compile of the whole script builds them, and Undo and
// Redo give back the text and the diagram before and after it.

#include "windows/document/document_window_frame.h"

#include "engine/document/document_automation.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/model/shape_library.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_text_lines.h"
#include "engine/view/undo_manager.h"
#include "engine/view/undo_script_text_step.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/script/text_editor_dialog.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <functional>
#include <map>
#include <optional>

namespace vorrel::test {
namespace {

// Steps, decisions with a GOTO from their "Yes" branch to a label further
// down, and a loop every 20 steps: over 200 boxes.
QString MakeLargeProcedure() {
  QString s = QStringLiteral("Large procedure\r\n\r\n[HEAD]\r\n");
  for (int step = 0; step < 160; ++step) {
    const QString n = QString::number(step);
    if (step % 20 == 19) {
      s += QStringLiteral("[LOOP]\r\nRepeat %1.\r\n\tWork on %1.\r\n\t[UNTIL]\r\n\tDone with %1?\r\n").arg(n);
    } else if (step % 5 == 4) {
      s += QStringLiteral("Check order %1?\r\n\t(Yes) Ship order %1.\r\n\t[GOTO = L%1]\r\n\t(No) Hold order %1.\r\n")
               .arg(n);
    } else if (step % 5 == 1 && step > 5) {
      s += QStringLiteral("[LABEL = L%1]\r\nReview the order\r\nand file step %2.\r\n").arg(step - 2).arg(n);
    } else {
      s += QStringLiteral("Step %1 of the work.\r\n").arg(n);
    }
  }
  return s;
}

// What a user sees of a layer: the script, every box in list order (text,
// shape, type, place, lines, depth, parent), every connector and GOTO line
// (its ends, text and route) and the warnings.
struct LayerPicture {
  QString script;
  QStringList boxes;
  QStringList lines;
  QString warnings;
};

QString RectText(const Rect& r) { return QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom); }

LayerPicture Picture(DiagramModel& model, const QString& script) {
  LayerPicture picture;
  picture.script = script;
  std::map<const Box*, int> index;
  const std::vector<Box*> boxes = model.GetBoxList()->GetBoxes();
  for (const Box* box : boxes) index.emplace(box, static_cast<int>(index.size()));
  // A box outside the list (the layer's root) by its text.
  const auto indexOf = [&index](const Box* box) {
    if (!box) return QStringLiteral("none");
    const auto found = index.find(box);
    return found != index.end() ? QString::number(found->second) : QStringLiteral("outside '%1'").arg(box->GetText());
  };
  for (const Box* box : boxes) {
    picture.boxes << QStringLiteral("%1 | shape %2 type %3 | %4 | lines %5-%6 depth %7 parent %8")
                         .arg(box->GetText())
                         .arg(box->GetFormat().GetShapeType())
                         .arg(box->GetBoxType())
                         .arg(RectText(box->GetRect()))
                         .arg(box->GetFirstScriptLine())
                         .arg(box->GetLastScriptLine())
                         .arg(box->GetDepth())
                         .arg(indexOf(box->GetParent()));
  }
  // The lines by their ends: the order of a line list is drawing order only.
  for (LineList* lines : {model.GetConnectorLines(), model.GetGotoLines()}) {
    QStringList listed;
    for (ListElement* e = lines ? lines->GetFirst() : nullptr; e; e = e->GetNext()) {
      const auto* line = static_cast<const ConnectorLine*>(e);
      listed << QStringLiteral("%1 -> %2 '%3' %4")
                    .arg(indexOf(line->GetStartBox()), indexOf(line->GetEndBox()), line->GetText(),
                         RectText(line->GetRect()));
    }
    listed.sort();
    picture.lines << listed << QStringLiteral("--");
  }
  picture.warnings = model.GetWarningText();
  return picture;
}

void ExpectSame(const LayerPicture& actual, const LayerPicture& expected, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(actual.script.toStdString(), expected.script.toStdString());
  ASSERT_EQ(actual.boxes.size(), expected.boxes.size());
  for (qsizetype i = 0; i < actual.boxes.size(); ++i)
    EXPECT_EQ(actual.boxes[i].toStdString(), expected.boxes[i].toStdString()) << "box " << i;
  ASSERT_EQ(actual.lines.size(), expected.lines.size());
  for (qsizetype i = 0; i < actual.lines.size(); ++i)
    EXPECT_EQ(actual.lines[i].toStdString(), expected.lines[i].toStdString()) << "line " << i;
  EXPECT_EQ(actual.warnings.toStdString(), expected.warnings.toStdString());
}

// The diagram view whose Text Editor answers with the text a test gives;
// active in place in a container when a test says so.
class AnsweringDiagramView : public DviewBase {
 public:
  int EditObjectText(DiagramObject*, TextContent& content) override {
    if (formatted) {
      content = *formatted;
      return 1;
    }
    content.text = answer;
    return 1;
  }
  int IsInPlaceActive() const override { return inPlace ? 1 : 0; }
  QString answer;
  // The whole answer of a real Text Editor, with its formatting.
  std::optional<TextContent> formatted;
  bool inPlace = false;
};

class LargeLayerEdits : public DocumentWindowTest {
 public:
  LargeLayerEdits() {
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
    // The real layout: the places of the boxes and the routes count.
    ViewController::SetLayoutRunner(nullptr);
  }

  // A layer opened afresh with the script: what each edit must equal.
  static LayerPicture Fresh(const QString& script) {
    TestDocumentFrame fresh;
    fresh.ShowEditorPane();
    fresh.Build(script);
    fresh.Controller().RefreshModel();
    RunEventLoop();
    return Picture(*fresh.document.GetCurrentModel(), fresh.editor->Lines().GetScriptText());
  }
  static LayerPicture Now(TestDocumentFrame& frame) {
    frame.editor->ReadScriptText();
    return Picture(*frame.document.GetCurrentModel(), frame.editor->Lines().GetScriptText());
  }
  static void PlaceCaretInLine(TestDocumentFrame& frame, int line, int column) {
    QTextCursor cursor(frame.editor->document());
    const ScriptTextLines lines = frame.editor->Lines();
    cursor.setPosition(column < 0 ? lines.GetLineEnd(line) : lines.GetLineStart(line) + column);
    frame.editor->setTextCursor(cursor);
  }
  static int LineOf(TestDocumentFrame& frame, const QString& text) {
    const ScriptTextLines lines = frame.editor->Lines();
    for (int line = 0; line < lines.GetLineCount(); ++line)
      if (lines.GetLineText(line).trimmed() == text) return line;
    return -1;
  }
};

TEST_F(LargeLayerEdits, EachEditEqualsAFreshCompileAndUndoAndRedoGiveBackBothSides) {
  struct Edit {
    const char* name;
    // Whether the step keeps the script text alone rather than the layer.
    bool textOnly;
    std::function<void(TestDocumentFrame&, AnsweringDiagramView&)> run;
    // A box's text changed in the diagram: the script is compiled once.
    bool compilesOnce = false;
  };
  const auto type = [](const char* line, int column, const std::function<void(QWidget*)>& keys) {
    return [=](TestDocumentFrame& frame, AnsweringDiagramView&) {
      const int at = LineOf(frame, QString::fromLatin1(line));
      ASSERT_GE(at, 0) << line;
      PlaceCaretInLine(frame, at, column);
      keys(frame.editor);
      // The posted compile, and for typing within a line the apply that
      // leaving it or a click into the diagram brings.
      RunEventLoop();
      PostMessage(frame.editor, kMsgApplyScript);
      RunEventLoop();
    };
  };
  const auto enter = [](QWidget* editor) { QTest::keyClick(editor, Qt::Key_Return); };
  // The box selected in the diagram and its text edited there, as a double
  // click and the Text Editor's OK do.
  const auto textEditorOk = [](const char* boxText, const char* answer) {
    return [=](TestDocumentFrame& frame, AnsweringDiagramView& view) {
      Box* box = frame.BoxOf(QString::fromLatin1(boxText));
      ASSERT_NE(box, nullptr) << boxText;
      frame.Controller().GetSelection().SelectObject(box, 0);
      view.answer = QString::fromLatin1(answer);
      SendMessage(&view, kMsgEditObjectText);
      RunEventLoop();
    };
  };
  const Edit edits[] = {
      {"Enter at the end of a box line", true, type("Step 52 of the work.", -1, enter)},
      {"Enter within the first line of a two-line box", true, type("Review the order", 7, enter)},
      {"Enter at the start of a box line", true, type("Step 80 of the work.", 0, enter)},
      {"Enter at the end of a decision's branch", true, type("(Yes) Ship order 84.", -1, enter)},
      {"Enter after the last line of a box text that runs on", true, type("and file step 101.", -1, enter)},
      {"letters typed within a line", true,
       type("Step 120 of the work.", 5, [](QWidget* editor) { QTest::keyClicks(editor, QStringLiteral("x1 ")); })},
      {"words typed at the end of a line without an end marker", true,
       type("Review the order", -1, [](QWidget* editor) { QTest::keyClicks(editor, QStringLiteral(" at once")); })},
      {"a letter typed before a step's text", true,
       type("Step 72 of the work.", 0, [](QWidget* editor) { QTest::keyClicks(editor, QStringLiteral("x")); })},
      {"an end marker typed at a line's end, splitting a box", true,
       type("Review the order", -1, [](QWidget* editor) { QTest::keyClicks(editor, QStringLiteral(".")); })},
      {"a letter typed after an end marker, joining two boxes", false,
       type("Step 30 of the work.", -1, [](QWidget* editor) { QTest::keyClicks(editor, QStringLiteral("x")); })},
      {"a letter typed before a branch's label, leaving its decision one branch", false,
       type("(No) Hold order 24.", 1, [](QWidget* editor) { QTest::keyClicks(editor, QStringLiteral("x")); })},
      {"Enter after it", true, type("Step 33 of the work.", -1, enter)},
      {"Backspace joining two boxes", false,
       type("Step 62 of the work.", 0, [](QWidget* editor) { QTest::keyClick(editor, Qt::Key_Backspace); })},
      {"a GOTO retargeted by Delete", false,
       type("[GOTO = L14]", 11, [](QWidget* editor) { QTest::keyClick(editor, Qt::Key_Delete); })},
      {"Text Editor OK with two lines", true, textEditorOk("Step 92 of the work.", "Step 92 done\r\nby the team."),
       true},
      {"Text Editor OK on a decision", true, textEditorOk("Check order 134?", "Is order 134 complete?"), true},
      {"Text Editor OK making a box of two lines one", true,
       textEditorOk("Review the order\r\nand file step 126.", "Review and file step 126."), true},
      {"Text Editor OK on a loop's step", true, textEditorOk("Work on 59.", "Work on 59\r\nwith care\r\nand speed."),
       true},
      {"Text Editor OK opening a comment", false, textEditorOk("Step 150 of the work.", "Step 150 {of the work."),
       true},
      {"Text Editor OK on the last box", true, textEditorOk("Done with 159?", "All done with 159"), true},
      {"Text Editor OK on a branch before a GOTO, without its label", true,
       textEditorOk("Ship order 9.", "Ship order 9 at once."), true},
      {"an edit in place, the Editor hidden", true,
       [](TestDocumentFrame& frame, AnsweringDiagramView& view) {
         Box* box = frame.BoxOf(QStringLiteral("Step 117 of the work."));
         ASSERT_NE(box, nullptr);
         frame.Controller().GetSelection().SelectObject(box, 0);
         frame.editor->hide();
         view.inPlace = true;
         view.answer = QStringLiteral("Step 117\r\nin place.");
         SendMessage(&view, kMsgEditObjectText);
         RunEventLoop();
         view.inPlace = false;
         frame.editor->show();
       },
       true},
      {"automation", true,
       [](TestDocumentFrame& frame, AnsweringDiagramView&) {
         Box* box = frame.BoxOf(QStringLiteral("Step 143 of the work."));
         ASSERT_NE(box, nullptr);
         frame.Controller().GetSelection().SelectObject(box, 0);
         ASSERT_TRUE(frame.document.GetAutomation().SetBoxText(QStringLiteral("Step 143\r\nis checked.")));
         RunEventLoop();
       },
       true},
  };

  auto* view = new AnsweringDiagramView;
  TestDocumentFrame frame(CZorbDoc::kViewCount, view);
  frame.ShowEditorPane();
  frame.Build(MakeLargeProcedure());
  frame.Controller().RefreshModel();
  RunEventLoop();
  ASSERT_GT(frame.document.GetCurrentModel()->GetBoxList()->GetCount(), 200);
  UndoManager& undo = frame.Controller().GetUndoManager();
  // The document window marks its title from either view's signal.
  QSignalSpy modified(frame.editor, &EditView::documentModified);
  QSignalSpy changed(frame.diagram, &DviewBase::DocumentChanged);

  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    const LayerPicture before = Now(frame);
    ExpectSame(before, Fresh(before.script), "before");
    const int steps = undo.GetUndoCount();
    modified.clear();
    changed.clear();

    const ScriptCompiler& compiler = frame.document.GetCurrentModel()->GetCompiler();
    const int compiles = compiler.GetCompileCount();
    edit.run(frame, *view);
    if (edit.compilesOnce) {
      EXPECT_EQ(compiler.GetCompileCount(), compiles + 1);
    }
    const LayerPicture after = Now(frame);
    ASSERT_NE(after.script, before.script);
    ExpectSame(after, Fresh(after.script), "after the edit");
    EXPECT_GE(modified.count() + changed.count(), 1);
    ASSERT_GT(undo.GetUndoCount(), steps);
    EXPECT_EQ(dynamic_cast<ScriptTextStep*>(undo.GetNewestStep(0)) != nullptr, edit.textOnly);

    for (int round = 0; round < 2; ++round) {
      while (undo.GetUndoCount() > steps) frame.document.UndoRedoStep(0);
      RunEventLoop();
      ExpectSame(Now(frame), before, "undone");
      EXPECT_TRUE(frame.document.IsModified());
      while (undo.GetRedoCount() > 0) frame.document.UndoRedoStep(1);
      RunEventLoop();
      ExpectSame(Now(frame), after, "redone");
    }
  }
}

// The Text Editor's own answer, formatted as its control holds the box's
// text (a box's paragraphs are centred), for a text given a second line:
// the Editor shows the box's lines as its other lines stand, and undo and
// redo give the lines back as they were shown, each way.
TEST_F(LargeLayerEdits, UndoOfATextEditorOkGivesTheLinesBackAsTheyWereShown) {
  auto* view = new AnsweringDiagramView;
  TestDocumentFrame frame(CZorbDoc::kViewCount, view);
  frame.ShowEditorPane();
  frame.Build(QStringLiteral("Title\r\n\r\n[HEAD]\r\nStep one.\r\nStep two.\r\nStep three.\r\n"));
  frame.Controller().RefreshModel();
  RunEventLoop();
  const auto alignments = [&frame] {
    QStringList shown;
    for (QTextBlock block = frame.editor->document()->begin(); block.isValid(); block = block.next())
      shown << QStringLiteral("%1 %2").arg(block.text()).arg(int(block.blockFormat().alignment()));
    return shown;
  };
  const QStringList before = alignments();
  Box* box = frame.BoxOf(QStringLiteral("Step two."));
  ASSERT_NE(box, nullptr);
  frame.Controller().GetSelection().SelectObject(box, 0);
  {
    TextEditorDialog dialog(view);
    dialog.BindObject(box);
    dialog.show();
    TEXT_EDITOR_CTRL* text = dialog.GetEditor();
    QTextCursor cursor = text->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\nand check it"));
    text->setTextCursor(cursor);
    dialog.GetOkButton()->click();
    dialog.GetResult(view->formatted.emplace());
  }
  SendMessage(view, kMsgEditObjectText);
  RunEventLoop();
  ASSERT_EQ(LineOf(frame, QStringLiteral("and check it.")), 5);
  const QStringList edited = alignments();
  frame.document.UndoRedoStep(0);
  RunEventLoop();
  EXPECT_EQ(alignments(), before);
  frame.document.UndoRedoStep(1);
  RunEventLoop();
  EXPECT_EQ(alignments(), edited);
}

// The Editor's formatting of a line (a box's font, underlined, over its
// tabs too) comes back whole when Enter typed between its leading tabs is
// undone: the new line's indentation is typed without the underline, and
// the tabs that were there keep theirs.
TEST_F(LargeLayerEdits, UndoingEnterBetweenLeadingTabsGivesBackTheirFormatting) {
  TestDocumentFrame frame;
  frame.ShowEditorPane();
  frame.Build(QStringLiteral("Title\r\n\r\nCheck?\r\n\t(Yes) Ship.\r\n\t\tPack it.\r\n\t(No) Hold.\r\n"));
  frame.Controller().RefreshModel();
  RunEventLoop();
  const int line = LineOf(frame, QStringLiteral("Pack it."));
  ASSERT_GE(line, 0);
  const auto underlines = [&frame](int at) {
    const ScriptTextLines lines = frame.editor->Lines();
    QString flags;
    QTextCursor cursor(frame.editor->document());
    for (int position = lines.GetLineStart(at); position < lines.GetLineEnd(at); ++position) {
      cursor.setPosition(position + 1);
      flags += cursor.charFormat().fontUnderline() ? u'u' : u'-';
    }
    return flags;
  };
  QTextCursor underline(frame.editor->document());
  underline.setPosition(frame.editor->Lines().GetLineStart(line));
  underline.setPosition(frame.editor->Lines().GetLineEnd(line), QTextCursor::KeepAnchor);
  QTextCharFormat underlined;
  underlined.setFontUnderline(true);
  underline.mergeCharFormat(underlined);
  const QString before = underlines(line);
  ASSERT_EQ(before, QStringLiteral("uuuuuuuuuu"));

  PlaceCaretInLine(frame, line, 1);
  QTest::keyClick(frame.editor, Qt::Key_Return);
  RunEventLoop();
  // The tab that went down with the text keeps its underline.
  EXPECT_EQ(underlines(line + 1), QStringLiteral("-uuuuuuuuu"));
  frame.document.UndoRedoStep(0);
  RunEventLoop();
  ASSERT_EQ(LineOf(frame, QStringLiteral("Pack it.")), line);
  EXPECT_EQ(underlines(line), before);
}

}  // namespace
}  // namespace vorrel::test
