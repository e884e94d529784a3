// The Editor's typing rules: box lines shifted by line-changing edits,
// Enter's indentation and branch templates, and block indentation.

#include "windows/script/editor_test_frame.h"

#include "engine/model/default_formats.h"
#include "engine/script/default_box_texts.h"
#include "engine/util/preferences.h"
#include "windows/script/editor_command_ids.h"

#include <QMimeData>

namespace vorrel::test {
namespace {

// Line 0 the title, 2 Boss, 3 and 4 its children, 5 a second structure.
const QString kTypingScript = QStringLiteral("Title\r\n\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\nOther.\r\n");

class TypingTest : public EditorTest {
 protected:
  // The preference is global and the tests overwrite it, so the fixture keeps the value found at
  // construction. The destructor puts it back even when an ASSERT leaves a test early.
  TypingTest() : m_macros(GetPreferences().editor.activateMacros) {}
  ~TypingTest() override { GetPreferences().editor.activateMacros = m_macros; }

  // The edits below run before the posted compile, so the lines checked
  // are those the shift gave.
  std::vector<std::pair<int, int>> AllLines() {
    // Boxes are looked up by the text they were compiled with, so a box is still found after its
    // words have gone from the document. A box that is missing gives {-1, -1} and fails the
    // comparison.
    return {LinesOf("Boss."), LinesOf("First."), LinesOf("Second."), LinesOf("Other.")};
  }

 private:
  int m_macros;
};

TEST_F(TypingTest, LineChangingEditsShiftTheScriptLinesOfTheBoxesBelow) {
  using Lines = std::vector<std::pair<int, int>>;
  struct Case {
    const char* name;
    std::function<void(TypingTest&)> edit;
    Lines expected;  // Boss, First, Second, Other
  };
  const Case cases[] = {
      {"enter at the start of a filled line takes its box down",
       [](TypingTest& t) {
         // The break goes in above First., so its own box moves from 3 to 4 along with those
         // below.
         t.PlaceCaretInLine(3, 0);
         t.Press(Qt::Key_Return);
       },
       {{2, 2}, {4, 4}, {5, 5}, {6, 6}}},
      {"enter in the middle shifts only the boxes below",
       [](TypingTest& t) {
         t.PlaceCaretInLine(3, 3);
         t.Press(Qt::Key_Return);
       },
       {{2, 2}, {3, 3}, {5, 5}, {6, 6}}},
      {"enter at the end",
       [](TypingTest& t) {
         t.PlaceCaretInLine(3, 7);
         t.Press(Qt::Key_Return);
       },
       {{2, 2}, {3, 3}, {5, 5}, {6, 6}}},
      {"delete joining two lines",
       [](TypingTest& t) {
         t.PlaceCaretInLine(2, 5);
         t.Press(Qt::Key_Delete);
       },
       {{2, 2}, {2, 2}, {3, 3}, {4, 4}}},
      {"backspace joining two lines",
       [](TypingTest& t) {
         t.PlaceCaretInLine(3, 0);
         t.Press(Qt::Key_Backspace);
       },
       {{2, 2}, {2, 2}, {3, 3}, {4, 4}}},
      {"typing over a selection of three lines",
       [](TypingTest& t) {
         // The selection runs from after "Bo" to after the tab and "Se", taking two line breaks
         // with it. Every box below Boss. moves up by two: 3, 4, 5 become 1, 2, 3. First.
         // therefore stands above Boss. until the compile.
         t.Select(t.editor.Lines().GetLineStart(2) + 2, t.editor.Lines().GetLineStart(4) + 3);
         t.Type("x");
       },
       {{2, 2}, {1, 1}, {2, 2}, {3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(kTypingScript);
    ASSERT_EQ(AllLines(), (Lines{{2, 2}, {3, 3}, {4, 4}, {5, 5}}));
    c.edit(*this);
    EXPECT_EQ(AllLines(), c.expected);
    // Lets the posted compile run now; left pending, it would be handled during the next case's
    // Load.
    RunEventLoop();
  }
}

TEST_F(TypingTest, EnterKeepsTheIndentationWithoutAnUnderlineOnTheTabs) {
  GetPreferences().editor.activateMacros = 0;
  Load("Title\r\n\r\nBoss.\r\n\tA.\r\n\t\tB.\r\n\t\t\tDeep text\r\n");
  PlaceCaretInLine(5, 0);
  // A second cursor on the same document formats the whole line, tabs included, without moving the
  // Editor's caret.
  QTextCursor cursor(editor.document());
  cursor.setPosition(editor.Lines().GetLineStart(5));
  cursor.setPosition(editor.Lines().GetLineEnd(5), QTextCursor::KeepAnchor);
  QTextCharFormat underline;
  underline.setFontUnderline(true);
  cursor.mergeCharFormat(underline);
  PlaceCaret(editor.Lines().GetLineEnd(5));
  Press(Qt::Key_Return);
  EXPECT_EQ(editor.Lines().GetLineText(6), QStringLiteral("\t\t\t"));
  EXPECT_EQ(editor.GetCaretLine(), 6);
  for (int k = 0; k < 3; ++k) {
    // charFormat() describes the character before the position, so position k + 1 reads tab k.
    QTextCursor at(editor.document());
    at.setPosition(editor.Lines().GetLineStart(6) + k + 1);
    EXPECT_FALSE(at.charFormat().fontUnderline()) << k;
  }
  RunEventLoop();
}

// The text control keeps no undo of its own: Ctrl+Z and Ctrl+Y ask the
// program for its Undo and Redo, and record no typing step themselves.
TEST_F(TypingTest, TheUndoAndRedoKeysRunTheProgramsUndoAndRedo) {
  Load("Title\r\n\r\nBoss.\r\n\tA.\r\n");
  PlaceCaret(editor.Lines().GetLineEnd(3));
  Press(Qt::Key_Return);
  // The work posted by Enter must be done before the undo steps are counted, or it could change
  // the count between the two readings.
  RunEventLoop();
  MessageTarget* mainWindow = ViewController::GetMainWindow();
  // The main window is shared by all controllers, so it is swapped for the recording frame only
  // while the keys are pressed. No ASSERT may stand before it is put back.
  ViewController::SetMainWindow(&frame);
  const int steps = controller.GetUndoManager().GetUndoCount();
  frame.heard.clear();
  Press(Qt::Key_Z, Qt::ControlModifier);
  Press(Qt::Key_Y, Qt::ControlModifier);
  ViewController::SetMainWindow(mainWindow);
  std::vector<WPARAM> commands;
  for (const HeardMessage& m : frame.heard)
    if (m.id == kMsgCommand) commands.push_back(m.wParam);
  EXPECT_EQ(commands, (std::vector<WPARAM>{kCmdEditorUndo, kCmdEditorRedo}));
  // The frame records the commands without carrying them out, so a changed count could only come
  // from the key presses themselves.
  EXPECT_EQ(controller.GetUndoManager().GetUndoCount(), steps);
}

TEST_F(TypingTest, BranchTemplatesExpandAfterAnEndMarkWithMacrosOn) {
  DefaultBoxTexts& texts = DefaultBoxTexts::Global();
  // Entry 0 is the number of Yes steps, as the count at the end of this test checks. At zero the
  // first case would have no step to select.
  const int yesCount = GetDefaultFormats().GetShapeEntry(0).value;
  const int treeCount = GetDefaultFormats().GetShapeEntry(2).value;
  ASSERT_GE(yesCount, 1);
  ASSERT_GE(treeCount, 1);
  struct Case {
    const char* typed;
    int macros;
    QString firstLine;  // the first line of the template
    QString selected;   // the text left selected for overtyping
  };
  const QString yes = texts.GetText(kTextYes);
  const QString step = texts.GetText(kTextStepOnYes);
  const QString choice = texts.GetText(kTextChoice);
  const QString item = texts.GetText(kTextNewItem);
  // chopped(1) leaves the template's last character outside the selection, so overtyping keeps it.
  // With macros off, Enter only repeats the one tab and selects nothing.
  const Case cases[] = {
      {"Is it?", 1, "\t\t" + yes + step, step.chopped(1)},
      {"Which:", 1, "\t\t" + choice, choice.mid(3).chopped(1)},
      {"Parts\\", 1, "\t\t" + item, item.chopped(1)},
      {"Is it?", 0, "\t", QString()},
      {"Parts\\", 0, "\t", QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.typed << " macros " << c.macros);
    GetPreferences().editor.activateMacros = c.macros;
    Load("Title\r\n\r\nBoss.\r\n\tLast.\r\n");
    PlaceCaretInLine(3, 0);
    editor.textCursor().insertText(QStringLiteral("\t\r"));
    PlaceCaretInLine(3, 1);
    Type(c.typed);
    Press(Qt::Key_Return);
    EXPECT_EQ(editor.Lines().GetLineText(4), c.firstLine);
    EXPECT_EQ(editor.textCursor().selectedText(), c.selected);
    RunEventLoop();
  }
  // The question's template: the Yes steps, then the No label and steps.
  GetPreferences().editor.activateMacros = 1;
  Load("Title\r\n\r\nBoss.\r\n");
  PlaceCaretInLine(3, 0);
  Type("\tOk?");
  Press(Qt::Key_Return);
  const QString no = texts.GetText(kTextNo);
  EXPECT_TRUE(Text().contains("\t\t" + no + texts.GetText(kTextStepOnNo))) << Text().toStdString();
  EXPECT_EQ(Text().count(texts.GetText(kTextStepOnYes)), yesCount);
  RunEventLoop();
}

TEST_F(TypingTest, TheFishboneTemplateListsCausesAndNoTemplateOpensInsideABracket) {
  GetPreferences().editor.activateMacros = 1;
  DefaultBoxTexts& texts = DefaultBoxTexts::Global();
  Load("Title\r\n\r\n[FISHBONE]\r\n");
  PlaceCaretInLine(3, 0);
  Type("Effect\\");
  Press(Qt::Key_Return);
  EXPECT_EQ(editor.Lines().GetLineText(4), "\t" + texts.GetText(kTextCause));
  RunEventLoop();

  Load("Title\r\n\r\nBoss.\r\n");
  PlaceCaretInLine(3, 0);
  // The bracket is never closed, so the question mark counts as part of it and Enter adds an empty
  // line.
  Type("[LINETEXT=Why?");
  Press(Qt::Key_Return);
  EXPECT_TRUE(editor.Lines().GetLineText(4).isEmpty());
  RunEventLoop();
}

TEST_F(TypingTest, TabIndentsAndShiftTabOutdentsASelectedBlock) {
  Load(kTypingScript);
  // The selection ends two characters into Other., yet that line is indented as a whole.
  Select(editor.Lines().GetLineStart(3), editor.Lines().GetLineStart(5) + 2);
  Press(Qt::Key_Tab);
  EXPECT_EQ(editor.Lines().GetLineText(3), "\t\tFirst.");
  EXPECT_EQ(editor.Lines().GetLineText(4), "\t\tSecond.");
  EXPECT_EQ(editor.Lines().GetLineText(5), "\tOther.");
  // The selection grows to whole lines, so the Shift+Tab below acts on the same three lines
  // without selecting again.
  EXPECT_EQ(editor.textCursor().selectionStart(), editor.Lines().GetLineStart(3));
  EXPECT_EQ(editor.textCursor().selectionEnd(), editor.Lines().GetLineEnd(5));
  // Sent, not posted: the diagram follows at once.
  EXPECT_EQ(BoxOf("Other.")->GetDepth(), 1);

  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(editor.Lines().GetLineText(3), "\tFirst.");
  EXPECT_EQ(editor.Lines().GetLineText(5), "Other.");
  // A block that does not start with a tab: a beep and nothing changes.
  Select(editor.Lines().GetLineStart(2), editor.Lines().GetLineEnd(3));
  const QString before = Text();
  beeps = 0;
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(Text(), before);
  RunEventLoop();
}

TEST_F(TypingTest, JunkTextKeepsTheViewAndTheDiagramWorking) {
  Load(kTypingScript);
  PlaceCaretInLine(5, 6);
  QString junk;
  // 37 and 200 share no factor, so each run of 200 characters holds every code from 1 to 200 once,
  // control characters and line breaks included, and never a zero.
  for (int i = 0; i < 3000; ++i) junk += QChar(u'\x01' + (i * 37) % 200);
  junk += QStringLiteral("\r\n[[[{{{\t\t\t]]\r\n") + QString(20000, u'x');
  QMimeData data;
  data.setText(junk);
  // Takes the Editor's own paste path without touching the system clipboard.
  editor.insertFromMimeData(&data);
  RunEventLoop();
  EXPECT_GT(Boxes()->GetCount(), 0);
  // The layer must hold the junk exactly as the Editor shows it, with nothing dropped on the way
  // to the compile.
  EXPECT_EQ(Model()->GetScriptText(), Text());
  EXPECT_FALSE(Model()->GetWarningText().isNull());
}

}  // namespace
}  // namespace vorrel::test
