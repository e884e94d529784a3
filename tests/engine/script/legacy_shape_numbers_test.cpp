/*
 * Pins three number conversions to fixed pairs of input and result, with pairs on both sides of
 * places where the mapping jumps, such as 33 to 34 but 34 to 86.
 */
#include "engine/script/legacy_shape_numbers.h"

#include <gtest/gtest.h>

using namespace vorrel;

// Numbers without a counterpart, among them -1 and 500, become shape 1.
TEST(LegacyShapeNumbers, PreviousVersionShapesMapByRuns) {
  const std::pair<int, int> cases[] = {
      {0, 1},    {33, 34},   {34, 86},   {35, 400},  {37, 402}, {73, 112},  {74, 112},  {82, 120},  {102, 2},
      {138, 1},  {161, 170}, {210, 210}, {211, 211}, {222, 66}, {301, 308}, {304, 330}, {366, 371}, {377, 384},
      {378, 38}, {379, 385}, {380, 1},   {409, 1},   {410, 1},  {500, 1},   {-1, 1},
  };
  for (const auto& [old, current] : cases) EXPECT_EQ(MapLegacyShapeNumber(old), current) << old;
}

// Numbers outside the table just go up by one, as 300 to 301 does.
TEST(LegacyShapeNumbers, OldReleaseShapesMapByTableThenByOne) {
  const std::pair<int, int> cases[] = {{0, 0},     {7, 35},    {20, 138},  {34, 55},   {129, 245},
                                       {209, 236}, {210, 211}, {300, 301}, {999, 1000}};
  for (const auto& [old, mapped] : cases) EXPECT_EQ(MapOldShapeNumber(old), mapped) << old;
}

TEST(LegacyShapeNumbers, LaterBoxTypesMoveDownByFour) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {5, 1}, {6, 2}, {8, 4}, {10, 6}, {11, 7}};
  for (const auto& [old, current] : cases) EXPECT_EQ(MapLegacyBoxType(static_cast<unsigned char>(old)), current) << old;
}
