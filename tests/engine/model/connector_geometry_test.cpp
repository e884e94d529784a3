/*
 * Checks the plain functions behind a connector's geometry: thinning a route, finding crossings,
 * clipping at a box and placing a label. They take points and rectangles without a layer or a line
 * object, so a failure points at the arithmetic. Crossing points gather in a list the caller owns,
 * which the sort then puts in order of x.
 */
#include "engine/model/connector_geometry.h"

#include "engine/model/geometry_print.h"

#include <gtest/gtest.h>

using namespace vorrel;

// A point goes when it repeats its neighbour or shares x or y with both neighbours, even where the
// route doubles back: 0,50 is dropped between 0,0 and 0,20. Diagonal runs are not thinned.
TEST(ConnectorGeometry, SimplifiedRouteKeepsOnlyCorners) {
  const struct {
    PointArray route, expected;
  } cases[] = {
      {{}, {}},
      {{{5, 5}, {5, 5}}, {{5, 5}}},
      {{{0, 0}, {0, 10}, {0, 10}, {0, 20}, {30, 20}, {60, 20}, {60, 40}}, {{0, 0}, {0, 20}, {60, 20}, {60, 40}}},
      {{{0, 0}, {10, 10}, {20, 20}}, {{0, 0}, {10, 10}, {20, 20}}},
      {{{0, 0}, {0, 50}, {0, 20}}, {{0, 0}, {0, 20}}},
  };
  for (const auto& c : cases) EXPECT_EQ(SimplifyPoints(c.route), c.expected);
}

TEST(ConnectorGeometry, CrossingsOfInnerSegmentsBecomeJumpPoints) {
  // A runs across at y 50 in its middle segment.
  const PointArray a{{0, 0}, {0, 50}, {100, 50}, {100, 100}};
  const struct {
    const char* name;
    PointArray other;
    bool found;
    PointArray jumps;
  } cases[] = {
      {"crossing in the middle", {{0, 20}, {50, 20}, {50, 80}, {0, 80}}, true, {{50, 50}}},
      {"vertical segment ending on the horizontal", {{0, 80}, {50, 80}, {50, 50}, {0, 50}}, true, {}},
      {"vertical segment at the horizontal's end", {{0, 20}, {100, 20}, {100, 80}, {0, 80}}, false, {}},
      {"crossing only in the first segment", {{50, 0}, {50, 80}, {60, 80}}, false, {}},
  };
  for (const auto& c : cases) {
    PointArray jumps;
    // The result tells whether inner segments meet, the list where to jump. A vertical that merely
    // ends on the horizontal is found but adds no jump, while one at the horizontal's end, x 100,
    // is not found at all.
    EXPECT_EQ(AddCrossingPoints(a, c.other, jumps), c.found) << c.name;
    EXPECT_EQ(jumps, c.jumps) << c.name;
  }
  // Crossing only in its own first or last segment gives nothing either.
  PointArray jumps;
  EXPECT_FALSE(AddCrossingPoints({{0, 50}, {100, 50}}, {{0, 20}, {50, 20}, {50, 80}, {0, 80}}, jumps));
  // A crossing already known is not added twice.
  jumps = {{50, 50}};
  // Still true, because the result reports the crossing and not whether the list grew.
  EXPECT_TRUE(AddCrossingPoints(a, {{0, 20}, {50, 20}, {50, 80}, {0, 80}}, jumps));
  EXPECT_EQ(jumps.size(), 1u);

  PointArray unsorted{{30, 1}, {10, 2}, {20, 3}};
  // The list is already in order of y, so a sort on the wrong coordinate would leave it unchanged
  // and fail.
  SortJumpPoints(unsorted);
  EXPECT_EQ(unsorted, (PointArray{{10, 2}, {20, 3}, {30, 1}}));
}

TEST(ConnectorGeometry, ClipsASegmentAtTheRectangleOutline) {
  const Rect box(0, 0, 100, 50);
  EXPECT_EQ(ClipSegmentToRect({50, 25}, {50, 200}, box), Point(50, 50));
  EXPECT_EQ(ClipSegmentToRect({50, 25}, {-150, 25}, box), Point(0, 25));
  EXPECT_EQ(ClipSegmentToRect({50, 25}, {150, 75}, box), Point(100, 50));
  // A segment that ends inside never reaches the outline and gives back its own start.
  EXPECT_EQ(ClipSegmentToRect({50, 25}, {60, 30}, box), Point(50, 25));
}

TEST(ConnectorGeometry, PlacesTextBesideAStraightLine) {
  const Rect text(0, 0, 20, 10);
  const struct {
    const char* name;
    Point exit, toward;
    int alignment;
    Rect expected;
  } cases[] = {
      {"centred under a line going straight down", {50, 50}, {50, 150}, kTextCentred, {40, 50, 60, 60}},
      {"before a line going straight down", {50, 50}, {50, 150}, kTextBefore, {30, 50, 50, 60}},
      {"after a line going straight down", {50, 50}, {50, 150}, kTextAfter, {50, 50, 70, 60}},
      {"before a line going up", {50, 50}, {50, -50}, kTextBefore, {30, 40, 50, 50}},
      {"centred on a line going right", {50, 50}, {150, 50}, kTextCentred, {50, 45, 70, 55}},
      {"before a line going right", {50, 50}, {150, 50}, kTextBefore, {50, 40, 70, 50}},
      {"after a line going left", {50, 50}, {-50, 50}, kTextAfter, {30, 50, 50, 60}},
      {"before a line going down-right", {50, 50}, {150, 150}, kTextBefore, {30, 50, 50, 60}},
      {"after a line going down-right", {50, 50}, {150, 150}, kTextAfter, {60, 50, 80, 60}},
  };
  // Text after a slanted line has to move out of its way: at 45 degrees the line has come 10 to
  // the right by the text's bottom, y 60, so the left edge stands at 60 instead of 50.
  for (const auto& c : cases) EXPECT_EQ(PlaceTextBesideLine(c.exit, c.toward, text, c.alignment), c.expected) << c.name;
}

TEST(ConnectorGeometry, PlacesTextAtTheFirstOrLastSegmentOfARoute) {
  const PointArray route{{0, 0}, {0, 50}, {100, 50}, {100, 150}};
  const Rect text(0, 0, 20, 10);
  const struct {
    const char* name;
    int alignment;
    bool atEnd;
    Rect expected;
  } cases[] = {
      {"left of the first segment", kTextBefore, false, {-25, 45, -5, 55}},
      {"centred on the first segment", kTextCentred, false, {-10, 45, 10, 55}},
      {"right of the first segment", kTextAfter, false, {5, 45, 25, 55}},
      {"left of the last segment, bottom at its upper point", kTextBefore, true, {75, 40, 95, 50}},
      {"right of the last segment", kTextAfter, true, {105, 40, 125, 50}},
  };
  // At the start the text is centred in height on the second point, y 50, so it spans 45 to 55. At
  // the end its bottom stands on the second-last point. Beside a vertical segment it keeps 5 away.
  for (const auto& c : cases) EXPECT_EQ(PlaceRouteText(route, text, c.alignment, c.atEnd), c.expected) << c.name;

  const PointArray leftward{{100, 0}, {40, 0}, {40, 60}};
  EXPECT_EQ(PlaceRouteText(leftward, text, kTextBefore, false), Rect(20, -10, 40, 0));
  EXPECT_EQ(PlaceRouteText(leftward, text, kTextCentred, false), Rect(20, -5, 40, 5));
  EXPECT_EQ(PlaceRouteText(leftward, text, kTextAfter, false), Rect(20, 0, 40, 10));
  EXPECT_EQ(PlaceRouteText({{7, 8}}, text, kTextAfter, false), Rect(7, 8, 27, 18));
}
