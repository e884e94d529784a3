/*
 * Calls the functions that fill the box, link, label and include tables directly, with no parser
 * in between, and then reads the records back from g_model. What a call does depends on shared run
 * state, so a test first sets the scan position, pending commands and text buffers that the parser
 * would have left. Calls within a test build on each other: box numbers follow from the boxes made
 * before, and a label must be referenced before it can be defined. The title and indentation scans
 * read a real source file, while the label scan gets a scripted token source. The last tests cover
 * the memory tracker and its string pool.
 */
#include "scriptlib/diagram_model.h"

#include "scriptlib/message_ids.h"
#include "scriptlib/pre_scans.h"
#include "scriptlib/run_state.h"
#include "scriptlib/token_source.h"
#include "scriptlib/tracked_memory.h"
#include "scriptlib_fixture.h"

#include <QByteArray>

#include <cstring>
#include <string>
#include <vector>

namespace scrib::test {

namespace {

// Needs at least one box. It looks the box up anew on each call, so a reference kept across
// CreateBox still means the older box.
const DiagramBox& LastBox() { return *g_model.boxes[g_model.boxCount - 1]; }

// The default frame of -1 places the box outside any structure. EXPECT is used because ASSERT
// cannot leave a function that returns a value, so after a refused box the text returned is that
// of the box before it.
std::string MakeBox(const char* text, int kind = kKindInline, int frame = -1) {
  EXPECT_EQ(CreateBox(text, g_scan.line, kind, frame), 0) << text;
  return LastBox().text;
}

// Raises the index before writing, so from -1 the first structure lands in frame 0. The frame is
// cleared first, so that counts from an earlier structure in the same slot do not carry over.
void OpenFrame(int kind, int givenKind) {
  StructureFrame& frame = g_model.frames[++g_model.frameIndex];
  frame = StructureFrame{};
  frame.kind = kind;
  frame.givenKind = givenKind;
}

}  // namespace

using DiagramModelTest = RunFixture;

// Tabs inside the text are removed, not turned into blanks, and a text that comes out empty
// becomes one blank. For an inline box the part in square brackets replaces the whole text, which
// is why "x[" ends up as a blank, while a choice keeps its brackets. A tilde at the end is
// dropped.
TEST_F(DiagramModelTest, CreateBoxPreparesTheText) {
  struct Case {
    const char* text;
    int kind;
    const char* expected;
  } cases[] = {
      {"  \tDo\tit.  ", kKindInline, "Doit."},
      {" \t \t ", kKindInline, " "},
      {"Ship all goods [Ship]", kKindInline, "Ship"},
      {"Ship all goods [Ship]", kKindChoice, "Ship all goods [Ship]"},
      {"x[", kKindInline, " "},
      {"Go on~", kKindInline, "Go on"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeBox(c.text, c.kind), c.expected) << c.text;
}

TEST_F(DiagramModelTest, CreateBoxFillsTheRecord) {
  g_scan.line = 7;
  OpenFrame(kKindIf, kKindIf);
  g_commands.row = 2;
  g_commands.column = 3;
  ASSERT_EQ(CreateBox("Check", 7, kKindIf, 0), 0);
  const DiagramBox& box = LastBox();
  EXPECT_EQ(box.line, 7);
  EXPECT_EQ(box.index, 0);
  EXPECT_EQ(box.row, 2);
  EXPECT_EQ(box.column, 3);
  EXPECT_EQ(box.kind, kKindIf);
  EXPECT_EQ(box.kindOverride, -1);
  EXPECT_EQ(box.shape, -1);
  EXPECT_EQ(box.depth, 1);
  // Both flags start at 1, since no link touches a new box yet.
  EXPECT_EQ(box.noPredecessor, 1);
  EXPECT_EQ(box.noSuccessor, 1);
  EXPECT_EQ(box.attachmentText, nullptr);
  EXPECT_EQ(box.dataText, nullptr);

  // Once set, the statement line wins over the line argument, so the box gets 4 and not 9.
  g_scan.statementLine = 4;  // the statement began on an earlier line
  ASSERT_EQ(CreateBox("Next", 9, kKindInline, 0), 0);
  EXPECT_EQ(LastBox().line, 4);
  EXPECT_EQ(LastBox().index, 1);
}

// The marker character is stripped from each of these texts, but only the first two boxes of the
// structure get the override. The third, and a box outside any structure, keep -1.
TEST_F(DiagramModelTest, MarkerCharacterMarksAtMostTwoBoxesOfAStructure) {
  OpenFrame(kKindCase, kKindCase);
  EXPECT_EQ(MakeBox("&First", kKindChoice, 0), "First");
  EXPECT_EQ(LastBox().kindOverride, kMarkedBoxOverride);
  MakeBox("&Second", kKindChoice, 0);
  EXPECT_EQ(LastBox().kindOverride, kMarkedBoxOverride);
  EXPECT_EQ(MakeBox("&Third", kKindChoice, 0), "Third");
  EXPECT_EQ(LastBox().kindOverride, -1);
  EXPECT_EQ(MakeBox("&Outside"), "Outside");
  EXPECT_EQ(LastBox().kindOverride, -1);

  // With another marker character set, the ampersand is ordinary text again.
  g_commands.markerChar = '%';
  EXPECT_EQ(MakeBox("&Plain"), "&Plain");
  EXPECT_EQ(MakeBox("%Marked"), "Marked");
}

TEST_F(DiagramModelTest, LabelDefinedForTheBoxOnItsStatementLineGoesInFront) {
  AddLabelReference("retry");
  g_scan.line = 5;
  DefineLabel("RETRY", 0, 0);
  g_scan.statementLine = 5;
  EXPECT_EQ(MakeBox("Try again."), "retry Try again.");
  g_scan.statementLine = 6;
  EXPECT_EQ(MakeBox("No label."), "No label.");
}

TEST_F(DiagramModelTest, NumberingAndHeadings) {
  g_commands.numbering = true;
  // The number is the position of the box in the table, so after these three the next one is 4.
  for (int i = 0; i < 3; ++i) MakeBox("Step");
  EXPECT_EQ(MakeBox("Fourth"), "4 Fourth");
  std::strcpy(g_buffers.numberingFormat, "Task");
  EXPECT_EQ(MakeBox("Fifth"), "5 Task Fifth");
  g_commands.numbering = false;

  // Writable arrays, because the heading table holds plain char pointers. The heading "\x01"
  // stands for a part without a heading.
  char who[] = "Who";
  char what[] = "What ";
  char none[] = "\x01";
  g_buffers.headingNames[0] = who;
  g_buffers.headingNames[1] = what;
  g_buffers.headingNames[2] = none;
  g_commands.headingCount = 3;
  EXPECT_EQ(MakeBox("Clerk| files it| later"), "Who Clerk| What files it| later");
  // A later heading goes in after the one character that follows the bar. That is normally a
  // blank, as in "| files it", but here it is the b, which gives "bWhat ". A heading without a
  // blank at its end, such as Who, gets one.
  EXPECT_EQ(MakeBox("a|b|c|d"), "Who a|bWhat |c|d");
}

TEST_F(DiagramModelTest, EscapeCharactersFontSizeAndTopMark) {
  g_commands.escapeOpen = '<';
  g_commands.escapeClose = '>';
  g_settings.openQuote = '{';
  g_settings.closeQuote = '}';
  EXPECT_EQ(MakeBox("Show <this>"), "Show {this}");

  std::strcpy(g_buffers.fontName, "courier");
  g_commands.sizeValue = 12;
  MakeBox("Big");
  EXPECT_EQ(LastBox().fontIndex, 1);
  EXPECT_EQ(LastBox().sizeValue, 12);
  MakeBox("After");  // font and size are used up by one box
  EXPECT_EQ(LastBox().fontIndex, 0);
  EXPECT_EQ(LastBox().sizeValue, -1);

  // The top mark is kept in the size field as 1 and, like a size, is used up by one box.
  g_commands.topMark = true;
  MakeBox("Top");
  EXPECT_EQ(LastBox().sizeValue, 1);
  MakeBox("Below");
  EXPECT_EQ(LastBox().sizeValue, -1);
}

// The note and the shape are handed over, not shared: the box keeps its own copy of the text,
// while the buffer is emptied and the shape number returns to -1, so the next box does not inherit
// them.
TEST_F(DiagramModelTest, PendingNotesAndShapeGoToTheNewBox) {
  std::strcpy(g_buffers.attachmentText, "note");
  g_commands.shapeNumber = 4;
  g_scan.textSincePendingCleared = true;
  MakeBox("Do it.");
  ASSERT_NE(LastBox().attachmentText, nullptr);
  EXPECT_STREQ(LastBox().attachmentText, "note");
  EXPECT_EQ(LastBox().shape, 4);
  EXPECT_EQ(g_commands.shapeNumber, -1);
  EXPECT_STREQ(g_buffers.attachmentText, "");
}

TEST_F(DiagramModelTest, CreateLinkFillsItsFieldsAndCountsGotos) {
  MakeBox("Ask?", kKindIf);
  MakeBox("Do it.");
  g_scan.line = 9;
  // The two kinds differ on purpose, so that the check of structureTag shows it comes from the
  // given kind of the open frame and not from the frame's kind.
  OpenFrame(kKindIf, kKindElse);
  CreateLink(0, kAfterStructureEnd, 'Y', "yes", kKindIf);
  const DiagramLink& link = *g_model.links[0];
  EXPECT_EQ(link.line, 9);
  EXPECT_EQ(link.gotoLine, 9);
  EXPECT_EQ(link.from, 0);
  EXPECT_EQ(link.to, kAfterStructureEnd);
  EXPECT_EQ(link.letter, 'Y');
  EXPECT_STREQ(link.text, "yes");
  EXPECT_EQ(link.index, 0);
  EXPECT_EQ(link.waitingHead, 1);
  EXPECT_EQ(link.label, -1);
  EXPECT_EQ(link.gotoMark, -1);
  EXPECT_EQ(link.enabled, 1);
  EXPECT_EQ(link.linkKind, kKindIf);
  EXPECT_EQ(link.structureTag, kKindElse);
  EXPECT_EQ(link.depth, 0);

  // With no structure open, the fields taken from the frame become -1.
  g_model.frameIndex = -1;
  const std::string longText(150, 'x');
  CreateLink(1, kUnresolvedGoto, 'G', longText.c_str(), kKindGoto);
  CreateLink(1, kUnresolvedGoto, 'G', nullptr, kKindGoto);
  // This goto has no source box yet, so it raises no box's count, and box 1 stays at the two gotos
  // before it.
  CreateLink(kUnresolvedGoto, 0, 'G', nullptr, kKindGoto);
  EXPECT_EQ(std::strlen(g_model.links[1]->text), 100u);
  EXPECT_EQ(g_model.links[1]->waitingHead, -1);
  EXPECT_EQ(g_model.links[1]->structureTag, -1);
  EXPECT_EQ(g_model.links[1]->depth, -1);
  EXPECT_EQ(g_model.links[2]->text, nullptr);
  EXPECT_EQ(g_model.boxes[1]->gotoOutCount, 2);
  EXPECT_EQ(g_model.boxes[0]->gotoOutCount, 0);
}

// Fills each table exactly to its limit and then adds one more record. The count must stay at the
// limit, and each table reports its own message, which replaces the one before.
TEST_F(DiagramModelTest, TableLimitsReportTheirMessageAndRefuseTheRecord) {
  for (int i = 0; i < kBoxLimit; ++i) ASSERT_EQ(CreateBox("Box", 1, kKindInline, -1), 0);
  EXPECT_EQ(CreateBox("One too many", 1, kKindInline, -1), -1);
  EXPECT_EQ(g_model.boxCount, kBoxLimit);
  EXPECT_EQ(g_messages.lastError, kMsgTooManyBoxes);
  EXPECT_TRUE(g_messages.stopRun);

  for (int i = 0; i < kLinkLimit; ++i) CreateLink(0, 1, 'I', nullptr, kKindInline);
  CreateLink(0, 1, 'I', nullptr, kKindInline);
  EXPECT_EQ(g_model.linkCount, kLinkLimit);
  EXPECT_EQ(g_messages.lastError, kMsgTooManyConnections);

  // The names have to differ, because a name already known takes no new entry and the table would
  // never fill.
  for (int i = 0; i < kLabelLimit; ++i) AddLabelReference(("L" + QByteArray::number(i)).constData());
  AddLabelReference("extra");
  EXPECT_EQ(g_model.labelCount, kLabelLimit);
  EXPECT_EQ(FindLabel("extra"), -1);
  EXPECT_EQ(g_messages.lastError, kMsgTooManyLabels);

  for (int i = 0; i < kIncludeLimit; ++i) ASSERT_EQ(AddInclude(("part" + QByteArray::number(i)).constData()), 0);
  EXPECT_EQ(AddInclude("extra"), -1);
  EXPECT_EQ(g_model.includeCount, kIncludeLimit);
  EXPECT_EQ(g_messages.lastError, kMsgTooManyInternalIncludes);
}

// Names match whatever the case of A to Z and without regard to blanks at the end, but other bytes
// must be equal: E9 and C9 stay different although they are the same letter in Latin-1. The
// spelling kept is that of the first reference.
TEST_F(DiagramModelTest, LabelsCompareWithoutCaseOfAToZ) {
  AddLabelReference("Loop");
  AddLabelReference("LOOP ");  // known already
  AddLabelReference("\xe9tape");
  EXPECT_EQ(g_model.labelCount, 2);
  EXPECT_EQ(FindLabel("loop  "), 0);
  EXPECT_EQ(FindLabel("\xc9TAPE"), -1);  // only A to Z fold
  EXPECT_EQ(FindLabel("\xe9TAPE"), 1);
  EXPECT_EQ(g_model.labels[1].box, kLabelNotDefined);

  g_scan.line = 3;
  DefineLabel("LOOP", 2, 1);
  EXPECT_EQ(g_model.labels[0].box, 2);
  EXPECT_EQ(g_model.labels[0].line, 3);
  EXPECT_EQ(g_model.labels[0].depth, 1);
  EXPECT_STREQ(LabelNameForBox(2, 3), "Loop");
  EXPECT_EQ(LabelNameForBox(2, 4), nullptr);

  g_scan.line = 8;
  DefineLabel("loop", 5, 0);  // a second definition
  EXPECT_EQ(g_model.labels[0].box, 2);
  EXPECT_EQ(g_messages.lastError, kMsgDuplicateLabel);
  EXPECT_EQ(g_messages.lastLine, 4);

  // Defining a name that was never referenced adds nothing.
  DefineLabel("unknown", 1, 0);
  EXPECT_EQ(g_model.labelCount, 2);
  ClearLabels();
  EXPECT_EQ(FindLabel("loop"), -1);
}

TEST_F(DiagramModelTest, IncludesAreKnownOnce) {
  g_scan.line = 4;
  EXPECT_EQ(AddInclude("Part one"), 0);
  EXPECT_EQ(AddInclude("PART ONE"), -1);
  EXPECT_EQ(FindInclude("part one "), 0);
  // Includes store the line already raised by one, 4 + 1, unlike labels, which store the scan line
  // as it is.
  EXPECT_EQ(g_model.includes[0].line, 5);
  ClearIncludes();
  EXPECT_EQ(FindInclude("part one"), -1);
}

// Of t0 to t84 the ring keeps the last 80, so t5 is the oldest at distance 79, and distance 80
// comes round to the newest again. A longer token is cut to 80 characters.
TEST_F(DiagramModelTest, TokenRingWrapsAfterEightyTokens) {
  for (int i = 0; i < 85; ++i) RememberToken(("t" + QByteArray::number(i)).constData());
  EXPECT_STREQ(RecentToken(0), "t84");
  EXPECT_STREQ(RecentToken(1), "t83");
  EXPECT_STREQ(RecentToken(79), "t5");
  EXPECT_STREQ(RecentToken(80), "t84");
  const std::string longToken(200, 'y');
  RememberToken(longToken.c_str());
  EXPECT_EQ(std::strlen(RecentToken(0)), 80u);
}

// A title is a first line of text followed by a blank line and then more text. The result counts
// all lines up to and including that blank one, so two blank lines before the title give 4.
// Without a title the result is 0 and the source is back at its start.
TEST_F(DiagramModelTest, DetectTitleCases) {
  struct Case {
    const char* source;
    int pass;
    int lines;
    const char* title;
    const char* bodyLine;  // the line the source is left at
  } cases[] = {
      {"Title\n\nStart.\nEnd.\n", 2, 2, "Title", "Start."},
      {"\n \nTitle\n\nBody.\n", 2, 4, "Title", "Body."},
      {"Title\r\n\r\nBody\r\n", 2, 2, "Title", "Body"},
      {"{*FONT x}\nHead~ hidden\n\n\nBody\n", 2, 3, "Head", ""},
      {"Title\n\nBody\n", 1, 2, "", "Body"},  // pass 1 finds it but keeps no title
      {"Only line\n\n", 2, 0, "", "Only line"},
      {"Start.\nEnd.\n", 2, 0, "", "Start."},
      {"{*TITLE x}\n\nBody\n", 2, 0, "", "{*TITLE x}"},
      {"", 2, 0, "", ""},
  };
  for (const Case& c : cases) {
    UseSource("title.txt", c.source);
    g_settings.passNumber = c.pass;
    char title[kTitleSize] = "";
    EXPECT_EQ(DetectTitle(title, sizeof title), c.lines) << c.source;
    EXPECT_STREQ(title, c.title) << c.source;
    char line[64] = "";
    // Reading on from the same stream shows where the scan left it, which is where the parser
    // would begin.
    if (std::fgets(line, sizeof line, g_files.source) == nullptr) line[0] = '\0';
    line[std::strcspn(line, "\r\n")] = '\0';
    // An empty expected line means the position is not checked, as for Head, where a second blank
    // line comes next.
    if (c.bodyLine[0] != '\0') {
      EXPECT_STREQ(line, c.bodyLine) << c.source;
    }
    std::fclose(g_files.source);
    g_files.source = nullptr;
  }
}

namespace {

// Plays back a fixed token list in place of the scanner. The state is static because the token
// source is built from plain functions. Reset does not go back to the first token, so a test must
// set both the list and next itself.
struct ScriptedTokens {
  static inline std::vector<std::pair<int, std::string>> tokens;
  static inline std::size_t next = 0;
  static inline std::string text;
  static int Scan() {
    if (next >= tokens.size()) return kTokenEnd;
    text = tokens[next].second;
    return tokens[next++].first;
  }
  static const char* Text() { return text.c_str(); }
  static void Reset() { g_scan.line = 1; }
};

}  // namespace

// After a goto sign each text token up to the full stop is a name, so both retry and now are
// registered. The sign after x directly follows text and therefore starts no goto, which leaves y
// out. The name done is ended by the end of the tokens.
TEST_F(DiagramModelTest, ScanLabelsRegistersTheNamesThatFollowAGoto) {
  const TokenSource saved = CurrentTokenSource();
  ScriptedTokens::tokens = {{'>', ">"}, {kTokenText, "retry"}, {kTokenText, "now"}, {'.', "."}, {kTokenText, "x"},
                            {'>', ">"}, {kTokenText, "y"},     {'.', "."},          {'>', ">"}, {kTokenText, "done"}};
  ScriptedTokens::next = 0;
  SetTokenSource({ScriptedTokens::Scan, ScriptedTokens::Text, ScriptedTokens::Reset});
  AddLabelReference("stale");
  ScanLabels();
  // Put back before the checks, so that later tests scan with the real source again.
  SetTokenSource(saved);
  EXPECT_EQ(FindLabel("stale"), -1);  // the table starts empty
  EXPECT_EQ(FindLabel("retry"), 0);
  EXPECT_EQ(FindLabel("now"), 1);
  EXPECT_EQ(FindLabel("y"), -1);  // ">" right after text is text
  EXPECT_EQ(FindLabel("done"), 2);
  EXPECT_EQ(g_model.labelCount, 3);
}

// Flat text gives 0. An indented line gives 1 below a line ending in a question mark or colon, and
// 2 below an ordinary statement, where nothing explains the indentation. In the last case a
// command and blank lines stand between the two statements without changing that.
TEST_F(DiagramModelTest, ScanIndentationNotesUnevenIndentation) {
  struct Case {
    const char* source;
    int setting;
  } cases[] = {
      {"a.\nb.\n", 0}, {"a?\n  b.\nc.\n", 1}, {"a.\n  b.\n", 2}, {"a:\n\tb.\n", 1}, {"a. {*x}\n\n   \n  b.\n", 2},
  };
  for (const Case& c : cases) {
    UseSource("indent.txt", c.source);
    g_model.outlineSetting = 0;
    g_model.titleLines = 0;
    ScanIndentation();
    EXPECT_EQ(g_model.outlineSetting, c.setting) << c.source;
    // The scan must leave the source at its start for whoever reads it next.
    EXPECT_EQ(std::ftell(g_files.source), 0);
    std::fclose(g_files.source);
    g_files.source = nullptr;
  }
}

}  // namespace scrib::test

namespace scrib::test {

using TrackedMemory = RunFixture;

TEST_F(TrackedMemory, BlockTableLimitIsACheck) {
  while (TrackedBlockCount() < kTrackedBlockLimit) ASSERT_NE(TrackedAlloc(1, 8), nullptr);
  EXPECT_EQ(TrackedAlloc(1, 8), nullptr);
  EXPECT_EQ(g_messages.lastError, kMsgOutOfMemory);
  // Cleared so that the second message check cannot pass on the first failure's message.
  g_messages = MessageState{};
  EXPECT_EQ(TrackedAlloc(static_cast<std::size_t>(-1) / 2, 4), nullptr);  // the size would overflow
  EXPECT_EQ(g_messages.lastError, kMsgOutOfMemory);
}

TEST_F(TrackedMemory, PoolHandsOutPiecesAndCopies) {
  // The fixture may already hold blocks, so the pool is measured against this count.
  const int blocks = TrackedBlockCount();
  char* a = PoolStrdup("first");
  char* b = PoolStrdup("second");
  EXPECT_STREQ(a, "first");
  EXPECT_STREQ(b, "second");
  EXPECT_EQ(TrackedBlockCount(), blocks + 1);  // both from one pool block
  // A string larger than a whole pool block must still be copied in full.
  const std::string large(kPoolBlockSize + 10, 'z');
  EXPECT_EQ(std::strlen(PoolStrdup(large.c_str())), large.size());
  // Frees the pool blocks too, so a and b must not be used after this, and the count drops to 0
  // and not just to the earlier number.
  FreeTracked();
  EXPECT_EQ(TrackedBlockCount(), 0);
}

}  // namespace scrib::test
