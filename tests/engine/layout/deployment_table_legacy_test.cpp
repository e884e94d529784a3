/*
 * Checks that deployment tables stored in the previous-version binary form turn into current ones.
 * LegacyTable writes one such table as a byte stream, and the fixture's Read passes it through
 * ReadLegacy with FakeRecords, which decodes the padded records and logs the calls made for member
 * boxes. The tests then compare bands, rectangles, texts, styles and box moves with worked values.
 * The writer helpers and FakeRecords share the two record sizes, so both sides have to change
 * together. The last tests call the lane-move and text-wrapping functions directly.
 */
#include "engine/model/deployment_table.h"

#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/header_text_wrap.h"
#include "engine/model/legacy_table_records.h"
#include "engine/platform/archive.h"
#include "engine/platform/fixed_text_metrics.h"
#include "engine/platform/font.h"
#include "support/file_version_guard.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vorrel {
namespace {

using test::FileVersionGuard;

// The fake records stand for the box and line records of previous-version
// documents, padded to the sizes of the smallest real ones.
constexpr int kCellRecordSize = 63;
constexpr int kLineRecordSize = 42;

void WriteCell(Archive& ar, int halfWidth, int halfHeight, const QString& text) {
  ar.WriteInt32(halfWidth);
  ar.WriteInt32(halfHeight);
  // The 12 covers the two 32-bit sizes and four bytes more. Together with the string writer's
  // result it has to stay within 63, so a result above 51 leaves no room for padding.
  const int used = 12 + ar.WriteCountedString8(text);
  ar.WriteBytes(QByteArray(kCellRecordSize - used, '\0'));
}

void WriteLine(Archive& ar, quint8 colour, quint8 style, quint8 width) {
  ar.WriteUInt8(colour);
  ar.WriteUInt8(style);
  ar.WriteUInt8(width);
  ar.WriteBytes(QByteArray(kLineRecordSize - 3, '\0'));
}

class FakeRecords : public LegacyTableRecords {
 public:
  // Measures from the start position because the text length varies: whatever the cell used, the
  // skip ends exactly 63 bytes on, where the next record begins. The fixed colour 77 lets a test
  // tell a cell's own style from a separator's.
  LegacyHeaderCell ReadCell(Archive& ar) override {
    const qint64 start = ar.GetPosition();
    LegacyHeaderCell cell;
    cell.halfSize.cx = ar.ReadInt32();
    cell.halfSize.cy = ar.ReadInt32();
    cell.text = ar.ReadCountedString8();
    cell.style.lineColor = 77;
    ar.Skip(kCellRecordSize - (ar.GetPosition() - start));
    return cell;
  }
  LegacySeparatorStyle ReadSeparator(Archive& ar) override {
    LegacySeparatorStyle style;
    style.lineColor = ar.ReadUInt8();
    style.penStyle = ar.ReadUInt8();
    style.lineWidth = ar.ReadUInt8();
    ar.Skip(kLineRecordSize - 3);
    return style;
  }
  int GetBoxCount() const override { return 3; }
  void AddMember(DeploymentTable& table, int position) override {
    addedPositions.push_back(position);
    table.AppendMember(&box);
  }
  std::vector<LegacyLaneBox> GetFirstMemberSubtree(DeploymentTable&) override { return subtree; }
  void MovePinnedPosition(int index, Point delta) override { moves.emplace_back(index, delta); }
  int GetDirection() const override { return 0; }
  const TextMetrics& GetTextMetrics() const override { return metrics; }

  RectObject box;
  std::vector<int> addedPositions;
  std::vector<LegacyLaneBox> subtree;
  std::vector<std::pair<int, Point>> moves;
  FixedTextMetrics metrics{8, 16};
};

constexpr quint32 kSecondBand = 1u << 23;

// A table at (100, 50) of 400 x 300 with two rows (half heights 50, 60) and
// two columns (half widths 60, 70), bands 40, 45, 30 and 35 thick.
QByteArray LegacyTable(quint32 rowBits, quint32 columnBits, int member) {
  Archive ar;
  ar.WriteInt32(1);
  ar.WritePoint({100, 50});
  ar.WriteSize({400, 300});
  QByteArray block(97, '\0');
  auto put = [&block](int offset, quint32 value) { std::memcpy(block.data() + offset, &value, 4); };
  put(0, 2);
  put(4, 2);
  put(16, 40);
  put(24, 45);
  put(36, 30);
  put(44, 35);
  block[48] = 2;  // layout code 1, all bands, before the style bits decide
  put(55, rowBits);
  put(65, columnBits);
  ar.WriteBytes(block);
  ar.WriteInt32(2);
  WriteCell(ar, 60, 50, "North");
  WriteCell(ar, 60, 60, "South");
  ar.WriteInt32(2);
  WriteCell(ar, 60, 50, "N");
  WriteCell(ar, 60, 60, "S");
  ar.WriteInt32(2);
  WriteCell(ar, 60, 20, "Alpha Beta Gamma");
  WriteCell(ar, 70, 20, "Two");
  ar.WriteInt32(2);
  WriteCell(ar, 60, 20, "");
  WriteCell(ar, 70, 20, "");
  // Three lines serve two rows: the first is skipped, so 11, 2, 3 style the first row and 12, 4, 5
  // the last.
  ar.WriteInt32(3);
  WriteLine(ar, 1, 1, 1);  // dropped
  WriteLine(ar, 11, 2, 3);
  WriteLine(ar, 12, 4, 5);
  ar.WriteInt32(1);
  WriteLine(ar, 9, 9, 9);  // dropped
  ar.WriteInt32(member);
  // A negative member ends the stream here. Otherwise two counted arrays follow: row positions 0
  // and 200, then column positions 10 and 300.
  if (member >= 0) {
    ar.WriteInt32(2);
    ar.WriteInt32(0);
    ar.WriteInt32(200);
    ar.WriteInt32(2);
    ar.WriteInt32(10);
    ar.WriteInt32(300);
  }
  return ar.Data();
}

class LegacyTables : public ::testing::Test {
 protected:
  DeploymentTable& Read(const QByteArray& bytes) {
    Archive ar(bytes);
    model.GetDeploymentTables()->ReadLegacy(ar, records);
    // Reaching the end shows that the records were consumed at their full sizes.
    EXPECT_TRUE(ar.AtEnd());
    return *model.GetDeploymentTables()->GetAt(0);
  }

  FileVersionGuard version{6276};
  DiagramModel model;
  FakeRecords records;
};

// The lanes end at 100 + 60 + 70 = 230 and 50 + 50 + 60 = 160, while the table's right edge stays
// at the stored 100 + 400 = 500.
TEST_F(LegacyTables, ARightBandAloneStaysAndTheLanesTakeTheColumnWidths) {
  DeploymentTable& table = Read(LegacyTable(kSecondBand, 0, -1));
  EXPECT_TRUE(table.GetRowHeaders().GetSecondBandShown());
  EXPECT_FALSE(table.GetRowHeaders().GetFirstBandShown());
  EXPECT_FALSE(table.GetColumnHeaders().GetFirstBandShown());
  EXPECT_EQ(table.GetLanesRect(), Rect(100, 50, 230, 160));
  EXPECT_EQ(table.GetTableRect(), Rect(100, 50, 500, 160));
  EXPECT_FALSE(table.IsSuperHeader());
  EXPECT_TRUE(table.GetMembers().empty());
}

// Here the stored height is kept: the table ends at 50 + 300 = 350, and the band's 35 puts the
// lanes' bottom at 315.
TEST_F(LegacyTables, ABottomBandAloneStays) {
  DeploymentTable& table = Read(LegacyTable(0, kSecondBand, -1));
  EXPECT_TRUE(table.GetColumnHeaders().GetSecondBandShown());
  EXPECT_FALSE(table.GetRowHeaders().GetSecondBandShown());
  EXPECT_EQ(table.GetLanesRect(), Rect(100, 50, 230, 315));
  EXPECT_EQ(table.GetTableRect(), Rect(100, 50, 230, 350));
}

// The stored halves serve as whole lane sizes: the rows end at 50 and 50 + 60 = 110, the columns
// at 60 and 130.
TEST_F(LegacyTables, CellsBecomeHeadersWithWrappedTextsAndSeparatorStyles) {
  DeploymentTable& table = Read(LegacyTable(0, 0, -1));
  DeploymentHeaderList& rows = table.GetRowHeaders();
  EXPECT_EQ(rows.GetFirstHeader()->GetLaneOffset(), 50);
  EXPECT_EQ(rows.GetLastHeader()->GetLaneOffset(), 110);
  EXPECT_EQ(rows.GetFirstHeader()->GetFirstBandText(), "North");
  EXPECT_EQ(rows.GetLastHeader()->GetSecondBandText(), "S");
  EXPECT_EQ(rows.GetFirstHeader()->GetStyle().lineColor, 11);
  EXPECT_EQ(rows.GetLastHeader()->GetStyle().penStyle, 4);
  EXPECT_EQ(rows.GetLastHeader()->GetStyle().lineWidth, 5);
  DeploymentHeader* alpha = table.GetColumnHeaders().GetFirstHeader();
  EXPECT_EQ(alpha->GetFirstBandText(), "Alpha \r\nBeta \r\nGamma ");
  EXPECT_EQ(alpha->GetStyle().lineColor, 77);  // the cell's own, no separator for columns
  EXPECT_EQ(table.GetColumnHeaders().GetLastHeader()->GetLaneOffset(), 130);
}

// A move is a box's lane position minus that of the first box, (10, 0). Box 1 in column 1, row 1
// gets (300, 200) - (10, 0) = (290, 200). A column outside the array gives no x move, so box 3
// moves by (0, 200). Boxes 0 and 2 end with zero moves, which are not passed on.
TEST_F(LegacyTables, TheMemberBoxAndItsSubtreeMoveIntoTheirLanes) {
  records.subtree = {{0, 0, {5, 5}}, {1, 1, {0, 0}}, {-1, 0, {0, 0}}, {5, 1, {0, 0}}};
  DeploymentTable& table = Read(LegacyTable(0, 0, 1));
  EXPECT_EQ(records.addedPositions, std::vector<int>({1}));
  EXPECT_EQ(table.GetMembers().size(), 1u);
  const std::vector<std::pair<int, Point>> expected = {{1, {290, 200}}, {3, {0, 200}}};
  EXPECT_EQ(records.moves, expected);
}

TEST_F(LegacyTables, CountsBeyondTheStreamAreRefused) {
  QByteArray bytes = LegacyTable(0, 0, -1);
  // 2^20 rows cannot have a record each in this stream.
  bytes[4 + 16] = 0;
  bytes[4 + 16 + 2] = 0x10;
  Archive ar(bytes);
  EXPECT_THROW(model.GetDeploymentTables()->ReadLegacy(ar, records), ArchiveError);
  // The full stream has 841 bytes, so cuts in steps of 7 run from an empty stream to 840 bytes,
  // one short. The fresh model keeps tables of a failed read out of the next one.
  for (qsizetype length = 0; length < LegacyTable(0, 0, 1).size(); length += 7) {
    DiagramModel fresh;
    Archive cut(LegacyTable(0, 0, 1).left(length));
    EXPECT_THROW(fresh.GetDeploymentTables()->ReadLegacy(cut, records), ArchiveError) << length;
  }
}

TEST(LegacyLaneMoves, TakeTheirTargetsFromTheArraysInTheLayerDirection) {
  const std::vector<qint32> rows = {0, 200};
  const std::vector<qint32> columns = {10, 300};
  const std::vector<LegacyLaneBox> boxes = {{0, 1, {0, 0}}, {1, 0, {0, 0}}};
  // A box gives its column first, then its row: the first lies at (10, 200), the second at (300,
  // 0), hence (290, -200).
  EXPECT_EQ(ComputeLegacyLaneMoves(boxes, rows, columns, 0), std::vector<Point>({{0, 0}, {290, -200}}));
  // Left to right: x and y exchanged.
  EXPECT_EQ(ComputeLegacyLaneMoves(boxes, rows, columns, 3), std::vector<Point>({{0, 0}, {-200, 290}}));
  // A first box outside the arrays takes its own position as the reference.
  const std::vector<LegacyLaneBox> outside = {{7, 7, {40, 60}}, {1, 1, {0, 0}}};
  EXPECT_EQ(ComputeLegacyLaneMoves(outside, rows, columns, 0), std::vector<Point>({{0, 0}, {260, 140}}));
}

TEST(HeaderTextWrap, BreaksLongLinesBetweenWordsOnly) {
  const FixedTextMetrics metrics(8, 16);
  LogFont font;
  font.faceName = "Arial";
  font.height = -11;
  // 52 units wide: six characters.
  EXPECT_EQ(WrapHeaderText("Alpha Beta Gamma", &font, 60, metrics), "Alpha \r\nBeta \r\nGamma ");
  // Blank lines and trailing spaces go, but the two spaces inside a line that fits stay.
  EXPECT_EQ(WrapHeaderText("Up\r\n\r\nDown  \r\nA  B", &font, 60, metrics), "Up\r\nDown\r\nA  B");
  // A null font leaves the text unwrapped, although its 80 units exceed 60.
  EXPECT_EQ(WrapHeaderText("Alpha Beta", nullptr, 60, metrics), "Alpha Beta");
  // A word too wide for any line stands alone, without its space.
  EXPECT_EQ(WrapHeaderLine("Extraordinary day", Font(), 52, metrics), "Extraordinary\r\nday ");
}

}  // namespace
}  // namespace vorrel
