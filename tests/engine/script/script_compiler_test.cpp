/*
 * Compiles small scripts and checks what they leave behind: the statements, the compiler's line
 * items and the global warning list. Each compile replaces the results of the one before, so a
 * test can run several scripts in a row. Box reading needs the BYLINE scopes marked and the title
 * passed first. The last tests feed two texts in turn to CompileChange and compare the result with
 * a full compile.
 */
#include "engine/platform/string_table.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_statement_list.h"
#include "script_test_support.h"

#include <gtest/gtest.h>

using namespace vorrel;
using vorrel::test::WarningList;
using vorrel::test::Warnings;

namespace {

// The compiler works on the statement list passed to it, so the list is declared first: it is
// built before the compiler and destroyed after it.
class Compiled : public ::testing::Test {
 protected:
  // Each entry becomes one script line, so its index is the zero-based line number that statements
  // and warnings report.
  void Compile(const QStringList& lines) { compiler.Compile(lines.join(QStringLiteral("\r\n"))); }
  const ScriptStatement& At(int index) {
    const ScriptStatement* s = statements.GetAt(index);
    if (!s) throw std::out_of_range("no statement");
    return *s;
  }
  QString WarningText() {
    QString text;
    SyntaxWarningList::Global().FormatText(text);
    return text;
  }

  ScriptStatementList statements;
  ScriptCompiler compiler{statements};
};

}  // namespace

TEST_F(Compiled, AnEmptyScriptGivesNothing) {
  compiler.Compile(QString());
  EXPECT_EQ(compiler.GetCount(), 0);
  EXPECT_TRUE(statements.IsEmpty());
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(Compiled, TurnsDirectivesIntoStatementsWithTheirValues) {
  compiler.SetShapeCounts(453, 0);
  Compile({"Title", "", "A.", "[COLOR = BLUE]", "[LOOP = 5]", "[LOOP]", "[SHAPE = 12]", "[GOTO = L1;L2,late]",
           "[LABEL = L1 ]", "[LINKTO = Plan:2]", "[ link ]", "[GOTOLOGIC]", "[UNTIL]", "[UNTIL]"});
  // Title, empty line and box line give no statement, which leaves eleven of fourteen lines.
  // GOTOLOGIC counts as one, so the UNTILs are statements 9 and 10.
  ASSERT_EQ(statements.GetCount(), 11);
  EXPECT_EQ(At(0).m_kind, kKeywordColor);
  EXPECT_EQ(At(0).m_firstLine, 3);
  EXPECT_EQ(At(0).m_value, 28);
  EXPECT_EQ(At(1).m_value, 5);
  EXPECT_EQ(At(2).m_value, -1);
  EXPECT_EQ(At(3).m_kind, kKeywordShape);
  EXPECT_EQ(At(3).m_value, 11);
  EXPECT_EQ(At(4).m_text, "L1;L2,late");
  EXPECT_EQ(At(5).m_text, "L1");
  EXPECT_EQ(At(6).m_text, "Plan:2");
  EXPECT_EQ(At(7).m_kind, kKeywordLink);
  EXPECT_EQ(At(7).m_text, "");
  EXPECT_TRUE(statements.HasGotoLogic());
  // The later LOOP pairs with the first UNTIL, the earlier with the second.
  EXPECT_EQ(At(2).m_lastLine, 12);
  EXPECT_EQ(At(1).m_lastLine, 13);
  EXPECT_TRUE(Warnings().empty());
}

// Shape numbers have two valid ranges, each stored one lower. With counts 453 and 2 these are 1 to
// 453 and 1001 to 1002, so 453 gives 452 and 1002 gives 1001, while 454 and 1003 are refused. A
// refused SHAPE stays in the list without its kind.
TEST_F(Compiled, RefusesShapesOutsideTheLibrary) {
  compiler.SetShapeCounts(453, 2);
  struct Case {
    const char* argument;
    int value;
  };
  const Case cases[] = {
      {"1", 0},       {"453", 452}, {"454", -1}, {"500", -1}, {"1000", -1}, {"1001", 1000},
      {"1002", 1001}, {"1003", -1}, {"0", -1},   {"-4", -1},  {"x", -1},    {"99999999999", -1},
  };
  for (const Case& c : cases) {
    Compile({QStringLiteral("[SHAPE = %1]").arg(QString::fromUtf8(c.argument))});
    ASSERT_EQ(statements.GetCount(), 1) << c.argument;
    EXPECT_EQ(At(0).m_value, c.value) << c.argument;
    EXPECT_EQ(At(0).m_kind, c.value < 0 ? kKeywordNone : kKeywordShape) << c.argument;
    EXPECT_EQ(Warnings(), (c.value < 0 ? WarningList{{0, kWarnUnknownShape}} : WarningList{})) << c.argument;
  }
}

TEST_F(Compiled, DisablesUnknownColoursAndDropsWhatIsNoDirective) {
  Compile({"[COLOR = 65]", "[COLOR = 0]", "[COLOR = red", "[SHAPE]", "[WHAT]", "[HEAD"});
  ASSERT_EQ(statements.GetCount(), 4);
  EXPECT_EQ(At(0).m_kind, kKeywordNone);
  EXPECT_EQ(At(1).m_kind, kKeywordNone);
  EXPECT_EQ(At(2).m_kind, kKeywordNone);
  EXPECT_EQ(At(3).m_kind, kKeywordHead);
  EXPECT_EQ(At(3).m_firstLine, 5);
  EXPECT_EQ(Warnings(), (WarningList{{0, kWarnUnknownColor},
                                     {1, kWarnUnknownColor},
                                     {2, kWarnMissingBracket},
                                     {3, kWarnMissingEquals},
                                     {4, kWarnUnknownDirective},
                                     {5, kWarnMissingBracket}}));
}

TEST_F(Compiled, GathersADescriptionOverSeveralLines) {
  Compile({"T", "", "Box.", "[DESCRIPTION = first", "second", "", "third]", "Next."});
  ASSERT_EQ(statements.GetCount(), 1);
  EXPECT_EQ(At(0).m_kind, kKeywordDescription);
  EXPECT_EQ(At(0).m_text, "first\r\nsecond\r\nthird");
  EXPECT_EQ(At(0).m_firstLine, 3);
  EXPECT_EQ(At(0).m_lastLine, 6);
  // The taken lines are neither boxes nor directives any more; the empty one stays.
  for (int line : {4, 6}) {
    // A blank with a directive's start code holds the place of a taken line, so later line numbers
    // stay right while IsBoxLine no longer accepts it.
    EXPECT_EQ(compiler.GetAt(line)->Line().StartCode(), kStartDirective);
    EXPECT_EQ(compiler.GetAt(line)->GetText(), " ");
  }
  EXPECT_EQ(compiler.GetAt(5)->GetText(), "");
  EXPECT_TRUE(compiler.GetAt(7)->Line().IsBoxLine());
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(Compiled, StopsAMultiLineDirectiveAtAnotherMarkedLine) {
  Compile({"[DESCRIPTION = first", "[HEAD]", "[LINETEXT = a", "b", "(Yes) c."});
  ASSERT_EQ(statements.GetCount(), 3);
  EXPECT_EQ(At(0).m_text, "");
  EXPECT_EQ(At(0).m_lastLine, 0);
  EXPECT_EQ(At(1).m_kind, kKeywordHead);
  EXPECT_EQ(At(2).m_kind, kKeywordLineText);
  EXPECT_EQ(At(2).m_text, "");
  EXPECT_EQ(At(2).m_lastLine, 3);
  EXPECT_EQ(Warnings(), (WarningList{{0, kWarnMissingBracket}, {2, kWarnMissingBracket}}));
}

// Reaching the end of the script differs from meeting a marked line: the text is still empty, but
// the statement spans to the last line and nothing is reported.
TEST_F(Compiled, LetsAMultiLineDirectiveRunToTheEndWithoutAWarning) {
  Compile({"[LINETEXT = one", "two"});
  ASSERT_EQ(statements.GetCount(), 1);
  EXPECT_EQ(At(0).m_text, "");
  EXPECT_EQ(At(0).m_lastLine, 1);
  EXPECT_TRUE(Warnings().empty());

  Compile({"[LINETEXT = one line ]"});
  EXPECT_EQ(At(0).m_text, "one line");
  EXPECT_EQ(At(0).m_lastLine, 0);
}

TEST_F(Compiled, PairsBeginWithEndAndLoopWithUntil) {
  Compile({"[BEGIN]", "[BEGIN]", "[END]", "[END]", "[END]", "[UNTIL]", "[LOOP]", "[LOOP]", "[UNTIL]"});
  EXPECT_EQ(At(1).m_lastLine, 2);
  EXPECT_EQ(At(0).m_lastLine, 3);
  EXPECT_EQ(Warnings(),
            (WarningList{{4, kWarnEndWithoutBegin}, {5, kWarnUntilWithoutLoop}, {6, kWarnLoopWithoutUntil}}));
  EXPECT_EQ(At(7).m_lastLine, 8);

  Compile({"[BEGIN]", "[BEGIN]", "[END]"});
  EXPECT_EQ(At(1).m_lastLine, 2);
  // An unclosed BEGIN keeps -1 as its last line, which is not a usable range end.
  EXPECT_EQ(At(0).m_lastLine, -1);
  EXPECT_EQ(Warnings(), (WarningList{{0, kWarnBeginWithoutEnd}}));
}

TEST_F(Compiled, GivesADirectiveTheBlockThatFollowsIt) {
  Compile({"[BYLINE]", "[BEGIN]", "A", "B", "[END]",      // 0..4
           "[COLOR = red]", "", "[BEGIN]", "C", "[END]",  // 5..9
           "[TREE]", "D.", "[BEGIN]", "E", "[END]",       // 10..14
           "[HEAD]", "[BEGIN]", "F", "[END]"});           // 15..18
  EXPECT_EQ(At(0).m_lastLine, 4);
  EXPECT_EQ(At(3).m_lastLine, 9);
  EXPECT_EQ(At(6).m_lastLine, -1);  // a box line stands between
  EXPECT_EQ(At(9).m_lastLine, -1);  // HEAD takes no block
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(Compiled, WarnsOnBylineInsideTheScopeOfAnother) {
  Compile({"[BYLINE]", "A", "[BYLINE]"});
  EXPECT_EQ(Warnings(), (WarningList{{2, kWarnNestedScope}}));
  EXPECT_EQ(At(1).m_kind, kKeywordByline);

  // The inner BYLINE lies in the outer block; the one after the block starts
  // a scope of its own that runs to the end of the script.
  Compile({"[BYLINE]", "[BEGIN]", "[BYLINE]", "[BEGIN]", "[END]", "A", "[END]", "[BYLINE]", "B", "[BYLINE]"});
  EXPECT_EQ(Warnings(), (WarningList{{2, kWarnNestedScope}, {9, kWarnNestedScope}}));
  EXPECT_EQ(At(0).m_lastLine, 6);
  EXPECT_EQ(At(2).m_lastLine, 4);
  EXPECT_TRUE(At(2).IsMarked());
  EXPECT_FALSE(At(6).IsMarked());
  EXPECT_TRUE(At(7).IsMarked());

  // A BYLINE without a block governs the rest, even when it is itself ignored.
  Compile({"[BYLINE]", "[BEGIN]", "[BYLINE]", "[END]", "[BYLINE]"});
  EXPECT_EQ(Warnings(), (WarningList{{2, kWarnNestedScope}, {4, kWarnNestedScope}}));
}

TEST_F(Compiled, FormatsTheWarningsWithTheirExactTexts) {
  compiler.SetShapeCounts(10, 0);
  Compile({"[END]", "[SHAPE = 11]", "[COLOR = x]", "[LOOP]", "[UNTIL]", "[UNTIL]", "[BYLINE]", "[BYLINE]", "[FOO]",
           "[GOTO]", "[BEGIN]"});
  EXPECT_EQ(WarningText(),
            "line=   1 :syntax warning 6035: END directive without BEGIN.\r\n"
            "line=   2 :syntax warning 6048: Unknown Shape.\r\n"
            "line=   3 :syntax warning 6043: Unknown color.\r\n"
            "line=   6 :syntax warning 6072: UNTIL directive has no corresponding LOOP\r\n"
            "line=   8 :syntax warning 6036: This directive is within the scope of a previous one, and will be "
            "ignored.\r\n"
            "line=   9 :syntax warning 6037: Unknown directive.\r\n"
            "line=  10 :syntax warning 6042: = missed in directive.\r\n"
            "line=  11 :syntax warning 6034: BEGIN directive without END.");

  Compile({"[HEAD"});
  EXPECT_EQ(WarningText(), "line=   1 :syntax warning 6038: ] symbol missed in a directive.");
  compiler.Compile(QString());
  EXPECT_EQ(WarningText(), "");
}

// Covers messages that no script above raises. 6033 and 6039 are the two parts of the prefix in
// front of each formatted warning, so their blanks matter as well.
TEST(ScriptWarnings, EveryMessageHasItsText) {
  const std::pair<int, const char*> texts[] = {
      {6034, "BEGIN directive without END."},
      {6035, "END directive without BEGIN."},
      {6036, "This directive is within the scope of a previous one, and will be ignored."},
      {6037, "Unknown directive."},
      {6038, "] symbol missed in a directive."},
      {6040, "IF has more than 2 choices."},
      {6041, "This directive has no related box, and will be ignored."},
      {6042, "= missed in directive."},
      {6043, "Unknown color."},
      {6044, "GOTO directive has no corresponding LABEL directive."},
      {6045, "LABEL directive has no corresponding GOTO directive."},
      {6046, "Duplication of the goto LABEL."},
      {6047, "Box can't use empty text."},
      {6048, "Unknown Shape."},
      {6071, "LOOP directive has no corresponding UNTIL"},
      {6072, "UNTIL directive has no corresponding LOOP"},
      {6077, "If without choices."},
      {6078, "Case without choices."},
      {6079, "Indent violation."},
      {6033, "line=%4d :"},
      {6039, "syntax warning %d: "},
  };
  for (const auto& [id, text] : texts) EXPECT_EQ(LoadResourceString(id), QString::fromUtf8(text)) << id;
}

TEST_F(Compiled, ReplacesTheStatementsAndWarningsOfTheLastCompilation) {
  Compile({"[HEAD", "[FLOW]"});
  ASSERT_EQ(statements.GetCount(), 2);
  Compile({"A", "[TREE]"});
  ASSERT_EQ(statements.GetCount(), 1);
  EXPECT_EQ(At(0).m_kind, kKeywordTree);
  EXPECT_EQ(At(0).m_firstLine, 1);
  EXPECT_TRUE(Warnings().empty());
}

// The sizes guard running time as much as results: nothing is timed, but a pass quadratic in the
// number of directives or braces would make this test very slow.
TEST_F(Compiled, CopesWithHostileScripts) {
  // Long lines full of comments, and open braces that never close.
  compiler.Compile(QStringLiteral("{}").repeated(200000) + QStringLiteral("x.\r") + QString(200000, u'{'));
  ASSERT_EQ(compiler.GetCount(), 2);
  EXPECT_EQ(compiler.GetAt(0)->GetText(), "x.");
  EXPECT_EQ(compiler.GetAt(1)->GetText(), "");

  // Many directives of one kind: each pairing and scope pass must stay linear.
  const int n = 20000;
  Compile(QStringList(n, QStringLiteral("[BYLINE]")));
  EXPECT_EQ(static_cast<int>(Warnings().size()), n - 1);
  Compile(QStringList(n, QStringLiteral("[BEGIN]")) + QStringList(n, QStringLiteral("[END]")));
  EXPECT_TRUE(Warnings().empty());
  EXPECT_EQ(At(0).m_lastLine, 2 * n - 1);
  EXPECT_EQ(At(n - 1).m_lastLine, n);
  Compile(QStringList(n, QStringLiteral("[DESCRIPTION = open")));
  // Each open description is stopped by the next one; the last runs to the end of the script and
  // so gives no warning.
  EXPECT_EQ(static_cast<int>(Warnings().size()), n - 1);
  Compile(QStringList(n, QStringLiteral("[LABEL = same]")));
  statements.CheckDuplicateLabels();
  EXPECT_EQ(static_cast<int>(Warnings().size()), n - 1);

  // Control characters, NULs and lone surrogates are only text.
  const QChar junk[] = {QChar(0), QChar(0xd800), u'[', QChar(0xdfff), u'\t', QChar(0xffff), u'\r', u'\t', u']'};
  // The length is passed because a QString built from the pointer alone would stop at the first
  // NUL.
  compiler.Compile(QString(junk, std::size(junk)));
  EXPECT_EQ(compiler.GetCount(), 2);
  EXPECT_EQ(statements.GetCount(), 0);
}

namespace {

// The box lines after the title as (text, box type, first line, last line).
struct ReadBox {
  QString text;
  int type;
  int first;
  int last;
  friend bool operator==(const ReadBox&, const ReadBox&) = default;
  friend void PrintTo(const ReadBox& b, std::ostream* os) {
    *os << "{\"" << b.text.toStdString() << "\", " << b.type << ", " << b.first << ", " << b.last << "}";
  }
};

// The BYLINE flags must be set before reading, since they decide whether lines are joined, and
// GetTitleText leaves the position behind the title. ReadBoxLine moves the position over the lines
// it joins, so a step of one reaches the next unread line.
std::vector<ReadBox> ReadBoxes(ScriptCompiler& compiler, const ScriptStatementList& statements) {
  compiler.MarkBylineScopes(statements);
  QString title;
  compiler.GetTitleText(title);
  std::vector<ReadBox> boxes;
  for (; compiler.GetPosition() < compiler.GetCount(); compiler.SetPosition(compiler.GetPosition() + 1)) {
    if (!compiler.ReadBoxLine()) continue;
    const ScriptCompiler::BoxLine& b = compiler.GetBoxLine();
    boxes.push_back({b.text, compiler.GetBoxType(), b.firstLine, b.lastLine});
  }
  return boxes;
}

}  // namespace

// Outside a BYLINE scope, a text without an end mark runs on until an end mark, a directive or a
// shallower line. So the indented "Start" stops before "x.", and "Ask" gets type 0 from the
// question mark on the next line. Inside a scope each line is a box of its own.
TEST_F(Compiled, ReadsABoxTextOverSeveralLinesOutsideBylineScopes) {
  Compile({"T", "", "Start", "\tgoes on."});
  EXPECT_EQ(ReadBoxes(compiler, statements), (std::vector<ReadBox>{{"Start\r\ngoes on.", 1, 2, 3}}));

  Compile({"T", "", "Start", "", "Next."});
  EXPECT_EQ(ReadBoxes(compiler, statements), (std::vector<ReadBox>{{"Start\r\n\r\nNext.", 1, 2, 4}}));

  Compile({"T", "", "\tStart", "x.", "Ask", "more?", "[HEAD]", "Open", "[COLOR = red]", "Last"});
  EXPECT_EQ(ReadBoxes(compiler, statements),
            (std::vector<ReadBox>{
                {"Start", 1, 2, 2}, {"x.", 1, 3, 3}, {"Ask\r\nmore?", 0, 4, 5}, {"Open", 1, 7, 7}, {"Last", 1, 9, 9}}));

  Compile({"T", "", "[BYLINE]", "Start", "\tgoes on."});
  EXPECT_EQ(ReadBoxes(compiler, statements), (std::vector<ReadBox>{{"Start", 1, 3, 3}, {"goes on.", 1, 4, 4}}));

  Compile({"T", "", "[BYLINE]", "[BEGIN]", "A", "B", "[END]", "C", "d."});
  EXPECT_EQ(ReadBoxes(compiler, statements),
            (std::vector<ReadBox>{{"A", 1, 4, 4}, {"B", 1, 5, 5}, {"C\r\nd.", 1, 7, 8}}));
}

// A leading & gives type 3 whatever the end mark. The exclamation flag asks for the mark at the
// start of the text, after blanks and a closed branch label, so neither the final one in
// "(Yes)Go!" nor the one in "(!x." counts.
TEST_F(Compiled, TellsTheBoxTypeAndExclamationMarkOfABoxLine) {
  struct Case {
    const char* line;
    int type;
    bool exclamation;
  };
  const Case cases[] = {
      {"Ask?", 0, false}, {"& Aide.", 3, false}, {"&Why?", 3, false}, {"(Yes) !Go.", 1, true}, {"( ) ! x.", 1, true},
      {"(!x.", 1, false}, {"! Stop.", 1, true},  {"Case:", 2, false}, {"Tree\\", 4, false},    {"(Yes)Go!", 1, false},
  };
  for (const Case& c : cases) {
    Compile({"T", "", QString::fromUtf8(c.line)});
    compiler.SetPosition(2);
    ASSERT_TRUE(compiler.ReadBoxLine()) << c.line;
    EXPECT_EQ(compiler.GetBoxType(), c.type) << c.line;
    EXPECT_EQ(compiler.HasExclamationMark(), c.exclamation) << c.line;
  }
  compiler.SetPosition(1);
  EXPECT_FALSE(compiler.ReadBoxLine());
  EXPECT_EQ(compiler.GetBoxLine().text, "");
}

namespace {

// Everything a compile leaves for the box list and the Editor: each line's
// number, codes, level, text and flags, the statements and the warnings.
QStringList CompiledState(ScriptCompiler& compiler, const ScriptStatementList& statements) {
  QStringList state;
  // The const reference keeps this snapshot from altering lines; a write between compiles makes
  // the next CompileChange keep none.
  const ScriptCompiler& lines = compiler;
  for (int i = 0; i < lines.GetCount(); ++i) {
    const ScriptLineItem& item = *lines.GetAt(i);
    state << QStringLiteral("line %1: %2/%3/%4 '%5' %6%7")
                 .arg(item.GetLineNumber())
                 .arg(item.Line().StartCode())
                 .arg(item.Line().EndCode())
                 .arg(item.Line().Level())
                 .arg(item.GetText())
                 .arg(item.IsByline() ? 1 : 0)
                 .arg(item.IsOpenComment() ? 1 : 0);
  }
  for (int i = 0; i < statements.GetCount(); ++i) {
    const ScriptStatement& s = *statements.GetAt(i);
    state << QStringLiteral("statement %1: %2-%3 %4 '%5'")
                 .arg(s.m_kind)
                 .arg(s.m_firstLine)
                 .arg(s.m_lastLine)
                 .arg(s.m_value)
                 .arg(s.m_text);
  }
  for (const auto& [line, code] : Warnings()) state << QStringLiteral("warning %1 at %2").arg(code).arg(line);
  return state;
}

}  // namespace

// A compile of a changed text that splits only the changed lines leaves
// the lines, statements and warnings a compile of the whole text does; it
// keeps lines only where nothing can reach across the change.
TEST(CompileChange, EqualsACompileOfTheWholeTextAndKeepsLinesOnlyWhereItMay) {
  // The changed texts come from replacing a piece of this one. QString::replace changes every
  // match, and without a match the case would quietly compare the text with itself.
  const QString base = QStringLiteral(
      "Title\r\n\r\n[HEAD]\r\nFirst step.\r\nCheck it?\r\n\t(Yes) Ship.\r\n\t[GOTO = L1]\r\n\t(No) Hold.\r\n"
      "[LABEL = L1]\r\n[BYLINE]\r\nA\r\nB\r\n[COLOR = RED]\r\nLast step\r\nruns on.\r\nEnd.\r\n");
  const struct Case {
    const char* name;
    QString before;
    QString after;
    // False where the change touches the last line or a brace comment, where a description spans
    // several lines, and for texts with no line ends or no content.
    bool keepsLines;
  } cases[] = {
      {"a line split", base, QString(base).replace("First step.", "First\r\n\tstep."), true},
      {"an empty line added", base, QString(base).replace("Ship.\r\n", "Ship.\r\n\t\r\n"), true},
      {"a letter typed", base, QString(base).replace("Hold.", "Holds."), true},
      {"two lines joined", base, QString(base).replace("Last step\r\nruns", "Last step runs"), true},
      {"a directive removed", base, QString(base).replace("\t[GOTO = L1]\r\n", ""), true},
      {"a directive broken", base, QString(base).replace("[COLOR = RED]", "[COLOR = RED"), true},
      {"a line changed into a directive", base, QString(base).replace("A\r\n", "[BYLINE]\r\n"), true},
      {"lines added at the start", base, "Other\r\n" + base, true},
      {"the same text", base, base, true},
      {"a change in the last line", base, QString(base).replace("End.", "The end."), false},
      {"a comment typed", base, QString(base).replace("Ship.", "Ship {later}."), false},
      {"a comment closed", QString(base).replace("Ship.", "Ship {later"), QString(base).replace("Ship.", "Ship {later}"),
       false},
      {"after a description over several lines",
       QString(base).replace("[HEAD]", "[DESCRIPTION = one\r\ntwo]\r\n[HEAD]"),
       QString(base).replace("[HEAD]", "[DESCRIPTION = one\r\ntwo]\r\n[HEAD]").replace("Hold.", "Hold on."), false},
      {"a text without line ends", QStringLiteral("One"), QStringLiteral("Two"), false},
      {"an empty text", base, QString(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptStatementList expectedStatements;
    ScriptCompiler expected(expectedStatements);
    expected.Compile(c.after);
    // Captured before the second compiler runs, because its compiles replace the global warnings.
    const QStringList wanted = CompiledState(expected, expectedStatements);

    ScriptStatementList statements;
    ScriptCompiler compiler(statements);
    compiler.CompileChange(c.before);
    // What a rebuild does to the lines in between: the BYLINE flags.
    compiler.MarkBylineScopes(statements);
    compiler.CompileChange(c.after);
    EXPECT_EQ(CompiledState(compiler, statements), wanted);
    EXPECT_EQ(compiler.GetKeptLineCount() > 0, c.keepsLines);
    EXPECT_EQ(compiler.GetCompileCount(), 2);
  }
}

// The formatting of a statement's argument comes from the Editor's text:
// a statement on a line the change kept keeps it, one on a changed line
// has none until the Editor stores it, and a compile of the whole text
// keeps none.
TEST(CompileChange, StatementsOnKeptLinesKeepTheirArgumentsFormatting) {
  const QString text = QStringLiteral(
      "Title\r\n\r\nCheck?\r\n\t(Yes) Ship.\r\n\t[GOTO = L1,a]\r\n\t(No) Hold.\r\n\t[GOTO = L2,b]\r\n"
      "[LABEL = L1]\r\nOne.\r\n[LABEL = L2]\r\nTwo.\r\nEnd.\r\n");
  ScriptStatementList statements;
  ScriptCompiler compiler(statements);
  compiler.CompileChange(text);
  ASSERT_EQ(statements.GetCount(), 4);
  for (int i = 0; i < statements.GetCount(); ++i) statements.GetAt(i)->m_data.SetBytes(QByteArray::number(i));

  // The first GOTO's box gains a line: every statement is kept, below it
  // one line further down.
  const QString longer = QString(text).replace("Ship.", "Ship\r\n\tat once.");
  compiler.CompileChange(longer);
  ASSERT_GT(compiler.GetKeptLineCount(), 0);
  ASSERT_EQ(statements.GetCount(), 4);
  for (int i = 0; i < statements.GetCount(); ++i) EXPECT_EQ(statements.GetAt(i)->m_data.Bytes(), QByteArray::number(i));
  EXPECT_EQ(statements.GetAt(2)->m_firstLine, 8);
  // The second GOTO's own line changes.
  compiler.CompileChange(QString(longer).replace("L2,b", "L2,c"));
  ASSERT_GT(compiler.GetKeptLineCount(), 0);
  EXPECT_EQ(statements.GetAt(0)->m_data.Bytes(), "0");
  EXPECT_TRUE(statements.GetAt(1)->m_data.IsEmpty());
  EXPECT_EQ(statements.GetAt(3)->m_data.Bytes(), "3");

  compiler.Compile(text);
  for (int i = 0; i < statements.GetCount(); ++i) EXPECT_TRUE(statements.GetAt(i)->m_data.IsEmpty()) << i;
}

TEST(CompileChange, CompilesTheWholeTextWhenTheLinesChangedSince) {
  const QString text = QStringLiteral("Title\r\n\r\nOne.\r\nTwo.\r\nThree.\r\n");
  ScriptStatementList statements;
  ScriptCompiler compiler(statements);
  compiler.CompileChange(text);
  // A writer that used the lines in between, as the script writer does.
  compiler.GetAt(2)->SetText(QStringLiteral("Changed"));
  compiler.CompileChange(QString(text).replace("Two.", "Two and a half."));
  EXPECT_EQ(compiler.GetKeptLineCount(), 0);
  // Reading the lines leaves them kept.
  const ScriptCompiler& lines = compiler;
  EXPECT_EQ(lines.GetAt(2)->GetText(), "One.");
  EXPECT_EQ(lines.GetAt(3)->GetText(), "Two and a half.");
  compiler.SetPosition(2);
  EXPECT_TRUE(compiler.ReadBoxLine());
  compiler.CompileChange(QString(text).replace("One.", "One and more."));
  EXPECT_GT(compiler.GetKeptLineCount(), 0);
  EXPECT_EQ(lines.GetAt(3)->GetText(), "Two.");
}
