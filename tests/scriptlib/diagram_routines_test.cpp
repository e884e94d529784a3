/*
 * Checks the routines that walk, compare, trim and extend the diagram held in the shared globals.
 * Each test builds boxes and links in g_model through the create calls, runs one routine and reads
 * the result back from g_model, g_buffers or g_messages. The tests change these globals directly,
 * so the order of steps within a test matters: marks, counts and flags left by one step are the
 * input of the next.
 */
#include "scriptlib/diagram_routines.h"

#include "scriptlib/diagram_model.h"
#include "scriptlib/driver.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/run_state.h"
#include "scriptlib_fixture.h"

#include <vector>

namespace scrib::test {

namespace {

// A failed ASSERT leaves only this helper, not the test that called it; the test would go on with
// fewer boxes.
void MakeBoxes(int count) {
  for (int i = 0; i < count; ++i) ASSERT_EQ(CreateBox("Box", 1, kKindInline, -1), 0);
}

// Copies one mark more than there are boxes, so five boxes give six values, the last of them
// behind the final box.
std::vector<int> Marks(int start) {
  MarkReachableFrom(start, g_buffers.marks[0]);
  return std::vector<int>(g_buffers.marks[0], g_buffers.marks[0] + g_model.boxCount + 1);
}

}  // namespace

using DiagramRoutines = RunFixture;

TEST_F(DiagramRoutines, MarkReachableFromFollowsEnabledLinksBothWays) {
  MakeBoxes(5);
  EXPECT_EQ(Marks(2), (std::vector<int>{0, 0, 2, 0, 0, 0}));  // no links: only the start

  // Links 0-1 and 2-1 join boxes 0, 1 and 2, although the second one points back at box 1. Box 2
  // is therefore reached from box 0 against the link's direction, while 3 and 4 form a group of
  // their own.
  CreateLink(0, 1, 'I', nullptr, kKindInline);
  CreateLink(2, 1, 'I', nullptr, kKindInline);
  CreateLink(3, 4, 'I', nullptr, kKindInline);
  // The start is a neighbour of its neighbours too.
  EXPECT_EQ(Marks(0), (std::vector<int>{3, 3, 3, 0, 0, 0}));
  EXPECT_EQ(Marks(4), (std::vector<int>{0, 0, 0, 3, 3, 0}));

  g_model.links[1]->enabled = 0;
  EXPECT_EQ(Marks(0), (std::vector<int>{3, 3, 0, 0, 0, 0}));
  g_model.links[1]->enabled = 1;
  // An excluded link is passed over even though it is enabled. Without link 0 the start has no
  // neighbour left and falls back from 3 to 2.
  g_model.excludedLink = 0;
  EXPECT_EQ(Marks(0), (std::vector<int>{2, 0, 0, 0, 0, 0}));
}

TEST_F(DiagramRoutines, FirstDifferenceComparesBoxCountPlusOneMarks) {
  MakeBoxes(3);
  unsigned char* a = g_buffers.marks[0];
  unsigned char* b = g_buffers.marks[1];
  EXPECT_EQ(FirstDifference(a, b), 0);
  // The result is a position counted from 1, with 0 for equal marks: index 3 gives 4.
  b[3] = 1;  // the mark behind the last box counts
  EXPECT_EQ(FirstDifference(a, b), 4);
  a[1] = 2;
  EXPECT_EQ(FirstDifference(a, b), 2);
  b[3] = 0;
  a[1] = 0;
  b[4] = 1;  // beyond box count + 1
  EXPECT_EQ(FirstDifference(a, b), 0);
}

TEST_F(DiagramRoutines, LinkTrimming) {
  MakeBoxes(4);
  const int targets[] = {3, 1, 2, 0, 3, 1};
  // The targets are 3, 1, 2, 0, 3, 1; a limit of 1 keeps the links at 1, 3 and 5, whose targets
  // are 1, 0 and 1.
  for (int to : targets) CreateLink(0, to, 'I', nullptr, kKindInline);
  DropLinksBeyond(1);
  ASSERT_EQ(g_model.linkCount, 3);
  EXPECT_EQ(g_model.links[0]->to, 1);
  EXPECT_EQ(g_model.links[1]->to, 0);
  EXPECT_EQ(g_model.links[2]->to, 1);
  EXPECT_EQ(g_model.links[2]->index, 5);  // kept in order, records unchanged

  ClampLinkCount(5);
  EXPECT_EQ(g_model.linkCount, 3);
  // The count ends below the limit, not at it: a limit of 3 leaves 2 links. A limit of 0 gives 0
  // and not -1.
  ClampLinkCount(3);
  EXPECT_EQ(g_model.linkCount, 2);
  ClampLinkCount(0);
  EXPECT_EQ(g_model.linkCount, 0);
}

TEST_F(DiagramRoutines, EndOfScriptBoxIsAddedOncePerRun) {
  g_commands.shapeNumber = 7;
  g_scan.line = 12;
  AddEndOfScriptBox("detail");
  AddEndOfScriptBox("detail");
  ASSERT_EQ(g_model.boxCount, 1);
  const DiagramBox& box = *g_model.boxes[0];
  EXPECT_STREQ(box.text, "END OF SCRIPT");
  EXPECT_EQ(box.kind, kKindEnd);
  EXPECT_EQ(box.shape, -1);
  EXPECT_EQ(box.line, 12);
  EXPECT_EQ(g_commands.shapeNumber, 7);  // the pending shape waits for the next box
  EXPECT_EQ(g_messages.lastNumber, kMsgEndOfScriptAdded);
  EXPECT_NE(g_messages.warningFlags, 0);

  // Unlike the end box, a stop box is added on each call, so the one box present grows to three.
  AddStopBox("");
  AddStopBox("");
  EXPECT_EQ(g_model.boxCount, 3);
  EXPECT_STREQ(g_model.boxes[2]->text, "STOP");
  EXPECT_EQ(g_messages.lastNumber, kMsgStopAdded);
}

TEST_F(DiagramRoutines, TreeTypesGetNoEndOfScriptBox) {
  for (int type : {kTreeChart, kDecisionTree}) {
    // Both flags are cleared so that the diagram type alone can keep the box out.
    g_model.endOfScriptAdded = false;
    g_model.noEndOfScriptBox = false;
    ASSERT_EQ(SetDiagramType(type), 0);
    AddEndOfScriptBox("");
    EXPECT_EQ(g_model.boxCount, 0) << type;
  }
}

TEST_F(DiagramRoutines, ChoiceOutsideIfOrCaseIsAnErrorInPassTwoOfTypesOneAndThree) {
  struct Case {
    int type;
    int pass;
    int frameKind;  // -1: no open structure
    bool reported;
  } cases[] = {
      {kProcessChart, 2, -1, true},       {kProcessChart, 2, kKindLoop, true},  {kTreeChart, 2, kKindTree, true},
      {kProcessChart, 2, kKindIf, false}, {kProcessChart, 2, kKindCase, false}, {kProcessChart, 1, -1, false},
      {kDecisionTree, 2, -1, false},
  };
  for (const Case& c : cases) {
    // Fresh message state keeps the error of one case from counting for the next.
    g_messages = MessageState{};
    g_settings.diagramType = c.type;
    g_settings.passNumber = c.pass;
    g_scan.choiceAtLineStart = true;
    g_scan.choiceLine = 6;
    g_model.frameIndex = c.frameKind < 0 ? -1 : 0;
    if (c.frameKind >= 0) g_model.frames[0].kind = c.frameKind;
    CheckChoicePlacement();
    EXPECT_EQ(g_messages.lastError == kMsgChoiceOutsideIf, c.reported) << c.type << " " << c.frameKind;
    if (c.reported) {
      EXPECT_EQ(g_messages.lastLine, 6);
    }
  }
}

}  // namespace scrib::test
