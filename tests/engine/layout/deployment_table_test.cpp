/*
 * Checks how a deployment table starts out, builds its lanes, passes selection and text to its
 * headers, and links to super headers. A new table has no headers until BuildDefaultLanes makes
 * them, so the tests that work on headers call it first. Selection and text pass through the table
 * to a header in one of its two lists, and a header has two bands of text, of which one is active.
 * Links between tables run both ways, from a parent to its super headers and back, and both ends
 * must agree after a link is refused or a table is deleted.
 */
#include "engine/model/deployment_table.h"

#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

TEST(DeploymentTable, StartsAsAnEmptyThreeByThreeGrid) {
  DeploymentTable table;
  EXPECT_EQ(table.GetRows(), 3);
  EXPECT_EQ(table.GetColumns(), 3);
  EXPECT_EQ(table.GetHorizontalMargin(), 23);
  EXPECT_EQ(table.GetVerticalMargin(), 23);
  EXPECT_EQ(table.GetColumnHeaders().GetFirst(), nullptr);
  EXPECT_EQ(table.GetRowHeaders().GetFirst(), nullptr);
  EXPECT_FALSE(table.GetColumnHeaders().GetFirstBandShown() || table.GetColumnHeaders().GetSecondBandShown() ||
               table.GetRowHeaders().GetFirstBandShown() || table.GetRowHeaders().GetSecondBandShown());
  EXPECT_EQ(table.GetFill(), 0);
  EXPECT_EQ(table.GetFrame(), 0);
  EXPECT_TRUE(table.IsTextLayoutPending());
  EXPECT_EQ(table.GetKind(), kDeploymentTableKind);
  EXPECT_EQ(table.GetColumnHeaders().GetOwnerTable(), &table);
}

TEST(DeploymentTable, BuildsDefaultLanesBehindTheBandsOfItsLayout) {
  struct Case {
    int layout;
    Rect table;
    Rect lanes;
  };
  // The lanes measure 387 by 243 throughout and a band takes 49. Layout 0 has bands at the left
  // and top (99 - 50), layout 1 adds the right and bottom (535 - 486), and layout 5 has one at the
  // bottom only (362 - 313).
  const Case cases[] = {
      {0, {50, 70, 486, 362}, {99, 119, 486, 362}},
      {1, {50, 70, 535, 411}, {99, 119, 486, 362}},
      {5, {50, 70, 437, 362}, {50, 70, 437, 313}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    DeploymentTable table;
    table.SetHeaderLayout(c.layout);
    table.BuildDefaultLanes();
    EXPECT_EQ(table.GetTableRect(), c.table);
    EXPECT_EQ(table.GetLanesRect(), c.lanes);
    EXPECT_EQ(table.GetRect(), c.table);
    EXPECT_EQ(table.GetCenter(), c.table.CenterPoint());
    const DeploymentHeader* last = table.GetColumnHeaders().GetLastHeader();
    // Stops the test before the null pointer would be read below.
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetLaneOffset(), c.lanes.Width());
    EXPECT_EQ(last->GetFirstBandText(), "3");
  }
}

TEST(DeploymentTable, DeselectingClearsTheHeaderSelectionsAndAnchors) {
  DeploymentTable table;
  table.BuildDefaultLanes();
  DeploymentHeader* column = table.GetColumnHeaders().GetFirstHeader();
  DeploymentHeader* row = table.GetRowHeaders().GetLastHeader();
  table.SetSelected(1);
  column->SetSelected(1);
  row->SetSelected(1);
  table.GetRowHeaders().SetAnchorHeader(row);
  // A column header is selected as well, yet the row header is the one returned.
  EXPECT_EQ(table.GetSelectedHeader(), row);

  table.SetSelected(0);
  EXPECT_FALSE(table.IsSelected());
  EXPECT_FALSE(column->IsSelected());
  EXPECT_FALSE(row->IsSelected());
  EXPECT_EQ(table.GetRowHeaders().GetAnchorHeader(), nullptr);
  EXPECT_EQ(table.GetSelectedHeader(), nullptr);
}

TEST(DeploymentTable, TextGoesToTheActiveBandOfTheActiveHeader) {
  DeploymentTable table;
  table.BuildDefaultLanes();
  DeploymentHeader* header = table.GetColumnHeaders().GetHeaderAt(1);
  header->SetSelected(1);
  header->SetActiveBand(DeploymentHeader::kFirstBand);
  table.SetText("Sales");
  EXPECT_EQ(header->GetFirstBandText(), "Sales");
  EXPECT_EQ(table.GetText(), "Sales");
  header->SetActiveBand(DeploymentHeader::kSecondBand);
  // Switching the band changes what the table reads: the second band still holds its default text,
  // the lane's number counted from 1, while the header index counts from 0.
  EXPECT_EQ(table.GetText(), "2");
  // Compares addresses, so the table must hand out the header's own rich text and not a copy.
  EXPECT_EQ(table.GetRichText(), &header->GetSecondBandRichText());
}

TEST(DeploymentTable, DeletingASuperHeaderHandsItsOwnToItsParent) {
  DiagramModel model;
  DeploymentTableList& list = *model.GetDeploymentTables();
  DeploymentTable* table = list.AppendTable();
  DeploymentTable* middle = list.AppendTable();
  DeploymentTable* top = list.AppendTable();
  // Builds a chain in which middle is both a super header of table and the parent of top.
  ASSERT_TRUE(table->AttachSuperHeader(middle));
  ASSERT_TRUE(middle->AttachSuperHeader(top));

  // Has to run before the delete, while middle still knows both its neighbours, so that top can be
  // passed on to table.
  middle->PrepareDelete();
  delete middle;
  EXPECT_EQ(top->GetParentTable(), table);
  EXPECT_EQ(table->GetSuperHeaders(), std::vector<DeploymentTable*>({top}));

  // A table that goes without the preparation leaves no link to itself.
  delete table;
  EXPECT_EQ(top->GetParentTable(), nullptr);
}

TEST(DeploymentTable, RefusesLinksThatCloseACircleOrGiveASecondParent) {
  DeploymentTable a;
  DeploymentTable b;
  DeploymentTable c;
  EXPECT_FALSE(a.AttachSuperHeader(&a));
  EXPECT_TRUE(a.AttachSuperHeader(&b));
  // The link would close a circle, as b already hangs under a.
  EXPECT_FALSE(b.AttachSuperHeader(&a));
  // Refused because b has a parent; the checks below show that neither side was changed.
  EXPECT_FALSE(c.AttachSuperHeader(&b));
  EXPECT_EQ(b.GetParentTable(), &a);
  EXPECT_TRUE(c.GetSuperHeaders().empty());
}

TEST(DeploymentHeaderList, AppliesItsStyleToEveryHeader) {
  DeploymentTable table;
  table.BuildDefaultLanes();
  DeploymentHeaderList& rows = table.GetRowHeaders();
  rows.GetHeaderStyle().fillColor = 12;
  rows.GetHeaderStyle().lineWidth = 3;
  rows.GetHeaderStyle().flags |= StyleAttributes::kGradient;
  rows.GetHeaderFill().angle = 90;
  rows.SetTextMargin(9);
  rows.SetVerticalText(1);
  DeploymentHeader* header = rows.GetFirstHeader();
  // Shadow colour and text colour are set on the header alone, to show that applying the list's
  // style leaves them as they are.
  header->GetStyle().shadowColor = 5;
  header->SetActiveBand(DeploymentHeader::kFirstBand);
  header->GetTextFormat()->colourIndex = 7;

  rows.ApplyListStyle();
  EXPECT_EQ(header->GetStyle().fillColor, 12);
  EXPECT_EQ(header->GetStyle().lineWidth, 3);
  EXPECT_TRUE(header->GetStyle().flags & StyleAttributes::kGradient);
  EXPECT_EQ(header->GetStyle().shadowColor, 5);
  EXPECT_EQ(header->GetFill().angle, 90);
  EXPECT_EQ(header->GetTextStyle().margin, 9);
  // The margin reaches both bands, although only the first is active.
  EXPECT_EQ(header->GetSecondBandTextFormat().margin, 9);
  EXPECT_EQ(header->GetTextStyle().colourIndex, 7);
  EXPECT_EQ(header->GetVerticalText(), 1);
}

}  // namespace
}  // namespace vorrel
