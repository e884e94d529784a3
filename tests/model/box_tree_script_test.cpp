/*
 * Applies whole scripts to a layer and checks what comes out: each box's parent by index, the box
 * types and shapes, and the lines as start box, end box, visibility and text. Lines are compared
 * as sets, so their order in the list does not matter, but a missing or additional one fails. The
 * tests go from decisions, cases and loops to fishbones, and end with goto lines, which are kept
 * in a list of their own.
 */
#include "model/script_layer.h"

#include "model/default_formats.h"
#include "platform/string_table.h"
#include "script/script_language.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::LineView;
using test::ScriptLayerTest;
using test::JoinScript;
using LineSet = std::set<LineView>;

// The number beside a text is the index of its box. The title, the blank line and the directives
// make no box, so counting starts at the first text after [HEAD].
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
  // The continuation, box 4, is a child of the IF like the two branches, not of the branch written
  // just before it. What sets the branches apart is IsBranch.
  EXPECT_EQ(Parents(), (std::vector<int>{-1, 0, 1, 1, 1}));
  EXPECT_EQ(At(1)->GetBoxType(), kBoxTypeIfHead);
  EXPECT_TRUE(At(2)->IsBranch());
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
    // This holds for the hidden direct line from 0 to 4 as well, as it also starts at the head;
    // the three lines from the branches to box 4 expect 0.
    EXPECT_EQ(line->GetAttributes().Get(LineAttributes::Field::TextEnd), fromHead ? 1 : 0)
        << "lines of a head with several children carry their text at the end";
  }
}

TEST_F(ScriptLayerTest, ALoopWithUntilClosesBackToItsHead) {
  Apply(Script({"Title", "",
                "[LOOP]",
                "Count items.",      // 0
                "\tTake one.",       // 1
                "[UNTIL]",
                "All counted.",      // 2
                "Report."}));        // 3
  // The UNTIL box hangs from the loop head, not from the body, and the flow goes on below it:
  // "Report." has parent 2. The line from 2 to 0 closes the loop, while the direct line from 0 to
  // 2 exists but is hidden.
  EXPECT_EQ(Parents(), (std::vector<int>{-1, 0, 0, 2}));
  EXPECT_EQ(At(0)->GetBoxType(), kBoxTypeLoopHead);
  EXPECT_GE(At(0)->GetFormat().GetShapeType(), 33);
  EXPECT_EQ(At(2)->GetBoxType(), kBoxTypeLoopUntil);
  EXPECT_EQ(Lines(lines), (LineSet{{0, 1, true, ""},
                                 {1, 2, true, ""},
                                 {2, 0, true, ""},
                                 {0, 2, false, ""},
                                 {2, 3, true, ""}}));
  EXPECT_EQ(statements.GetAt(0)->m_box, 0) << "LOOP records its box";
  EXPECT_EQ(statements.GetAt(1)->m_box, 2) << "UNTIL records its box";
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
  // The shape number is the low byte of the entry's style. Every box must carry it, the innermost
  // ones included.
  const int shape = GetDefaultFormats().GetShapeEntry(4).style & 0xFF;
  for (const Box* box : list.GetBoxes()) {
    EXPECT_EQ(box->GetBoxType(), kBoxTypeTreeHead);
    EXPECT_EQ(box->GetFormat().GetShapeType(), shape);
  }
  EXPECT_EQ(Lines(lines), (LineSet{{0, 1, true, ""}, {1, 2, true, ""}, {0, 3, true, ""}, {3, 4, true, ""}}));
}

TEST_F(ScriptLayerTest, AFishboneKeepsAFishboneShapeItHasAndLosesItWithoutTheDirective) {
  const QString script = Script({"Title", "", "[FISHBONE]", "Cause\\", "\tEffect."});
  Apply(script);
  // Only the head is changed by hand. Applying the script again must keep 40 there and hand it
  // down to the child, instead of going back to the default shape.
  At(0)->GetFormat().SetShape(40);
  Apply(script);
  EXPECT_EQ(At(0)->GetFormat().GetShapeType(), 40);
  EXPECT_EQ(At(1)->GetFormat().GetShapeType(), 40);
  Apply(Script({"Title", "", "[HEAD]", "Cause\\", "\tEffect."}));
  EXPECT_EQ(At(0)->GetFormat().GetShapeType(), 0);
}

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
  // Semicolons separate the targets and a comma precedes the line text. The blank target between
  // the semicolons makes no line, and "l2" finds the label L2, so case does not count.
  EXPECT_EQ(Lines(gotoLines), (LineSet{{0, 2, true, "retry"}, {0, 3, true, ""}}));
  EXPECT_EQ(Parents(), (std::vector<int>{-1, 0, 1, 2}));
  EXPECT_EQ(Lines(lines), (LineSet{{0, 1, true, ""}, {1, 2, true, "onward"}, {2, 3, true, ""}}));
  EXPECT_EQ(gotoBuilt, 1);
  EXPECT_TRUE(Warnings().empty());
  const ScriptStatement& jump = *statements.GetAt(1);
  EXPECT_TRUE(jump.IsMarked());
  EXPECT_EQ(jump.m_box, 0);
  const ConnectorLine* first = LineObjects(gotoLines).front();
  // Statements count from 0 with [HEAD]: GOTO is 1, LINETEXT 2 and the label L1 3, which gives (1,
  // 3).
  EXPECT_EQ(first->GetChannelStart(), Point(1, 3)) << "the positions of the GOTO and LABEL statements";
}

}  // namespace
}  // namespace vorrel
