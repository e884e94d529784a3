/*
 * Checks the arithmetic of a pane split: from ratio to pane sizes, from pane sizes back to a
 * ratio, and to and from the integer, in hundred-thousandths, that carries the ratio in a message.
 */
#include "engine/view/split_ratio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vorrel;

TEST(SplitRatio, SplitsAnExtentByTheFirstPanesTruncatedShare) {
  struct Case {
    int extent;
    float ratio;
    int first;
    int second;
  };
  // The first pane is truncated and the second takes the rest: 801 x 0.25 is 200.25, so 200 and
  // 601. An extent of zero or less gives two empty panes, and a ratio that is not a number splits
  // in half.
  const Case cases[] = {
      {801, 0.25F, 200, 601},
      {800, 0.5F, 400, 400},
      {801, 0.5F, 400, 401},
      {100, 0.0F, 0, 100},
      {100, 1.0F, 100, 0},
      {0, 0.5F, 0, 0},
      {-5, 0.5F, 0, 0},
      {300, 0.999F, 299, 1},
      // Ratios from damaged files are clamped.
      {100, 1.5F, 100, 0},
      {100, -0.2F, 0, 100},
      {100, std::numeric_limits<float>::quiet_NaN(), 50, 50},
  };
  for (const Case& c : cases) {
    const auto [first, second] = SplitExtent(c.extent, c.ratio);
    EXPECT_EQ(first, c.first) << c.extent << " x " << c.ratio;
    EXPECT_EQ(second, c.second) << c.extent << " x " << c.ratio;
  }
}

TEST(SplitRatio, ReadsTheRatioOfThePanesAndItsMessageValue) {
  struct Case {
    int first;
    int second;
    float ratio;
    std::uint32_t message;
  };
  // Message values are truncated too: 2 of 3 gives 66666, not 66667.
  const Case cases[] = {
      {300, 500, 0.375F, 37500}, {1, 2, 1.0F / 3.0F, 33333}, {0, 400, 0.0F, 0},
      {400, 0, 1.0F, 100000},    {2, 1, 2.0F / 3.0F, 66666},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(*SplitRatioOfPanes(c.first, c.second), c.ratio);
    EXPECT_EQ(*SplitRatioMessageValue(c.first, c.second), c.message);
  }
  // Two empty panes have no ratio, so the result is empty.
  EXPECT_FALSE(SplitRatioOfPanes(0, 0));
  EXPECT_FALSE(SplitRatioMessageValue(0, 0));
}

TEST(SplitRatio, TakesMessageValuesIntoRange) {
  EXPECT_FLOAT_EQ(SplitRatioFromMessage(50000), 0.5F);
  EXPECT_FLOAT_EQ(SplitRatioFromMessage(37500), 0.375F);
  EXPECT_FLOAT_EQ(SplitRatioFromMessage(0), 0.0F);
  // 250000 would be 2.5 and is clamped to 1.
  EXPECT_FLOAT_EQ(SplitRatioFromMessage(250000), 1.0F);
  EXPECT_FLOAT_EQ(SplitRatioFromMessage(0xFFFFFFFFu), 1.0F);
  EXPECT_FALSE(std::isnan(SplitRatioFromMessage(~std::uint64_t{0})));
}

TEST(SplitRatio, GivesTheSplitChoicesSizesAndNoneForOtherChoices) {
  // The even choice halves 801 to 400 twice and leaves one unit over, unlike SplitExtent, which
  // gives 400 and 401.
  EXPECT_EQ(SplitChoiceSizes(0, 801), std::make_pair(400, 400));
  EXPECT_EQ(SplitChoiceSizes(1, 801), std::make_pair(801, 0));
  EXPECT_EQ(SplitChoiceSizes(2, 801), std::make_pair(0, 801));
  EXPECT_FALSE(SplitChoiceSizes(3, 801));
  EXPECT_FALSE(SplitChoiceSizes(-1, 801));
}
