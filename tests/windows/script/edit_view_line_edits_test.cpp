// Edits made in the diagram reach the script as line edits, and every box
// keeps its script lines right.

#include "windows/script/editor_test_frame.h"

#include "engine/model/connector_line.h"
#include "engine/model/line_list.h"
#include "engine/model/shape_library.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_statement_list.h"
#include "engine/view/undo_manager.h"
#include "engine/view/undo_step.h"

#include <QRegularExpression>

namespace vorrel::test {
namespace {

// Line 0 the title, 2 Boss, 3 and 4 its children, 5 a second structure.
const QString kLineEditsScript = QStringLiteral("Title\r\n\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\nOther.\r\n");

// Changes the model directly and then sends the editor the message that tells it so. What the
// tests look at is the script text and the line numbers the boxes hold afterwards.
class LineEditTest : public EditorTest {
 protected:
  LineEditTest() {
    // The shape library is shared by all tests in the process, so it is loaded by the first that
    // needs it and left alone by the others.
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
  }
  void SelectBox(const QString& text) { controller.GetSelection().SelectObject(BoxOf(text), 0); }
  // The connector line from the box's parent, made when the layer has none.
  ConnectorLine* LineInto(const QString& text, const QString& parent) {
    Box* end = BoxOf(text);
    LineList* lines = Model()->GetConnectorLines();
    // Looks for a line by the box it ends in; the parent is used just for making a new one.
    for (ListElement* e = lines->GetFirst(); e; e = e->GetNext())
      if (static_cast<ConnectorLine*>(e)->GetEndBox() == end) return static_cast<ConnectorLine*>(e);
    auto* line = new ConnectorLine(BoxOf(parent), end, nullptr);
    lines->Add(line);
    return line;
  }
};

TEST_F(LineEditTest, ANewGotoWritesItsGotoAndLabelLinesAndShiftsTheBoxesBelow) {
  Load(kLineEditsScript);
  // The link lives on the stack and is not in the layer's list; the editor gets it by pointer and
  // needs nothing but its two ends.
  ConnectorLine link(BoxOf("First."), BoxOf("Other."), nullptr);
  SendMessage(&editor, kMsgGotoLinkCreated, 0, reinterpret_cast<LPARAM>(&link));
  const QStringList lines = Text().split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), 8);
  EXPECT_EQ(lines[3], QStringLiteral("\tFirst."));
  EXPECT_TRUE(lines[4].startsWith(QStringLiteral("[GOTO = L"))) << lines[4].toStdString();
  EXPECT_EQ(lines[5], QStringLiteral("\tSecond."));
  // Both statements have to carry the same made-up name. Swapping the keyword in a copy of the
  // GOTO line gives the LABEL line without knowing that name.
  EXPECT_EQ(lines[6], QString(lines[4]).replace("GOTO", "LABEL"));
  EXPECT_EQ(lines[7], QStringLiteral("Other."));
  EXPECT_EQ(LinesOf("First."), std::pair(3, 3));
  // The GOTO line goes in after "First." and moves this box from 4 to 5; the LABEL line in front
  // of "Other." moves that one a second time, from 5 to 7.
  EXPECT_EQ(LinesOf("Second."), std::pair(5, 5));
  EXPECT_EQ(LinesOf("Other."), std::pair(7, 7));
}

// One statement goes in front of the selected box and moves it, the other goes behind it and moves
// the boxes below.
TEST_F(LineEditTest, LinkAndLinkToStatementsGoBeforeAndAfterTheSelectedBox) {
  Load(kLineEditsScript);
  SelectBox("Second.");
  editor.InsertLinkStatement(QStringLiteral("Target"));
  EXPECT_EQ(editor.Lines().GetLineText(4), QStringLiteral("[LINK = Target]"));
  EXPECT_EQ(LinesOf("Second."), std::pair(5, 5));
  EXPECT_EQ(LinesOf("First."), std::pair(3, 3));
  editor.InsertLinkToStatement(QStringLiteral("Away:Layer 2"));
  EXPECT_EQ(editor.Lines().GetLineText(6), QStringLiteral("[LINKTO = Away:Layer 2]"));
  EXPECT_EQ(LinesOf("Other."), std::pair(7, 7));
  // Nothing without a target or without a selected box.
  const QString before = Text();
  editor.InsertLinkStatement(QString());
  // The empty target was tried with a box selected; now a target is given with nothing selected.
  controller.GetSelection().Clear();
  editor.InsertLinkToStatement(QStringLiteral("X"));
  EXPECT_EQ(Text(), before);
}

TEST_F(LineEditTest, AChangedBoxTextRewritesItsLinesAndMovesTheBoxesBelow) {
  Load(kLineEditsScript);
  Box* first = BoxOf("First.");
  // Without stored formatting the lines have to be written from the plain text set next.
  first->GetRichText()->Free();
  // A lone carriage return and the pair of characters both end a line, so this text makes three
  // lines.
  first->SetText(QStringLiteral("One\rTwo\r\nThree."));
  controller.GetSelection().SelectObject(first, 0);
  SendMessage(&editor, kMsgObjectTextChanged);
  EXPECT_EQ(editor.Lines().GetLineText(3), QStringLiteral("\tOne"));
  EXPECT_EQ(editor.Lines().GetLineText(4), QStringLiteral("\tTwo"));
  EXPECT_EQ(editor.Lines().GetLineText(5), QStringLiteral("\tThree."));
  EXPECT_EQ(editor.Lines().GetLineText(6), QStringLiteral("\tSecond."));
  // One line has become three, so the box spans 3 to 5 and "Second." starts at 6.
  EXPECT_EQ(first->GetFirstScriptLine(), 3);
  EXPECT_EQ(first->GetLastScriptLine(), 5);
}

TEST_F(LineEditTest, AChangedBoxWithFormattingTakesItsRichText) {
  Load(kLineEditsScript);
  // The box's formatted lines as the rebuild stored them, then changed.
  Box* second = BoxOf("Second.");
  // Were the formatting empty, the plain text would be used and the test would show nothing about
  // rich text.
  ASSERT_FALSE(second->GetRichText()->IsEmpty());
  QByteArray rich = second->GetRichText()->Bytes();
  // The words stand as they are in the RTF source, so replacing them there changes the text and
  // leaves the formatting codes around it.
  rich.replace("Second.", "Changed.");
  second->GetRichText()->SetBytes(rich);
  // The plain text is changed to match; rich text that disagrees with it is the subject of the
  // next test.
  second->SetText(QStringLiteral("Changed."));
  controller.GetSelection().SelectObject(second, 0);
  SendMessage(&editor, kMsgObjectTextChanged);
  EXPECT_EQ(editor.Lines().GetLineText(4), QStringLiteral("\tChanged."));
  EXPECT_EQ(editor.Lines().GetLineText(5), QStringLiteral("Other."));
  EXPECT_EQ(second->GetLastScriptLine(), 4);
}

TEST_F(LineEditTest, FormattingThatDoesNotHoldTheBoxTextGivesWayToThePlainLines) {
  Load(kLineEditsScript);
  // Formatting of one line without its line end for a text of two lines, as
  // a Text Editor gives it: the lines never join the next box's.
  Box* first = BoxOf("First.");
  QByteArray rich = first->GetRichText()->Bytes();
  // The formatted text is one line and the plain text set below is two, so the words agree and the
  // line breaks do not.
  rich.replace("First.", "Send the invoice now.");
  first->GetRichText()->SetBytes(rich);
  first->SetText(QStringLiteral("Send the invoice\rnow."));
  controller.GetSelection().SelectObject(first, 0);
  SendMessage(&editor, kMsgObjectTextChanged);
  // The break between "invoice" and "now." comes from the plain text, and "Second." keeps a line
  // of its own.
  EXPECT_EQ(Text(), QStringLiteral("Title\r\n\r\nBoss.\r\n\tSend the invoice\r\n\tnow.\r\n\tSecond.\r\nOther.\r\n"));
  EXPECT_EQ(first->GetLastScriptLine(), 4);
  EXPECT_EQ(LinesOf("Second."), std::pair(5, 5));
  EXPECT_EQ(LinesOf("Other."), std::pair(6, 6));
}

// An import has the Editor rewrite many boxes' lines in one batch: the
// script is compiled once at its end, and the text, the boxes' lines and
// the compiled statements come out as from the rewrites one by one.
TEST_F(LineEditTest, BoxRewritesInABatchEndAsTheRewritesOneByOne) {
  // Holds everything the two ways of rewriting are compared by, taken as values, since the second
  // run loads the script again and the boxes of the first cannot be relied on.
  struct Outcome {
    QString text;
    QString compiledText;
    std::vector<std::pair<int, int>> lines;
    std::vector<int> statementLines;
  };
  // Does the same two edits from the same starting script; the one difference is whether the batch
  // messages are sent around them.
  const auto rewrite = [this](bool batched) {
    Load(kLineEditsScript);
    Box* first = BoxOf("First.");
    Box* other = BoxOf("Other.");
    for (Box* box : {first, other}) box->GetRichText()->Free();
    first->SetText(QStringLiteral("One\rTwo."));
    other->SetText(QStringLiteral("Else."));
    const QString compiledBefore = Model()->GetScriptText();
    // The message's first argument opens the batch with 1 and closes it with 0.
    if (batched) SendMessage(&editor, kMsgBatchBoxRewrites, 1);
    // Each box is passed in the message here, where other tests leave it to the diagram's
    // selection. "First." grows by a line, so the rewrite of "Other." depends on its line number
    // having been moved already, even inside the batch.
    for (Box* box : {first, other})
      SendMessage(&editor, kMsgObjectTextChanged, 0, reinterpret_cast<LPARAM>(box));
    // Held back: the layer still has the script of before.
    if (batched) {
      EXPECT_EQ(Model()->GetScriptText(), compiledBefore);
      SendMessage(&editor, kMsgBatchBoxRewrites, 0);
    }
    // Taken at once after the last message, without running the event loop: by then the layer must
    // have the new script in both cases.
    Outcome outcome{Text(), Model()->GetScriptText(), {}, {}};
    for (Box* box : {BoxOf("Boss."), first, BoxOf("Second."), other})
      outcome.lines.emplace_back(box->GetFirstScriptLine(), box->GetLastScriptLine());
    ScriptStatementList& statements = Model()->GetStatements();
    // The first lines of the statements show that the compiled script counts lines as the text
    // does.
    for (int i = 0; i < statements.GetCount(); ++i) outcome.statementLines.push_back(statements.GetAt(i)->m_firstLine);
    return outcome;
  };
  const Outcome single = rewrite(false);
  const Outcome batched = rewrite(true);
  // The single rewrites are checked against a written-out text first; that makes them a sound
  // measure for the batch.
  EXPECT_EQ(single.text, QStringLiteral("Title\r\n\r\nBoss.\r\n\tOne\r\n\tTwo.\r\n\tSecond.\r\nElse.\r\n"));
  EXPECT_EQ(batched.text, single.text);
  EXPECT_EQ(batched.compiledText, single.compiledText);
  EXPECT_EQ(batched.lines, single.lines);
  EXPECT_EQ(batched.statementLines, single.statementLines);
  // A batch without a rewrite compiles nothing.
  const QString compiled = Model()->GetScriptText();
  SendMessage(&editor, kMsgBatchBoxRewrites, 1);
  SendMessage(&editor, kMsgBatchBoxRewrites, 0);
  EXPECT_EQ(Model()->GetScriptText(), compiled);
}

// A line's text is not a line of its own in the script but a label in brackets after the child's
// tab.
TEST_F(LineEditTest, ALineTextIsWrittenIntoTheLabelOfTheChildsLine) {
  Load(kLineEditsScript);
  ConnectorLine* line = LineInto("First.", "Boss.");
  ASSERT_NE(line, nullptr);
  const int steps = controller.GetUndoManager().GetUndoCount();
  line->SetText(QStringLiteral("yes"));
  controller.GetSelection().SelectObject(line, 0);
  SendMessage(&editor, kMsgObjectTextChanged);
  EXPECT_EQ(editor.Lines().GetLineText(3), QStringLiteral("\t(yes)First."));
  // Writing the label makes exactly one undo step.
  EXPECT_EQ(controller.GetUndoManager().GetUndoCount(), steps + 1);
  // A second change rewrites the label in place.
  line->SetText(QStringLiteral("no"));
  SendMessage(&editor, kMsgObjectTextChanged);
  // The old label is replaced and not joined by a second one.
  EXPECT_EQ(editor.Lines().GetLineText(3), QStringLiteral("\t(no)First."));
}

// The script already gives this line its text by a statement, so the new text belongs in there and
// not in a label before "First.".
TEST_F(LineEditTest, ALineTextStatementIsRewrittenInPlace) {
  Load("Title\r\n\r\nBoss.\r\n[LINETEXT=old]\r\n\tFirst.\r\n");
  ConnectorLine* line = LineInto("First.", "Boss.");
  ASSERT_NE(line, nullptr);
  line->SetText(QStringLiteral("new"));
  controller.GetSelection().SelectObject(line, 0);
  SendMessage(&editor, kMsgObjectTextChanged);
  EXPECT_TRUE(Text().contains(QStringLiteral("[LINETEXT=new]"))) << Text().toStdString();
}

// The boxes to delete are chosen by their marks; nothing is selected.
TEST_F(LineEditTest, DeletingMarkedBoxesRemovesTheirLinesAndMovesTheBoxesBelowUp) {
  Load("Title\r\n\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\n\tThird.\r\nOther.\r\n");
  BoxOf("First.")->SetMark(1);
  BoxOf("Second.")->SetMark(1);
  SendMessage(&editor, kMsgDeleteMarkedBoxLines);
  EXPECT_EQ(Text(), QStringLiteral("Title\r\n\r\nBoss.\r\n\tThird.\r\nOther.\r\n"));
  EXPECT_EQ(LinesOf("Boss."), std::pair(2, 2));
  // Two lines are gone above these boxes, so "Third." moves from 5 to 3 and "Other." from 6 to 4.
  EXPECT_EQ(LinesOf("Third."), std::pair(3, 3));
  EXPECT_EQ(LinesOf("Other."), std::pair(4, 4));
  EXPECT_TRUE(controller.IsRefreshPending());
}

// The colour directive in front of "First." applies to that box. If it stayed behind, it would
// colour "Second.", which moves up into its place.
TEST_F(LineEditTest, DeletingABoxTakesItsOwnDirectivesAlong) {
  Load("Title\r\n\r\nBoss.\r\n[COLOR=RED]\r\n\tFirst.\r\n\tSecond.\r\n");
  ASSERT_EQ(LinesOf("First."), std::pair(4, 4));
  BoxOf("First.")->SetMark(1);
  SendMessage(&editor, kMsgDeleteMarkedBoxLines);
  EXPECT_EQ(Text(), QStringLiteral("Title\r\n\r\nBoss.\r\n\tSecond.\r\n"));
  EXPECT_EQ(LinesOf("Second."), std::pair(3, 3));
}

// The caller prepares the statements and the editor carries the result over into the text: a
// marked GOTO with its text cleared loses its line, one with text left gets it rewritten, and a
// marked LABEL is removed.
TEST_F(LineEditTest, RemoveGotoDeletesOrRewritesTheMarkedStatements) {
  Load("Title\r\n\r\nBoss.\r\n\tFirst.\r\n[GOTO=A]\r\n\tSecond.\r\n[GOTO=B;C]\r\n[LABEL=A]\r\nOther.\r\n");
  ScriptStatementList& statements = Model()->GetStatements();
  for (int i = 0; i < statements.GetCount(); ++i) {
    ScriptStatement* s = statements.GetAt(i);
    if (s->m_kind == kKeywordGoto && s->m_text == "A") {
      s->SetMarked(true);
      s->m_text.clear();
    }
    if (s->m_kind == kKeywordLabel) s->SetMarked(true);
    if (s->m_kind == kKeywordGoto && s->m_text.startsWith("B")) {
      s->SetMarked(true);
      // Of the two targets "B;C" the first is dropped, so the line stays as "[GOTO=C]".
      s->m_text = QStringLiteral("C");
    }
  }
  SendMessage(&editor, kMsgRemoveGotoLines);
  EXPECT_EQ(Text(), QStringLiteral("Title\r\n\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\n[GOTO=C]\r\nOther.\r\n"));
  // One line went above "Second.", which moves from 5 to 4; the label's line went as well above
  // "Other.", which moves from 8 to 6.
  EXPECT_EQ(LinesOf("Second."), std::pair(4, 4));
  EXPECT_EQ(LinesOf("Other."), std::pair(6, 6));
}

TEST_F(LineEditTest, CollapsingFromTheEditorRecordsItsUndoStepAndSelectsTheBox) {
  Load(kLineEditsScript);
  Box* boss = BoxOf("Boss.");
  const int steps = controller.GetUndoManager().GetUndoCount();
  // The box is named by its position, and the message answers 1 when a box was found and toggled.
  EXPECT_EQ(SendMessage(&editor, kMsgToggleCollapse, 0, boss->GetPosition()), 1);
  EXPECT_EQ(controller.GetUndoManager().GetUndoCount(), steps + 1);
  EXPECT_EQ(controller.GetUndoManager().GetNewestStep(0)->GetAction(), kUndoExpandBox);
  EXPECT_EQ(controller.GetSelection().GetCurrentObject(), boss);
  EXPECT_TRUE(Model()->HasCollapsedBoxes());
  // No box has this position, so the answer is 0.
  EXPECT_EQ(SendMessage(&editor, kMsgToggleCollapse, 0, 999), 0);
}

// Changes the box's colour and shape behind the script's back, as an undo would, and has the
// editor bring the two directives into line.
TEST_F(LineEditTest, ColourAndShapeArgumentsFollowTheBoxesAfterUndo) {
  Load("Title\r\n\r\nBoss.\r\n[COLOR=RED]\r\n[SHAPE=2]\r\n\tFirst.\r\n");
  Box* first = BoxOf("First.");
  first->GetStyle().fillColor = 9;  // YELLOW in the script's colour table
  first->GetFormat().SetShapeCode(4);
  first->SetMark(1);
  // Each call takes care of one keyword, so colour and shape need one each.
  editor.SyncStatementArguments(kKeywordColor);
  editor.SyncStatementArguments(kKeywordShape);
  EXPECT_EQ(editor.Lines().GetLineText(3), QStringLiteral("[COLOR=YELLOW]"));
  // The script counts shapes from 1 and the model from 0: code 4 is written as 5.
  EXPECT_EQ(editor.Lines().GetLineText(4), QStringLiteral("[SHAPE= 5 ]"));
}

// Toggles the marker on and off again and checks both the "!" in the script and the box's own
// state.
TEST_F(LineEditTest, TheIncomingLineMarkerTogglesInTheBoxsLineAndApplies) {
  Load(kLineEditsScript);
  Box* second = BoxOf("Second.");
  controller.ToggleIncomingLineMarker(second);
  EXPECT_TRUE(editor.Lines().GetLineText(4).contains(u'!')) << editor.Lines().GetLineText(4).toStdString();
  // The box is looked up again by its line, so the test does not depend on the old pointer after
  // the script has changed.
  Box* marked = Boxes()->FindBoxContainingLine(4);
  ASSERT_NE(marked, nullptr);
  EXPECT_TRUE(marked->HasNoLines());
  controller.ToggleIncomingLineMarker(marked);
  EXPECT_FALSE(editor.Lines().GetLineText(4).contains(u'!'));
}

TEST_F(LineEditTest, PastedBoxesArriveAfterTheLastFilledLineOrTheSelectedBox) {
  Load(kLineEditsScript);
  // The box list writes the script of the marked boxes: mark a copy's worth.
  Box* other = BoxOf("Other.");
  // The marked box stands for the copied ones: its script is written again, so its text is in the
  // script twice afterwards. Nothing is selected here, which leaves the last filled line as the
  // place.
  other->SetMark(1);
  SendMessage(&editor, kMsgInsertPastedScript);
  EXPECT_EQ(Text().count(QStringLiteral("Other.")), 2) << Text().toStdString();
  EXPECT_EQ(Model()->GetScriptText(), Text());
  EXPECT_NE(BoxOf("Boss."), nullptr);
}

// The selected box is followed by a closing "[END]" and by a description that belongs to it. The
// pasted lines have to go below both, or they would end up inside the block or take the
// description over.
TEST_F(LineEditTest, PastedBoxesGoAfterTheEndLinesAndTheDirectiveOfTheirAnchorAndCompileOnce) {
  Load("Title\r\n\r\nBoss.\r\n[COLOR=RED]\r\n[BEGIN]\r\n\tFirst.\r\n[END]\r\n[DESCRIPTION=About first]\r\n"
       "\tSecond.\r\n");
  Box* first = BoxOf("First.");
  ASSERT_EQ(first->GetDescription(), QStringLiteral("About first"));
  SelectBox("First.");
  // The box list writes the marked boxes: Second. stands in for a pasted box.
  BoxOf("Second.")->SetMark(1);
  // The count so far is kept, and one paste may raise it by exactly one.
  const int compiled = Model()->GetCompiler().GetCompileCount();
  SendMessage(&editor, kMsgInsertPastedScript);
  EXPECT_EQ(Model()->GetCompiler().GetCompileCount(), compiled + 1);
  const QStringList lines = Text().split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), 10);
  EXPECT_EQ(lines[6], QStringLiteral("[END]"));
  EXPECT_EQ(lines[7], QStringLiteral("[DESCRIPTION=About first]"));
  EXPECT_EQ(lines[8], QStringLiteral("\tSecond."));
  EXPECT_EQ(lines[9], QStringLiteral("\tSecond."));
  // Looked up anew, because the paste has compiled the script in the meantime.
  ASSERT_NE(BoxOf("First."), nullptr);
  EXPECT_EQ(BoxOf("First.")->GetDescription(), QStringLiteral("About first"));
  for (Box* box : Boxes()->GetBoxes()) {
    if (box->GetText() == QStringLiteral("Second.")) {
      // Goes for the pasted box and the original alike: the description must have stayed with
      // "First.".
      EXPECT_TRUE(box->GetDescription().isEmpty());
    }
  }
}

// Writes the first group of the shape library over the script and checks the form of the result
// rather than its exact text, which depends on the shapes loaded.
TEST_F(LineEditTest, TheShapeCatalogueBecomesTheText) {
  ASSERT_GT(GetShapeLibrary().GetGroupCount(), 0);
  Load(kLineEditsScript);
  editor.WriteShapeCatalogue(0);
  EXPECT_TRUE(Text().startsWith(QStringLiteral("SHAPES\r\n"))) << Text().left(40).toStdString();
  // Below the heading each shape is entered by number; the first line has to be digits and a full
  // stop.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.$")).match(editor.Lines().GetLineText(1)).hasMatch());
  // Entries end in a full stop, so this counts them roughly; the heading directive is expected
  // when there are more than six.
  if (Text().count(QStringLiteral(".\r\n")) > 6) {
    EXPECT_TRUE(Text().contains(QStringLiteral("[HEAD]")));
  }
  // The new text has been compiled as well, since the layer has boxes without the event loop
  // having run.
  EXPECT_GT(Boxes()->GetCount(), 0);
}

}  // namespace
}  // namespace vorrel::test
