// The scanner of the old script language: the token streams that pass 2
// delivers, what pass 1 notes, and the character reader under them.
#include "scriptlib/scanner.h"
#include "scriptlib/driver.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/source_reader.h"
#include "scriptlib_fixture.h"
#include "token_stream.h"

#include <string>

namespace scrib::test {

namespace {

// Scans small scripts and compares the tokens, or the characters below them, with the text
// expected. ScannerTest mostly works on whole pass 2 streams, written as one string in which
// "TEXT:" marks a word and bare symbols are tokens of their own; some of its tests run pass 1 and
// look at the notes in g_scan. ReaderTest goes one level down and calls ReadSourceChar itself.
// Both work on the global run state that the fixture prepares, so a second scan within a test
// needs the files closed and, where earlier state would matter, a reset.
class ScannerTest : public RunFixture {
 protected:
  // The source stays open afterwards, and the next UseScript overwrites its pointer, so callers
  // close the run's files before they scan again.
  std::string Tokens(const QByteArray& script, int type = kProcessChart) {
    SetDiagramType(type);
    UseScript("script.vrl", script);
    return PassTwoTokens();
  }

  // An if structure stands open, as the parser leaves it inside an if.
  void OpenIfStructure() {
    // Index 0 is the outermost frame. Its kind decides whether brackets are scanned as a choice or
    // as plain text, so tests set it after StartPassTwo and before the first token.
    g_model.frameIndex = 0;
    g_model.frames[0] = StructureFrame{};
    g_model.frames[0].kind = kKindIf;
  }
};

struct StreamCase {
  const char* name;
  const char* script;
  int type;
  const char* tokens;
};

// A symbol that the chart type does not use turns into text: "Is it?" in a tree chart gives
// "TEXT:?", and the period behind it comes from the end of the input, which closes the pending
// statement. The brackets of the first case are text for another reason, as no structure is open
// there.
TEST_F(ScannerTest, DeliversTheTokenStreamsOfTheLanguage) {
  const StreamCase cases[] = {
      {"if without an open structure", "Do this.\nIs it ok?\n(yes)\nGo home.\n?end\n", kProcessChart,
       "TEXT:Do TEXT:this . TEXT:Is TEXT:it TEXT:ok ? TEXT:( TEXT:yes TEXT:) TEXT:Go TEXT:home . IFEND"},
      {"case with an end marker in any case", "Pick:\nDo a.\n  :END.  \n", kProcessChart,
       "TEXT:Pick : TEXT:Do TEXT:a . CASEEND"},
      {"loop", "Repeat;\nStep.\n;end\n", kProcessChart, "TEXT:Repeat ; TEXT:Step . LOOPEND"},
      {"tree", "Root\\\nLeaf.\n\\end\n", kTreeChart, "TEXT:Root \\ TEXT:Leaf . TREEEND"},
      {"end step and hidden step", "Stop here!\nQuiet~\n", kProcessChart, "TEXT:Stop TEXT:here ! TEXT:Quiet ."},
      {"numbers with dots and colons", "Wait 12:30 or 1.5 days.\n", kProcessChart,
       "TEXT:Wait TEXT:12:30 TEXT:or TEXT:1.5 TEXT:days ."},
      {"apostrophes, hyphens and a dot inside", "a.b it's ab-c.\n", kProcessChart,
       "TEXT:a TEXT:. TEXT:b TEXT:it's TEXT:ab-c ."},
      {"an end marker inside a line is text", "Say :end now.\n", kProcessChart, "TEXT:Say TEXT:: TEXT:end TEXT:now ."},
      {"an end marker closes a pending statement", "Loop;\nStep\n;end\n", kProcessChart,
       "TEXT:Loop ; TEXT:Step . LOOPEND"},
      {"text with = and a section heading", "x = 3.\nTopic one =\nStep.\n", kProcessChart, "TEXT:x TEXT:= TEXT:3 ."},
      {"minus and blank versus a label", "- x.\n-lab.\nGo.\n>lab\n", kProcessChart,
       "TEXT:- TEXT:x . TEXT:Go . > LABEL:lab ."},
      {"tree chart masks the if head", "Is it?\n", kTreeChart, "TEXT:Is TEXT:it TEXT:? ."},
      {"tree chart masks labels", "-lab\nGo.\n", kTreeChart, "TEXT:-lab TEXT:Go ."},
      {"process chart masks the tree head", "Root\\\n", kProcessChart, "TEXT:Root TEXT:\\ ."},
      {"last statement without terminator", "Do this\nGo home", kProcessChart, "TEXT:Do TEXT:this TEXT:Go TEXT:home ."},
      {"a command vanishes", "Do {*TITLE Sales} this.\n", kProcessChart, "TEXT:Do TEXT:this ."},
      {"script end stops pass 2", "One.\n=end\nTwo.\n", kProcessChart, "TEXT:One ."},
      {"empty lines and blanks", "\n   \n  Do   it  .\n\n", kProcessChart, "TEXT:Do TEXT:it ."},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRun();
    ASSERT_TRUE(AllocateWorkBuffers());
    ASSERT_TRUE(CopyPath(g_settings.workDir, Path("").c_str()));
    EXPECT_EQ(Tokens(c.script, c.type), c.tokens);
    CloseRunFiles();
  }
}

TEST_F(ScannerTest, CommandInMidLineTakesEffect) {
  EXPECT_EQ(Tokens("Do {*TITLE Sales} this.\n"), "TEXT:Do TEXT:this .");
  EXPECT_STREQ(g_buffers.title, "Sales");
}

TEST_F(ScannerTest, AutoPeriodEndsPendingStatementsAtTheLineFeed) {
  // Without this setting the same two lines would run together into one statement, as the table's
  // case without a terminator shows.
  g_settings.autoPeriod = true;
  EXPECT_EQ(Tokens("Do this\nGo home\n"), "TEXT:Do TEXT:this . TEXT:Go TEXT:home .");
}

TEST_F(ScannerTest, ChoiceBracketsInsideAnOpenIf) {
  SetDiagramType(kProcessChart);
  UseScript("script.vrl", "(yes)\n?end\n");
  StartPassTwo();
  OpenIfStructure();
  // No statement follows the choice: the end marker gets an empty one first.
  EXPECT_EQ(ScanToEnd(), "( TEXT:yes ) EMPTY IFEND");
  EXPECT_TRUE(g_scan.choiceAtLineStart);
  EXPECT_EQ(g_scan.choiceLine, 1);
}

TEST_F(ScannerTest, PassOneNotesStructureSymbolsAndOpenHeads) {
  UseScript("script.vrl", "Is it?\n(yes)\nLoop;\nStep.\n;end\n-here\n");
  g_settings.passNumber = 1;
  ScanLabels();
  // The masks hold one bit per kind: "?" , "(yes)", "Loop;" and "-here" each set theirs among the
  // heads, while ";end" is the only end.
  EXPECT_EQ(g_scan.headsSeen, kIfBit | kChoiceBit | kLoopBit | kLabelBit);
  EXPECT_EQ(g_scan.endsSeen, kLoopBit);
  EXPECT_TRUE(g_scan.endSymbolSeen);
  EXPECT_TRUE(g_scan.structureLeftOpen);    // the if head was never closed
  EXPECT_EQ(g_settings.outlineRequest, 2);  // an end marker: no outline wanted
}

TEST_F(ScannerTest, PassOneFindsAMismatchedEnd) {
  // One head and one end are not enough; they must be of the same kind.
  UseScript("script.vrl", "Loop;\n?end\n");
  g_settings.passNumber = 1;
  ScanLabels();
  EXPECT_TRUE(g_scan.structureLeftOpen);
}

TEST_F(ScannerTest, LineNumbersFollowTheSource) {
  SetDiagramType(kProcessChart);
  UseScript("script.vrl", "One.\n\n{*R 1\n}Two.\nThree.\n");
  StartPassTwo();
  std::vector<int> lines;
  for (int token = ScanToken(); token != kTokenEnd; token = ScanToken()) {
    if (token == kTokenText) lines.push_back(g_scan.line);
    ActAsParser(token);
  }
  EXPECT_EQ(lines, (std::vector<int>{1, 4, 5}));
}

TEST_F(ScannerTest, CarriageReturnLineFeedScansLikeLineFeed) {
  const std::string withLf = Tokens("Is it?\n  Yes.\n?end\nDone\n");
  CloseRunFiles();
  ResetRun();
  ASSERT_TRUE(AllocateWorkBuffers());
  EXPECT_EQ(Tokens("Is it?\r\n  Yes.\r\n?end\r\nDone\r\n"), withLf);
}

TEST_F(ScannerTest, TokenOfTwoThousandCharactersEndsTheRun) {
  EXPECT_EQ(Tokens(QByteArray(1990, 'w') + ".\n"), "TEXT:" + std::string(1990, 'w') + " .");
  CloseRunFiles();
  ResetRun();
  ASSERT_TRUE(AllocateWorkBuffers());
  ASSERT_TRUE(CopyPath(g_settings.workDir, Path("").c_str()));
  // The result is empty although "Start." was scanned before the overlong word: a run that ends
  // this way delivers no stream at all.
  EXPECT_EQ(Tokens("Start.\n" + QByteArray(5000, 'w') + ".\nMore.\n"), "");
  EXPECT_EQ(g_messages.lastError, kMsgLexYacc);
  EXPECT_TRUE(ErrorFileText().contains("Token buffer overflow"));
}

TEST_F(ScannerTest, SameScriptGivesTheSameTokensAfterAReset) {
  // The include names a file that does not exist, and the last word is beyond the token limit, so
  // the reset has to clear up after a run that met errors.
  const QByteArray script = "Is it?\n(yes)\n#missing\nGo.\n?end\n" + QByteArray(3000, 'x') + "\n";
  const std::string first = Tokens(script);
  CloseRunFiles();
  FreeWorkBuffers();
  ResetRun();
  ASSERT_TRUE(AllocateWorkBuffers());
  ASSERT_TRUE(CopyPath(g_settings.workDir, Path("").c_str()));
  EXPECT_EQ(Tokens(script), first);
}

class ReaderTest : public RunFixture {
 protected:
  // The "|" stands for the negative value at the end of the input. A result without it stopped at
  // the limit instead.
  std::string ReadAll(int limit = 20) {
    std::string read;
    for (int i = 0; i < limit; ++i) {
      const int c = ReadSourceChar(g_files.source);
      if (c < 0) return read + "|";
      read += static_cast<char>(c);
    }
    return read;
  }
};

TEST_F(ReaderTest, EndOfFileGivesLineFeedsInEveryPassAndState) {
  for (int pass = 1; pass <= 2; ++pass) {
    for (int state : {kNothingPending, kTextPending, kChoiceWithoutStatement}) {
      SCOPED_TRACE(pass * 10 + state);
      CloseRunFiles();
      UseScript("end.vrl", "ab");
      ResetReader();
      g_settings.passNumber = pass;
      g_scan.statementState = state;
      // The file holds no line feed of its own; the reader adds both before it reports the end.
      EXPECT_EQ(ReadAll(), "ab\n\n|");
    }
  }
}

TEST_F(ScannerTest, EndOfInputClosesOnlyAPendingStatement) {
  struct Case {
    const char* script;
    const char* tokens;
  } const cases[] = {
      {"Go home", "TEXT:Go TEXT:home ."},       // text pending: closed with a period
      {"Go home.", "TEXT:Go TEXT:home ."},      // closed already
      {"(yes)", "( TEXT:yes )"},                // a choice with no statement yet
      {"Go\n(yes)", "TEXT:Go . ( TEXT:yes )"},  // a choice closes the statement before it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    CloseRunFiles();
    SetDiagramType(kProcessChart);
    UseScript("script.vrl", c.script);
    StartPassTwo();
    OpenIfStructure();
    EXPECT_EQ(ScanToEnd(), c.tokens);
  }
}

TEST_F(ReaderTest, BadCharacterIsReportedAndEndsTheInput) {
  // The literal is split because "c" and "d" are hex digits and would otherwise become part of the
  // escape.
  UseScript("bad.vrl", QByteArray("ab\x01"
                                  "cd",
                                  5));
  g_settings.passNumber = 1;
  EXPECT_EQ(ReadAll(), "ab|");
  EXPECT_EQ(g_scan.badCharacter, 1);
  EXPECT_EQ(g_messages.lastError, kMsgSourceNotText);
  EXPECT_TRUE(ErrorFileText().contains("Bad Character ASCII 1"));
}

TEST_F(ReaderTest, ZeroByteBeforeTheOptionsEndedIsOnlyNoted) {
  UseScript("bad.vrl", QByteArray("a\0b", 3));
  g_settings.passNumber = 0;
  EXPECT_EQ(ReadAll(), "a|");
  // A zero byte is noted as 256, whereas other bad characters keep their own code. In pass 0 no
  // message is raised.
  EXPECT_EQ(g_scan.badCharacter, 256);
  EXPECT_EQ(g_messages.lastError, 0);
}

TEST_F(ReaderTest, CommandsAreTakenOutAndRunWithNesting) {
  UseScript("cmd.vrl", "a{*TITLE x {y} z}b\n");
  g_settings.passNumber = 2;
  // One line feed comes from the file, the other from its end. The inner brace pair does not end
  // the command and stays in the title.
  EXPECT_EQ(ReadAll(4), "ab\n\n");
  EXPECT_STREQ(g_buffers.title, "x {y} z");
}

TEST_F(ReaderTest, CommandBeyondItsBudgetIsDropped) {
  UseScript("long.vrl", "{*TITLE " + QByteArray(3000, 'x') + "}after\n");
  g_settings.passNumber = 2;
  // The whole command goes, up to its closing brace, and no shortened title is set.
  EXPECT_EQ(ReadAll(6), "after\n");
  EXPECT_STREQ(g_buffers.title, "");
}

TEST_F(ReaderTest, UnbalancedQuoteSwallowsTheRestWithoutRunning) {
  UseScript("open.vrl", "a{*TITLE never\nmore\n");
  g_settings.passNumber = 2;
  // With no closing brace, everything up to the end of the file belongs to the command, which
  // therefore never runs.
  EXPECT_EQ(ReadAll(), "a\n\n|");
  EXPECT_STREQ(g_buffers.title, "");
}

TEST_F(ReaderTest, PushbackReturnsFirstAndHasItsLimit) {
  UseScript("push.vrl", "z");
  g_settings.passNumber = 1;
  EXPECT_EQ(PushBackText("xy"), 0);
  // Pushed-back text keeps its order and comes before the file's "z".
  EXPECT_EQ(ReadAll(3), "xyz");
  ResetReader();
  for (int i = 0; i < kPushBackLimit; ++i) ASSERT_EQ(PushBackChar('p'), 0);
  // A full buffer refuses a single character and a text alike, with -1.
  EXPECT_EQ(PushBackChar('q'), -1);
  EXPECT_EQ(PushBackText("q"), -1);
}

TEST_F(ReaderTest, TextCheckReadsThroughTheReader) {
  UseScript("text.vrl", "{*DIAGRAM tree}Plain text.\n");
  g_settings.passNumber = 1;
  EXPECT_TRUE(CheckTextSource());
  EXPECT_EQ(g_settings.diagramType, kTreeChart);  // the command ran as in pass 1
  CloseRunFiles();
  UseScript("binary.vrl", QByteArray("\x02\x03", 2));
  EXPECT_FALSE(CheckTextSource());
  // The check reports its own message here, not the reader's kMsgSourceNotText.
  EXPECT_EQ(g_messages.lastError, kMsgConvertedNotText);
}

}  // namespace

}  // namespace scrib::test
