// The preset rule of the artists: the cluster style every box type takes
// from artist 0 to 10.

#include "engine/model/box.h"
#include "engine/model/box_format.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using Field = BoxFormat::Field;

// The rule as the artists' table states it, apart from the code.
int ExpectedStyle(int type, int shapeBefore, int artist) {
  switch (type) {
    case kBoxTypeIfHead:
      return 9 + artist > 20 ? artist - 12 : 9 + artist;
    case kBoxTypeCaseHead:
      return 21 + artist;
    case kBoxTypeTreeHead:
      if (shapeBefore >= 39 && shapeBefore <= 43) return 39 + artist % 5;
      return artist > 8 ? artist - 9 : artist;
    case kBoxTypeLoopHead:
      return 33 + artist % 6;
    default:
      return shapeBefore;
  }
}

TEST(BoxArtist, EveryTypeTakesTheStyleOfTheRuleForEveryArtist) {
  const struct {
    int type;
    int shapeBefore;
  } boxes[] = {
      {kBoxTypeIfHead, 9},    {kBoxTypeCaseHead, 21}, {kBoxTypeTreeHead, 0},
      {kBoxTypeTreeHead, 39}, {kBoxTypeTreeHead, 43}, {kBoxTypeLoopHead, 33},
      {kBoxTypeRegular, 1},   {kBoxTypeTree, 2},      {kBoxTypeLoopUntil, 5},
  };
  for (const auto& b : boxes) {
    for (int artist = 0; artist <= 10; ++artist) {
      Box box;
      box.GetFormat().Set(Field::BoxType, b.type);
      box.GetFormat().Set(Field::ShapeNumber, b.shapeBefore);
      box.ApplyArtist(artist);
      EXPECT_EQ(box.GetFormat().GetShapeType(), ExpectedStyle(b.type, b.shapeBefore, artist))
          << "type " << b.type << " shape " << b.shapeBefore << " artist " << artist;
    }
  }
}

}  // namespace
}  // namespace vorrel
