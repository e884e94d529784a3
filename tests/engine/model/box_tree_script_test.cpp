/*
 * Feeds short scripts to a layer and checks the parent table of the boxes, the lines between them,
 * the GOTO lines and the warnings. A test calls Apply and then reads the fixture's state, where
 * boxes go by their position in the list. That state outlives the call, so a second Apply in one
 * test works on the boxes and lines of the first; the tests of repeated and edited scripts rely on
 * this and compare pointers to see what was kept. Later tests cover GOTO logic, where jumps become
 * tree links, and list operations such as reordering, depths and merging lines for export.
 */
#include "engine/model/script_layer.h"
#include "engine/model/test_objects.h"

#include "engine/model/default_formats.h"
#include "engine/model/value_text.h"
#include "engine/platform/string_table.h"
#include "engine/script/script_language.h"
#include "engine/script/script_line_list.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::LineView;
using test::ScriptLayerTest;
using test::JoinScript;
using LineSet = std::set<LineView>;

const QString kIfRejoins = JoinScript({
    "Title", "",
    "[HEAD]",
    "Start.",               // 0
    "Is it late?",          // 1
    "\t(Yes) Go home.",     // 2
    "\t(No) Work on.",      // 3
    "Done.",                // 4
});

// --- Structures: the parent table and exactly the lines they imply.

TEST_F(ScriptLayerTest, AnIfWhoseBranchesRejoinJoinsThemAtTheContinuation) {
  Apply(kIfRejoins);
  EXPECT_EQ(Parents(), (std::vector<int>{-1, 0, 1, 1, 1}));
  EXPECT_EQ(At(1)->GetBoxType(), kBoxTypeIfHead);
  EXPECT_TRUE(At(2)->IsBranch());
  // An entry reads start box, end box, shown or not, text. The whole set is compared, so a surplus
  // line fails the test just as a missing one does.
  EXPECT_EQ(Lines(lines), (LineSet{{0, 1, true, ""},
                                 {1, 2, true, ""},
                                 {1, 3, true, ""},
                                 {2, 4, true, ""},
                                 {3, 4, true, ""},
                                 {1, 4, false, ""}}))
      << "the direct line of an expanded IF with two branches is hidden";
  EXPECT_TRUE(Lines(gotoLines).empty());
  EXPECT_TRUE(Warnings().empty());
}

// "End." is a child of the head like the three branches, so the head has four lines, of which the
// direct one to box 4 is hidden. The branches rejoin by one line each to box 4.
TEST_F(ScriptLayerTest, ACaseLeadsToEveryBranchAndJoinsThem) {
  Apply(Script({"Title", "", "[HEAD]",
                "Choose:",          // 0
                "\t(A) Alpha.",     // 1
                "\t(B) Beta.",      // 2
                "\t(C) Gamma.",     // 3
                "End."}));          // 4
  EXPECT_EQ(Parents(), (std::vector<int>{-1, 0, 0, 0, 0}));
  EXPECT_EQ(At(0)->GetBoxType(), kBoxTypeCaseHead);
  EXPECT_EQ(Lines(lines), (LineSet{{0, 1, true, ""},
                                 {0, 2, true, ""},
                                 {0, 3, true, ""},
                                 {1, 4, true, ""},
                                 {2, 4, true, ""},
                                 {3, 4, true, ""},
                                 {0, 4, false, ""}}));
  for (const ConnectorLine* line : LineObjects(lines)) {
    const bool fromHead = line->GetStartBox() == At(0);
    EXPECT_EQ(line->GetAttributes().Get(LineAttributes::Field::TextEnd), fromHead ? 1 : 0)
        << "lines of a head with several children carry their text at the end";
  }
}

// The box after UNTIL becomes a child of the head, and what follows the loop hangs below that box,
// not below the head. The way round is therefore 0, 1, 2 and back to 0, with the exit leaving from
// box 2.
TEST_F(ScriptLayerTest, ALoopWithUntilClosesBackToItsHead) {
  Apply(Script({"Title", "",
                "[LOOP]",
                "Count items.",      // 0
                "\tTake one.",       // 1
                "[UNTIL]",
                "All counted.",      // 2
                "Report."}));        // 3
  EXPECT_EQ(Parents(), (std::vector<int>{-1, 0, 0, 2}));
  EXPECT_EQ(At(0)->GetBoxType(), kBoxTypeLoopHead);
  EXPECT_GE(At(0)->GetFormat().GetShapeType(), 33);
  EXPECT_EQ(At(2)->GetBoxType(), kBoxTypeLoopUntil);
  EXPECT_EQ(Lines(lines), (LineSet{{0, 1, true, ""},
                                 {1, 2, true, ""},
                                 {2, 0, true, ""},
                                 {0, 2, false, ""},
                                 {2, 3, true, ""}}));
  // Statements are numbered on their own, apart from boxes: LOOP is statement 0 and UNTIL
  // statement 1, while m_box holds a position in the box list.
  EXPECT_EQ(statements.GetAt(0)->m_box, 0) << "LOOP records its box";
  EXPECT_EQ(statements.GetAt(1)->m_box, 2) << "UNTIL records its box";
}

// Boxes 3 and 4 both follow an UNTIL and both come after the outer head. Box 3 must go to the
// inner loop at box 1, which leaves box 4 for the outer one at box 0. The third LOOP finds neither
// free, so "Report." becomes the child of "Spin.".
TEST_F(ScriptLayerTest, ALoopTakesTheFirstUntilThatNoInnerLoopHasTaken) {
  Apply(Script({"Title", "",
                "[LOOP]",
                "Outer.",            // 0
                "\t[LOOP]",
                "\tInner.",          // 1
                "\t\tWork.",         // 2
                "\t[UNTIL]",
                "\tInner done?",     // 3
                "[UNTIL]",
                "Outer done?",       // 4
                "[LOOP]",
                "Spin.",             // 5
                "Report."}));        // 6
  // The inner loop's UNTIL box is taken when the outer loop looks for its
  // own; a loop with no UNTIL box left takes only the box after it.
  EXPECT_EQ(Parents(), (std::vector<int>{-1, 0, 1, 1, 0, 4, 5}));
}

TEST_F(ScriptLayerTest, AFishboneGivesItsShapeToTheWholeStructure) {
  Apply(Script({"Title", "",
                "[FISHBONE]",
                "Late delivery\\",   // 0
                "\tStaff\\",          // 1
                "\t\tToo few.",       // 2
                "\tParts\\",          // 3
                "\t\tMissing."}));    // 4
  EXPECT_EQ(Parents(), (std::vector<int>{-1, 0, 1, 0, 3}));
  // The expected shape is the low byte of the style in the default formats, read at run time, so
  // the test follows a change of that table.
  const int shape = GetDefaultFormats().GetShapeEntry(4).style & 0xFF;
  for (const Box* box : list.GetBoxes()) {
    EXPECT_EQ(box->GetBoxType(), kBoxTypeTreeHead);
    EXPECT_EQ(box->GetFormat().GetShapeType(), shape);
  }
  EXPECT_EQ(Lines(lines), (LineSet{{0, 1, true, ""}, {1, 2, true, ""}, {0, 3, true, ""}, {3, 4, true, ""}}));
}

// The shape 40 is set by hand on the head alone. Applying the same script again must keep it there
// and also hand it down to the child, instead of putting back the default fishbone shape.
TEST_F(ScriptLayerTest, AFishboneKeepsAFishboneShapeItHasAndLosesItWithoutTheDirective) {
  const QString script = Script({"Title", "", "[FISHBONE]", "Cause\\", "\tEffect."});
  Apply(script);
  At(0)->GetFormat().SetShape(40);
  Apply(script);
  EXPECT_EQ(At(0)->GetFormat().GetShapeType(), 40);
  EXPECT_EQ(At(1)->GetFormat().GetShapeType(), 40);
  // The same two boxes without the directive: the head goes back to shape type 0, so a fishbone
  // shape does not outlast the directive that allowed it.
  Apply(Script({"Title", "", "[HEAD]", "Cause\\", "\tEffect."}));
  EXPECT_EQ(At(0)->GetFormat().GetShapeType(), 0);
}

// The GOTO value splits at semicolons into "L1,retry", a blank entry and "l2". The comma parts a
// label from its line text, the blank entry makes no line, and "l2" finds the label "L2" although
// the case differs.
TEST_F(ScriptLayerTest, GotoLinesComeFromGotoAndLabelWithTheirLineTexts) {
  Apply(Script({"Title", "", "[HEAD]",
                "Start.",                        // 0, line 3
                "[GOTO = L1,retry; ;l2]",
                "Middle.",                       // 1
                "[LINETEXT = onward]",
                "[LABEL = L1]",
                "Target one.",                   // 2
                "[LABEL = L2]",
                "Target two."}));                // 3
  EXPECT_EQ(Lines(gotoLines), (LineSet{{0, 2, true, "retry"}, {0, 3, true, ""}}));
  EXPECT_EQ(Parents(), (std::vector<int>{-1, 0, 1, 2}));
  EXPECT_EQ(Lines(lines), (LineSet{{0, 1, true, ""}, {1, 2, true, "onward"}, {2, 3, true, ""}}));
  // The value is 1 although two GOTO lines were made, so it does not count lines.
  EXPECT_EQ(gotoBuilt, 1);
  EXPECT_TRUE(Warnings().empty());
  const ScriptStatement& jump = *statements.GetAt(1);
  EXPECT_TRUE(jump.IsMarked());
  // A GOTO belongs to the box before it, here "Start.".
  EXPECT_EQ(jump.m_box, 0);
  const ConnectorLine* first = LineObjects(gotoLines).front();
  // Counting from HEAD as statement 0, GOTO is 1, LINETEXT is 2 and the first LABEL is 3, which
  // gives the point (1, 3).
  EXPECT_EQ(first->GetChannelStart(), Point(1, 3)) << "the positions of the GOTO and LABEL statements";
}

// A, B and C stand at the same indent, yet under FLOW each becomes the child of the one before and
// keeps the regular type in spite of its trailing backslash. The second HEAD starts a new tree, so
// box 3 has no parent and no line joins 2 to 3.
TEST_F(ScriptLayerTest, FlowChainsTreeBoxesAndTreeMakesATreeHead) {
  Apply(Script({"Title", "",
                "[FLOW]", "[BEGIN]",
                "A\\",          // 0
                "B\\",          // 1
                "C\\",          // 2
                "[END]",
                "[HEAD]", "[TREE]",
                "Org.",           // 3
                "\tStaff."}));   // 4
  EXPECT_EQ(Parents(), (std::vector<int>{-1, 0, 1, -1, 3}));
  std::vector<int> types;
  for (const Box* box : list.GetBoxes()) types.push_back(box->GetBoxType());
  EXPECT_EQ(types, (std::vector<int>{kBoxTypeRegular, kBoxTypeRegular, kBoxTypeRegular, kBoxTypeTreeHead,
                                     kBoxTypeTreeHead}));
  EXPECT_EQ(Lines(lines), (LineSet{{0, 1, true, ""}, {1, 2, true, ""}, {3, 4, true, ""}}));
  EXPECT_TRUE(Warnings().empty());

  // Clearing must also empty the root box's chain of children, or the root would still point at
  // boxes that have left the list.
  list.ClearAll();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(model.GetRootBox()->GetFirstChild(), nullptr);
}

TEST_F(ScriptLayerTest, GotoLabelListsSplitAtSemicolonsAndCommas) {
  const QString script = Script({"Title", "", "[HEAD]",
                                 "Start.",                       // 0
                                 "[GOTO = A;; b ,Yes;,c]",
                                 "[LABEL = A]", "One.",          // 1
                                 "[LABEL = B]", "Two.",          // 2
                                 "[LABEL = c]", "Three.",        // 3
                                 "[LABEL = ,c]", "Four."});      // 4
  Apply(script);
  EXPECT_EQ(Lines(gotoLines), (LineSet{{0, 1, true, ""}, {0, 2, true, "Yes"}, {0, 4, true, ""}}))
      << "an entry that starts with its comma is the whole label";
  EXPECT_EQ(Warnings(), (std::vector<std::pair<int, int>>{{9, kWarnLabelWithoutGoto}}));
  const ConnectorLine* toTwo = gotoLines->FindBetween(At(0), At(2));
  // No statement has the position -7, so an output that the call leaves untouched shows up in the
  // checks below.
  int gotoIndex = -7;
  int labelIndex = -7;
  gotoLines->FindGotoStatements(toTwo, statements, gotoIndex, labelIndex);
  EXPECT_EQ(gotoIndex, 1);
  EXPECT_EQ(labelIndex, 3);
  // The statements changed without changing their number: the next
  // question is answered from them, not from what the first one saw.
  const int labelLine = statements.GetAt(3)->m_firstLine;
  // Taking out the LABEL of box 2 moves the LABEL of "c" into position 3, so an answer remembered
  // from the first question would now name the wrong statement. The replacement carries the old
  // script line and goes to the end of the list.
  statements.RemoveAt(3);
  statements.Append(kKeywordLabel, labelLine);
  gotoLines->FindGotoStatements(toTwo, statements, gotoIndex, labelIndex);
  EXPECT_EQ(gotoIndex, 1);
  EXPECT_EQ(labelIndex, statements.GetCount() - 1);

  Apply(script);
  EXPECT_EQ(gotoBuilt, 0) << "nothing to make the second time";
  // The same line object must survive the second Apply; comparing only start, end and text would
  // not notice a line deleted and made anew.
  EXPECT_EQ(gotoLines->FindBetween(At(0), At(2)), toTwo);
  QString fewer = script;
  fewer.replace(QStringLiteral("A;; b ,Yes;,c"), QStringLiteral("A"));
  Apply(fewer);
  // No GOTO line is new here and two have gone, yet the value is 1: removing lines counts as a
  // change as well.
  EXPECT_EQ(gotoBuilt, 1);
  EXPECT_EQ(Lines(gotoLines), (LineSet{{0, 1, true, ""}}));
}

// The leading "!" sets the mark. The line to the child is still made, so the tree and its lines
// stay in step, and only its display is switched off.
TEST_F(ScriptLayerTest, ABoxWithTheNoLinesMarkKeepsItsChildLinesUnshown) {
  Apply(Script({"Title", "", "[HEAD]", "!Step.", "\tSub."}));
  ASSERT_EQ(Parents(), (std::vector<int>{-1, 0}));
  EXPECT_TRUE(At(0)->HasNoLines());
  const std::vector<const ConnectorLine*> made = LineObjects(lines);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_FALSE(made.front()->IsShown());
  EXPECT_FALSE(made.front()->IsVisible());
}

TEST_F(ScriptLayerTest, ALoopWithAReturnLineJoinsItsBodyBackToTheHead) {
  Apply(Script({"Title", "", "[LOOP]", "Count items.", "\tTake one.", "[UNTIL]", "All counted.", "Report."}));
  At(0)->GetFormat().Set(BoxFormat::Field::ShapeNumber, 37);
  lines->RelinkBoxes();
  EXPECT_EQ(Lines(lines), (LineSet{{0, 1, true, ""}, {1, 0, true, ""}, {0, 2, true, ""}, {2, 3, true, ""}}))
      << "no line from the head to its last child but the direct one, and the body returns to the head";
}

TEST_F(ScriptLayerTest, RelinkingDeletesALineThatNoBoxClaims) {
  Apply(kIfRejoins);
  const LineSet before = Lines(lines);
  // Boxes 2 and 3 are sibling branches, so the parent table implies no line between them and the
  // added one has to go.
  Connect(lines, At(2), At(3));
  lines->RelinkBoxes();
  EXPECT_EQ(Lines(lines), before);
}

// --- Applying scripts again.

const QString kMixed = JoinScript({
    "Title", "",
    "[HEAD]",
    "Start.",
    "[GOTO = L1,back]",
    "Is it late?",
    "\t(Yes) Go home.",
    "\t(No) Work on.",
    "[DESCRIPTION = Keep going]",
    "[LOOP = 3]",
    "Count items.",
    "\tTake one.",
    "[UNTIL]",
    "All counted.",
    "[LABEL = L1]",
    "Done.",
});

// Everything is captured before the second Apply. The pointer vectors show that boxes and lines
// are the same objects in the same order; the views show that their ends, visibility and texts
// have not changed either.
TEST_F(ScriptLayerTest, ApplyingTheSameScriptTwiceChangesNothing) {
  Apply(kMixed);
  const std::vector<Box*> boxes = list.GetBoxes();
  const std::vector<int> parents = Parents();
  const std::vector<const ConnectorLine*> connectors = LineObjects(lines);
  const std::vector<const ConnectorLine*> gotos = LineObjects(gotoLines);
  const LineSet connectorViews = Lines(lines);
  const LineSet gotoViews = Lines(gotoLines);
  ASSERT_FALSE(connectors.empty());
  ASSERT_EQ(gotos.size(), 1u);

  EXPECT_EQ(Apply(kMixed), 0);
  EXPECT_EQ(gotoBuilt, 0);
  EXPECT_EQ(list.GetBoxes(), boxes);
  EXPECT_EQ(Parents(), parents);
  EXPECT_EQ(LineObjects(lines), connectors);
  EXPECT_EQ(LineObjects(gotoLines), gotos);
  EXPECT_EQ(Lines(lines), connectorViews);
  EXPECT_EQ(Lines(gotoLines), gotoViews);
  // The description follows "(No) Work on." in the script and so belongs to box 3, the box before
  // the directive.
  EXPECT_EQ(At(3)->GetDescription(), QStringLiteral("Keep going"));
}

TEST_F(ScriptLayerTest, EditingABoxTextKeepsTheSameBoxWithItsDataAndPlace) {
  Apply(kIfRejoins);
  Box* yes = At(2);
  // The script holds neither a centre nor data values, so a box made anew from the edited line
  // would have lost both.
  yes->SetCenter({120, 80});
  yes->GetDataValues().AddNumbers({ValueText{7.5, QStringLiteral("7.5")}});
  const std::vector<const ConnectorLine*> before = LineObjects(lines);
  QString edited = kIfRejoins;
  edited.replace(QStringLiteral("Go home."), QStringLiteral("Go to bed."));

  EXPECT_EQ(Apply(edited), 0) << "a new text that stays a text changes nothing the layout depends on";
  EXPECT_EQ(At(2), yes);
  EXPECT_EQ(yes->GetText(), QStringLiteral("(Yes) Go to bed."));
  EXPECT_EQ(yes->GetCenter(), Point(120, 80));
  EXPECT_EQ(yes->GetDataValues().GetCount(), 1);
  EXPECT_EQ(LineObjects(lines), before);
}

// The line is emptied, not removed, so the lines behind it keep their numbers and only box 3 goes.
// Apply returns 1 here, whereas the mere change of a text above returns 0.
TEST_F(ScriptLayerTest, EmptyingABoxLineDeletesTheBoxAndItsLines) {
  Apply(kIfRejoins);
  const std::vector<Box*> before = list.GetBoxes();
  QString edited = kIfRejoins;
  edited.replace(QStringLiteral("\t(No) Work on."), QString());

  EXPECT_EQ(Apply(edited), 1);
  EXPECT_EQ(list.GetBoxes(), (std::vector<Box*>{before[0], before[1], before[2], before[4]}));
  EXPECT_EQ(Lines(lines), (LineSet{{0, 1, true, ""}, {1, 2, true, ""}, {2, 3, true, ""}, {1, 3, true, ""}}))
      << "an IF with one branch shows its direct line again";
}

TEST_F(ScriptLayerTest, DeletingABoxLineInTheEditorDeletesTheBoxAndItsLines) {
  Apply(kIfRejoins);
  const std::vector<Box*> before = list.GetBoxes();
  const std::vector<const ConnectorLine*> kept = {lines->FindBetween(before[0], before[1]),
                                                  lines->FindBetween(before[1], before[2])};
  // The Editor deletes the boxes of the lines it removes and moves the lines
  // of the boxes behind them up.
  list.MarkBoxesInLines(1, 6);
  list.ShiftScriptLines(-1, 6, 0);
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(lines->FindByEndBox(before[3]), nullptr);
  QString edited = kIfRejoins;
  edited.remove(QStringLiteral("\t(No) Work on.\r\n"));

  // The box list already matches the shortened script, so Apply finds nothing to change and
  // returns 0, unlike the emptied line above, where Apply itself had to delete the box.
  EXPECT_EQ(Apply(edited), 0);
  EXPECT_EQ(list.GetBoxes(), (std::vector<Box*>{before[0], before[1], before[2], before[4]}));
  EXPECT_EQ(lines->FindBetween(before[0], before[1]), kept[0]);
  EXPECT_EQ(lines->FindBetween(before[1], before[2]), kept[1]);
}

TEST_F(ScriptLayerTest, AnchoredObjectsFollowTheirBoxesThroughInsertionsAndDeletions) {
  ObjectList* shapes = model.SetObjectList(DiagramModel::kFreeShapeSlot, std::make_unique<ObjectList>());
  // The boxes keep their script lines, as the Editor keeps them in step.
  Apply(Script({"Title", "", "", "", "A.", "B.", "C.", "D."}));
  std::vector<test::AnchoredShape*> on;
  for (int i = 0; i < 4; ++i) {
    on.push_back(new test::AnchoredShape(i));
    shapes->Add(on.back());
  }
  // X and Y come in before A, B goes.
  Apply(Script({"Title", "", "X.", "Y.", "A.", "", "C.", "D."}));
  ASSERT_EQ(Texts(), (std::vector<QString>{"X.", "Y.", "A.", "C.", "D."}));
  EXPECT_EQ(on[0]->m_box, 2);
  EXPECT_EQ(on[1]->m_box, -1);
  EXPECT_EQ(on[2]->m_box, 3);
  EXPECT_EQ(on[3]->m_box, 4);
}

// --- Warnings.

TEST_F(ScriptLayerTest, UnmatchedGotosAndDuplicateLabelsAreReportedWithTheirTexts) {
  Apply(Script({"Title", "", "[HEAD]",
                "Start.",              // line 3
                "[GOTO = Nowhere]",    // line 4
                "[LABEL = A]",         // line 5
                "Middle.",
                "[LABEL = A]",         // line 7: the same label again
                "End.",
                "[GOTO = A]",
                "[LABEL = Lonely]"}));  // line 10
  // Warnings are stored in the order they are found, not by line: the duplicate label comes first,
  // then the two unmatched directives.
  EXPECT_EQ(Warnings(), (std::vector<std::pair<int, int>>{
                            {7, kWarnDuplicateLabel}, {4, kWarnGotoWithoutLabel}, {10, kWarnLabelWithoutGoto}}));
  QString text;
  SyntaxWarningList::Global().FormatText(text);
  // The formatted text is sorted by line and counts lines from 1, so the stored 4, 7 and 10 appear
  // as 5, 8 and 11. A line break stands between entries but not after the last.
  EXPECT_EQ(text, QStringLiteral("line=   5 :syntax warning 6044: GOTO directive has no corresponding LABEL directive.\r\n"
                                 "line=   8 :syntax warning 6046: Duplication of the goto LABEL.\r\n"
                                 "line=  11 :syntax warning 6045: LABEL directive has no corresponding GOTO directive."));
  // The GOTO after "End." leads to box 1, the first of the two boxes labelled A.
  EXPECT_EQ(Lines(gotoLines), (LineSet{{2, 1, true, ""}}));
}

// "Shallow." is indented less than the box before it, so no rule of the tree gives it a parent. It
// is attached to box 0 all the same, and the state kIndentAttached records that this was a
// fallback. With GOTOLOGIC the parents come out the same but no warning is given.
TEST_F(ScriptLayerTest, ABoxThatNothingAttachesIsAnIndentViolationUnlessGotoLogicIsOn) {
  Apply(Script({"Title", "", "[HEAD]", "\tDeep.", "Shallow."}));
  EXPECT_EQ(Parents(), (std::vector<int>{-1, 0}));
  EXPECT_TRUE(At(1)->HasState(Box::kIndentAttached));
  EXPECT_EQ(Warnings(), (std::vector<std::pair<int, int>>{{4, kWarnIndentViolation}}));
  // The warning code also serves as the number of its message in the string table.
  EXPECT_EQ(LoadResourceString(kWarnIndentViolation), QStringLiteral("Indent violation."));

  Apply(Script({"Title", "", "[GOTOLOGIC]", "[HEAD]", "\tDeep.", "Shallow."}));
  EXPECT_EQ(Parents(), (std::vector<int>{-1, 0}));
  EXPECT_TRUE(Warnings().empty());
}

// --- GOTO logic.

// An IF whose Yes branch jumps to the box after it.
QString GotoFromYes(const QString& yesLine) {
  // The caller's line goes in as it is, so it must bring its own tab to count as a branch. The
  // GOTO follows it directly and therefore belongs to the Yes box.
  return JoinScript({"Title", "", "[GOTOLOGIC]", "[HEAD]",
                     "Ask?",
                     yesLine,
                     "\t[GOTO = T]",
                     "\t(No) Stop.",
                     "[LABEL = T]",
                     "Target."});
}

// The Yes box disappears and its label is put in front of the target's text without a blank. The
// list keeps script order, with the target last, while the tree puts the target first among the
// children, where the Yes box was. The parent table cannot show that sibling order, hence the walk
// from first child to next sibling.
TEST_F(ScriptLayerTest, UnderGotoLogicALabelOnlyBranchGivesItsPlaceAndLabelToItsGotoTarget) {
  Apply(GotoFromYes(QStringLiteral("\t(Yes)")));
  EXPECT_EQ(Texts(), (std::vector<QString>{"Ask?", "(No) Stop.", "(Yes)Target."}));
  Box* ask = At(0);
  EXPECT_EQ(ask->GetFirstChild(), At(2));
  EXPECT_EQ(ask->GetFirstChild()->GetNextSibling(), At(1));
  EXPECT_TRUE(At(2)->IsBranch());
  EXPECT_TRUE(Lines(gotoLines).empty());
  EXPECT_EQ(Lines(lines), (LineSet{{0, 1, true, ""}, {0, 2, true, ""}}));
  EXPECT_TRUE(Warnings().empty());
}

// With a text of its own the Yes box stays, and the target becomes its child, so the parent of box
// 3 is 1 and not the question.
TEST_F(ScriptLayerTest, UnderGotoLogicABranchWithATextOfItsOwnTakesItsTargetAsChild) {
  Apply(GotoFromYes(QStringLiteral("\t(Yes) Go.")));
  EXPECT_EQ(Texts(), (std::vector<QString>{"Ask?", "(Yes) Go.", "(No) Stop.", "Target."}));
  EXPECT_EQ(Parents(), (std::vector<int>{-1, 0, 0, 1}));
  EXPECT_TRUE(Lines(gotoLines).empty()) << "the tree line replaces the GOTO line";
  EXPECT_EQ(Lines(lines), (LineSet{{0, 1, true, ""}, {0, 2, true, ""}, {1, 3, true, ""}}));
}

TEST_F(ScriptLayerTest, UnderGotoLogicABoxWithSeveralGotoTargetsBranchesToThem) {
  Apply(Script({"Title", "", "[GOTOLOGIC]", "[HEAD]",
                "Dispatch.", "[GOTO = A;B]",
                "[LABEL = A]", "First.",
                "[LABEL = B]", "Second."}));
  EXPECT_EQ(Parents(), (std::vector<int>{-1, 0, 0}));
  // No SHAPE directive is given: the box gets this shape because its two jumps have turned into
  // branches.
  EXPECT_EQ(At(0)->GetFormat().GetShapeType(), 21);
  EXPECT_TRUE(At(1)->IsBranch());
  EXPECT_TRUE(At(2)->IsBranch());
}

// --- Order, depths and statements on their own.

TEST_F(ScriptLayerTest, BoxStatementsReorderTheBoxesAndPositionsOutsideTheListAreIgnored) {
  Apply(Script({"Title", "", "[HEAD]", "A.", "B.", "C."}));
  ScriptStatementList order;
  // Only m_box matters for the order. The 7 and the -1 name no box, the second 2 names one already
  // placed, so C and A are taken in turn; B, which no statement names, follows at the end.
  for (int position : {2, 7, -1, 2, 0}) order.Append(kKeywordLinkTo, 0).m_box = position;
  list.ReorderByStatements(order);
  EXPECT_EQ(Texts(), (std::vector<QString>{"C.", "A.", "B."}));
}

TEST_F(ScriptLayerTest, DepthsFollowTheTreeRules) {
  Apply(kMixed);
  // A wrong depth is set first, so that the expected values can come only from ComputeDepths.
  for (Box* box : list.GetBoxes()) box->SetDepth(9);
  list.ComputeDepths();
  std::vector<int> depths;
  for (const Box* box : list.GetBoxes()) depths.push_back(box->GetDepth());
  // Start, Is it late?, Yes, No, Count, Take, All counted, Done.
  EXPECT_EQ(depths, (std::vector<int>{0, 0, 1, 1, 0, 1, 0, 0}));
}

// COLOR and SHAPE act on what follows, DESCRIPTION on the box before it. BEGIN and END stretch
// SHAPE over both B and C, and the 5 in the script is stored as shape code 4.
TEST_F(ScriptLayerTest, ColourShapeAndDescriptionStatementsReachTheirBoxes) {
  Apply(Script({"Title", "", "[HEAD]",
                "[COLOR = RED]", "A.",
                "[SHAPE = 5]", "[BEGIN]", "B.", "C.", "[END]",
                "D.", "[DESCRIPTION = about D]"}));
  EXPECT_EQ(At(0)->GetStyle().fillColor, 8);
  EXPECT_EQ(At(1)->GetFormat().GetShapeCode(), 4);
  EXPECT_EQ(At(2)->GetFormat().GetShapeCode(), 4);
  EXPECT_EQ(At(3)->GetDescription(), QStringLiteral("about D"));
  EXPECT_EQ(statements.GetAt(1)->m_box, 0) << "COLOR reached one box";
  // One position cannot name two boxes, so a statement that reached several keeps -1.
  EXPECT_EQ(statements.GetAt(2)->m_box, -1) << "SHAPE reached two";
}

TEST_F(ScriptLayerTest, UnlabelledCaseBranchesAreJoinedOntoOneLineForExport) {
  const QString script = Script({"Title", "", "[HEAD]",
                                 "Pick:",
                                 "\t(very",
                                 "\tlong label).",
                                 "\t(B) Beta."});
  Apply(script);
  // The two lines of the long label make a single box, which is what allows them to be joined
  // below.
  ASSERT_EQ(Parents(), (std::vector<int>{-1, 0, 0}));
  ScriptLineList exported;
  exported.SetText(script);
  list.MergeBranchStatements(exported);
  // The joined text goes to the first of the two lines and loses its closing full stop. The second
  // line is emptied but stays in the list, so "(B) Beta." keeps its position 6.
  EXPECT_EQ(exported.GetAt(4)->GetText(), QStringLiteral("(very long label)"));
  EXPECT_EQ(exported.GetAt(5)->GetText(), QString());
  EXPECT_EQ(exported.GetAt(6)->GetText(), QStringLiteral("(B) Beta."));
}

}  // namespace
}  // namespace vorrel
