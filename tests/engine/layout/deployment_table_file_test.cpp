/*
 * Reads and writes deployment tables through the archive and checks the fields, links and bytes
 * that come back. The input comes from stored fixtures, from records put together field by field
 * and from tables made in memory. Links to boxes and to other tables are stored as list positions,
 * so the test class fills the model's box list before a table is read. Tests of older forms hold a
 * FileVersionGuard while they read or write, since the form depends on the version in force. Links
 * that cannot stand are dropped and the table is kept, while a damaged record ends in an
 * ArchiveError.
 */
#include "engine/model/deployment_table.h"

#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/shape_list.h"
#include "engine/platform/archive.h"
#include "engine/platform/stored_geometry.h"
#include "engine/util/font_table.h"
#include "support/file_version_guard.h"
#include "support/hex_fixture.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::FileVersionGuard;
using test::LoadHexFixture;

// A layer with boxes at list positions 0 to count - 1.
class TableLayer : public ::testing::Test {
 protected:
  explicit TableLayer(int boxCount = 3) {
    auto list = std::make_unique<ShapeList>();
    for (int i = 0; i < boxCount; ++i) {
      auto* box = new RectObject(Rect(100 * i, 0, 100 * i + 50, 40));
      list->Add(box);
      boxes.push_back(box);
    }
    // Members are stored as list positions, so the numbering is done once all the boxes are in the
    // list and before a table refers to them.
    list->RenumberObjects();
    model.SetObjectList(DiagramModel::kBoxListSlot, std::move(list));
  }

  DeploymentTableList& Tables() { return *model.GetDeploymentTables(); }

  QByteArray WriteTables() {
    Archive ar;
    Tables().Write(ar);
    return ar.Data();
  }

  // Adds to the tables already in the layer's list, so tests call RemoveAll before they read a
  // second time and look at position 0. The check for the end catches a reader that takes too few
  // bytes, which would shift whatever is stored next.
  void ReadTables(const QByteArray& bytes) {
    Archive ar(bytes);
    Tables().Read(ar);
    EXPECT_TRUE(ar.AtEnd());
  }

  DiagramModel model;
  // Plain pointers for comparing with GetMembers; the boxes themselves are in the model's list.
  std::vector<RectObject*> boxes;
};

// A table record in the form of a version (6314 or later) with the given
// links and no headers.
void WriteBareTable(Archive& ar, int version, bool superHeader, const std::vector<int>& superHeaders,
                    const std::vector<int>& members) {
  // The common part is there from 6320 on. A default table writes it, so this helper need not know
  // its fields. The nested writes are given no version, so a caller that asks for an older one has
  // to hold a FileVersionGuard for it.
  if (version >= 6320) DeploymentTable().WriteCommon(ar);
  ar.WriteInt32(1);
  ar.WriteInt32(1);
  ar.WriteRect({0, 0, 10, 10});
  ar.WriteRect({0, 0, 10, 10});
  ar.WriteInt32(23);
  ar.WriteInt32(23);
  for (int i = 0; i < 4; ++i) ar.WriteUInt8(0);
  // From 6319 on come two flags, the side and the counted positions of the super headers. For an
  // older version the argument superHeaders is left out of the record without notice.
  if (version >= 6319) {
    ar.WriteUInt8(superHeader);
    ar.WriteUInt8(superHeader);
    ar.WriteUInt8(superHeader ? 3 : 0);
    ar.WriteInt32(static_cast<qint32>(superHeaders.size()));
    for (int p : superHeaders) ar.WriteInt32(p);
  }
  ar.WriteInt32(static_cast<qint32>(members.size()));
  for (int p : members) ar.WriteInt32(p);
  DeploymentHeaderList().Write(ar);
  DeploymentHeaderList().Write(ar);
}

TEST_F(TableLayer, CurrentFormRoundTripsWithLinksAndMembers) {
  const QByteArray fixture = LoadHexFixture("document/deployment_tables_6335.hex");
  ASSERT_FALSE(fixture.isEmpty());
  ReadTables(fixture);

  DeploymentTable* table = Tables().GetAt(0);
  DeploymentTable* superHeader = Tables().GetAt(1);
  ASSERT_NE(superHeader, nullptr);
  EXPECT_EQ(table->GetSuperHeaders(), std::vector<DeploymentTable*>({superHeader}));
  EXPECT_EQ(superHeader->GetParentTable(), table);
  EXPECT_TRUE(superHeader->IsSuperHeader());
  EXPECT_EQ(superHeader->GetSide(), DeploymentTableBase::kTopSide);
  EXPECT_EQ(table->GetMembers(), std::vector<RectObject*>({boxes[0], boxes[2]}));
  EXPECT_EQ(table->GetFill(), 1);
  EXPECT_EQ(table->GetRect(), Rect(50, 70, 357, 200));
  EXPECT_TRUE(table->IsTextLayoutPending());
  DeploymentHeader* sales = table->GetColumnHeaders().GetFirstHeader();
  EXPECT_EQ(sales->GetFirstBandText(), "Sales");
  // GetRichText takes no band and works on the active one, so the band is chosen first. The
  // comparison of bytes below still holds after this choice.
  sales->SetActiveBand(DeploymentHeader::kFirstBand);
  EXPECT_EQ(sales->GetRichText()->Bytes(), QByteArray("{\\rtf1 Sales}"));
  EXPECT_EQ(sales->GetStyle().GetRgb(StyleAttributes::kFillRgb), RGB(255, 255, 128));
  EXPECT_EQ(superHeader->GetColumnHeaders().GetFirstHeader()->GetVerticalText(), 1);
  EXPECT_TRUE(superHeader->GetSuperHeaderPositions().empty());

  // Compares the whole record, so a field that none of the checks above looks at is covered too.
  EXPECT_EQ(WriteTables(), fixture);
}

// Box positions are not limited, so a table fitted to far boxes can reach
// past the range the reader takes; what is saved must still open.
TEST_F(TableLayer, ATableBeyondTheStoredRangeIsSavedWithinIt) {
  ReadTables(LoadHexFixture("document/deployment_tables_6335.hex"));
  DeploymentTable* table = Tables().GetAt(0);
  ASSERT_NE(table, nullptr);
  constexpr int kFar = kMaxStoredCoordinate + 5000;
  table->SetTableRect(Rect(-kFar, 0, kFar, 200));
  // When saved, each coordinate is limited by itself: the left edge becomes -kMaxStoredCoordinate
  // and the right edge kMaxStoredCoordinate, while 10 and 200 lie within the range and stay.
  table->SetLanesRect(Rect(-kFar, 10, kFar, 200));
  const QByteArray saved = WriteTables();
  Tables().RemoveAll();
  ReadTables(saved);
  EXPECT_EQ(Tables().GetAt(0)->GetLanesRect(), Rect(-kMaxStoredCoordinate, 10, kMaxStoredCoordinate, 200));
}

TEST_F(TableLayer, OlderVersionsReadWithoutTheFieldsTheyLack) {
  // Version 6313: packed styles, no common part, no super header fields.
  {
    // The guard ends with this block, so the old form is in force for the reading only and the
    // tables are written afterwards in the current form.
    FileVersionGuard version(6313);
    ReadTables(LoadHexFixture("document/deployment_tables_6313.hex"));
    DeploymentTable* table = Tables().GetAt(0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetFill(), 0);
    EXPECT_EQ(table->GetFrame(), 0);
    EXPECT_EQ(table->GetHorizontalMargin(), 30);
    EXPECT_TRUE(table->GetMembers().empty());
    EXPECT_FALSE(table->IsSuperHeader());
    DeploymentHeaderList& columns = table->GetColumnHeaders();
    EXPECT_EQ(columns.GetHeaderStyle().fillColor, 9);
    EXPECT_EQ(columns.GetHeaderStyle().fillPattern, 6);
    EXPECT_EQ(columns.GetHeaderStyle().lineColor, 33);
    EXPECT_EQ(columns.GetHeaderStyle().penStyle, 2);
    EXPECT_EQ(columns.GetHeaderStyle().lineWidth, 3);
    EXPECT_EQ(columns.GetTextSetting(), 1);
    // The fill record and text margin keep their constructor values.
    EXPECT_EQ(columns.GetHeaderFill(), FillInfo());
    EXPECT_EQ(columns.GetTextMargin(), DeploymentHeaderList::kDefaultTextMargin);
    DeploymentHeader* plan = columns.GetFirstHeader();
    EXPECT_EQ(plan->GetFirstBandText(), "Plan");
    EXPECT_EQ(plan->GetTextStyle().fontIndex, 2);
    EXPECT_EQ(plan->GetTextStyle().colourIndex, 17);
    EXPECT_EQ(plan->GetTextStyle().alignment, 2);
    // The second band gets the same colour index, 17, as the text style read for the header.
    EXPECT_EQ(plan->GetSecondBandTextFormat().colourIndex, 17);
    EXPECT_EQ(table->GetRowHeaders().GetLastHeader()->GetSecondBandText(), "S");
  }
  // Written again the tables take the current form, which reads back the same.
  const QByteArray current = WriteTables();
  Tables().RemoveAll();
  ReadTables(current);
  EXPECT_EQ(Tables().GetAt(0)->GetColumnHeaders().GetFirstHeader()->GetFirstBandText(), "Plan");
  EXPECT_EQ(Tables().GetAt(0)->GetColumnHeaders().GetHeaderStyle().lineColor, 33);
  EXPECT_EQ(WriteTables(), current);
  Tables().RemoveAll();

  // Versions 6319 to 6324 read the fill and frame as off; 6325 keeps them.
  for (int version : {6322, 6325}) {
    // Both switches are on when the tables are written. Read under 6322 they come back as 0, under
    // 6325 as 1.
    SCOPED_TRACE(version);
    FileVersionGuard scope(version);
    DeploymentTable* made = Tables().AppendTable();
    made->SetFill(1);
    made->SetFrame(1);
    made->BuildDefaultLanes();
    const QByteArray bytes = WriteTables();
    Tables().RemoveAll();
    ReadTables(bytes);
    DeploymentTable* read = Tables().GetAt(0);
    EXPECT_EQ(read->GetFill(), version >= 6325 ? 1 : 0);
    EXPECT_EQ(read->GetFrame(), version >= 6325 ? 1 : 0);
    // The header lists stand at the end of a table record, so a correct text in the last column
    // shows that the reader did not lose its place at the fields before it.
    EXPECT_EQ(read->GetColumnHeaders().GetLastHeader()->GetFirstBandText(), "3");
    Tables().RemoveAll();
  }
}

TEST_F(TableLayer, SuperHeaderFieldsAndCommonPartFollowTheirVersions) {
  // Records of the 6318 form (no super header fields), of 6319 (no common
  // part) and of 6320.
  for (int version : {6318, 6319, 6320}) {
    SCOPED_TRACE(version);
    FileVersionGuard scope(version);
    Archive ar;
    // The list begins with the number of its tables. The first record names table 1 as its super
    // header and box 1 as its member.
    ar.WriteInt32(2);
    WriteBareTable(ar, version, false, {1}, {1});
    WriteBareTable(ar, version, true, {}, {1});
    ReadTables(ar.Data());
    DeploymentTable* second = Tables().GetAt(1);
    EXPECT_EQ(second->IsSuperHeader(), version >= 6319);
    // Under 6318 the link was never written, so the second table is an ordinary one without a
    // parent. From 6319 on the link makes table 0 its parent.
    EXPECT_EQ(second->GetParentTable(), version >= 6319 ? Tables().GetAt(0) : nullptr);
    EXPECT_EQ(Tables().GetAt(0)->GetMembers(), std::vector<RectObject*>({boxes[1]}));
    Tables().RemoveAll();
  }
}

TEST_F(TableLayer, StoredLinksThatCannotStandArePassedOver) {
  Archive ar;
  ar.WriteInt32(3);
  const int version = kCurrentFileVersion;
  // The links of table 0 count first and give table 1 its parent, which is why the links of the
  // two later records have to fall away. Of the members 3, -2 and 1 only the last names a box, as
  // the positions end at 2.
  WriteBareTable(ar, version, false, {0, 1, 7, -1}, {3, -2, 1});  // itself, table 1, beyond, negative
  WriteBareTable(ar, version, true, {0}, {});                     // would close a circle
  WriteBareTable(ar, version, true, {1}, {});                     // table 1 has a parent already
  ReadTables(ar.Data());
  DeploymentTable* t0 = Tables().GetAt(0);
  DeploymentTable* t1 = Tables().GetAt(1);
  DeploymentTable* t2 = Tables().GetAt(2);
  EXPECT_EQ(t0->GetSuperHeaders(), std::vector<DeploymentTable*>({t1}));
  EXPECT_EQ(t0->GetParentTable(), nullptr);
  EXPECT_TRUE(t1->GetSuperHeaders().empty());
  EXPECT_TRUE(t2->GetSuperHeaders().empty());
  EXPECT_EQ(t0->GetMembers(), std::vector<RectObject*>({boxes[1]}));
}

TEST_F(TableLayer, DamagedRecordsAreRefusedWhereverTheyEnd) {
  const QByteArray fixture = LoadHexFixture("document/deployment_tables_6335.hex");
  // Tries every proper prefix, beginning with no bytes at all; the full length is left out because
  // it is valid. A list of its own in each round keeps half-read tables out of the layer.
  for (qsizetype length = 0; length < fixture.size(); ++length) {
    DeploymentTableList list(&model);
    Archive ar(fixture.left(length));
    EXPECT_THROW(list.Read(ar), ArchiveError) << "cut at " << length;
  }
  // Counts beyond what the stream holds or below zero.
  for (const char* hex : {"ff ff ff 7f", "01 00 00 00 00", "ff ff ff ff"}) {
    // The three counts are the largest 32-bit number, 1 with a single byte behind it, and -1.
    DeploymentTableList list(&model);
    Archive ar(test::ParseHex(hex));
    EXPECT_THROW(list.Read(ar), ArchiveError) << hex;
  }
  // Coordinates beyond any diagram.
  Archive far;
  far.WriteInt32(1);
  // The fields follow the order of WriteBareTable for the current version, so the huge right edge
  // stands where the table's first rectangle is read.
  DeploymentTable().WriteCommon(far);
  far.WriteInt32(1);
  far.WriteInt32(1);
  far.WriteRect({0, 0, 0x7fffffff, 10});
  DeploymentTableList list(&model);
  Archive in(far.Data());
  EXPECT_THROW(list.Read(in), ArchiveError);
}

TEST_F(TableLayer, FixUpTurnsHeadersWithTurnedFontsVertical) {
  LogFont turned;
  InitDefaultLogFont(turned);
  turned.faceName = "Arial";
  // A quarter turn in tenths of a degree. The fix-up takes it out of the font, which ends at 0,
  // and sets vertical text on the header that uses the font.
  turned.orientation = 900;
  const int index = model.GetFontTable().Add(turned);
  DeploymentTable* table = Tables().AppendTable();
  table->BuildDefaultLanes();
  DeploymentHeader* header = table->GetRowHeaders().GetFirstHeader();
  // GetTextFormat works on the active band, so the band is set before the font index.
  header->SetActiveBand(DeploymentHeader::kFirstBand);
  header->GetTextFormat()->fontIndex = index;

  Tables().FixUpAfterLoad();
  EXPECT_EQ(header->GetVerticalText(), 1);
  // The last row header uses another font and must stay horizontal.
  EXPECT_EQ(table->GetRowHeaders().GetLastHeader()->GetVerticalText(), 0);
  EXPECT_EQ(model.GetFontTable().GetFont(index)->orientation, 0);
}

}  // namespace
}  // namespace vorrel
