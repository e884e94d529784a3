// Old scripts converted whole through the loaded library: the description and
// link files byte for byte, the side files, the checks, and the reader
// contract of the main program's import.
#include "conversion_fixture.h"
#include "scriptlib/run_state.h"

namespace scrib::test {

namespace {

constexpr int kGotoType = 3;
constexpr int kNoType = 2;
constexpr int kYesType = 1;

struct Golden {
  const char* name;
  const char* script;
  const char* type;
  int result;
  VrlBytes description;
  VrlBytes links;
};

// 1600 nested ifs hold two parser states each; the innermost yes choice
// nests its brackets past the parser's 4096 states (a line holds at most
// 2000 characters, a diagram 2048 open structures).
std::string DeepScript() {
  std::string script = "{*OUTLINE OFF}\n";
  for (int level = 0; level < 1600; ++level) script += "Q?\n(y)\n";
  script += "Q?\n" + std::string(999, '(') + std::string(999, ')') + "\nDone.\n";
  return script;
}

}  // namespace

// Each expected file is derived by hand from the script: boxes in the order
// they are made, start (4) and end (5) kinds from the links, links sorted by
// their boxes.
TEST_F(Conversion, GoldenDiagrams) {
  const Golden goldens[] = {
      {"flat flow", "Start.\nWork.\nDone.\n", "-1", 0,
       VrlBytes().Head(1, "", 3).Box(4, "Start.", 0).Box(1, "Work.", 0).Box(5, "Done.", 0),
       VrlBytes().Number(2).Link(0, 1, 0).Link(1, 2, 0)},
      {"if with yes and no", "Is it ok?\n(yes)\nShip it.\n(no)\nRefuse.\n?end\nNext.\n", "-1", 0,
       VrlBytes().Head(1, "", 4).Box(0, "Is it ok?", 0).Box(1, "Ship it.", 1).Box(1, "Refuse.", 1).Box(5, "Next.", 0),
       VrlBytes().Number(4).Link(0, 1, kYesType, "yes").Link(0, 2, kNoType, "no").Link(1, 3, 0).Link(2, 3, 0)},
      {"case with two arms and a default", "Check:\n(a)\nDo a.\n(b)\nDo b.\n()\nDo other.\n:end\nAfter.\n", "-1", 0,
       VrlBytes()
           .Head(1, "", 7)
           .Box(2, "Check:", 0)
           .Box(3, "a", 1)
           .Box(1, "Do a.", 1)
           .Box(3, "b", 1)
           .Box(1, "Do b.", 1)
           .Box(1, "Do other.", 1)
           .Box(5, "After.", 0),
       VrlBytes()
           .Number(8)
           .Link(0, 1, 0)
           .Link(0, 3, 0)
           .Link(0, 5, 0)
           .Link(1, 2, 0)
           .Link(2, 6, 0)
           .Link(3, 4, 0)
           .Link(4, 6, 0)
           .Link(5, 6, 0)},
      {"loop whose body falls off its end", "Again;\nWork.\nMore.\n;end\nAfter.\n", "-1", 0,
       VrlBytes().Head(1, "", 4).Box(6, "Again;", 0).Box(1, "Work.", 1).Box(1, "More.", 1).Box(5, "After.", 0),
       VrlBytes().Number(4).Link(0, 1, kYesType, "Yes").Link(0, 3, kNoType, "No").Link(1, 2, 0).Link(2, 0, 0)},
      {"tree chart", "Root\\\nLeaf one.\nLeaf two.\n\\end\n", "-3", 0,
       VrlBytes().Head(3, "", 3).Box(24, "Root\\", 0).Box(5, "Leaf one.", 1).Box(5, "Leaf two.", 1),
       VrlBytes().Number(2).Link(0, 1, 0).Link(0, 2, 0)},
      // A forward goto, a backward one, and the label Hop standing just before
      // a goto, which hands it on to that goto's label.
      {"gotos and labels", "Start.\n>Fwd.\n-Back\nWork.\n-Hop\n>Back.\n-Fwd\nCheck.\n>Hop.\n", "-1", 0,
       VrlBytes()
           .Head(1, "", 3)
           .Number(4)
           .Number(-1)
           .Text("Start.")
           .Number(0)
           .Number(0)
           .Number(1)
           .Name(">Fwd")
           .Number(1)
           .Number(-1)
           .Text("Work.")
           .Number(0)
           .Name("-Back")
           .Number(1)
           .Name(">Back")
           .Number(1)
           .Number(-1)
           .Text("Check.")
           .Number(0)
           .Name("-Fwd")
           .Number(1)
           .Name(">Hop"),
       VrlBytes().Number(3).Link(0, 2, kGotoType).Link(1, 1, kGotoType).Link(2, 1, kGotoType)},
      {"script without statements", "{*MSG nothing here}\n\n", "-1", kWarningsOnlyResult,
       VrlBytes().Head(1, "", 1).Box(5, "EMPTY SCRIPT", 0), VrlBytes().Number(0)},
      {"title and numbering", "Sales\n\nTake order. {*NUMBERS}\nShip.\n", "-1", 0,
       VrlBytes().Head(1, "Sales", 2).Box(4, "1 Take order.", 0).Box(5, "2 Ship.", 0),
       VrlBytes().Number(1).Link(0, 1, 0)},
  };
  for (const Golden& golden : goldens) {
    SCOPED_TRACE(golden.name);
    EXPECT_EQ(Convert(golden.script, golden.type), golden.result) << Errors().constData();
    EXPECT_EQ(Description(), golden.description.Bytes()) << Dump().toStdString();
    EXPECT_EQ(Links(), golden.links.Bytes());
    Decoded();  // the reader contract
    EXPECT_FALSE(Exists("VRL.RC"));
    EXPECT_FALSE(Exists("VRL.atc"));
  }
}

TEST_F(Conversion, RowsAndColumnsGoToTheRowColumnFile) {
  EXPECT_EQ(Convert("Take. {*R 2 1}\nShip. {*R 1 3}\n", "-1"), 0);
  EXPECT_EQ(ReadFile("VRL.RC"), "2 3\n#ROWS\n1\n2\n#COLS\n1\n2\n3\n#BOXES\n2 1\n1 3\n");
  Decoded();

  // Named rows; two boxes in one cell leave out the box positions.
  EXPECT_EQ(Convert("{*ROWNAMES North,South}\nTake. {*R 1 1}\nShip. {*R 1 1}\n", "-1"), 0);
  EXPECT_EQ(ReadFile("VRL.RC"), "2 1\n#ROWS\nNorth\nSouth\n#COLS\n1\n");

  // Counts are clamped; a box beyond them takes no part in the cell test.
  EXPECT_EQ(Convert("Take. {*R 60 10}\nShip. {*R 1 1}\nBill. {*R 60 10}\n", "-1"), 0);
  QByteArray expected = "49 10\n#ROWS\n";
  for (int row = 1; row <= 49; ++row) expected += QByteArray::number(row) + '\n';
  expected += "#COLS\n";
  for (int column = 1; column <= 10; ++column) expected += QByteArray::number(column) + '\n';
  expected += "#BOXES\n60 10\n1 1\n60 10\n";
  EXPECT_EQ(ReadFile("VRL.RC"), expected);
}

TEST_F(Conversion, AttachmentsGoToTheAttachmentFile) {
  EXPECT_EQ(Convert("Take. {*ATTACH notes.doc}\nShip.\nBill. {*ATTACH bill.xls}\n", "-1"), 0);
  EXPECT_EQ(ReadFile("VRL.atc"), "0 notes.doc\n2 bill.xls\n");
  Decoded();
}

TEST_F(Conversion, CombinedListFileListsBoxesAndTheirJoins) {
  EXPECT_EQ(Convert("Is it ok?\n(yes)\nShip it. {*DATA 42}\n(no)\nRefuse.\n?end\nNext.\n", "-1", {"-).lst"}), 0);
  EXPECT_EQ(ReadFile("VRL.lst"),
            "T   4 \nF   0 Is it ok?\nJ   1 yes\nJ   2 no\nI   1 Ship it.\x01"
            "42\nJ   3 I\nI   2 Refuse.\nJ   3 I\nI   3 Next.\n");
}

TEST_F(Conversion, MainProgramImportReadsTheFilesIntoItsTree) {
  ASSERT_EQ(Convert("Is it ok?\n(yes)\nShip it.\n(no)\nRefuse.\n?end\nNext.\n", "-1"), 0);
  const ImportedTree tree(Description(), Links());
  EXPECT_EQ(tree.BoxCount(), 4);
  EXPECT_EQ(tree.ScriptLines(), QStringList({"Is it ok?\\", "\tShip it.\\", "Next.\\", "\tRefuse.\\", "Next.\\"}));
}

TEST_F(Conversion, StopBoxesEndWhatFlowsPastTheLastBox) {
  struct Case {
    const char* script;
    const char* help;
  } cases[] = {
      {"Is it?\n(yes)\nGo.\n?end\n", "Choice had only one exit."},
      {"Again;\nWork.\n;end\n", "Loop had no exit."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Convert(c.script, "-1"), kWarningsOnlyResult);
    const DecodedDiagram diagram = Decoded();
    ASSERT_FALSE(diagram.boxes.isEmpty());
    EXPECT_EQ(diagram.boxes.last().text, "STOP");
    EXPECT_EQ(diagram.boxes.last().kind, 5);
    EXPECT_TRUE(Errors().contains(QByteArray("WARNING # 23: STOP added.\n") + c.help + '\n')) << Errors().constData();
  }
}

TEST_F(Conversion, TwoLinksBetweenTheSameBoxesAreWrittenOnce) {
  // The second goto's source is the first goto's source too: both lead to X.
  EXPECT_EQ(Convert("Start.\n>X.\n>X.\n-X\nEnd.\n", "-1"), 0);
  EXPECT_EQ(Links(), VrlBytes().Number(1).Link(0, 1, kGotoType).Bytes());
  EXPECT_EQ(Decoded().boxes[0].kind, 4);  // one goto leaves it after all
}

TEST_F(Conversion, BridgeSortingPutsNeededGotosAfterTheFlow) {
  const char* script = "Start.\n-Back\nWork.\nAgain?\n(yes)\n>Back.\n(no)\n>Out.\n?end\nSkipped.\n-Out\nEnd.\n";
  EXPECT_EQ(Convert(script, "-1"), 0);
  EXPECT_EQ(Links(), VrlBytes()
                         .Number(5)
                         .Link(0, 1, 0)
                         .Link(1, 2, 0)
                         .Link(2, 1, kGotoType, "yes")
                         .Link(2, 4, kGotoType, "no")
                         .Link(3, 4, 0)
                         .Bytes());
  // The yes goto back to Work is not needed to reach any box; the no goto
  // is the only way to End, so it comes before the one that is not.
  EXPECT_EQ(Convert(script, "-1", {"-G"}), 0);
  EXPECT_EQ(Links(), VrlBytes()
                         .Number(5)
                         .Link(0, 1, 0)
                         .Link(1, 2, 0)
                         .Link(3, 4, 0)
                         .Link(2, 4, kGotoType, "no")
                         .Link(2, 1, kGotoType, "yes")
                         .Bytes());
}

TEST_F(Conversion, UndefinedGotoTargetInRepairModeGetsABox) {
  EXPECT_EQ(Convert("Start.\n>Nowhere.\nEnd.\n", "-1"), kWarningsOnlyResult);
  const DecodedDiagram diagram = Decoded();
  ASSERT_EQ(diagram.boxes.size(), 3);
  EXPECT_EQ(diagram.boxes[2].text, "NEEDED FOR LABEL-) | Nowhere");
  EXPECT_EQ(diagram.boxes[2].label, "-Nowhere");
  EXPECT_TRUE(
      Errors().contains("WARNING # 2: Goto found with no matching label.\n"
                        "Check for proper pairing of >Nowhere [line 2] and -Nowhere\n"))
      << Errors().constData();
}

TEST_F(Conversion, ErrorsThatStopTheConversionLeaveNoDiagram) {
  struct Case {
    const char* name;
    std::string script;
    const char* type;
    int result;
    const char* firstError;
  } cases[] = {
      {"end marker without a structure", "{*OUTLINE OFF}\nStart.\n?end\n", "-1", 15,
       "ERROR # 15: If end found with no matching if begin.\nCheck for proper pairing of ? and ?end [line 3] in the "
       "script.\n"},
      {"mismatched end marker", "{*OUTLINE OFF}\nIs it?\n(yes)\nGo.\n:end\n", "-1", 19,
       "ERROR # 19: Case end found with no matching case begin.\nCheck for proper pairing of ? [line 2] and :end "
       "[line 6] in the script.\n"},
      {"labels handed on in a circle", "-A\n>B.\n-B\n>A.\nEnd.\n", "-1", 29,
       "ERROR # 29: Goto loop is closed on itself.\nCheck for language mistake.\n"},
      {"loop inside a tree", "Root\\\nAgain;\nWork.\n;end\n\\end\n", "-6", 5,
       "ERROR # 5: Improper language construction.\nCheck for language mistake.\n"},
      {"stack deeper than the limit", DeepScript(), "-1", 5, "ERROR # 5: Improper language construction.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Convert(QByteArray::fromStdString(c.script), c.type), c.result) << Errors().constData();
    EXPECT_TRUE(Errors().contains(c.firstError)) << Errors().constData();
    EXPECT_TRUE(Description().startsWith(QByteArray::number(-c.result).rightJustified(4, ' ') + ' '))
        << Description().constData();
    EXPECT_EQ(Links(), "");
  }
}

TEST_F(Conversion, TreeIsRefusedInAProcessChart) {
  // The type becomes a process chart after its symbols were chosen for a decision tree.
  EXPECT_EQ(Convert("{*DIAGRAM 1}Root\\\nLeaf.\n\\end\n", "-4"), 21);
  EXPECT_TRUE(
      Errors().contains("ERROR # 8: Tree found in procedure diagram.\n"
                        "Change style sheet to tree or decision tree diagram.\n"))
      << Errors().constData();
}

}  // namespace scrib::test
