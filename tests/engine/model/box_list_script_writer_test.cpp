/*
 * Checks how the marked boxes of a list are turned back into script text. Most tests build a few
 * boxes with a depth and a mark, call WriteScript with the number of the line in front of the
 * output, and compare the whole text. Writing also changes the boxes: each written box gets the
 * lines its text now stands on, and boxes behind are moved on, so the tests read those lines back
 * after the call. The last test goes the other way round too, parsing a script, writing it and
 * parsing the result into a second layer.
 */
#include "engine/model/box_list.h"
#include "engine/model/box_test_support.h"
#include "engine/model/script_layer.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::BoxLayerTest;
using test::JoinScript;
using test::ScriptLayer;
using test::ScriptLayerTest;
using Field = BoxFormat::Field;

class ScriptWriterTest : public BoxLayerTest {
 protected:
  // The mark is what makes WriteScript put the box out; a box made with plain Add only influences
  // the output or has its lines moved. The depth becomes the number of leading tabs.
  Box* Marked(const QString& text, Box* parent, int depth, int type = kBoxTypeRegular) {
    Box* box = Add(text, parent, depth);
    box->GetFormat().Set(Field::BoxType, type);
    box->SetMark(1);
    return box;
  }
  static std::pair<int, int> ScriptLines(const Box* box) { return {box->GetFirstScriptLine(), box->GetLastScriptLine()}; }
};

TEST_F(ScriptWriterTest, WritesTheMarkedBoxesWithKeywordsDescriptionsAndTabs) {
  Box* start = Marked(QStringLiteral("Start"), root, 0);
  Box* loop = Marked(QStringLiteral("Check\r\nagain"), start, 1, kBoxTypeLoopHead);
  loop->SetDescription(QStringLiteral("Repeat until done"));
  loop->GetFormat().Set(Field::DescriptionSide, 3);
  Box* behind = Add(QStringLiteral("Later."), root);
  behind->SetFirstScriptLine(20);
  behind->SetLastScriptLine(21);

  EXPECT_EQ(list.WriteScript(10), QStringLiteral("[HEAD]\r\n"
                                                 "Start\r\n"
                                                 "\t[LOOP]\r\n"
                                                 "\tCheck\r\n"
                                                 "\tagain\r\n"
                                                 "\t[DESCRIPTION=Repeat until done]\r\n"));
  EXPECT_EQ(ScriptLines(start), std::pair(12, 12));
  EXPECT_EQ(ScriptLines(loop), std::pair(14, 15));
  EXPECT_EQ(ScriptLines(behind), std::pair(26, 27)) << "six lines were written in front of it";
  // Writing the description also resets the side that was set to 3 above.
  EXPECT_EQ(loop->GetFormat().Get(Field::DescriptionSide), 0);
}

TEST_F(ScriptWriterTest, HeadLinesDependOnTheSelectionAndTheTopLevelCopyMark) {
  Box* first = Marked(QStringLiteral("One."), root, 0);
  Box* second = Marked(QStringLiteral("Two."), root, 0);
  second->GetStyle().flags |= StyleAttributes::kTopLevelCopy;
  // With nothing selected both boxes get a head line, although only the second carries the copy
  // mark.
  EXPECT_EQ(list.WriteScript(0), QStringLiteral("[HEAD]\r\nOne.\r\n[HEAD]\r\nTwo.\r\n"));

  // Two things change before the second write: an unmarked box is selected and the first box gets
  // the copy mark as well. The marks survive the first write, so the same two boxes come out
  // again, now without head lines.
  Add(QStringLiteral("Selected."), root)->SetSelected(1);
  first->GetStyle().flags |= StyleAttributes::kTopLevelCopy;
  EXPECT_EQ(list.WriteScript(0), QStringLiteral("One.\r\nTwo.\r\n"));
}

TEST_F(ScriptWriterTest, WritesLinesOfTextsAndDescriptionsAtTheBoxDepth) {
  Add(QStringLiteral("Selected."), root)->SetSelected(1);
  Box* box = Marked(QStringLiteral("First line\r\n\r\nsecond line."), root, 2);
  box->SetDescription(QStringLiteral("one\r\ntwo\r\nthree"));
  Box* until = Marked(QStringLiteral("Enough?"), root, 1, kBoxTypeLoopUntil);

  EXPECT_EQ(list.WriteScript(4), QStringLiteral("\t\tFirst line\r\n"
                                                "\t\tsecond line.\r\n"
                                                "\t\t[DESCRIPTION=one\r\n"
                                                "\t\ttwo\r\n"
                                                "\t\tthree]\r\n"
                                                "\t[UNTIL]\r\n"
                                                "\tEnough?\r\n"));
  EXPECT_EQ(ScriptLines(box), std::pair(5, 6));
  EXPECT_EQ(ScriptLines(until), std::pair(11, 11)) << "the line after the keyword";
}

TEST_F(ScriptWriterTest, EndsATextThatWouldRunOnIntoTheNextLine) {
  Add(QStringLiteral("Selected."), root)->SetSelected(1);
  // The tab at the front of the text does not add to the indent: depth 1 still gives a single tab.
  Marked(QStringLiteral("\tNew item"), root, 1);
  Box* second = Marked(QStringLiteral("New item"), root, 1);
  Marked(QStringLiteral("(Yes) branch"), root, 2);
  Marked(QStringLiteral("Shallower."), root, 0);
  // The first text would take in the second; a branch line is no plain
  // line, and a shallower line ends a text by itself.
  EXPECT_EQ(list.WriteScript(0), QStringLiteral("\tNew item\r\n"
                                                "\t[DESCRIPTION=]\r\n"
                                                "\tNew item\r\n"
                                                "\t\t(Yes) branch\r\n"
                                                "Shallower.\r\n"));
  EXPECT_EQ(ScriptLines(second), std::pair(3, 3)) << "the line of its text, after the one that ends the first";
  Box* last = Marked(QStringLiteral("Open end"), root, 0);
  list.WriteScript(0);
  EXPECT_EQ(last->GetLastScriptLine(), 6);
  EXPECT_TRUE(list.WriteScript(0).endsWith(QStringLiteral("Open end\r\n[DESCRIPTION=]\r\n")))
      << "the Editor's next line is unknown";
}

// --- Round trip: the written script rebuilds the same layer.

TEST_F(ScriptLayerTest, TheWrittenScriptRebuildsTheSameTreeAndLines) {
  QString script = Script({"Title", "",
                "[HEAD]",
                "Start",
                "[COLOR = RED]",
                "Is it late?",
                "\t(Yes) Go home.",
                "\t(No) Work on.",
                "[DESCRIPTION = Keep going",
                "on and on]",
                "Choose:",
                "\t(A) Alpha",
                "\t\tmore.",
                "\t(B) Beta.",
                "[LOOP]",
                "Count items.",
                "\tTake one.",
                "[UNTIL]",
                "All counted.",
                "[HEAD]",
                "Second start.",
                "\tBelow it"});
  // An empty last line would belong to the open text of the last box.
  script.chop(2);
  Apply(script);
  ASSERT_TRUE(Warnings().empty());
  // Has to come before the write, which puts out marked boxes only.
  MarkAllAsTopLevelCopies();
  const QString written = QStringLiteral("Title\r\n\r\n") + list.WriteScript(1);

  ScriptLayer rebuilt;
  rebuilt.Apply(written);
  EXPECT_TRUE(rebuilt.Warnings().empty());
  EXPECT_EQ(rebuilt.Texts(), Texts());
  EXPECT_EQ(rebuilt.Parents(), Parents());
  for (int i = 0; i < list.GetCount(); ++i) {
    EXPECT_EQ(rebuilt.At(i)->GetBoxType(), At(i)->GetBoxType()) << i;
    EXPECT_EQ(rebuilt.At(i)->IsBranch(), At(i)->IsBranch()) << i;
    EXPECT_EQ(rebuilt.At(i)->GetDescription(), At(i)->GetDescription()) << i;
    // The write has already renumbered the boxes of this layer, so the lines compared are those of
    // the written text and not of the script above.
    EXPECT_EQ(rebuilt.At(i)->GetFirstScriptLine(), At(i)->GetFirstScriptLine()) << i;
  }
  EXPECT_EQ(Lines(rebuilt.lines), Lines(lines));

  rebuilt.MarkAllAsTopLevelCopies();
  // A second write must give the same text again, which would also show a difference that the
  // single comparisons above do not look at.
  EXPECT_EQ(QStringLiteral("Title\r\n\r\n") + rebuilt.list.WriteScript(1), written);
}

}  // namespace
}  // namespace vorrel
