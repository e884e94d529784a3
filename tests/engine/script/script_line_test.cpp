/*
 * Checks the layer below the compiler: splitting a text into lines, removing brace comments, and
 * classifying each line by level, start mark and end mark. ScriptLineList does the splitting and
 * classifying in SetText, while a single ScriptLine is given its text and then classified
 * explicitly. Keywords and arguments are read from classified lines, and problems found on the way
 * go to the global warning list.
 */
#include "engine/script/script_line.h"
#include "engine/script/script_line_list.h"
#include "script_test_support.h"

#include <gtest/gtest.h>

using namespace vorrel;
using vorrel::test::WarningList;
using vorrel::test::Warnings;

namespace {

// The items of a split and classified text as (level, text, start, end).
struct Classified {
  int level;
  QString text;
  int start;
  int end;
  friend bool operator==(const Classified&, const Classified&) = default;
  friend void PrintTo(const Classified& c, std::ostream* os) {
    *os << "{" << c.level << ", \"" << c.text.toStdString() << "\", " << c.start << ", " << c.end << "}";
  }
};

std::vector<Classified> Classify(const QString& text) {
  ScriptLineList list;
  list.SetText(text);
  std::vector<Classified> out;
  for (int i = 0; i < list.GetCount(); ++i) {
    const ScriptLine& line = list.GetAt(i)->Line();
    out.push_back({line.Level(), line.GetText(), line.StartCode(), line.EndCode()});
  }
  return out;
}

QStringList Texts(const QString& text) {
  ScriptLineList list;
  list.SetText(text);
  QStringList out;
  for (int i = 0; i < list.GetCount(); ++i) out << list.GetAt(i)->GetText();
  return out;
}

// Builds one line without a list, so no splitting or comment removal happens. Classify must follow
// SetText because the markers and the level are read from the text.
ScriptLine Line(const QString& text) {
  ScriptLine line;
  line.SetText(text);
  line.Classify();
  return line;
}

}  // namespace

// The level counts tabs up to the first other character, so "\t [X]" has level 1 and " \tA." level
// 0, and the blanks are dropped in both. Removing a comment leaves the blanks on either side,
// which gives two in "Step  one.".
TEST(ScriptLine, ClassifiesEachLineByLevelTextAndMarkers) {
  struct Case {
    const char* text;
    Classified expected;
  };
  const Case cases[] = {
      {"\t\tA.", {2, "A.", kStartPlain, kEndFullStop}},
      {"\t [X]", {1, "[X]", kStartDirective, kEndNone}},
      {" \tA.", {0, "A.", kStartPlain, kEndFullStop}},
      {"Is it late?", {0, "Is it late?", kStartPlain, kEndIf}},
      {"Case:", {0, "Case:", kStartPlain, kEndCase}},
      {"\tTree\\", {1, "Tree\\", kStartPlain, kEndTree}},
      {"Stop!", {0, "Stop!", kStartPlain, kEndExclamation}},
      {"(Yes) Go home.", {0, "(Yes) Go home.", kStartBranch, kEndFullStop}},
      {"&Helper.", {0, "&Helper.", kStartAssistant, kEndFullStop}},
      {"Goes on", {0, "Goes on", kStartPlain, kEndNone}},
      {"\t\t", {2, "", kStartPlain, kEndNone}},
      {"Step { old note } one.", {0, "Step  one.", kStartPlain, kEndFullStop}},
  };
  for (const Case& c : cases) {
    const std::vector<Classified> lines = Classify(QString::fromUtf8(c.text));
    ASSERT_EQ(lines.size(), 1u) << c.text;
    EXPECT_EQ(lines[0], c.expected) << c.text;
  }
}

// Classifying again refreshes the level and the end code but must not overwrite a comment mark set
// by hand, or the line would become a box line.
TEST(ScriptLine, KeepsAConversionsCommentMarkWhenClassifiedAgain) {
  ScriptLine line;
  line.SetText(QStringLiteral("\tOld text."));
  line.SetStartCode(kStartComment);
  EXPECT_EQ(line.Classify(), kEndFullStop);
  EXPECT_EQ(line.StartCode(), kStartComment);
  EXPECT_EQ(line.Level(), 1);
  EXPECT_FALSE(line.IsBoxLine());
}

TEST(ScriptLine, TellsBoxLinesAndBoxTypesFromTheMarkers) {
  EXPECT_TRUE(Line("(No) x").IsBoxLine());
  EXPECT_TRUE(Line("&x").IsBoxLine());
  EXPECT_FALSE(Line("[HEAD]").IsBoxLine());
  EXPECT_FALSE(Line("").IsBoxLine());
  EXPECT_EQ(Line("a?").GetBoxTypeOfEnd(), 0);
  EXPECT_EQ(Line("a:").GetBoxTypeOfEnd(), 2);
  EXPECT_EQ(Line("a\\").GetBoxTypeOfEnd(), 4);
  EXPECT_EQ(Line("a!").GetBoxTypeOfEnd(), 1);
  EXPECT_EQ(Line("a").GetBoxTypeOfEnd(), 1);
  int position = 0;
  EXPECT_EQ(Line("abc.").GetEndCode(&position), kEndFullStop);
  // The position is the index of the end mark in the text, and -1 when there is none.
  EXPECT_EQ(position, 3);
  EXPECT_EQ(Line("abc").GetEndCode(&position), kEndNone);
  EXPECT_EQ(position, -1);
}

// ClassifyScriptText may answer with an end code or with kStartPlain: "(Yes) go." gives the latter
// despite its full stop. CountLeadingTabs stops at the first other character, whereas
// CountLeadingBlanks counts blanks and tabs alike, so " \t x " gives 3.
TEST(ScriptLine, SingleTextHelpersFollowTheLineRules) {
  EXPECT_EQ(ClassifyScriptText(QStringLiteral("  (  ")), kEndNone);
  EXPECT_EQ(ClassifyScriptText(QStringLiteral("(Yes) go.")), kStartPlain);
  EXPECT_EQ(ClassifyScriptText(QStringLiteral(" Ask? ")), kEndIf);
  EXPECT_EQ(ClassifyScriptText(QString()), kEndNone);
  EXPECT_EQ(GetEndCodeOfText(QStringLiteral("Why? \t")), kEndIf);
  EXPECT_EQ(GetEndCodeOfText(QString()), kEndNone);
  EXPECT_EQ(CountLeadingTabs(QStringLiteral("\t\t x\t")), 2);
  EXPECT_EQ(CountLeadingTabs(QString()), 0);
  EXPECT_EQ(CountLeadingBlanks(QStringLiteral(" \t x ")), 3);
  EXPECT_EQ(CountLeadingBlanks(QString()), 0);
}

TEST(ScriptLineList, SplitsAtCarriageReturnsAndDropsLineFeeds) {
  EXPECT_TRUE(Texts(QString()).isEmpty());
  // A line end at the end closes the last line and opens no empty one, so
  // that the text the writer makes (every line followed by its end) splits
  // back into the same lines.
  EXPECT_EQ(Texts(QStringLiteral("\r\n")), QStringList({""}));
  EXPECT_EQ(Texts(QStringLiteral("A\r\nB")), QStringList({"A", "B"}));
  EXPECT_EQ(Texts(QStringLiteral("A\r\n")), QStringList({"A"}));
  EXPECT_EQ(Texts(QStringLiteral("A\r\n\r\n")), QStringList({"A", ""}));
  EXPECT_EQ(Texts(QStringLiteral("A\nB")), QStringList({"AB"}));
  EXPECT_EQ(Texts(QStringLiteral("A\rB\r")), QStringList({"A", "B"}));
  // Line feeds after the first of a line, and more than one at its start.
  EXPECT_EQ(Texts(QStringLiteral("A\r\nB\nC\r\n\n\nD")), QStringList({"A", "BC", "D"}));

  ScriptLineList list;
  list.SetText(QStringLiteral("a\r\nb\r\nc"));
  for (int i = 0; i < list.GetCount(); ++i) EXPECT_EQ(list.GetAt(i)->GetLineNumber(), i);
}

TEST(ScriptLineList, RemovesBraceCommentsAlsoAcrossLines) {
  struct Case {
    const char* text;
    QStringList expected;
  };
  const Case cases[] = {
      {"x } y { z", {"x } y"}},
      {"a {\rb\rc } d", {"a", "", "d"}},
      {"a {\rb {\rc }", {"a", "b", ""}},
      {"a {\rb\rc", {"a", "b", "c"}},  // never closed: the later lines stay
      {"{x}{y}z{w}", {"z"}},
      {"a}b", {"a}b"}},
      {"a {x} b {\rc}\rd", {"a  b", "", "d"}},
      {"{\r}{\r}", {"", "}", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(Texts(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(ScriptLineList, MarksTheLinesWhereACommentStaysOpen) {
  ScriptLineList list;
  list.SetText(QStringLiteral("a {\rb\rc } d {"));
  EXPECT_TRUE(list.GetAt(0)->IsOpenComment());
  EXPECT_FALSE(list.GetAt(1)->IsOpenComment());
  EXPECT_TRUE(list.GetAt(2)->IsOpenComment());
}

// The options are set before SetText, which applies them while splitting. With braces kept, a line
// starting with one is classified as a comment, and the final separator opens no third line.
TEST(ScriptLineList, KeepsBracesWhenAskedAndSplitsAtItsOwnSeparator) {
  ScriptLineList list;
  list.SetKeepBraces(true);
  list.SetLineSeparator(QStringLiteral(";"));
  list.SetRemovedCharacter(QStringLiteral("\""));
  list.SetText(QStringLiteral("{a\";b};"));
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetAt(0)->GetText(), "{a");
  EXPECT_EQ(list.GetAt(0)->Line().StartCode(), kStartComment);
  EXPECT_EQ(list.GetAt(1)->GetText(), "b}");
}

TEST(ScriptLineList, TakesTheLeadingBoxLinesAsTitle) {
  ScriptLineList list;
  list.SetText(QStringLiteral("Sales plan\r\nQ3\r\n\r\nStart."));
  QString title;
  EXPECT_EQ(list.GetTitleText(title), 1);
  EXPECT_EQ(title, "Sales plan\r\nQ3\r\n");
  EXPECT_EQ(list.GetPosition(), 2);

  list.SetText(QStringLiteral("[HEAD]\r\nA."));
  EXPECT_EQ(list.GetTitleText(title), -1);
  EXPECT_TRUE(title.isEmpty());
  EXPECT_EQ(list.GetPosition(), 0);

  list.SetText(QString());
  EXPECT_EQ(list.GetTitleText(title), -1);
}

TEST(ScriptLineList, ShiftsLevelsOnlyInsideTheList) {
  ScriptLineList list;
  list.SetText(QStringLiteral("a\r\tb\r\t\tc"));
  // Both bounds are inclusive. Here the last one equals the count, one past the final line, so
  // nothing is shifted at all.
  list.ShiftLevels(0, list.GetCount(), 1);
  EXPECT_EQ(list.GetAt(0)->Line().Level(), 0);
  list.ShiftLevels(1, 2, 2);
  EXPECT_EQ(list.GetAt(0)->Line().Level(), 0);
  EXPECT_EQ(list.GetAt(1)->Line().Level(), 3);
  EXPECT_EQ(list.GetAt(2)->Line().Level(), 4);
}

// Collected lines are appended to what the caller already has, without the hash and trailing
// blanks but with the blank after the hash. Expanding gives each new line the level and block
// index of its source, and puts a bar before one that would otherwise start like a branch.
TEST(ScriptLineList, CollectsHashLinesAndExpandsMultiLineItems) {
  ScriptLineList list;
  list.SetText(QStringLiteral("#one\r x\r\t# two "));
  QStringList hashes{"kept"};
  EXPECT_EQ(list.CollectHashLines(hashes), 2);
  EXPECT_EQ(hashes, QStringList({"kept", "one", " two"}));

  ScriptLineList lines;
  lines.SetText(QStringLiteral("\tA"));
  lines.GetAt(0)->SetText(QStringLiteral("First\r\n(Yes) second\r\nthird"));
  lines.GetAt(0)->SetBlockIndex(7);
  lines.ExpandMultiLineItems();
  ASSERT_EQ(lines.GetCount(), 3);
  EXPECT_EQ(lines.GetAt(0)->GetText(), "First");
  EXPECT_EQ(lines.GetAt(1)->GetText(), "|(Yes) second");
  EXPECT_EQ(lines.GetAt(2)->GetText(), "third");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lines.GetAt(i)->Line().Level(), 1);
    EXPECT_EQ(lines.GetAt(i)->GetBlockIndex(), 7);
  }
}

// The argument of GetKeywordCode is the line number stored with the warnings. Without its bracket
// HEAD is reported but still recognised. DESCRIPTION gets no bracket warning, since it may close
// on a later line, yet LINETEXT without an equals sign is refused.
TEST(ScriptLine, ReadsTheKeywordOfADirective) {
  struct Case {
    const char* text;
    int code;
    WarningList warnings;
  };
  const Case cases[] = {
      {"[HEAD]", kKeywordHead, {}},
      {"[ head ]", kKeywordHead, {}},
      {"[Head]", kKeywordHead, {}},
      {"[HEAD", kKeywordHead, {{4, kWarnMissingBracket}}},
      {"[SHAPE]", kKeywordNone, {{4, kWarnMissingEquals}}},
      {"[COLOR red]", kKeywordNone, {{4, kWarnUnknownDirective}}},
      {"[COLOR = red]", kKeywordColor, {}},
      {"[color=red", kKeywordColor, {{4, kWarnMissingBracket}}},
      {"[LINK]", kKeywordLink, {}},
      {"[LINKTO = Sales:2]", kKeywordLinkTo, {}},
      {"[GOTOLOGIC]", kKeywordGotoLogic, {}},
      {"[DESCRIPTION = runs on", kKeywordDescription, {}},
      {"[LINETEXT", kKeywordNone, {{4, kWarnMissingEquals}}},
      {"[NOPE]", kKeywordNone, {{4, kWarnUnknownDirective}}},
      {"[NOPE", kKeywordNone, {{4, kWarnMissingBracket}, {4, kWarnUnknownDirective}}},
      {"[]", kKeywordNone, {{4, kWarnUnknownDirective}}},
      {"[", kKeywordNone, {{4, kWarnMissingBracket}, {4, kWarnUnknownDirective}}},
      {"HEAD]", kKeywordNone, {}},
      {"", kKeywordNone, {}},
  };
  for (const Case& c : cases) {
    // The list is global and reading a keyword only adds to it, so each row has to start from an
    // empty one.
    SyntaxWarningList::Global().RemoveAll();
    EXPECT_EQ(Line(QString::fromUtf8(c.text)).GetKeywordCode(4), c.code) << c.text;
    EXPECT_EQ(Warnings(), c.warnings) << c.text;
  }
}

// An argument needs both an equals sign and a closing bracket after it. Number reading stops at
// the first character that does not fit, so "-3x" gives -3 and "x" gives 0, while a missing
// argument gives -1.
TEST(ScriptLine, ReadsTextNumberAndColourArguments) {
  EXPECT_EQ(Line("[GOTO = L1; L2 ,text ]").GetArgument(), "L1; L2 ,text");
  EXPECT_EQ(Line("[GOTO] = L1").GetArgument(), "");
  EXPECT_EQ(Line("[GOTO = L1").GetArgument(), "");
  EXPECT_EQ(Line("[LOOP = 5]").GetNumberArgument(), 5);
  EXPECT_EQ(Line("[LOOP = -3x]").GetNumberArgument(), -3);
  EXPECT_EQ(Line("[LOOP = x]").GetNumberArgument(), 0);
  EXPECT_EQ(Line("[LOOP]").GetNumberArgument(), -1);
  // A number too large is held at the highest 32-bit int instead of wrapping round.
  EXPECT_EQ(Line("[LOOP = 99999999999999]").GetNumberArgument(), 2147483647);

  struct Case {
    const char* text;
    int index;
    bool warned;
  };
  // Numbers run from 1 to 64 and are stored one lower. An unclosed COLOR gives -1 without a
  // warning here, because the missing bracket is reported when the keyword is read.
  const Case cases[] = {
      {"[COLOR = red]", 8, false}, {"[COLOR = BLUE]", 28, false}, {"[COLOR =  magenta ]", 15, false},
      {"[COLOR = 12]", 11, false}, {"[COLOR = 1]", 0, false},     {"[COLOR = 64]", 63, false},
      {"[COLOR = 65]", -1, true},  {"[COLOR = 0]", -1, true},     {"[COLOR = pink]", -1, true},
      {"[COLOR = red", -1, false},
  };
  for (const Case& c : cases) {
    SyntaxWarningList::Global().RemoveAll();
    EXPECT_EQ(Line(QString::fromUtf8(c.text)).GetColourArgument(2), c.index) << c.text;
    EXPECT_EQ(Warnings(), (c.warned ? WarningList{{2, kWarnUnknownColor}} : WarningList{})) << c.text;
  }
}
