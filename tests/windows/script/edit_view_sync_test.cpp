// The Editor kept in step with the layer: loading, the compile triggers,
// the formatting stored after a rebuild, the caret's box and the read-only
// lines of collapsed boxes.

#include "windows/script/editor_test_frame.h"

#include "engine/model/layer_list.h"
#include "engine/platform/memory_block.h"
#include "engine/platform/string_table.h"
#include "engine/script/script_statement_list.h"
#include "engine/view/undo_manager.h"
#include "windows/script/expecting_notice.h"

#include <QMimeData>

#include <functional>

namespace vorrel::test {
namespace {

// Line 0 the title, 2 Boss, 3 and 4 its children, 5 a second structure.
const QString kSyncScript = QStringLiteral("Title\r\n\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\nOther.\r\n");

TEST_F(EditorTest, AnEmptyLayerShowsThePlaceholderAndStoresIt) {
  Load(QString());
  EXPECT_EQ(Text(), LoadResourceString(EditViewBase::kPlaceholderStringId));
  EXPECT_EQ(Text(), QStringLiteral("Title\r\n\r\n"));
  // The placeholder is written back to the layer, so the layer and the editor agree from the
  // start, though nothing was typed.
  EXPECT_EQ(Model()->GetScriptText(), Text());
  EXPECT_EQ(editor.textCursor().position(), 0);
}

TEST_F(EditorTest, AScriptWithoutBoxesIsBuiltOnceOnLoad) {
  Load(kSyncScript);
  EXPECT_EQ(Text(), kSyncScript);
  ASSERT_NE(BoxOf("Boss."), nullptr);
  // The title and the blank line after it make no box, which leaves Boss, First, Second and Other.
  EXPECT_EQ(Boxes()->GetCount(), 4);
  EXPECT_EQ(LinesOf("Boss."), std::pair(2, 2));
  EXPECT_EQ(LinesOf("Second."), std::pair(4, 4));
  EXPECT_EQ(LinesOf("Other."), std::pair(5, 5));
  // A layer that has its boxes is not built again.
  Box* boss = BoxOf("Boss.");
  editor.OnInitialUpdate();
  RunEventLoop();
  // The same address as before shows that the second initial update kept the boxes instead of
  // making new ones.
  EXPECT_EQ(BoxOf("Boss."), boss);
}

// Runs one edit through each way of compiling. The script is loaded afresh for every trigger, so
// none profits from the compile of the one before.
TEST_F(EditorTest, TypingWithinALineCompilesOnlyAtTheTriggers) {
  struct Trigger {
    const char* name;
    std::function<void(EditorTest&)> fire;
  };
  const Trigger triggers[] = {
      {"click into the diagram",
       [](EditorTest& t) {
         SendMessage(&t.editor, kMsgCompilePending);
         t.controller.RefreshModel();
       }},
      {"marker click", [](EditorTest& t) { t.editor.OnMarkerClicked(0); }},
      {"expand all", [](EditorTest& t) { SendMessage(&t.editor, kMsgExpandAll); }},
      {"layer switch",
       [](EditorTest& t) {
         // The refresh hands the typed text over and RefreshModel then builds from it, the same
         // pair of steps as for a click into the diagram.
         SendMessage(&t.editor, kMsgRefresh, 1, 0);
         t.controller.RefreshModel();
       }},
      {"apply", [](EditorTest& t) { PostMessage(&t.editor, kMsgApplyScript); }},
      {"save",
       [](EditorTest& t) {
         // The text has to be read first: it goes from the editor into the layer, and the next
         // call takes it from there. The other way round the layer's old text would be applied.
         t.editor.ReadScriptText();
         t.controller.SetScriptAndApply(t.Model()->GetScriptText());
       }},
  };
  for (const Trigger& trigger : triggers) {
    SCOPED_TRACE(trigger.name);
    Load(kSyncScript);
    ASSERT_NE(BoxOf("Boss."), nullptr);
    // Column 4 lies between "Boss" and its full stop, so typing "es" makes "Bosses.".
    PlaceCaretInLine(2, 4);
    Type("es");
    // The event loop runs once before the trigger, so that a compile posted by the typing would
    // show up in the checks below.
    RunEventLoop();
    EXPECT_EQ(Text(), QString(kSyncScript).replace("Boss.", "Bosses."));
    EXPECT_NE(BoxOf("Boss."), nullptr) << "typing alone compiled";
    EXPECT_EQ(BoxOf("Bosses."), nullptr);
    EXPECT_TRUE(controller.IsRefreshPending());
    trigger.fire(*this);
    RunEventLoop();
    EXPECT_EQ(BoxOf("Boss."), nullptr);
    EXPECT_NE(BoxOf("Bosses."), nullptr);
  }
}

TEST_F(EditorTest, LineChangingKeysAndPastesCompileOnlyWhenTheEventLoopRuns) {
  struct Edit {
    const char* name;
    std::function<void(EditorTest&)> run;
    // Null for the edit that makes no new box but moves an existing one; that case is judged by
    // depth instead.
    const char* newBox;
  };
  const Edit edits[] = {
      {"enter",
       [](EditorTest& t) {
         t.PlaceCaretInLine(5, 6);
         t.Press(Qt::Key_Return);
         t.editor.insertPlainText("Third.");
       },
       "Third."},
      {"tab",
       [](EditorTest& t) {
         t.PlaceCaretInLine(5, 0);
         t.Press(Qt::Key_Tab);
       },
       nullptr},
      {"delete",
       [](EditorTest& t) {
         t.PlaceCaretInLine(4, 8);
         t.Press(Qt::Key_Delete);
       },
       "Second.Other."},
      {"paste",
       [](EditorTest& t) {
         t.PlaceCaretInLine(5, 6);
         QMimeData data;
         data.setText(QStringLiteral("\nPasted."));
         t.editor.insertFromMimeData(&data);
       },
       "Pasted."},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    Load(kSyncScript);
    // Used only until the event loop runs. The rebuild may replace the boxes, so afterwards Other
    // is looked up again by its text.
    Box* other = BoxOf("Other.");
    ASSERT_NE(other, nullptr);
    const int depth = other->GetDepth();
    edit.run(*this);
    // Nothing compiled before the event loop reaches the posted message.
    EXPECT_EQ(BoxOf("Other."), other);
    EXPECT_EQ(other->GetDepth(), depth);
    RunEventLoop();
    if (edit.newBox) {
      EXPECT_NE(BoxOf(edit.newBox), nullptr);
    } else {
      ASSERT_NE(BoxOf("Other."), nullptr);
      EXPECT_EQ(BoxOf("Other.")->GetDepth(), 1) << "the tab made it a child";
    }
    // Whatever the edit, the layer ends up with exactly the text the editor shows.
    EXPECT_EQ(Model()->GetScriptText(), Text());
  }
}

TEST_F(EditorTest, TheDiagramViewForwardsTheRebuildAndTheEditorStoresEachBoxsFormatting) {
  // Cleared before the load, so that the rebuild message counted below belongs to this load.
  view.heard.clear();
  Load(kSyncScript);
  // The boxes built on load took their lines' formatting.
  EXPECT_GE(view.Count(kMsgAfterRebuild), 1);
  for (Box* box : Boxes()->GetBoxes()) EXPECT_FALSE(box->GetRichText()->IsEmpty()) << box->GetText().toStdString();
  // "First." made bold and changed: its box takes the new formatting at the
  // next rebuild; the others keep theirs.
  Select(editor.Lines().GetLineStart(3) + 1, editor.Lines().GetLineEnd(3));
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  // The cursor is a copy, but it carries the selection and works on the same document, so the
  // merge changes the editor's text.
  editor.textCursor().mergeCharFormat(bold);
  // One before the line's end is just ahead of the full stop, inside the bold stretch, so the "x"
  // gives "Firstx.".
  PlaceCaret(editor.Lines().GetLineEnd(3) - 1);
  Type("x");
  view.heard.clear();
  PostMessage(&editor, kMsgApplyScript);
  RunEventLoop();
  EXPECT_EQ(view.Count(kMsgAfterRebuild), 1);
  Box* first = BoxOf("Firstx.");
  ASSERT_NE(first, nullptr);
  const QByteArray rich = first->GetRichText()->Bytes();
  EXPECT_TRUE(rich.contains("Firstx.")) << rich.toStdString();
  EXPECT_TRUE(rich.contains("\\b")) << rich.toStdString();
  // The space after the control word matters: rich text has other words that begin with the same
  // letter, such as the one for blue in a colour table.
  EXPECT_FALSE(BoxOf("Other.")->GetRichText()->Bytes().contains("\\b "));
}

TEST_F(EditorTest, AfterALayerSwitchAndBackTheTextKeepsItsFormatting) {
  Load(kSyncScript);
  Select(editor.Lines().GetLineStart(2), editor.Lines().GetLineEnd(2));
  QTextCharFormat italic;
  italic.setFontItalic(true);
  editor.textCursor().mergeCharFormat(italic);
  // Stores the text with its italics in layer 0 while that is still current; after the switch the
  // editor holds another layer's text.
  SendMessage(&editor, kMsgRefresh, 1, 0);  // before the switch: into the layer left
  controller.CreateLayer();
  ASSERT_EQ(controller.GetLayerList().GetLayerCount(), 2);
  controller.SwitchToLayer(1);
  RunEventLoop();
  // Makes sure the editor really let go of the first layer's text; otherwise the italics found
  // later could be ones that never left.
  EXPECT_NE(Text(), kSyncScript);
  controller.SwitchToLayer(0);
  RunEventLoop();
  EXPECT_EQ(Text(), kSyncScript);
  QTextCursor at(editor.document());
  at.setPosition(editor.Lines().GetLineStart(2) + 2);
  EXPECT_TRUE(at.charFormat().fontItalic());
  at.setPosition(editor.Lines().GetLineStart(3) + 2);
  EXPECT_FALSE(at.charFormat().fontItalic());
}

TEST_F(EditorTest, ADamagedFormattedCopyFallsBackToThePlainScriptWithAMessage) {
  ExpectingNotice notice;
  notice.Expect(LoadResourceString(6095));
  editor.SetUserNotice(&notice);
  Model()->SetScriptText(kSyncScript);
  Model()->GetScriptRichText().SetBytes(QByteArray("\x01\x02garbage{\\rtf1 broken", 22));
  // The plain text was set just before and is sound, so the reload can fall back to it, and it
  // must not be overwritten by what the damaged copy yields.
  SendMessage(&editor, kMsgReloadScript);
  EXPECT_EQ(Text(), kSyncScript);
  EXPECT_EQ(Model()->GetScriptText(), kSyncScript);
  EXPECT_TRUE(notice.AllShown());
}

TEST_F(EditorTest, AClickOnALineSelectsTheFirstBoxWhoseLinesEncloseIt) {
  Load("Title\r\n\r\nBoss.\r\n\tFirst.\r\n\r\n\tSecond.\r\n");
  editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  Box* boss = BoxOf("Boss.");
  Box* second = BoxOf("Second.");
  ASSERT_TRUE(boss && second);
  // Finds the line's start on the screen, clicks two pixels to the right of it and returns the box
  // selected then, or null. The editor has to be visible for the positions to hold.
  const auto clickLine = [&](int line) {
    QTextCursor cursor(editor.document());
    cursor.setPosition(editor.Lines().GetLineStart(line));
    const QRect rect = editor.cursorRect(cursor);
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, rect.center() + QPoint(2, 0));
    return controller.GetSelection().GetCurrentObject();
  };
  EXPECT_EQ(clickLine(2), boss);
  EXPECT_EQ(editor.GetCaretLine(), 2);
  EXPECT_EQ(clickLine(5), second);
  // The blank line between the two children belongs to no box.
  const int blank = 4;
  EXPECT_EQ(BoxOf("First.")->GetLastScriptLine() < blank, true);
  EXPECT_EQ(clickLine(blank), nullptr);
  // An invisible box counts as none.
  boss->GetFormat().Set(BoxFormat::Field::Visible, 0);
  EXPECT_EQ(clickLine(2), nullptr);
  EXPECT_EQ(clickLine(1), nullptr);
  EXPECT_GE(frame.Count(kMsgStatusText), 5);
  EXPECT_GE(frame.Count(kMsgEditorClicked), 5);
  EXPECT_GE(view.Count(kMsgScrollToObject), 5);
  // A click does not compile.
  EXPECT_EQ(BoxOf("Boss."), boss);
}

TEST_F(EditorTest, SelectingABoxInTheDiagramSelectsItsFirstLineAndAPickedWarningItsLine) {
  Load(kSyncScript);
  controller.GetSelection().SelectObject(BoxOf("First."), 0);
  // Selecting alone is not enough here; the panels are told afterwards, and the editor then moves
  // its own selection.
  controller.NotifyPanels();
  // The whole line is selected, with its tab and its line end, which a text cursor reports as a
  // paragraph separator.
  EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("\tFirst.") + QChar::ParagraphSeparator);
  EXPECT_EQ(editor.GetCaretLine(), 3);

  EditView::SetPickedWarning(QStringLiteral("line=%1 :Unknown directive.").arg(5, 4));
  editor.GoToWarningLine();
  EXPECT_EQ(editor.GetCaretLine(), 4);
  // Going to the warning uses it up, so a later call does not jump there again.
  EXPECT_TRUE(EditView::GetPickedWarning().isEmpty());
  editor.RefreshCaretLine();
  ASSERT_NE(frame.Last(kMsgStatusText), nullptr);
  EXPECT_EQ(frame.Last(kMsgStatusText)->wParam, WPARAM(EditViewBase::kEditorViewStringId));
  EXPECT_EQ(frame.Last(kMsgStatusText)->lParam, 4);
}

TEST_F(EditorTest, SelectionsTouchingTheLinesOfACollapsedBoxAreNotEditable) {
  Load("Title\r\n\r\nBoss.\r\n\tFirst.\r\n\t\tDeep.\r\n\tSecond.\r\nOther.\r\n");
  // First. collapsed: its child is hidden. The hidden range runs from
  // First. (3) through its hidden child (4).
  ASSERT_NE(BoxOf("Deep."), nullptr);
  controller.ToggleCollapse(BoxOf("First."));
  // A caret counts by the line it stands on, a selection by the characters it covers, its end left
  // out. So 3:0 alone is refused, while 2:0 to 3:0 is allowed.
  struct Case {
    int fromLine, fromColumn, toLine, toColumn;
    int editable;
  };
  const Case cases[] = {
      {2, 0, 2, 0, 1},  // a caret above
      {2, 2, 2, 4, 1},  // a selection within an open line
      {3, 0, 3, 0, 0},  // the caret on the collapsed box's line
      {4, 3, 4, 3, 0},  // on its hidden child
      {5, 0, 5, 0, 1},  // below the range
      {2, 0, 3, 0, 1},  // ends right at the range: its last character is the line end above
      {2, 0, 3, 1, 0},  // reaches into the range
      {2, 0, 5, 2, 0},  // spans the whole range
      {5, 0, 6, 2, 1},  // after it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromLine << ":" << c.fromColumn << "-" << c.toLine << ":" << c.toColumn);
    Select(editor.Lines().GetLineStart(c.fromLine) + c.fromColumn, editor.Lines().GetLineStart(c.toLine) + c.toColumn);
    EXPECT_EQ(editor.IsSelectionEditable(), c.editable);
    // IsEditable has to agree with the selection check in every case, as no other reason for
    // refusing applies here.
    EXPECT_EQ(editor.IsEditable(), c.editable);
  }
}

TEST_F(EditorTest, CollapsingAChildHidesExactlyItsOwnLinesAndExpandingShowsThemAgain) {
  // Lines: 2 Boss, 3 First, 4 its child, 5 Second, 6 its child, 7 Third,
  // 8 its child, 9 Other.
  Load(
      "Title\r\n\r\nBoss.\r\n\tFirst.\r\n\t\tOne.\r\n\tSecond.\r\n\t\tTwo.\r\n\tThird.\r\n\t\tThree.\r\n"
      "Other.\r\n");
  const struct {
    const char* child;
    const char* hidden;
    int firstLine, lastLine;
  } cases[] = {{"First.", "One.", 3, 4}, {"Second.", "Two.", 5, 6}, {"Third.", "Three.", 7, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.child);
    ASSERT_NE(BoxOf(c.child), nullptr);
    // The message names the box by its position in lParam and returns 1 when it was carried out.
    // Sent again below, it expands the same box.
    EXPECT_EQ(SendMessage(&editor, kMsgToggleCollapse, 0, BoxOf(c.child)->GetPosition()), 1);
    for (Box* box : Boxes()->GetBoxes())
      EXPECT_EQ(box->IsVisible(), box != BoxOf(c.hidden)) << box->GetText().toStdString();
    int first = -1;
    int last = -1;
    ASSERT_TRUE(Boxes()->GetFirstHiddenRangeLines(first, last));
    EXPECT_EQ(std::pair(first, last), std::pair(c.firstLine, c.lastLine));
    // One collapsed child gives one range. A second would mean that the case before had not been
    // undone fully.
    EXPECT_FALSE(Boxes()->GetNextHiddenRangeLines(first, last));
    EXPECT_EQ(SendMessage(&editor, kMsgToggleCollapse, 0, BoxOf(c.child)->GetPosition()), 1);
    for (Box* box : Boxes()->GetBoxes()) EXPECT_TRUE(box->IsVisible()) << box->GetText().toStdString();
  }
}

TEST_F(EditorTest, InsideACollapsedBoxTypingBeepsAndChangesNothingWhileArrowsStillMove) {
  Load("Title\r\n\r\nBoss.\r\n\tFirst.\r\n\t\tDeep.\r\n\tSecond.\r\n");
  controller.ToggleCollapse(BoxOf("First."));
  const QString before = Text();
  // The caret is put on the line of the collapsed box itself, which is locked together with its
  // hidden child.
  PlaceCaretInLine(3, 2);
  beeps = 0;
  Type("xy");
  Press(Qt::Key_Delete);
  Press(Qt::Key_Backspace);
  Press(Qt::Key_Return);
  Press(Qt::Key_PageDown);
  QMimeData data;
  data.setText(QStringLiteral("pasted"));
  editor.insertFromMimeData(&data);
  RunEventLoop();
  EXPECT_EQ(Text(), before);
  // Seven refused inputs: two letters, Delete, Backspace, Return, Page Down and the paste.
  EXPECT_GE(beeps, 7);
  const int caret = editor.textCursor().position();
  beeps = 0;
  Press(Qt::Key_Right);
  EXPECT_EQ(editor.textCursor().position(), caret + 1);
  Press(Qt::Key_Home);
  EXPECT_EQ(editor.textCursor().position(), editor.Lines().GetLineStart(3));
  Press(Qt::Key_Down);
  EXPECT_EQ(editor.GetCaretLine(), 4);
  Press(Qt::Key_End);
  EXPECT_EQ(editor.textCursor().position(), editor.Lines().GetLineEnd(4));
  EXPECT_EQ(beeps, 0);
}

TEST_F(EditorTest, TheFirstKeyRecordsATypingStepAndLaterOnlyLineKeysDo) {
  Load(kSyncScript);
  UndoManager& undo = controller.GetUndoManager();
  PlaceCaretInLine(2, 4);
  // Steps are compared with this count, since loading may have left some of its own.
  const int steps = undo.GetUndoCount();
  Type("a");
  EXPECT_EQ(undo.GetUndoCount(), steps + 1);
  EXPECT_TRUE(editor.IsTypingUndoStarted());
  Type("bc");
  Press(Qt::Key_Left);
  // The two letters and the arrow add nothing; they belong to the step that the first key opened.
  EXPECT_EQ(undo.GetUndoCount(), steps + 1);
  // Taken before Return moves the caret, because the step keeps the place where the typing stood.
  const int end = editor.textCursor().selectionEnd();
  Press(Qt::Key_Return);
  EXPECT_EQ(undo.GetUndoCount(), steps + 2);
  EXPECT_EQ(undo.GetNewestStep(0)->GetAction(), kUndoEditorTyping);
  EXPECT_EQ(undo.GetNewestStep(0)->GetOldValue(), end);
  Press(Qt::Key_Backspace);
  Press(Qt::Key_Delete);
  Press(Qt::Key_Tab);
  // Two steps so far, and Backspace, Delete and Tab add one each.
  EXPECT_EQ(undo.GetUndoCount(), steps + 5);
  // Line keys post a compile; it is worked off here, while the editor and the layer still exist.
  RunEventLoop();
}

// The layer's text and rich text after a read of the Editor are those the
// Editor holds, whether the read wrote them again or found them written
// already: typing, a format, a zoom and another writer of the layer's
// copies in between each make the read write them afresh.
TEST_F(EditorTest, AReadLeavesTheLayerWithTheEditorsTextAndRichTextWhateverChangedBetween) {
  struct Change {
    const char* name;
    std::function<void(EditorTest&)> make;
  };
  const Change changes[] = {
      {"nothing", [](EditorTest&) {}},
      {"typing",
       [](EditorTest& t) {
         t.PlaceCaretInLine(2, 4);
         t.Type("es");
       }},
      {"bold on a word",
       [](EditorTest& t) {
         t.editor.SelectText(t.editor.Lines().GetLineStart(3), t.editor.Lines().GetLineStart(3) + 3);
         t.editor.OnBold();
       }},
      {"a zoom", [](EditorTest& t) { t.editor.SetZoom(3, 2); }},
      {"the layer's text replaced", [](EditorTest& t) { t.Model()->SetScriptText(QStringLiteral("Other\r\n")); }},
      {"the layer's rich text freed", [](EditorTest& t) { t.Model()->GetScriptRichText().Free(); }},
      {"the layer's rich text replaced",
       [](EditorTest& t) { t.Model()->GetScriptRichText().SetBytes(QByteArrayLiteral("{\\rtf1 x}")); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    Load(kSyncScript);
    // This first read writes the layer's copies, so the second meets a layer that is up to date
    // unless the change in between spoiled it.
    editor.ReadScriptText();
    change.make(*this);
    const QString read = editor.ReadScriptText();
    MemoryBlock fresh;
    // The rich text is streamed out anew for comparison, so a stale copy in the layer shows up
    // even when the plain text agrees.
    editor.StreamOutRichText(fresh, 0);
    EXPECT_EQ(read, Text());
    EXPECT_EQ(Model()->GetScriptText(), Text());
    EXPECT_EQ(Model()->GetScriptRichText(), fresh);
    // A read leaves the document unmodified, also when the change before it had marked it as
    // modified.
    EXPECT_FALSE(editor.document()->isModified());
    // Takes back the zoom of 3 to 2, so that the next change starts from the normal size.
    editor.SetZoom(1, 1);
  }
}

}  // namespace
}  // namespace vorrel::test
