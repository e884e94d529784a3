/*
 * Conversions between logical and device points are checked against numbers worked out by hand,
 * for the text, isotropic, anisotropic and metric modes. LPtoDP subtracts the window origin,
 * scales by viewport extent over window extent, rounds and adds the viewport origin, and DPtoLP
 * goes the other way. The mode is set before the extents, because it decides whether they can be
 * changed and what they start from.
 */
#include "engine/platform/dc_mapping.h"

#include <gtest/gtest.h>

using namespace vorrel;

TEST(DcMapping, TextModeMapsOneToOneAndIgnoresExtents) {
  DcMapping m;
  EXPECT_EQ(m.GetMapMode(), MapMode::Text);
  m.SetWindowExt({10, 10});
  m.SetViewportExt({30, 30});
  EXPECT_EQ(m.GetWindowExt(), Size(1, 1));
  EXPECT_EQ(m.LPtoDP({7, -3}), Point(7, -3));
  // Origins still shift in every mode: scrolling moves the window origin.
  m.SetWindowOrg({100, 50});
  m.SetViewportOrg({5, 5});
  EXPECT_EQ(m.LPtoDP({100, 50}), Point(5, 5));
  // Backwards the origins swap roles: 0 - 5 + 100 = 95 and 0 - 5 + 50 = 45.
  EXPECT_EQ(m.DPtoLP({0, 0}), Point(95, 45));
}

TEST(DcMapping, AnisotropicScalesEachAxisAndRoundsHalvesAwayFromZero) {
  DcMapping m;
  m.SetMapMode(MapMode::Anisotropic);
  m.SetWindowOrg({10, 20});
  m.SetWindowExt({200, 100});
  m.SetViewportOrg({3, 4});
  m.SetViewportExt({300, 50});
  struct Case { Point logical, device; };
  const Case cases[] = {
      {{10, 20}, {3, 4}},
      {{210, 120}, {303, 54}},
      {{11, 21}, {5, 5}},    // 1.5 -> 2 and 0.5 -> 1
      {{9, 19}, {1, 3}},     // -1.5 -> -2 and -0.5 -> -1
      {{-190, -80}, {-297, -46}},
  };
  // The scales are 1.5 and 0.5. Rounding comes before the viewport origin is added: x = 9 gives
  // -1.5, then -2, then 1, while rounding the sum 1.5 would give 2.
  for (const Case& c : cases) EXPECT_EQ(m.LPtoDP(c.logical), c.device) << c.logical.x << "," << c.logical.y;
  EXPECT_EQ(m.DPtoLP({303, 54}), Point(210, 120));
  // Lengths are scaled without the origins.
  EXPECT_EQ(m.WidthToDevice(4), 6);
  EXPECT_EQ(m.HeightToDevice(4), 2);
}

TEST(DcMapping, IsotropicShrinksTheViewportOnTheLargerScale) {
  DcMapping m;
  m.SetMapMode(MapMode::Isotropic);
  // The view's zoom: a 1000 x 500 page at 50 %, viewport 500 x 500 asked.
  m.SetWindowExt({1000, 500});
  m.SetViewportExt({500, 500});
  // The scales asked for are 500 / 1000 and 500 / 500, so the height shrinks to half of 500.
  EXPECT_EQ(m.GetViewportExt(), Size(500, 250));
  EXPECT_EQ(m.LPtoDP({1000, 500}), Point(500, 250));
  // Equal scales stay as they are, signs included.
  m.SetViewportExt({-200, 100});
  EXPECT_EQ(m.GetViewportExt(), Size(-200, 100));
}

TEST(DcMapping, AnisotropicKeepsTheExtentsInForceIsotropicStartsMetric) {
  DcMapping m({96, 96});
  m.SetMapMode(MapMode::Anisotropic);
  EXPECT_EQ(m.GetWindowExt(), Size(1, 1));
  m.SetWindowExt({2, 2});
  m.SetMapMode(MapMode::Anisotropic);
  EXPECT_EQ(m.GetWindowExt(), Size(2, 2));
  m.SetMapMode(MapMode::Isotropic);
  // Isotropic drops the 2 x 2 set before and starts with 254 tenths of a millimetre, one inch, on
  // 96 pixels, y upwards.
  EXPECT_EQ(m.GetWindowExt(), Size(254, 254));
  EXPECT_EQ(m.GetViewportExt(), Size(96, -96));
}

TEST(DcMapping, LoMetricCountsTenthsOfMillimetresUpwards) {
  DcMapping m({300, 600});
  m.SetMapMode(MapMode::LoMetric);
  EXPECT_EQ(m.LPtoDP({254, 254}), Point(300, -600));  // one inch each way
  EXPECT_EQ(m.LPtoDP({0, -127}), Point(0, 300));
  EXPECT_EQ(m.DPtoLP({300, -600}), Point(254, 254));
  // Fixed extents cannot be changed in a metric mode.
  m.SetWindowExt({1, 1});
  EXPECT_EQ(m.GetWindowExt(), Size(254, 254));
}

TEST(DcMapping, ZeroExtentsAreRefused) {
  DcMapping m;
  m.SetMapMode(MapMode::Anisotropic);
  m.SetWindowExt({4, 4});
  // One zero side refuses the whole size, as a zero window extent would become a divisor. The call
  // returns the extents in force.
  EXPECT_EQ(m.SetWindowExt({0, 7}), Size(4, 4));
  EXPECT_EQ(m.SetViewportExt({7, 0}), Size(1, 1));
  EXPECT_EQ(m.GetWindowExt(), Size(4, 4));
  EXPECT_EQ(m.GetViewportExt(), Size(1, 1));
}
