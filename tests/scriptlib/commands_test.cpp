// The embedded commands: the table's names and passes, and what each handler
// leaves in the run's settings and on the most recent box.
#include "scriptlib/commands.h"
#include "scriptlib/driver.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/outline_prepass.h"
#include "scriptlib_fixture.h"

#include <QFileInfo>

namespace scrib::test {

namespace {

class CommandTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    // Set after the base SetUp so these values stand when the test starts. Commands of pass 1 are
    // ignored until a test changes the number.
    g_settings.passNumber = 2;
    SetDiagramType(kProcessChart);
  }
  // A command as the reader hands it over: where it stands decides whether
  // statement text was read since the last statement ended.
  void Run(const char* command, bool afterStatementText = false) {
    // Handlers read this flag to choose between the box already made and the next one, so the same
    // command can act on different boxes.
    g_scan.textSincePendingCleared = afterStatementText;
    DispatchCommand(command);
  }
  DiagramBox& Box(int index) { return *g_model.boxes[index]; }
  // The box of a statement whose text was read; its statement then ends.
  int MakeBox(const char* text) {
    g_scan.textSincePendingCleared = true;
    const int made = CreateBox(text, 1, kKindInline, -1);
    g_scan.textSincePendingCleared = false;
    return made;
  }
};

TEST_F(CommandTest, NamesMatchInAnyCaseButOnlyInFull) {
  Run("{*title Sales}");
  EXPECT_STREQ(g_buffers.title, "Sales");
  // Neither a shortened nor a lengthened name matches, and empty braces name no command, so the
  // first title must survive all three.
  Run("{*TIT Other}");
  Run("{*TITLEX Other}");
  Run("{}");
  EXPECT_STREQ(g_buffers.title, "Sales");
}

TEST_F(CommandTest, CommandsOfTheWrongPassAreIgnored) {
  g_settings.passNumber = 1;
  Run("{*TITLE early}");  // pass 2 only
  EXPECT_STREQ(g_buffers.title, "");
  g_settings.passNumber = 2;
  Run("{*DIAGRAM tree}");  // pass 1 only
  EXPECT_EQ(g_settings.diagramType, kProcessChart);
  Run("{*HIDE .}");  // both passes
  EXPECT_EQ(g_commands.endingMarks, kAllMarks & ~kMarkPeriod);
}

TEST_F(CommandTest, ListingTypesRunOnlyOutline) {
  SetDiagramType(kScriptPrint);
  g_settings.passNumber = 1;
  Run("{*HIDE a}");
  Run("{*OUTLINE off}");
  // The marks are untouched, so HIDE did not run. The flag outlineDecided shows that OUTLINE did,
  // which a request of 0 could not prove alone.
  EXPECT_EQ(g_commands.endingMarks, kAllMarks);
  EXPECT_EQ(g_settings.outlineRequest, 0);
  EXPECT_TRUE(g_commands.outlineDecided);
}

TEST_F(CommandTest, RowsAndColumnsOnTheirOwnLineAndAfterAStatementMark) {
  ASSERT_EQ(MakeBox("Do it"), 0);
  Run("{*R 2,3}");  // on its own line after the statement
  EXPECT_EQ(Box(0).row, 2);
  EXPECT_EQ(Box(0).column, 3);
  EXPECT_TRUE(g_commands.rowsAndColumnsUsed);

  // The numbers wait for the box to come: box 0 keeps row 2, and box 1 takes 4 and 5. A blank
  // separates the numbers as well as a comma does.
  Run("{*R 4 5}", true);  // after the mark of the next statement, before its box
  EXPECT_EQ(Box(0).row, 2);
  ASSERT_EQ(MakeBox("Next"), 0);
  EXPECT_EQ(Box(1).row, 4);
  EXPECT_EQ(Box(1).column, 5);
  // Only the column changes; the row set before stays 4.
  Run("{*C 7}");
  EXPECT_EQ(Box(1).column, 7);
  EXPECT_EQ(Box(1).row, 4);
}

TEST_F(CommandTest, ShapeGoesToTheBoxBeforeAndMayLast) {
  Run("{*SHAPE 4}", true);  // no box yet: the number waits
  ASSERT_EQ(MakeBox("Do it"), 0);
  EXPECT_EQ(Box(0).shape, 4);
  // The waiting number is used up by the box that takes it, so a following box would not inherit
  // it.
  EXPECT_EQ(g_commands.shapeNumber, -1);

  Run("{*SHAPE 5}", true);  // after statement text: the box made before
  EXPECT_EQ(Box(0).shape, 5);
  // Without the L the number would serve one box only; with it, boxes 1 and 2 both get shape 6.
  Run("{*SHAPE 6L}");  // on its own line: the next box, and the ones after it
  ASSERT_EQ(MakeBox("Two"), 0);
  ASSERT_EQ(MakeBox("Three"), 0);
  EXPECT_EQ(Box(1).shape, 6);
  EXPECT_EQ(Box(2).shape, 6);
}

TEST_F(CommandTest, AttachmentAndDataGoToTheStatementJustEnded) {
  ASSERT_EQ(MakeBox("Do it"), 0);
  Run("{*ATTACH note}");
  Run(("{*DATA " + std::string(3000, 'd') + "}").c_str());
  EXPECT_STREQ(Box(0).attachmentText, "note");
  EXPECT_EQ(std::strlen(Box(0).dataText), 3000u);
  // The buffer is emptied once the text is on the box, so the next statement does not get the same
  // note.
  EXPECT_STREQ(g_buffers.attachmentText, "");
}

TEST_F(CommandTest, HidingAndShowingEndingMarks) {
  Run("{*HIDE a}");
  EXPECT_EQ(g_commands.endingMarks, 0);
  Run("{*SHOW ?}");
  EXPECT_EQ(g_commands.endingMarks, kMarkQuestion);
  // SHOW adds to the marks already shown, so the question mark stays. The arrow sets two marks,
  // kMarkMinus and kMarkGoto.
  Run("{*SHOW -> :}");
  EXPECT_EQ(g_commands.endingMarks, kMarkQuestion | kMarkMinus | kMarkGoto | kMarkColon);
  EXPECT_TRUE(g_commands.markSetChosen);
}

TEST_F(CommandTest, YesAndNoTexts) {
  // The cases build on each other and must keep their order: the second keeps Ja from the first,
  // and the third keeps Non from the second.
  struct Case {
    const char* command;
    const char* yes;
    const char* no;
  } const cases[] = {
      {"{*YESNO Ja Nein}", "Ja", "Nein"},
      {"{*YESNO  Non}", "Ja", "Non"},  // a leading blank: only the no text
      {"{*YESNO Si}", "Si", "Non"},
  };
  for (const Case& c : cases) {
    Run(c.command);
    EXPECT_STREQ(g_buffers.yesText, c.yes) << c.command;
    EXPECT_STREQ(g_buffers.noText, c.no) << c.command;
  }
  Run(("{*YESNO " + std::string(300, 'y') + "}").c_str());
  // A text that is too long is cut to the limit, not refused.
  EXPECT_EQ(std::strlen(g_buffers.yesText), static_cast<std::size_t>(kLinkTextLimit));
}

TEST_F(CommandTest, DiagramNamesAndNumbers) {
  g_settings.passNumber = 1;
  struct Case {
    const char* command;
    int type;
    int style;
  } const cases[] = {
      {"{*DIAGRAM tree}", kTreeChart, 0}, {"{*DIAGRAM Decision}", kDecisionTree, 0},
      {"{*DIAGRAM 1}", kProcessChart, 0}, {"{*DIAGRAM fishbone}", kTreeChart, 6},
      {"{*DIAGRAM 7}", kAutoType, 7},     {"{*DIAGRAM 0}", kAutoType, 0},
      {"{*DIAGRAM what}", kAutoType, 0},
  };
  for (const Case& c : cases) {
    // Reset before each case, since a type fixed by one case would otherwise carry over into the
    // next. A number can give a style without a type: 7 leaves the type automatic and not fixed,
    // while fishbone gives both.
    g_settings.diagramType = kAutoType;
    g_settings.typeFixed = false;
    g_settings.styleNumber = 0;
    Run(c.command);
    EXPECT_EQ(g_settings.diagramType, c.type) << c.command;
    EXPECT_EQ(g_settings.styleNumber, c.style) << c.command;
    EXPECT_EQ(g_settings.typeFixed, c.type != kAutoType) << c.command;
  }
}

TEST_F(CommandTest, StyleFileOnlyInTheWorkFolder) {
  Run("{*STYLE look.sty}");
  // The file holds nothing but its own full path and a line end.
  EXPECT_EQ(ReadFile("look.sty"), QByteArray::fromStdString(Path("look.sty") + "\n"));
  Run("{*STYLE ../escape.sty}");
  // A full path is refused even though it points into the work folder itself; only a name relative
  // to the folder is taken.
  Run(("{*STYLE " + Path("abs.sty") + "}").c_str());
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("../escape.sty"))));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("abs.sty"))));
}

TEST_F(CommandTest, NamesHeadingsAndSettings) {
  Run("{*ROWNAMES North , South,}");
  Run("{*COLNAMES Q1}");
  // The comma at the end opens a third, empty name, and the blanks around the names are trimmed.
  ASSERT_EQ(g_buffers.rowNameCount, 3);
  EXPECT_STREQ(g_buffers.rowNames[1], "South");
  EXPECT_STREQ(g_buffers.columnNames[0], "Q1");
  Run("{*HEADS One \"Two words\" Three}");
  ASSERT_EQ(g_commands.headingCount, 3);
  EXPECT_STREQ(g_buffers.headingNames[1], "Two words");
  Run("{*NUMBERS  1.1 }");
  EXPECT_TRUE(g_commands.numbering);
  EXPECT_STREQ(g_buffers.numberingFormat, "1.1");
  Run("{*LINE 42}");
  EXPECT_EQ(g_commands.lineOverride, 42);
  // The setting is the reverse of the command: off turns autoPeriod on.
  Run("{*PARAGRAPH off}");
  EXPECT_TRUE(g_settings.autoPeriod);
  Run("{*PARAGRAPH on}");
  EXPECT_FALSE(g_settings.autoPeriod);
  Run("{*ESCCOMMENT}");
  // The cast is needed because char may be signed, and 169 would then compare as a negative
  // number.
  EXPECT_EQ(static_cast<unsigned char>(g_commands.escapeOpen), 169);
  g_settings.passNumber = 1;
  Run("{*FIRST on}");
  EXPECT_TRUE(g_settings.outlineNumbersFirst);
  Run("{*FIRST off}");
  EXPECT_FALSE(g_settings.outlineNumbersFirst);
}

TEST_F(CommandTest, FileCommandSwitchesTheSourceOnceAndOnlyInsideItsFolder) {
  g_settings.passNumber = 1;
  UseScript("main.vrl", "Main.\n");
  WriteFile("other.vrl", "Other.\n");
  Run("{*FILE ../other.vrl}");
  EXPECT_EQ(g_files.source, nullptr);
  EXPECT_EQ(g_messages.lastError, kMsgCannotOpenTemporary);
  Run("{*FILE other.vrl}");  // only the first use counts
  // The refused name has used up the one chance, so a good name in the folder no longer opens a
  // source.
  EXPECT_EQ(g_files.source, nullptr);
}

}  // namespace

}  // namespace scrib::test
