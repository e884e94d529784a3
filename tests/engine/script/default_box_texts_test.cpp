/*
 * Checks a shared table of default texts, the lookup that decorates them for scripts, the script
 * fragments built from them, and two small helpers. Template tests run from a request through the
 * template to the finished text, so a changed table entry shows up in the lines written. The table
 * is one global object that some tests edit, which is why the fixture loads it afresh around each
 * test. Expected strings carry the whole layout: one leading tab for each level and a carriage
 * return with line feed after each line.
 */
#include "engine/platform/archive.h"
#include "engine/script/default_box_texts.h"
#include "engine/script/structure_request.h"
#include "engine/script/structure_template.h"

#include <gtest/gtest.h>

using namespace vorrel;

namespace {

// Write fills a request, lays it out at the given level and returns the text, so one call covers
// the whole path. Its arguments are type, box count, variant, starting level and whether a new
// head is asked for.
class Templates : public ::testing::Test {
 protected:
  // Load runs before and after the test: the first call gives this test the built-in texts, the
  // second keeps edits such as "Again" for 6832 from reaching later tests in the same process.
  void SetUp() override { DefaultBoxTexts::Global().Load(); }
  void TearDown() override { DefaultBoxTexts::Global().Load(); }

  static QString Write(int type, int count, int variant, int level, bool newHead) {
    StructureRequest request;
    request.structureType = type;
    request.boxCount = count;
    request.variant = variant;
    StructureTemplate t(request, level);
    t.Write(newHead);
    return t.GetText();
  }
};

}  // namespace

// Entries are compared by index, so their order counts as well as their content. It isn't numeric:
// 6032 comes after 6076.
TEST_F(Templates, LoadsTheBuiltInTextsInOrder) {
  const DefaultBoxTexts& texts = DefaultBoxTexts::Global();
  ASSERT_EQ(texts.GetSize(), 19);
  const std::pair<int, const char*> expected[] = {
      {6022, "New item"},
      {6023, "Question"},
      {6024, "Yes"},
      {6025, "No"},
      {6026, "Step on Yes branch"},
      {6027, "Step on No branch"},
      {6028, "Tree"},
      {6029, "Branch"},
      {6030, "Decision"},
      {6031, "Choice"},
      {6069, "Loop head"},
      {6070, "Loop end"},
      {6073, "First box inside loop"},
      {6074, "Box inside loop"},
      {6075, "Cause"},
      {6076, "Effect"},
      {6032, "Assistant"},
      {6831, "LoopYES"},
      {6832, "LoopNO"},
  };
  for (int i = 0; i < 19; ++i) {
    EXPECT_EQ(texts[i].id, expected[i].first) << i;
    EXPECT_EQ(texts[i].text, QString::fromUtf8(expected[i].second)) << i;
  }
}

// GetText adds what the script syntax needs around the bare text: 6023 gains a question mark, 6030
// a colon, 6076 a backslash, and 6024 is put in parentheses. Two entries borrow another one's
// text: 6070 starts with the label from 6832, and 6073 with the one from 6831.
TEST_F(Templates, DecoratesEachTextWithItsScriptMarkers) {
  DefaultBoxTexts& texts = DefaultBoxTexts::Global();
  const std::pair<int, const char*> expected[] = {
      {6022, "New item."},
      {6023, "Question?"},
      {6024, "(Yes)"},
      {6025, "(No)"},
      {6026, "Step on Yes branch."},
      {6027, "Step on No branch."},
      {6028, "Tree\\"},
      {6029, "Branch."},
      {6030, "Decision:"},
      {6031, "() Choice."},
      {6069, "Loop head."},
      {6070, "(LoopNO)Loop end."},
      {6073, "(LoopYES)First box inside loop."},
      {6074, "Box inside loop."},
      {6075, "Cause."},
      {6076, "Effect\\"},
      {6032, "&Assistant."},
      {6831, "(LoopYES)"},
      {6832, "(LoopNO)"},
      {6034, "BEGIN directive without END."},  // not in the table: the string table's text, as it is
      {-5, ""},
  };
  for (const auto& [id, text] : expected) EXPECT_EQ(texts.GetText(id), QString::fromUtf8(text)) << id;
}

// The label of 6070 is looked up at the time of the call, so changing 6832 to "Again" and 6070 to
// "Done" gives "(Again)Done.". Asking for an emptied entry also writes the built-in text back into
// the table, as the last check shows.
TEST_F(Templates, UsesTheUsersTextsAndTheBuiltInOneForAnEmptyText) {
  DefaultBoxTexts& texts = DefaultBoxTexts::Global();
  texts.Find(6832)->text = QStringLiteral("Again");
  texts.Find(6070)->text = QStringLiteral("Done");
  texts.Find(6022)->text.clear();
  EXPECT_EQ(texts.GetText(6070), "(Again)Done.");
  EXPECT_EQ(texts.GetText(6022), "New item.");
  EXPECT_EQ(texts.Find(6022)->text, "New item");
}

TEST_F(Templates, StoresTheTableAsCountIdsAndTexts) {
  IdStringTable table;
  table.SetSize(2);
  table[0] = {6022, QStringLiteral("Mine")};
  table[1] = {6023, QString()};
  Archive out;
  table.Write(out);
  // Numbers are four bytes, lowest byte first: 86170000 is 0x1786, or 6022. The length counts
  // UTF-16 units, so "Mine" has length 4 and takes 8 bytes, while an empty text is just a zero
  // length.
  EXPECT_EQ(out.Data(), QByteArray::fromHex("02000000"
                                            "86170000"
                                            "04000000"
                                            "4d0069006e006500"
                                            "87170000"
                                            "00000000"));
  // The table starts with five entries, to show that reading sets the size to the stored count
  // instead of filling the first two and leaving the rest.
  IdStringTable read;
  read.SetSize(5);
  Archive in(out.Data());
  read.Read(in);
  ASSERT_EQ(read.GetSize(), 2);
  EXPECT_EQ(read[0].text, "Mine");
  EXPECT_EQ(read[1].id, 6023);

  // The count promises nine entries but the data ends after the first id. Read must throw and
  // leave the size at 2, not at 9.
  Archive damaged(
      QByteArray::fromHex("09000000"
                          "86170000"));
  EXPECT_THROW(read.Read(damaged), ArchiveError);
  EXPECT_EQ(read.GetSize(), 2);
}

// The box count covers only the boxes inside the loop: of three, the first uses 6073 and the other
// two 6074. They sit one level below the loop lines.
TEST_F(Templates, WritesALoop) {
  EXPECT_EQ(Write(kStructureLoop, 3, 0, 1, false),
            "\t[LOOP]\r\n"
            "\tLoop head.\r\n"
            "\t\t(LoopYES)First box inside loop.\r\n"
            "\t\tBox inside loop.\r\n"
            "\t\tBox inside loop.\r\n"
            "\t[UNTIL]\r\n"
            "\t(LoopNO)Loop end.\r\n");
}

// The count applies to each branch, and only the first box of a branch carries the label. Variants
// 1 and 8 add a plain item after the branches, at the question's own level; variant 2 writes plain
// items alone.
TEST_F(Templates, WritesAQuestionWithItsBranches) {
  EXPECT_EQ(Write(kStructureQuestion, 2, 0, 0, true),
            "[HEAD]\r\n"
            "Question?\r\n"
            "\t(Yes)Step on Yes branch.\r\n"
            "\tStep on Yes branch.\r\n"
            "\t(No)Step on No branch.\r\n"
            "\tStep on No branch.\r\n");
  EXPECT_EQ(Write(kStructureQuestion, 1, 1, 0, false),
            "Question?\r\n\t(Yes)Step on Yes branch.\r\n\t(No)Step on No branch.\r\nNew item.\r\n");
  EXPECT_EQ(Write(kStructureQuestion, 2, 2, 1, false), "\tNew item.\r\n\tNew item.\r\n");
  EXPECT_EQ(Write(kStructureQuestion, 1, 8, 0, false),
            "Question?\r\n\t(Yes)Step on Yes branch.\r\n\t(No)Step on No branch.\r\nNew item.\r\n");
}

// A chain goes one level deeper with each box, while lists stay flat. The other variants write
// parts of a structure: for a decision, 1 gives the choices, 2 a plain item, and 3 the whole
// decision followed by a plain item.
TEST_F(Templates, WritesListsChainsDecisionsAndTrees) {
  EXPECT_EQ(Write(kStructureList, 2, 0, 1, false), "\tNew item.\r\n\tNew item.\r\n");
  EXPECT_EQ(Write(kStructureChain, 3, 0, 0, true), "[HEAD]\r\nTree\\\r\n\tTree\\\r\n\t\tTree\\\r\n");
  EXPECT_EQ(Write(kStructureDecision, 2, 0, 0, false), "Decision:\r\n\t() Choice.\r\n\t() Choice.\r\n");
  EXPECT_EQ(Write(kStructureDecision, 1, 1, 0, false), "\t() Choice.\r\n");
  EXPECT_EQ(Write(kStructureDecision, 1, 2, 0, false), "New item.\r\n");
  EXPECT_EQ(Write(kStructureDecision, 1, 3, 0, false), "Decision:\r\n\t() Choice.\r\nNew item.\r\n");
  EXPECT_EQ(Write(kStructureTree, 2, 0, 0, false), "Tree\\\r\n\tNew item.\r\n\tNew item.\r\n");
  EXPECT_EQ(Write(kStructureTree, 1, 1, 1, false), "\tNew item.\r\n");
  EXPECT_EQ(Write(kStructureTree, 2, 2, 0, false), "&Assistant.\r\n&Assistant.\r\n");
}

// With a new head, the full fishbone opens with its own directive in place of [HEAD]. Variant 5
// holds only causes, so it gets the ordinary [HEAD] line.
TEST_F(Templates, WritesAFishboneWithoutAHeadLine) {
  EXPECT_EQ(Write(kStructureFishbone, 2, 0, 0, true), "[FISHBONE]\r\nEffect\\\r\n\tCause.\r\n\tCause.\r\n");
  EXPECT_EQ(Write(kStructureFishbone, 1, 4, 1, false), "\tEffect\\\r\n\t\tCause.\r\n");
  EXPECT_EQ(Write(kStructureFishbone, 2, 5, 1, true), "[HEAD]\r\n\tCause.\r\n\tCause.\r\n");
}

TEST(StructureRequest, GivesTheClusterStyleOfEachTypeAndVariant) {
  StructureRequest request;
  EXPECT_EQ(request.boxCount, 3);
  const std::tuple<int, int, int> cases[] = {
      {0, 5, 0}, {1, 0, 0}, {2, 0, 9},  {2, 2, 0},  {2, 11, 16}, {2, 12, 0}, {3, 0, 21}, {3, 13, 31},
      {4, 3, 2}, {4, 8, 8}, {5, 0, 33}, {5, 5, 38}, {6, 0, 39},  {6, 4, 43}, {6, -1, 0}, {7, 0, 0},
  };
  // Zero stands for no style, given for types 0, 1 and 7, for variant -1, and for variants within
  // a type such as 2/2 and 2/12. Because of such gaps the style isn't simply a base plus the
  // variant: 2/0 is 9 but 2/11 is 16.
  for (const auto& [type, variant, style] : cases) {
    request.structureType = type;
    request.variant = variant;
    EXPECT_EQ(request.GetLayoutCode(), style) << type << "/" << variant;
  }
  request.structureType = 3;
  request.variant = 2;
  EXPECT_TRUE(request.IsBranchChoice());
  request.structureType = 4;
  EXPECT_FALSE(request.IsBranchChoice());

  request.flags = StructureRequest::kKeepLayoutPosition;
  request.dropX = 4;
  request.Reset();
  EXPECT_EQ(request.structureType, 0);
  EXPECT_EQ(request.flags, 0);
  EXPECT_EQ(request.dropX, 0);
  EXPECT_EQ(request.boxCount, 3);
}

// Positions outside the text are moved to the nearest end: -3 inserts at the front and 99 after
// the last character.
TEST(StructureTemplate, InsertsACharacterAtAClampedPosition) {
  QString text = QStringLiteral("abc");
  InsertTextAt(text, 1, u'|');
  EXPECT_EQ(text, "a|bc");
  InsertTextAt(text, -3, u'<');
  InsertTextAt(text, 99, u'>');
  EXPECT_EQ(text, "<a|bc>");
}
