/*
 * Checks the title box that a collection builds from the leading lines of a script. The fixture
 * feeds a script to the compiler and lets the collection rebuild from it, so the compiler's
 * position afterwards shows how many lines the title took. The tests follow the box through
 * repeated rebuilds, layout, drawing by level, re-centring and a round trip through an archive.
 * The collection belongs to the model, and the box pointer a test holds is of use only while a
 * title remains.
 */
#include "engine/model/title_box.h"

#include "engine/model/diagram_model.h"
#include "engine/model/sub_object_list.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/archive.h"
#include "engine/platform/recording_dc.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_statement_list.h"
#include "engine/util/drawing_globals.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

class TitleBoxTest : public ::testing::Test {
 protected:
  DiagramModel model;
  TitleBoxCollection& titles = *model.GetTitleBoxes();
  ScriptStatementList statements;
  // Works on the statement list and the model by reference and pointer, so both are declared
  // before it.
  ScriptCompiler lines{statements, &model};

  void Rebuild(const QString& script) {
    // The text has to be set before the rebuild, which reads its lines from this same compiler.
    lines.SetText(script);
    titles.Rebuild(lines);
  }
};

TEST_F(TitleBoxTest, FollowsTheTitleOfTheScript) {
  Rebuild("Order\r\nprocess\r\n\r\nStart.\r\n");
  TitleBox* title = titles.GetTitleBox();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetKind(), kTitleBoxKind);
  EXPECT_EQ(title->GetText(), "Order\r\nprocess\r\n");
  EXPECT_EQ(title->GetFirstScriptLine(), 0);
  EXPECT_EQ(title->GetLastScriptLine(), 1);
  EXPECT_EQ(lines.GetPosition(), 2);
  EXPECT_EQ(title->GetRect(), Rect(250, 5, 550, 55));  // 300 x 50 around (400, 30)
  EXPECT_EQ(title->GetTextStyle().fontIndex, 1);

  // A new text keeps the box and its place.
  title->SetCenter({100, 200});
  Rebuild("Invoice\r\n\r\n");
  // The box is reused, not replaced, which is why a place set by hand survives a new title text.
  EXPECT_EQ(titles.GetTitleBox(), title);
  EXPECT_EQ(title->GetText(), "Invoice\r\n");
  EXPECT_EQ(title->GetCenter(), Point(100, 200));

  // No title: the box goes, and the next title starts at the default place.
  Rebuild("\r\n[HEAD]\r\nStart.\r\n");
  EXPECT_EQ(titles.GetTitleBox(), nullptr);
  // A script that opens with a blank line has no title, and no line is consumed.
  EXPECT_EQ(lines.GetPosition(), 0);
  Rebuild("Again\r\n");
  ASSERT_NE(titles.GetTitleBox(), nullptr);
  EXPECT_EQ(titles.GetTitleBox()->GetCenter(), Point(400, 30));
}

TEST_F(TitleBoxTest, TheContentStartsBelowATallTitle) {
  EXPECT_EQ(titles.GetContentTop(), 67);
  Rebuild("Title\r\n");
  TitleBox* title = titles.GetTitleBox();
  title->SetRect(Rect(0, 0, 100, 50));
  // A title ending at 50 leaves the content where it is without a title, even though 50 + 34 would
  // be 84.
  EXPECT_EQ(titles.GetContentTop(), 67);
  title->SetRect(Rect(0, 0, 100, 96));
  title->SetBoxMove({0, 4});
  title->SetClusterMove({0, 6});
  // Both moves are taken off the bottom edge first, so a title that has been shifted does not push
  // the content down by its shift.
  EXPECT_EQ(titles.GetContentTop(), 120);  // 96 - 4 - 6 = 86, + 34
}

TEST_F(TitleBoxTest, LaysItsLinesOutAroundItsCentreAndDrawsOnlyOnItsLevel) {
  Rebuild("Order\r\nprocessing\r\n");
  TitleBox* title = titles.GetTitleBox();
  // Rebuilding only stores the text; the runs appear when EnsureLayout is called.
  EXPECT_FALSE(title->HasPlacedRuns());
  titles.EnsureLayout();
  ASSERT_TRUE(title->HasPlacedRuns());
  const SubObjectList& runs = title->GetSubObjects();
  // The rectangle takes the text's size around the same centre.
  EXPECT_EQ(title->GetCenter(), Point(400, 30));
  // Halves are compared so that a size which loses one unit to halving still matches: 81 and 80
  // both give 40.
  EXPECT_EQ(title->GetRect().Width() / 2, runs.GetWidestLine() / 2);
  EXPECT_EQ(title->GetRect().Height() / 2, runs.GetTotalHeight() / 2);
  EXPECT_GT(runs.GetTotalHeight(), 0);
  EXPECT_EQ(titles.GetDefaultCentre(), Point(400, 80));

  title->SetLayer(3);
  RecordingDC dc;
  // The title is on layer 3 and both levels are drawn, yet each line is expected once, so the pass
  // for level 2 must add no text.
  for (int level : {2, 3}) {
    SetCurrentDrawingLevel(level);
    titles.Draw(&dc);
  }
  QStringList texts;
  for (const DrawRecord& r : dc.Records()) {
    if (r.op == DrawOp::TextOut && !r.text.isEmpty()) {
      texts.append(r.text);
      EXPECT_EQ(r.bkMode, BkMode::Transparent);
    }
    EXPECT_NE(r.op, DrawOp::Rectangle);
  }
  EXPECT_EQ(texts, QStringList({"Order", "processing"}));
  // The drawing level is global, so it is put back for the tests that follow.
  SetCurrentDrawingLevel(0);
}

TEST_F(TitleBoxTest, ReCentringDropsTheMovesAndKeepsTheTopFiveBelowThePage) {
  Rebuild("Title\r\n");
  TitleBox* title = titles.GetTitleBox();
  title->SetBoxMove({3, 3});
  title->SetClusterMove({1, 1});
  title->SetCenter({10, 500});
  title->Recentre();
  EXPECT_EQ(title->GetBoxMove(), Point());
  EXPECT_EQ(title->GetClusterMove(), Point());
  // No layout has run, so the box is still 50 high: a top at 5 puts the centre at 5 + 25 = 30.
  EXPECT_EQ(title->GetCenter(), Point(400, 30));
}

TEST_F(TitleBoxTest, TheSectionHoldsNothingWithoutATitleAndTheBoxWithOne) {
  Archive empty;
  empty << titles;
  // Without a title not even a count is written.
  EXPECT_EQ(empty.GetLength(), 0);

  Rebuild("Report\r\n");
  titles.GetTitleBox()->SetCenter({123, 45});
  Archive out;
  out << titles;
  DiagramModel other;
  Archive in(out.Data());
  in >> *other.GetTitleBoxes();
  // Reading must use up exactly what was written, or whatever follows in an archive would be read
  // from the wrong place.
  EXPECT_TRUE(in.AtEnd());
  const TitleBox* read = other.GetTitleBoxes()->GetTitleBox();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetKind(), kTitleBoxKind);
  EXPECT_EQ(read->GetText(), "Report\r\n");
  EXPECT_EQ(read->GetCenter(), Point(123, 45));

  // A count the bytes cannot hold adds nothing.
  Archive damaged(QByteArray("\x05\0\0\0", 4));
  DiagramModel third;
  EXPECT_THROW(damaged >> *third.GetTitleBoxes(), ArchiveError);
  // The exception must leave the collection without a half-read box.
  EXPECT_EQ(third.GetTitleBoxes()->GetTitleBox(), nullptr);
}

}  // namespace
}  // namespace vorrel
