/*
 * Checks the script text that a model's compiler generates and the line-list helpers that work
 * without a model. Results are compared as whole strings, so keywords, tabs, empty lines and CR LF
 * endings all count. The generating tests place boxes and GOTO lines in a model, run the compiler
 * and read its text back. The others fill a list or the compiler by hand and run one step on it.
 */
#include "engine/model/script_writer.h"

#include "engine/model/box_layer_fixture.h"
#include "engine/model/diagram_model.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_line_list.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::BoxLayerFixture;

// The compiler keeps the script as state: GenerateScript leaves its result there, replacing
// whatever text was set before, and GetText reads it back.
QString Generate(DiagramModel& model) {
  ScriptCompiler& compiler = model.GetCompiler();
  compiler.GenerateScript();
  return compiler.GetText();
}

// The level is stored beside the text and not as tabs in it; joining the lines turns it into that
// many leading tabs.
ScriptLineItem Line(const QString& text, int level = 0) {
  ScriptLineItem item(text);
  item.Line().SetLevel(level);
  return item;
}

TEST(ScriptWriter, AnEmptyLayerWritesTheDefaultTitle) {
  DiagramModel model;
  EXPECT_EQ(Generate(model), "Title\r\n\r\n");
  model.GetCompiler().SetText("Orders\r\nfor May\r\n");
  // The title travels through the title boxes: Rebuild takes it from the compiler's text, and the
  // next generation writes it back with one empty line behind it.
  model.GetTitleBoxes()->Rebuild(model.GetCompiler());
  EXPECT_EQ(Generate(model), "Orders\r\nfor May\r\n\r\n");
}

TEST(ScriptWriter, WritesBoxesWithTheirKeywordsAndGotoLines) {
  BoxLayerFixture f;
  Box* head = f.AddBox("Start", 0, 0);
  Box* loop = f.AddBox("Check stock.", 0, 50, head);
  loop->SetDepth(1);
  // Type 6 comes out as [LOOP] and type 7 below as [UNTIL], each on its own line above the text of
  // its box.
  loop->GetFormat().Set(BoxFormat::Field::BoxType, 6);
  Box* deep = f.AddBox("Count\r\nagain.", 0, 100, loop);
  deep->SetDepth(2);
  Box* until = f.AddBox("Enough?", 0, 150, loop);
  until->SetDepth(2);
  until->GetFormat().Set(BoxFormat::Field::BoxType, 7);
  // The third GOTO line carries the label L0003; only it has a text.
  f.Connect(f.gotoLines, head, deep);
  f.Connect(f.gotoLines, until, head);
  ConnectorLine* third = f.Connect(f.gotoLines, deep, head);
  third->SetText(QStringLiteral("no"));

  // Labels number the GOTO lines by their place in the list: head to deep is L0001, until to head
  // L0002, deep to head L0003. Each is written twice, as GOTO at its start box and as LABEL above
  // the text of its end box, so head carries two labels. The depth gives the tabs, on every line
  // of a text with several lines.
  EXPECT_EQ(Generate(f.model),
            "Title\r\n"
            "\r\n"
            "[HEAD]\r\n"
            "[LABEL = L0002]\r\n"
            "[LABEL = L0003]\r\n"
            "Start\r\n"
            "[GOTO = L0001]\r\n"
            "\t[LOOP]\r\n"
            "\tCheck stock.\r\n"
            "\t\t[LABEL = L0001]\r\n"
            "\t\tCount\r\n"
            "\t\tagain.\r\n"
            "\t\t[GOTO = L0003,no]\r\n"
            "\t\t[UNTIL]\r\n"
            "\t\tEnough?\r\n"
            "\t\t[GOTO = L0002]\r\n");
}

TEST(ScriptWriter, TheGotoLinesAndLabelsOfABoxFollowTheOrderOfTheList) {
  BoxLayerFixture f;
  Box* head = f.AddBox("Start", 0, 0);
  Box* pick = f.AddBox("Pick.", 0, 50, head);
  pick->SetDepth(1);
  Box* pack = f.AddBox("Pack.", 0, 100, head);
  pack->SetDepth(1);
  // The start box's two GOTO lines have another line between them, and
  // the last box is the end of two lines around the one that leaves it.
  f.Connect(f.gotoLines, head, pack);
  f.Connect(f.gotoLines, pick, pack);
  f.Connect(f.gotoLines, pack, pick);
  f.Connect(f.gotoLines, head, pack);

  // Head starts the first and fourth lines, so its GOTO lines skip from L0001 to L0004. Each box
  // lists its labels in ascending order.
  EXPECT_EQ(Generate(f.model),
            "Title\r\n"
            "\r\n"
            "[HEAD]\r\n"
            "Start\r\n"
            "[GOTO = L0001]\r\n"
            "[GOTO = L0004]\r\n"
            "\t[LABEL = L0003]\r\n"
            "\tPick.\r\n"
            "\t[GOTO = L0002]\r\n"
            "\t[LABEL = L0001]\r\n"
            "\t[LABEL = L0002]\r\n"
            "\t[LABEL = L0004]\r\n"
            "\tPack.\r\n"
            "\t[GOTO = L0003]\r\n");
}

TEST(ScriptWriter, TheHeadOfATreeKeepsItsKind) {
  BoxLayerFixture f;
  Box* boss = f.AddBox("Boss.", 0, 0);
  boss->GetFormat().Set(BoxFormat::Field::BoxType, kBoxTypeTreeHead);
  // Imported trees give the boxes under the head its kind as well.
  Box* first = f.AddBox("First.", 0, 50, boss);
  first->SetDepth(1);
  first->GetFormat().Set(BoxFormat::Field::BoxType, kBoxTypeTreeHead);
  Box* other = f.AddBox("Other.", 0, 100);
  Box* inner = f.AddBox("Inner.", 0, 150, other);
  inner->SetDepth(1);
  inner->GetFormat().Set(BoxFormat::Field::BoxType, kBoxTypeTreeHead);
  // A text that ends with the tree mark names the kind itself.
  Box* marked = f.AddBox("Staff\\", 0, 200);
  marked->GetFormat().Set(BoxFormat::Field::BoxType, kBoxTypeTreeHead);
  // [TREE] is left out where the parent is already a tree head, as for First under Boss, and
  // written where it is not, as for Inner under Other. Each box without a parent opens with
  // [HEAD].
  EXPECT_EQ(Generate(f.model).toStdString(),
            "Title\r\n\r\n[HEAD]\r\n[TREE]\r\nBoss.\r\n\tFirst.\r\n[HEAD]\r\nOther.\r\n\t[TREE]\r\n\tInner.\r\n"
            "[HEAD]\r\nStaff\\\r\n");
}

TEST(ScriptWriter, JoiningDropsEmptyLinesFarBelowEveryLevelBefore) {
  ScriptLineList lines;
  lines.Append(Line("a", 0));
  lines.Append(Line("", 11));  // more than ten levels deeper and empty
  lines.Append(Line("b", 10));
  lines.Append(Line("", 20));  // within ten of the deepest before it
  // The deepest level is 0 when the first empty line comes, and 11 is more than 0 + 10. Then b
  // raises the deepest to 10, so 20 is just allowed. The dropped line leaves the list as well,
  // hence three lines.
  EXPECT_EQ(lines.GetText(), "a\r\n\t\t\t\t\t\t\t\t\t\tb\r\n" + QString(20, u'\t') + "\r\n");
  EXPECT_EQ(lines.GetCount(), 3);
}

TEST(ScriptWriter, TheExportUsesTheOlderGotoAndLabelForms) {
  ScriptLineList lines;
  for (const char* text : {"Title", "[BYLINE]", "[HEAD]", "Ask?", "(Yes)  ", "[GOTO = L1;L2]", "(No) Stop.",
                           "[GOTO = L3]", "", "[LABEL = L1]", "Done.", "[COLOR=RED]"})
    lines.Append(Line(text));
  lines.ReclassifyAll();
  // A bare answer takes the targets of the next GOTO onto its own line, without its trailing
  // blanks and with a space for the semicolon. An answer with more text leaves them on a line of
  // their own. [HEAD], the later empty line and [COLOR=RED] vanish.
  EXPECT_EQ(lines.BuildExportText(),
            "Title\r\n"
            "\r\n"  // a directive among the first two lines leaves its line empty
            "Ask?\r\n"
            "(Yes)>L1 L2\r\n"
            "(No) Stop.\r\n"
            ">L3\r\n"
            "-L1\r\n"
            "Done.\r\n");
}

TEST(ScriptWriter, TheGotoLogicHeaderFollowsTheTitle) {
  const auto withHeader = [](const QString& script) {
    ScriptLineList lines;
    lines.SetText(script);
    lines.InsertGotoLogicHeader();
    return lines.GetText();
  };
  // The header goes behind the empty line that ends the title. An empty first line means no title,
  // so the header comes first; without any empty line it goes to the end.
  EXPECT_EQ(withHeader("Title\r\r[HEAD]\rA."), "Title\r\n\r\n[GOTOLOGIC]\r\n[HEAD]\r\nA.\r\n");
  EXPECT_EQ(withHeader("\r[HEAD]\rA."), "[GOTOLOGIC]\r\n\r\n[HEAD]\r\nA.\r\n");
  EXPECT_EQ(withHeader("Title"), "Title\r\n[GOTOLOGIC]\r\n");
}

TEST(ScriptWriter, SmallPieces) {
  EXPECT_EQ(FormatBracketKeyword("HEAD"), "[HEAD]");
  // Each leading space or tab becomes one tab, so two spaces and a tab give three.
  EXPECT_EQ(NormaliseLeadingWhitespace("  \tStart"), "\t\t\tStart");
  EXPECT_EQ(NormaliseLeadingWhitespace(""), "");
  EXPECT_EQ(BuildScriptFromLines({}), "");
  // An empty second line makes the first one a title, which stays ahead of [BYLINE]; without it
  // both lines belong to the body.
  EXPECT_EQ(BuildScriptFromLines({"Report", "", "a", "b"}), "Report\r\n\r\n[BYLINE]\r\n[HEAD]\r\na\r\nb\r\n");
  EXPECT_EQ(BuildScriptFromLines({"a", "b"}), "[BYLINE]\r\n[HEAD]\r\na\r\nb\r\n");
}

TEST(ScriptWriter, LevelsAndHeadLinesComeFromTheBoxes) {
  BoxLayerFixture f;
  ScriptCompiler& compiler = f.model.GetCompiler();
  compiler.SetText("Title\r\rStart\r\tmore\rNext.\r\r\t\tStep.");
  Box* start = f.AddBox("Start\r\nmore", 0, 0);
  start->SetFirstScriptLine(2);
  start->SetLastScriptLine(3);
  Box* next = f.AddBox("Next.", 0, 0);
  next->SetFirstScriptLine(4);
  next->SetLastScriptLine(4);
  Box* step = f.AddBox("Step.", 0, 0, next);
  step->SetFirstScriptLine(6);
  step->SetLastScriptLine(6);
  step->SetDepth(1);
  // The depth of a box replaces the tabs in the text: more goes from level 1 to 0 and Step. from 2
  // to 1. This runs while the line numbers above still match the text, before the head lines push
  // them down.
  compiler.ApplyBoxDepthsToLevels();
  compiler.InsertHeadLines();
  EXPECT_EQ(compiler.GetText().toStdString(),
            "Title\r\n\r\n[HEAD]\r\nStart\r\nmore\r\n[HEAD]\r\nNext.\r\n\r\n\tStep.\r\n");
}

}  // namespace
}  // namespace vorrel
