// The outline pre-pass: indented outlines become explicit scripts in
// "pre.tmp", compared here with the texts they must give.
#include "scriptlib/outline_prepass.h"
#include "scriptlib/driver.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/pre_scans.h"
#include "scriptlib_fixture.h"
#include "token_stream.h"

#include <string>

namespace scrib::test {

namespace {

// Runs indented outlines through pass 1 and the pre-pass and compares the explicit script that
// comes out byte for byte. PrePass opens the outline as the run's source, lets ScanLabels run its
// commands, calls RunOutlinePrePass and returns what stands in "pre.tmp". The settings, the open
// files and the messages are global, so a test that converts more than once closes the files and
// resets the run in between. Further tests feed the written script to pass 2, go beyond the
// limits, and call the small line helpers directly.
class PrePassTest : public RunFixture {
 protected:
  // Pass 1 over the outline (its commands run), then the pre-pass.
  QByteArray PrePass(const QByteArray& outline, int type) {
    SetDiagramType(type);
    UseScript("outline.vrl", outline);
    g_settings.passNumber = 1;
    ScanLabels();
    RunOutlinePrePass();
    return ReadFile("pre.tmp");
  }
};

struct PrePassCase {
  const char* name;
  const char* outline;
  int type;
  const char* written;
};

// In the first case "Ship it." is indented below "Check order?", so "?end" is written as soon as
// "Bill." returns to column 0. Added end markers carry no line command, since no source line
// stands behind them. A tree chart's heads also gain a trailing backslash.
TEST_F(PrePassTest, WritesExplicitScripts) {
  const PrePassCase cases[] = {
      {"process chart with a decision", "Check order?\n  Ship it.\nBill.\n", kProcessChart,
       "{*HIDE ALL}{*LINE 1} Check order?\n{*LINE 2}   Ship it.\n?end\n{*LINE 3} Bill.\n"},
      {"the same outline as a tree chart", "Check order?\n  Ship it.\nBill.\n", kTreeChart,
       "{*HIDE ALL}{*PARAGRAPH OFF}{*LINE 1} Check order?\\\n{*LINE 2}   Ship it.\n\\end\n{*LINE 3} Bill.\n"},
      {"two heads still open at the end", "Loop;\n  Is it?\n    Do.\n", kProcessChart,
       "{*HIDE ALL}{*LINE 1} Loop;\n{*LINE 2}   Is it?\n{*LINE 3}     Do.\n?end\n;end\n"},
      {"a title line", "Orders\n\nTake.\n  Ship.\n", kTreeChart,
       "{*HIDE ALL}{*PARAGRAPH OFF}Orders\n\n{*LINE 3} Take.\\\n{*LINE 4}   Ship.\n\\end\n"},
      {"a chosen mark set keeps its own", "{*SHOW .}\nCheck?\n  Ship.\n", kProcessChart,
       "{*SHOW .}\n{*LINE 2} Check?\n{*LINE 3}   Ship.\n?end\n"},
      {"held-back labels", "Start.\n-lab\nStep.\n>lab\n", kProcessChart,
       "{*HIDE ALL}{*LINE 1} Start.\n{*LINE 2} -lab\n{*LINE 3} Step.\n{*LINE 4} >lab\n"},
      {"decision tree keeps its own symbols", "Size?\n\tBig:\n\t\tShip.\n\tSmall!\n", kDecisionTree,
       "{*HIDE ALL}{*PARAGRAPH OFF}{*LINE 1} Size?\n{*LINE 2} \tBig:\n{*LINE 3} \t\tShip.\n        :end\n"
       "{*LINE 4} \tSmall!\n?end\n"},
  };
  for (const PrePassCase& c : cases) {
    SCOPED_TRACE(c.name);
    CloseRunFiles();
    FreeWorkBuffers();
    ResetRun();
    ASSERT_TRUE(AllocateWorkBuffers());
    // The result is read back from the private folder, so the work directory has to point there
    // once the run has been reset.
    ASSERT_TRUE(CopyPath(g_settings.workDir, Path("").c_str()));
    EXPECT_EQ(PrePass(c.outline, c.type), QByteArray(c.written));
    // The run now reads the written script instead of the outline.
    EXPECT_EQ(g_settings.sourcePath, Path("pre.tmp"));
    EXPECT_EQ(g_settings.outlineRequest, 2);
  }
}

TEST_F(PrePassTest, OutlineNumbersCountIntoTreeLevels) {
  g_settings.outlineNumbersFirst = true;
  // Nothing is indented here: the levels come from the numbers alone. "1.1" and "1.2" lie below
  // "1", and "2" closes it with "\end".
  EXPECT_EQ(PrePass("1 Top\n1.1 Sub\n1.2 Sub two\n2 Next\n", kTreeChart),
            "{*HIDE ALL}{*PARAGRAPH OFF}{*LINE 1} 1 Top\\\n{*LINE 2} 1.1 Sub\n{*LINE 3} 1.2 Sub two\n\\end\n"
            "{*LINE 4} 2 Next\n");
}

TEST_F(PrePassTest, StrayEndMarkersAreDroppedAfterMissingEndWarning) {
  g_settings.prePassForMissingEnd = true;
  EXPECT_EQ(PrePass("Is it?\n  Yes.\n?end\n:END\nBill.\n", kProcessChart),
            "{*HIDE ALL}{*LINE 1} Is it?\n{*LINE 2}   Yes.\n?end\n{*LINE 5} Bill.\n");
}

TEST_F(PrePassTest, OutlineIncludeAddsItsBaseIndentation) {
  WriteFile("sub.vrl", "Inner.\nMore.\n");
  // Lines of the included file count from 1 again, and the outer count goes on with 3 after them.
  EXPECT_EQ(PrePass("Top?\n  #sub\nAfter.\n", kProcessChart),
            "{*HIDE ALL}{*LINE 1} Top?\n  {*LINE 1} Inner.\n  {*LINE 2} More.\n?end\n{*LINE 3} After.\n");
}

TEST_F(PrePassTest, PassTwoReadsTheWrittenScriptWithRealLineNumbers) {
  PrePass("Check order?\n  Ship it.\n\nBill.\n", kProcessChart);
  StartPassTwo();
  EXPECT_EQ(ScanToEnd(), "TEXT:Check TEXT:order ? TEXT:Ship TEXT:it . IFEND TEXT:Bill .");
  EXPECT_EQ(g_commands.lineOverride, 4);
}

TEST_F(PrePassTest, OutlineBeyondTheLimitsIsNotConverted) {
  QByteArray deep;
  // Each line is one blank deeper than the last, so none closes a head: the limit plus two lines
  // leave one head too many open.
  for (int i = 0; i <= kOpenOutlineHeadLimit + 1; ++i) deep += QByteArray(i, ' ') + "Level\n";
  PrePass(deep, kTreeChart);
  EXPECT_EQ(g_messages.lastError, kMsgCannotConvert);
  EXPECT_EQ(g_settings.sourcePath, Path("outline.vrl"));

  CloseRunFiles();
  ResetRun();
  ASSERT_TRUE(AllocateWorkBuffers());
  ASSERT_TRUE(CopyPath(g_settings.workDir, Path("").c_str()));
  // This outline is only one level deep; its overlong line alone makes it fail.
  PrePass("Top\n" + QByteArray(1960, 'x') + "\n", kTreeChart);
  EXPECT_EQ(g_messages.lastError, kMsgCannotConvert);
}

TEST_F(PrePassTest, OutlineCommandOffStopsTheDriverFromRunningIt) {
  SetDiagramType(kAutoType);
  g_settings.passNumber = 1;
  OutlineCommand("off");
  EXPECT_EQ(g_settings.outlineRequest, 0);
  // A later "on" does not bring back what "off" has cancelled.
  OutlineCommand("on");
  EXPECT_EQ(g_settings.outlineRequest, 0);
  EXPECT_FALSE(g_settings.prePassRunning);
}

TEST_F(PrePassTest, LineHelpers) {
  EXPECT_EQ(IsLabelLine("  -here  "), 1);
  EXPECT_EQ(IsLabelLine(""), 1);
  EXPECT_EQ(IsLabelLine("- here"), 0);
  EXPECT_EQ(IsLabelLine("-here now"), 0);
  EXPECT_STREQ(LineMarker(3), "");
  g_settings.lineMarkers = true;
  EXPECT_STREQ(LineMarker(3), "{*LINE 3} ");
  g_settings.tabWidth = 4;
  // With stops every 4 columns, "b" lands in column 4 and the two tabs after it lead to 8 and then
  // 12, where "c" goes.
  char line[32] = "a\tb\t\tc";
  ExpandTabs(line, sizeof line);
  EXPECT_STREQ(line, "a   b       c");
}

}  // namespace

}  // namespace scrib::test
