/*
 * Checks how a list of script statements is stored, repaired and searched. One group of tests
 * writes a list to an Archive and reads it back, also in the layouts of older file versions and
 * from damaged bytes. The other group compiles short scripts, or adds statements by hand, and
 * queries the list about labels, GOTO targets, lines and boxes. Two pieces of global state link
 * the tests: the file version, which decides the layout that is read, and the global warning list,
 * which must be emptied before a check whose warnings are compared.
 */
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_statement_list.h"
#include "script_test_support.h"

#include <gtest/gtest.h>

using namespace vorrel;
using vorrel::test::WarningList;
using vorrel::test::Warnings;

namespace {

// Restores the current file version after a test that reads an older one.
class StatementFile : public ::testing::Test {
 protected:
  ~StatementFile() override { SetFileVersion(kCurrentFileVersion); }
};

// Gives the two statements different contents: the first has numbers and raw bytes but no text,
// the second a text with a CR LF and a non-ASCII character. Each reference is finished with before
// the next Append, so nothing here relies on it surviving growth of the list.
void Fill(ScriptStatementList& list) {
  ScriptStatement& a = list.Append(kKeywordColor, 3);
  a.m_lastLine = 9;
  a.m_value = 28;
  a.m_box = 4;
  a.m_extra = 77;
  a.m_data.SetBytes(QByteArray("\x01\x02\x03", 3));
  ScriptStatement& b = list.Append(kKeywordDescription, 5);
  b.m_text = QStringLiteral("first\r\nsecond \u00e9");
}

void ExpectSame(const ScriptStatement& a, const ScriptStatement& b) {
  EXPECT_EQ(a.m_kind, b.m_kind);
  EXPECT_EQ(a.m_firstLine, b.m_firstLine);
  EXPECT_EQ(a.m_lastLine, b.m_lastLine);
  EXPECT_EQ(a.m_value, b.m_value);
  EXPECT_EQ(a.m_box, b.m_box);
  EXPECT_EQ(a.m_extra, b.m_extra);
  EXPECT_EQ(a.m_data, b.m_data);
  EXPECT_EQ(a.m_text, b.m_text);
}

// One statement as a file of an older version stores it.
QByteArray OldStatement(int version, int kind, const QByteArray& text) {
  Archive ar;
  ar.WriteInt32(1);
  ar.WriteInt32(kind);
  ar.WriteInt32(2);
  ar.WriteInt32(6);
  ar.WriteInt32(11);
  // Fields joined the layout one at a time, so each is written only from its version on: box from
  // 6296, extra from 6299, and the length of the data bytes (here 0) from 6315.
  if (version >= 6296) ar.WriteInt32(3);
  if (version >= 6299) ar.WriteInt32(8);
  if (version >= 6315) ar.WriteInt32(0);
  // The stored length counts characters, not bytes. Up to 6324 a character takes one byte; after
  // that it takes two, so four bytes are stored as length 2.
  ar.WriteInt32(static_cast<qint32>(text.size() / (version <= 6324 ? 1 : 2)));
  ar.WriteBytes(text);
  return ar.Data();
}

}  // namespace

TEST_F(StatementFile, AnEmptyListWritesNoBytes) {
  ScriptStatementList list;
  Archive ar;
  ar << list;
  EXPECT_TRUE(ar.Data().isEmpty());
}

TEST_F(StatementFile, WritesEachStatementAndReadsItBack) {
  ScriptStatementList list;
  Fill(list);
  Archive out;
  out << list;
  const QByteArray& bytes = out.Data();
  // The count, then six little-endian 32-bit fields in the order kind, first line, last line,
  // value, box, extra: 28 is 1c and 77 is 4d. That makes 28 bytes.
  EXPECT_EQ(bytes.left(4 + 24), QByteArray::fromHex("02000000"
                                                    "0c000000"
                                                    "03000000"
                                                    "09000000"
                                                    "1c000000"
                                                    "04000000"
                                                    "4d000000"));
  // Behind them come the data length 3, its three bytes and a text length of 0, which is 4 + 3 + 4
  // = 11 bytes.
  EXPECT_EQ(bytes.mid(28, 11), QByteArray::fromHex("03000000"
                                                   "010203"
                                                   "00000000"));

  ScriptStatementList read;
  // Reading must replace what the list held: the count below is 2, not 3.
  read.Append(kKeywordHead, 0);
  Archive in(bytes);
  in >> read;
  EXPECT_TRUE(in.AtEnd());
  ASSERT_EQ(read.GetCount(), 2);
  ExpectSame(*read.GetAt(0), *list.GetAt(0));
  ExpectSame(*read.GetAt(1), *list.GetAt(1));
}

TEST_F(StatementFile, ReadsOnlyTheFieldsAnOlderVersionStored) {
  struct Case {
    int version;
    int box;
    int extra;
  };
  // The versions sit on both sides of each threshold. A field the file lacks must come out as -1,
  // not 0.
  const Case cases[] = {{6295, -1, -1}, {6296, 3, -1}, {6298, 3, -1}, {6299, 3, 8}, {6314, 3, 8}};
  for (const Case& c : cases) {
    // The bytes carry no version of their own, so it has to be set before the read.
    SetFileVersion(c.version);
    ScriptStatementList list;
    Archive in(OldStatement(c.version, kKeywordLabel, QByteArray("L\xe9", 2)));
    in >> list;
    EXPECT_TRUE(in.AtEnd()) << c.version;
    ASSERT_EQ(list.GetCount(), 1) << c.version;
    const ScriptStatement& s = *list.GetAt(0);
    EXPECT_EQ(s.m_kind, kKeywordLabel);
    EXPECT_EQ(s.m_firstLine, 2);
    EXPECT_EQ(s.m_lastLine, 6);
    EXPECT_EQ(s.m_value, 11);
    EXPECT_EQ(s.m_box, c.box) << c.version;
    EXPECT_EQ(s.m_extra, c.extra) << c.version;
    EXPECT_TRUE(s.m_data.IsEmpty());
    EXPECT_EQ(s.m_text, QStringLiteral("L\u00e9")) << c.version;
  }
}

TEST_F(StatementFile, ReadsEightBitTextsUpTo6324AndWideTextsAfter) {
  SetFileVersion(6324);
  ScriptStatementList list;
  Archive narrow(OldStatement(6324, kKeywordGoto, QByteArray("ab")));
  narrow >> list;
  EXPECT_EQ(list.GetAt(0)->m_text, "ab");

  SetFileVersion(6325);
  // The explicit size 4 is needed because the literal holds zero bytes, at which a plain C string
  // would end.
  Archive wide(OldStatement(6325, kKeywordGoto, QByteArray("a\0b\0", 4)));
  wide >> list;
  EXPECT_EQ(list.GetAt(0)->m_text, "ab");
  EXPECT_TRUE(wide.AtEnd());
}

TEST_F(StatementFile, KeepsTheListWhenTheStreamIsDamaged) {
  ScriptStatementList list;
  Fill(list);
  Archive out;
  out << list;
  const QByteArray full = out.Data();

  // The first stream still holds one complete statement before the cut, so a reader that filled
  // the list as it went would fail the checks below. The other two counts are 2147483647 and -2.
  const QByteArray damaged[] = {
      full.left(full.size() - 3),                     // cut inside the last text
      QByteArray::fromHex("ffffff7f") + full.mid(4),  // a count far beyond the data
      QByteArray::fromHex("feffffff"),                // a negative count
  };
  for (const QByteArray& bytes : damaged) {
    ScriptStatementList read;
    read.Append(kKeywordHead, 1);
    Archive in(bytes);
    EXPECT_THROW(in >> read, ArchiveError);
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetAt(0)->m_kind, kKeywordHead);
  }
}

TEST(ScriptStatementList, ChecksLabelsAgainstGotos) {
  ScriptStatementList list;
  ScriptCompiler compiler(list);
  compiler.Compile(QStringLiteral("[LABEL = a]\r[LABEL = A]\r[LABEL = a]\r[GOTO = a]\r[GOTO = b]\r[LABEL = c]"));
  SyntaxWarningList::Global().RemoveAll();
  list.CheckDuplicateLabels();
  EXPECT_EQ(Warnings(), (WarningList{{2, kWarnDuplicateLabel}}));
  EXPECT_EQ(list.GetAt(2)->m_kind, kKeywordNone);
  EXPECT_EQ(list.GetAt(1)->m_kind, kKeywordLabel);

  // As if the GOTO lines had matched the first label and its GOTO.
  SyntaxWarningList::Global().RemoveAll();
  list.ClearMarks();
  list.GetAt(0)->SetMarked(true);
  list.GetAt(3)->SetMarked(true);
  // Undoes the disabling, so that the next check meets the duplicate again.
  list.GetAt(2)->m_kind = kKeywordLabel;
  list.CheckGotoLabels();
  EXPECT_EQ(Warnings(), (WarningList{{1, kWarnLabelWithoutGoto},
                                     {2, kWarnDuplicateLabel},
                                     {4, kWarnGotoWithoutLabel},
                                     {5, kWarnLabelWithoutGoto}}));
}

TEST(ScriptStatementList, CollectsLabelsAndGotoTargetsOnceEach) {
  ScriptStatementList list;
  ScriptCompiler compiler(list);
  compiler.Compile(QStringLiteral(
      "[LABEL = Late]\r[LABEL = late]\r[LABEL = Early]\r[GOTO = x; y,text;;z]\r[GOTO = X; Y,TEXT;;Z]\r[GOTO = x]"));
  QStringList labels{"old"};
  list.CollectLabels(labels);
  // The old entry is gone, and "late" folds into "Late": unlike the duplicate check, this ignores
  // case and keeps the first spelling.
  EXPECT_EQ(labels, QStringList({"Late", "Early"}));
  QStringList targets{"old"};
  list.CollectGotoTargets(targets);
  // Targets are split at semicolons, with empty pieces dropped and blanks and comma parts kept.
  // Here case does matter, so "x" and "X" both stay, but the third GOTO adds nothing.
  EXPECT_EQ(targets, QStringList({"x", " y,text", "z", "X", " Y,TEXT", "Z"}));
}

TEST(ScriptStatementList, FindsStatementsByLineKindAndBox) {
  ScriptStatementList list;
  ScriptCompiler compiler(list);
  compiler.Compile(
      QStringLiteral("T\r\rA\r[LOOP]\rB\r[DESCRIPTION = d\rmore]\r[END]\r[GOTO = x]\rC\r[UNTIL]\rD\r[FISHBONE]\rE"));
  // Lines: 3 LOOP, 5-6 DESCRIPTION, 7 END, 8 GOTO, 10 UNTIL, 12 FISHBONE.
  EXPECT_EQ(list.FindLastAtOrBefore(9, kKeywordLoop), 3);
  EXPECT_EQ(list.FindLastAtOrBefore(2, kKeywordLoop), -1);
  EXPECT_EQ(list.FindEnclosing(kKeywordLoop, 10), list.GetAt(0));
  EXPECT_EQ(list.FindEnclosing(kKeywordLoop, 9), nullptr);

  EXPECT_EQ(list.FindBlockEnd(-1, -1), -1);
  EXPECT_EQ(list.FindBlockEnd(5, -1), 8);
  EXPECT_EQ(list.FindBlockEnd(5, 8), 7);
  EXPECT_EQ(list.FindBlockEnd(4, -1), 8);
  EXPECT_EQ(list.FindBlockEnd(9, -1), 9);

  EXPECT_TRUE(list.HasUnboundFishbone(13));
  // The FISHBONE must stand strictly above the given line, and setting its box below ends its
  // unbound state.
  EXPECT_FALSE(list.HasUnboundFishbone(12));
  list.GetAt(5)->m_box = 4;
  EXPECT_FALSE(list.HasUnboundFishbone(13));
  EXPECT_EQ(list.FindForBox(kKeywordFishbone, 4), list.GetAt(5));
  EXPECT_EQ(list.FindForBox(kKeywordHead, 4), nullptr);
}

TEST(ScriptStatementList, AddsAndMarksStatementsForTheEditor) {
  ScriptStatementList list;
  // An empty text adds no statement.
  list.AddStatement(kKeywordGoto, QString(), 3);
  EXPECT_TRUE(list.IsEmpty());
  list.AddStatement(kKeywordGoto, QStringLiteral("L0001"), 3);
  list.AddStatement(kKeywordHead, QStringLiteral("x"), 1);
  ASSERT_EQ(list.GetCount(), 2);
  // Statements keep the order in which they were added, even though the second has the smaller
  // line.
  EXPECT_EQ(list.GetAt(0)->m_lastLine, 3);
  list.GetAt(0)->m_box = 2;
  list.GetAt(1)->m_box = 2;

  // Both statements belong to box 2, but with false the HEAD is left out; true marks it as well.
  list.MarkForBox(2, false);
  EXPECT_TRUE(list.GetAt(0)->IsMarked());
  EXPECT_FALSE(list.GetAt(1)->IsMarked());
  list.MarkForBox(2, true);
  EXPECT_TRUE(list.GetAt(1)->IsMarked());
  list.ClearMarks();
  EXPECT_FALSE(list.GetAt(0)->IsMarked());
  // The GOTO is still in the list, so its presence alone does not count as GOTO logic.
  EXPECT_FALSE(list.HasGotoLogic());
}
