/*
 * Packs a sheet's cells and chart ranges into one block of bytes, reads it back, and shifts blocks
 * of cells within a sheet. A WorkSheetContent goes through WriteWorkSheetBlock and
 * ReadWorkSheetBlock, and the result is compared by cell text, format, number, charts and finally
 * by the bytes of a second writing. Refused blocks are sorted by status into foreign and damaged
 * ones, and both leave the target without cells or charts. The moves work directly on a Sheet,
 * with rows and columns counted from 1.
 */
#include "engine/data/work_sheet_block.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace vorrel {
namespace {

Sheet OneSheet() {
  Sheet sheet;
  sheet.AddSheet(QStringLiteral("Work"));
  return sheet;
}

// The cells of a sheet as "row,column=text" lines, in order.
QStringList Cells(const Sheet& sheet) {
  // Empty cells are skipped, so two sheets with the same texts compare equal even if their used
  // areas differ. Formats are not covered and need their own check. The text is filled in last, so
  // a "%1" inside a cell is not taken for a placeholder.
  QStringList cells;
  for (int row = 1; row <= sheet.GetLastRow(); ++row)
    for (int column = 1; column <= sheet.GetLastColumn(); ++column)
      if (!sheet.GetCellText(row, column).isEmpty())
        cells << QStringLiteral("%1,%2=%3").arg(row).arg(column).arg(sheet.GetCellText(row, column));
  return cells;
}

TEST(WorkSheetBlockTest, CellsFormatsAndChartsComeBackAsWritten) {
  WorkSheetContent content{OneSheet(), {{{1, 1, 3, 2}, {3, 2, 13, 6}}}};
  content.sheet.SetCellText(1, 1, QStringLiteral("12.5"));
  content.sheet.SetCellFormat(1, 1, QStringLiteral("0.00"));
  content.sheet.SetCellText(3, 2, QStringLiteral("Kosten \u20ac\ttab"));
  // Stretches the used area to 200 x 30 = 6000 cells, of which three are filled.
  content.sheet.SetCellText(200, 30, QStringLiteral("far"));
  const QByteArray block = WriteWorkSheetBlock(content);
  // Fatal on failure, because the next check reads four bytes from the start of the block.
  ASSERT_FALSE(block.isEmpty());
  // The block leads with the size of what follows.
  EXPECT_EQ(qFromLittleEndian<qint32>(block.constData()), block.size() - 4);

  WorkSheetContent read;
  ASSERT_EQ(ReadWorkSheetBlock(block, read), WorkSheetReadStatus::kRead);
  EXPECT_EQ(Cells(read.sheet), Cells(content.sheet));
  EXPECT_EQ(read.sheet.GetCellFormat(1, 1), "0.00");
  EXPECT_EQ(read.sheet.GetCellNumber(1, 1), 12.5);
  EXPECT_EQ(read.charts, content.charts);
  EXPECT_EQ(WriteWorkSheetBlock(read), block) << "written again, byte for byte";
}

TEST(WorkSheetBlockTest, AnEmptySheetNeedsNoBlock) {
  EXPECT_TRUE(WriteWorkSheetBlock({OneSheet(), {}}).isEmpty());
  EXPECT_TRUE(WriteWorkSheetBlock({Sheet(), {}}).isEmpty());
}

TEST(WorkSheetBlockTest, OtherFormsAndDamageAreToldApartAndReadNothing) {
  WorkSheetContent content{OneSheet(), {}};
  content.sheet.SetCellText(2, 2, QStringLiteral("kept"));
  const QByteArray good = WriteWorkSheetBlock(content);
  QByteArray hugeCount = good;
  // The count is little-endian in bytes 9 to 12, so this makes it at least 2,130,706,432: still
  // positive, and caught only by comparing it with the block's length. A change to the fields
  // before the count has to move this index.
  hugeCount[12] = '\x7f';  // the cell count's high byte
  const struct {
    const char* name;
    QByteArray block;
    WorkSheetReadStatus status;
  } cases[] = {
      {"another program's block", QByteArray("\x08\x00\x00\x00" "D0CF11E0", 12), WorkSheetReadStatus::kForeign},
      {"too short for a mark", QByteArray("\x01\x00", 2), WorkSheetReadStatus::kForeign},
      {"cut short", good.left(good.size() - 3), WorkSheetReadStatus::kDamaged},
      {"a count beyond the block", hugeCount, WorkSheetReadStatus::kDamaged},
  };
  for (const auto& each : cases) {
    // The target starts with a chart, so a refused block has to empty it and not merely leave it
    // alone.
    WorkSheetContent read{OneSheet(), {{{1, 1, 1, 1}, {1, 1, 1, 1}}}};
    EXPECT_EQ(ReadWorkSheetBlock(each.block, read), each.status) << each.name;
    EXPECT_TRUE(Cells(read.sheet).isEmpty() && read.charts.empty()) << each.name;
  }
}

TEST(SheetCellMovesTest, BlocksInsertDeleteAndClearAroundTheirCells) {
  // A 3 x 3 sheet "r,c" in every cell; each case names what cell (2, 2)
  // and its neighbours hold afterwards.
  const auto grid = [] {
    Sheet sheet = OneSheet();
    for (int row = 1; row <= 3; ++row)
      for (int column = 1; column <= 3; ++column) sheet.SetCellText(row, column, QStringLiteral("%1%2").arg(row).arg(column));
    return sheet;
  };
  const SheetRange middle{2, 2, 2, 2};
  // The flag picks the direction: true moves cells up or down, false left or right. Inserting at
  // (2,2) with true sends "22" to (3,2), while "23" stays because column 3 is outside the block.
  // Deleting row 2 as a whole brings up "33" as well as "32".
  const struct {
    const char* name;
    void (*edit)(Sheet&, const SheetRange&);
    QStringList at22_32_23;  // cells (2,2), (3,2), (2,3)
  } cases[] = {
      {"insert shifting down", [](Sheet& s, const SheetRange& b) { s.InsertCells(b, true); }, {"", "22", "23"}},
      {"insert shifting right", [](Sheet& s, const SheetRange& b) { s.InsertCells(b, false); }, {"", "32", "22"}},
      {"delete shifting up", [](Sheet& s, const SheetRange& b) { s.DeleteCells(b, true); }, {"32", "", "23"}},
      {"delete shifting left", [](Sheet& s, const SheetRange& b) { s.DeleteCells(b, false); }, {"23", "32", ""}},
      {"clear", [](Sheet& s, const SheetRange& b) { s.ClearCells(b); }, {"", "32", "23"}},
      {"delete whole row", [](Sheet& s, const SheetRange&) { s.DeleteCells({2, 1, 2, Sheet::kMaxColumns}, true); },
       {"32", "", "33"}},
  };
  for (const auto& each : cases) {
    Sheet sheet = grid();
    each.edit(sheet, middle);
    EXPECT_EQ((QStringList{sheet.GetCellText(2, 2), sheet.GetCellText(3, 2), sheet.GetCellText(2, 3)}), each.at22_32_23)
        << each.name;
    EXPECT_EQ(sheet.GetCellText(1, 1), "11") << each.name;
  }
  Sheet shrunk = grid();
  shrunk.DeleteCells({3, 1, 3, Sheet::kMaxColumns}, true);
  EXPECT_EQ(shrunk.GetLastRow(), 2) << "the used rows follow";
}

}  // namespace
}  // namespace vorrel
