#pragma once

// A route pass over boxes placed by hand on the layout's level bands.

#include "engine/model/route_fixture.h"
#include "engine/routing/level_channels.h"
#include "engine/routing/route_pass.h"

namespace vorrel::test {

// Levels as the layout stacks them below the title area: bands 40 high
// (boxes of half height 20 hang from the level tops) one spacing of 23
// apart, from y 67. The channel below a level lies at its bottom + 12, which
// is also half a spacing above the next level's top.
constexpr int kLevelTop[] = {67, 130, 193, 256};

struct RoutePassFixture : RouteFixture {
  RoutePass pass;
  LevelChannels channels;

  RoutePassFixture() {
    pass.SetModel(&model);
    channels.SetModel(&model);
    pass.SetChannels(&channels);
  }
  // The level bands of the boxes added, as the layout measures and stacks
  // them, and the box rectangles that the obstacle searches read.
  void Measure() {
    channels.Allocate();
    channels.MeasureScope();
    channels.PlaceLevels(kLevelTop[0]);
    boxes.SaveBoxRects();
  }
  void RouteLines() {
    Measure();
    pass.RouteConnectorLines();
  }

  Box* AddAt(int x, int level, Box* parent = nullptr) {
    Box* box = AddBox(x, kLevelTop[level] + 20, parent);
    box->SetLayoutLevel(level);
    return box;
  }
  static void SetShape(Box* box, int shape) { box->GetFormat().Set(BoxFormat::Field::ShapeNumber, shape); }
  static void SetType(Box* box, int type) { box->GetFormat().Set(BoxFormat::Field::BoxType, type); }
};

}  // namespace vorrel::test
