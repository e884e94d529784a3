#include "engine/model/side_map_table.h"

#include <gtest/gtest.h>

#include <set>

namespace vorrel {
namespace {

// Where the first quarter of each side of a top-to-bottom box lies after
// the structure turned: the leading side follows the direction.
TEST(SideMapTable, EveryDirectionShowsEachStoredCodeOnceAndTurnsItBack) {
  for (int direction = 0; direction < kSideMapDirections; ++direction) {
    SCOPED_TRACE(direction);
    std::set<int> shown;
    for (int code = 0; code < kSideMapCodes; ++code) {
      const int point = ShownSide(direction, code);
      shown.insert(point);
      EXPECT_EQ(StoredSide(direction, point), code) << "code " << code;
    }
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(kSideMapCodes)) << "a point shown for two codes";
    EXPECT_EQ(ShownSide(direction, kAutomaticSideCode), kAutomaticSideCode);
  }
  // The first quarter of the leading side, code 0, per direction.
  EXPECT_EQ(ShownSide(0, 0), 0);   // top side, from the left
  EXPECT_EQ(ShownSide(1, 0), 3);   // right side, from the top
  EXPECT_EQ(ShownSide(2, 0), 8);   // bottom side, from the left
  EXPECT_EQ(ShownSide(3, 0), 11);  // left side, from the top
}

TEST(SideMapTable, DamagedCodesShowAsAutomaticAndUnknownDirectionsAsStored) {
  for (const int damaged : {-1, 13, 15, 255}) {
    EXPECT_EQ(ShownSide(1, damaged), kAutomaticSideCode) << damaged;
    EXPECT_EQ(StoredSide(1, damaged), kAutomaticSideCode) << damaged;
  }
  for (const int direction : {-1, 4, 7}) {
    EXPECT_EQ(ShownSide(direction, 5), 5);
    EXPECT_EQ(StoredSide(direction, 5), 5);
  }
}

}  // namespace
}  // namespace vorrel
