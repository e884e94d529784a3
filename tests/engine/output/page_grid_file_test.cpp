/*
 * Checks how PageGrid is written to and read from an Archive. One test pins the stored bytes and
 * the round trip, one reads the shorter layouts of earlier file versions, and one feeds damaged
 * values and expects them to be held to a drawable range. The current layout is ten 32-bit
 * integers, low byte first. The file version is ambient state, which a FileVersionGuard sets for
 * the length of one read.
 */
#include "engine/model/page_grid.h"
#include "engine/model/page_grid_limits.h"

#include "engine/platform/archive.h"
#include "support/file_version_guard.h"
#include "support/hex_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace vorrel {
namespace {

using test::FileVersionGuard;
using test::ParseHex;

QByteArray Stored(const PageGrid& grid) {
  Archive ar;
  grid.Store(ar);
  return ar.Data();
}

// Width and height, columns and rows, and the two spacings all differ, so fields swapped in the
// file would show up.
PageGrid SampleGrid() {
  PageGrid grid;
  grid.SetColumnsRows(3, 2);
  grid.SetPageSize(816, 1056);
  grid.SetGridSpacing({12, 16});
  grid.SetShowGrid(0);
  grid.SetShowLockedBoxes(1);
  grid.SetShowPageBreaks(1);
  return grid;
}

// The page count 6 is 3 * 2. 816 is 0x330 and is stored as 30 03 00 00.
TEST(PageGrid, StoresFortyBytesInFieldOrderAndReadsThemBack) {
  const QByteArray stored = Stored(SampleGrid());
  EXPECT_EQ(stored, ParseHex("06 00 00 00  03 00 00 00  02 00 00 00 "  // pages, columns, rows
                             "30 03 00 00  20 04 00 00 "                // page size 816 x 1056
                             "0c 00 00 00  10 00 00 00 "                // grid spacing 12 x 16
                             "00 00 00 00  01 00 00 00  01 00 00 00"));  // grid, locked boxes, page breaks
  ASSERT_EQ(stored.size(), PageGrid::kStoredSize);

  PageGrid read;
  Archive ar(stored);
  read.Load(ar);
  EXPECT_TRUE(ar.AtEnd());
  // Storing the grid again compares all the stored fields at once, including those the getters
  // aren't asked for here.
  EXPECT_EQ(Stored(read), stored);
}

// All versions begin with 20 bytes: pages, columns, rows and the page size 800 x 1000. 6289 then
// has the old block, 6290 the spacing and grid switch, 6328 adds the locked boxes and 6331 the
// page breaks. A field that a version lacks keeps the value it had before Load.
TEST(PageGrid, ReadsTheFieldsEachVersionHolds) {
  struct Case {
    int version;
    const char* hex;
    Size spacing;
    int showGrid;
    int showLockedBoxes;
    int showPageBreaks;
  };
  // Before each read the grid shows locked boxes and page breaks (1) and has
  // its default spacing and grid.
  const Case cases[] = {
      // An older grid block of 24 bytes, dropped whatever it holds.
      {6289, "01 00 00 00 01 00 00 00 01 00 00 00 20 03 00 00 e8 03 00 00 "
             "ff ff ff ff 05 00 00 00 07 00 00 00 07 00 00 00 00 00 00 00 00 00 00 00",
       {24, 24}, 1, 1, 1},
      // A grid switch other than 0 and 1 is read as 1.
      {6290, "01 00 00 00 01 00 00 00 01 00 00 00 20 03 00 00 e8 03 00 00 08 00 00 00 08 00 00 00 05 00 00 00",
       {8, 8}, 1, 1, 1},
      {6328, "01 00 00 00 01 00 00 00 01 00 00 00 20 03 00 00 e8 03 00 00 08 00 00 00 08 00 00 00 "
             "00 00 00 00 00 00 00 00",
       {8, 8}, 0, 0, 1},
      {6331, "01 00 00 00 01 00 00 00 01 00 00 00 20 03 00 00 e8 03 00 00 08 00 00 00 08 00 00 00 "
             "00 00 00 00 00 00 00 00 00 00 00 00",
       {8, 8}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    FileVersionGuard version(c.version);
    PageGrid grid;
    grid.SetShowLockedBoxes(1);
    grid.SetShowPageBreaks(1);
    Archive ar(ParseHex(c.hex));
    grid.Load(ar);
    // A wrong idea of a version's length would leave bytes unread, and in a real file shift
    // whatever follows.
    EXPECT_TRUE(ar.AtEnd());
    EXPECT_EQ(grid.GetPageSizeAsSize(), Size(800, 1000));
    EXPECT_EQ(grid.GetGridSpacing(), c.spacing);
    EXPECT_EQ(grid.GetShowGrid(), c.showGrid);
    EXPECT_EQ(grid.GetShowLockedBoxes(), c.showLockedBoxes);
    EXPECT_EQ(grid.GetShowPageBreaks(), c.showPageBreaks);
  }
}

// Sides of zero or less fall back to the defaults, 800 x 1000 for the page and 24 for the spacing,
// while sides that are too large are cut to kMostPageSide. Counts are at least 1. Columns are
// limited first and rows get what is left: 256 columns leave 64 rows, and columns at the tile
// limit leave one.
TEST(PageGrid, HoldsADamagedFilesSizesAndCountsToTheDrawableRange) {
  struct Case {
    const char* name;
    int columns;
    int rows;
    Size page;
    Size spacing;
    int readColumns;
    int readRows;
    Size readPage;
    Size readSpacing;
  };
  constexpr int kIntMax = std::numeric_limits<int>::max();
  constexpr int kIntMin = std::numeric_limits<int>::min();
  constexpr int kSide = PageGrid::kMostPageSide;
  // 16712680 is 0x00FF03E8, the ordinary height 1000 (0x3E8) with one higher byte turned to FF.
  const Case cases[] = {
      {"ordinary", 3, 2, {816, 1056}, {12, 16}, 3, 2, {816, 1056}, {12, 16}},
      {"one flipped byte of the height", 1, 1, {800, 16712680}, {24, 24}, 1, 1, {800, kSide}, {24, 24}},
      {"sides near the int limit", 1, 1, {kIntMax, kIntMax - 7}, {24, 24}, 1, 1, {kSide, kSide}, {24, 24}},
      {"sides of nothing or less", 1, 1, {0, kIntMin}, {24, 24}, 1, 1, {800, 1000}, {24, 24}},
      {"spacing of one", 1, 1, {800, 1000}, {1, 1}, 1, 1, {800, 1000}, {1, 1}},
      {"spacing of nothing or huge", 1, 1, {800, 1000}, {-3, kIntMax}, 1, 1, {800, 1000}, {24, kSide}},
      // No more tiles in all than the limit: the rows beyond it go.
      {"huge counts", kIntMax, 1000000, {800, 1000}, {24, 24}, kMostPageGridTiles, 1, {800, 1000}, {24, 24}},
      {"counts of the most tiles", 256, 1000000, {800, 1000}, {24, 24}, 256, 64, {800, 1000}, {24, 24}},
      {"counts below one", 0, kIntMin, {800, 1000}, {24, 24}, 1, 1, {800, 1000}, {24, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Archive stored;
    stored.WriteInt32(5);  // a page count that disagrees with the counts
    stored.WriteInt32(c.columns);
    stored.WriteInt32(c.rows);
    stored.WriteSize(c.page);
    stored.WriteSize(c.spacing);
    for (int i = 0; i < 3; ++i) stored.WriteInt32(1);
    PageGrid grid;
    Archive ar(stored.Data());
    grid.Load(ar);
    int columns = 0;
    int rows = 0;
    grid.GetColumnsRows(&columns, &rows);
    EXPECT_EQ(columns, c.readColumns);
    EXPECT_EQ(rows, c.readRows);
    // The count follows from the limited columns and rows, not from the 5 in the file.
    EXPECT_EQ(grid.GetPageCount(), std::min<qint64>(qint64(columns) * rows, std::numeric_limits<int>::max()));
    EXPECT_EQ(grid.GetPageSizeAsSize(), c.readPage);
    EXPECT_EQ(grid.GetGridSpacing(), c.readSpacing);
    // The whole grid still measures within int, without clamping.
    EXPECT_LE(qint64(grid.GetPageSizeAsSize().cy) * rows, std::numeric_limits<int>::max());
    // The product is taken in 64 bits, so the check itself can't overflow.
    EXPECT_LE(qint64(grid.GetPageSizeAsSize().cx) * columns, std::numeric_limits<int>::max());
  }
}

}  // namespace
}  // namespace vorrel
