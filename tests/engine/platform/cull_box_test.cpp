// The quick test of what a device context can show never passes over a
// rectangle that the exact test finds visible, whatever the mapping's
// scale, direction and origins and with or without a clip.

#include "engine/platform/cull_box.h"
#include "engine/platform/recording_dc.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vorrel {
namespace {

// One device context set-up. With clipped set, the test also narrows the clip region, so that the
// visible part is smaller than the device area.
struct Mapping {
  const char* name;
  MapMode mode;
  Size window;
  Size viewport;
  Point windowOrg;
  Point viewportOrg;
  bool clipped;
};

TEST(CullBox, PassesOverOnlyWhatTheExactTestFindsHidden) {
  const Mapping cases[] = {
      {"full size", MapMode::Isotropic, {100, 100}, {100, 100}, {0, 0}, {0, 0}, false},
      {"scrolled", MapMode::Isotropic, {100, 100}, {100, 100}, {0, 0}, {-317, -1201}, false},
      {"37 %", MapMode::Isotropic, {100, 100}, {37, 37}, {0, 0}, {-53, -11}, false},
      {"150 %", MapMode::Isotropic, {100, 100}, {150, 150}, {7, 3}, {-90, -40}, true},
      {"y upwards", MapMode::Anisotropic, {254, 254}, {96, -96}, {0, 0}, {10, 400}, true},
      {"3 %", MapMode::Isotropic, {100, 100}, {3, 3}, {0, 0}, {0, 0}, true},
  };
  std::mt19937 random(80);
  std::uniform_int_distribution<int> coordinate(-3000, 6000);
  std::uniform_int_distribution<int> size(-40, 400);
  for (const Mapping& m : cases) {
    RecordingDC dc(Size(96, 96), Rect(0, 0, 640, 480));
    // The mode goes first because, under GDI's mapping rules, extents are taken only in the
    // isotropic and anisotropic modes.
    dc.SetMapMode(m.mode);
    dc.SetWindowExt(m.window);
    dc.SetViewportExt(m.viewport);
    dc.SetWindowOrg(m.windowOrg);
    dc.SetViewportOrg(m.viewportOrg);
    if (m.clipped) {
      Rect inner = dc.GetClipBox();
      // Takes a fifth of the width off each side and a seventh of the height off top and bottom,
      // so some rectangles lie on the device but outside the clip.
      inner.DeflateRect(inner.Width() / 5, inner.Height() / 7);
      dc.IntersectClipRect(inner);
    }
    // Built once mapping and clip are set. The context is not changed afterwards, so both tests
    // judge the same state.
    const CullBox visible(dc);
    std::vector<Rect> rects;
    for (int n = 0; n < 20000; ++n) {
      const int left = coordinate(random);
      const int top = coordinate(random);
      rects.emplace_back(left, top, left + size(random), top + size(random));
    }
    // Thin rectangles just outside and inside each edge of the clip box.
    const Rect box = dc.GetClipBox();
    // At d = 0 the rectangles only touch the edge from outside, and one step further in they
    // overlap it by one logical unit, where rounding to device pixels matters most.
    for (int d = -12; d <= 12; ++d) {
      rects.emplace_back(box.left - 9 + d, box.top + 4, box.left + d, box.top + 30);
      rects.emplace_back(box.right + d, box.top + 4, box.right + 9 + d, box.top + 30);
      rects.emplace_back(box.left + 4, box.top - 9 + d, box.left + 30, box.top + d);
      rects.emplace_back(box.left + 4, box.bottom + d, box.left + 30, box.bottom + 9 + d);
    }
    int passedOver = 0;
    for (const Rect& r : rects) {
      // The promise is one-sided: Meets may accept a hidden rectangle, so only the refused ones
      // are checked.
      if (visible.Meets(r)) continue;
      ++passedOver;
      ASSERT_FALSE(dc.RectVisible(r)) << m.name << ": " << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    }
    // Without this a CullBox that accepted everything would pass. Each mapping tries 20100
    // rectangles.
    EXPECT_GT(passedOver, 1000) << m.name;
  }
}

}  // namespace
}  // namespace vorrel
