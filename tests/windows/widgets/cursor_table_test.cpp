/*
 * Checks fixed cursor tables and the class that turns their indexes into cursors. The first test
 * reads the entries directly, while the others go through a loaded table and compare cursor
 * shapes, so an index outside a table must yield the arrow.
 */
#include "engine/model/cursor_table_data.h"
#include "windows/widgets/cursor_table.h"

#include <gtest/gtest.h>

using namespace vorrel;

// The size checks are fatal because the lines below index up to entry 30 and entry 15, which a
// shorter table would not hold.
TEST(CursorTable, TablesHaveTheirSizesAndResources) {
  ASSERT_EQ(GripCursorEntries().size(), 10u);
  ASSERT_EQ(MainCursorEntries().size(), 31u);
  ASSERT_EQ(ToolCursorEntries().size(), 16u);
  EXPECT_EQ(MainCursorEntries()[11].resourceId, 2053);
  EXPECT_EQ(MainCursorEntries()[28].resourceId, 2070);
  EXPECT_EQ(MainCursorEntries()[29].resourceId, 2092);
  EXPECT_EQ(MainCursorEntries()[30].resourceId, 2471);
  EXPECT_EQ(MainCursorEntries()[kMarkerCursor].resourceId, 2059);
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(MainCursorEntries()[i].resourceId, 0) << i;
  EXPECT_EQ(ToolCursorEntries()[0].resourceId, 2067);
  EXPECT_EQ(ToolCursorEntries()[15].resourceId, 2070);
}

// The bad indexes are -1 and the first one past each table's end: 31, 10 and 16 for 31, 10 and 16
// entries.
TEST(CursorTable, IndexesOutsideTheTablesGiveTheArrow) {
  CursorTable table;
  EXPECT_EQ(table.GetCursor(5).shape(), Qt::ArrowCursor);  // not loaded yet
  table.Load();
  for (int n : {31, -1, 1000}) EXPECT_EQ(table.GetCursor(n).shape(), Qt::ArrowCursor) << n;
  for (int n : {10, -1}) EXPECT_EQ(table.GetGripCursor(n).shape(), Qt::ArrowCursor) << n;
  for (int n : {16, -1}) EXPECT_EQ(table.GetToolCursor(n).shape(), Qt::ArrowCursor) << n;
  EXPECT_EQ(table.GetCursor(kNotAllowedCursor).shape(), Qt::ForbiddenCursor);
}

TEST(CursorTable, RepeatedEntriesShowTheSameCursor) {
  CursorTable table;
  table.Load();
  EXPECT_EQ(table.GetGripCursor(4).shape(), table.GetGripCursor(0).shape());
  EXPECT_EQ(table.GetGripCursor(7).shape(), table.GetGripCursor(3).shape());
  EXPECT_EQ(ToolCursorEntries()[8].resourceId, ToolCursorEntries()[4].resourceId);
  EXPECT_EQ(table.GetToolCursor(8).shape(), table.GetToolCursor(4).shape());
}
