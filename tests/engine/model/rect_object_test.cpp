/*
 * Checks the geometry, resizing and drawing of rectangle objects, first on single shapes and then
 * on shapes in a list that belongs to a diagram model. A shape is held as centre and half size, so
 * the expected rectangles follow from halving, from the smallest size allowed and from the shift
 * into the positive area. The layer tests share a fixture that ties a selection, a model and one
 * shape list together, because grip colour, zoom and pictures are looked up through that layer.
 * Drawing goes into a recording device context, and the tests compare the recorded calls, their
 * order and the pen and brush in use.
 */
#include "engine/model/diagram_model.h"
#include "engine/model/picture.h"
#include "engine/model/picture_list.h"
#include "engine/model/rect_object.h"
#include "engine/model/selection.h"
#include "engine/model/shape_list.h"
#include "engine/model/view_zoom.h"
#include "engine/platform/recording_dc.h"
#include "engine/util/drawing_globals.h"
#include "engine/util/palette.h"
#include "test_objects.h"

#include <gtest/gtest.h>

using namespace vorrel;
using vorrel::test::TestShape;

namespace {

// Counts the calls of FitToPicture without passing them on, so the rectangle a test reads
// afterwards is the one the resize itself produced.
class FittingShape : public TestShape {
 public:
  using TestShape::TestShape;
  void FitToPicture() override { ++fitted; }
  int fitted = 0;
};

}  // namespace

TEST(RectObject, KeepsCentreAndHalfSizeSoSizesAreEven) {
  RectObject shape;
  shape.SetRect({0, 0, 11, 7});
  // Halving drops the odd unit: 11 by 7 gives a half size of 5 by 3, and the rectangle rebuilt
  // from it is 10 by 6.
  EXPECT_EQ(shape.GetHalfSize(), Size(5, 3));
  EXPECT_EQ(shape.GetRect(), Rect(0, 0, 10, 6));
  EXPECT_EQ(RectObject(Rect(-10, -4, 11, 6)).GetRect(), Rect(-10, -4, 10, 6));
  EXPECT_EQ(RectObject(5, 6, 2, 3).GetRect(), Rect(3, 3, 7, 9));
  EXPECT_TRUE(shape.ContainsPoint(0, 0));
  // The right edge lies outside the object: x = 10 is not contained in a rectangle from 0 to 10.
  // The intersection checks below follow the same rule, with 9 overlapping and 10 only touching.
  EXPECT_FALSE(shape.ContainsPoint(10, 3));
  EXPECT_TRUE(shape.IntersectsRect({9, 5, 20, 20}));
  EXPECT_FALSE(shape.IntersectsRect({10, 0, 20, 20}));
}

// The lock and the picture index are set to values other than their defaults first, so a copy that
// took them along would show.
TEST(RectObject, CopiesTakeCentreAndSizeButNoLock) {
  RectObject locked(10, 10, 4, 4);
  locked.SetPositionLock(kLockRelative);
  locked.SetPictureIndex(3);
  const RectObject copy(locked);
  EXPECT_EQ(copy.GetRect(), locked.GetRect());
  EXPECT_EQ(copy.GetPositionLock(), kLockOff);
  EXPECT_EQ(copy.GetPictureIndex(), 0);
}

TEST(RectObject, OffsetMovesTheObjectInEveryLockMode) {
  for (int mode : {kLockOff, kLockAbsolute, kLockRelative}) {
    RectObject shape(0, 0, 5, 5);
    shape.SetPositionLock(mode);
    shape.SetFixedPoint({1, 1});
    shape.Offset(3, -2);
    EXPECT_EQ(shape.GetCenter(), Point(3, -2)) << "mode " << mode;
    // Only the centre moves. The fixed point keeps its own coordinates and the lock mode survives,
    // also when the object is locked.
    EXPECT_EQ(shape.GetFixedPoint(), Point(1, 1));
    EXPECT_EQ(shape.GetPositionLock(), mode);
  }
  RectObject shape;
  shape.SetFixedBoxMove({2, 3});
  shape.SaveFixedBoxMove();
  shape.AddFixedBoxMove(1, 1);
  shape.AddFixedClusterMove(-4, 5);
  // Saving takes a snapshot: the later addition of (1, 1) turns the move into (3, 4) but leaves
  // the saved (2, 3) alone. The cluster move is counted separately and starts at zero.
  EXPECT_EQ(shape.GetSavedFixedBoxMove(), Point(2, 3));
  EXPECT_EQ(shape.GetFixedBoxMove(), Point(3, 4));
  EXPECT_EQ(shape.GetFixedClusterMove(), Point(-4, 5));
}

TEST(RectObject, GripsSitOutsideTheRectangleClockwiseFromTopLeft) {
  RectObject shape(50, 50, 20, 10);  // (30, 40, 70, 60)
  // Each grip is a square of 6. Corner grips touch the corner from outside, and middle grips are
  // centred on their side, such as 47 to 53 around x = 50. The index order matters to hit testing
  // and resizing: even numbers are corners, odd numbers are sides.
  const Rect expected[] = {{24, 34, 30, 40}, {47, 34, 53, 40}, {70, 34, 76, 40}, {70, 47, 76, 53},
                           {70, 60, 76, 66}, {47, 60, 53, 66}, {24, 60, 30, 66}, {24, 47, 30, 53}};
  for (int grip = 0; grip < RectObject::kGripCount; ++grip) EXPECT_EQ(shape.GetGripRect(grip), expected[grip]) << grip;
  // An index outside 0 to 7 gives a null rectangle on either side of the range.
  EXPECT_TRUE(shape.GetGripRect(8).IsRectNull());
  EXPECT_TRUE(shape.GetGripRect(-1).IsRectNull());

  TestShape titleBox(0, {30, 40, 70, 60}, kTitleBoxKind);
  EXPECT_EQ(titleBox.GetGripRect(0), Rect(21, 31, 27, 37)) << "title boxes have their grips 3 further out";
}

TEST(RectObject, HandleHitTestFindsGripsOfSelectedObjectsOnly) {
  TestShape shape(0, {30, 40, 70, 60});
  // The point is the middle of the shape, yet it gives no handle until the shape is selected.
  EXPECT_EQ(shape.HitTestHandle(50, 50), RectObject::kNoHandle);
  shape.SetSelected(1);
  struct Case { Point p; int handle; };
  // Grip 3 covers x from 70 up to but not including 76, so (70, 50) hits it and (76, 50) misses.
  // (60, 62) lies level with the bottom grips but between the middle one and the corner, and hits
  // nothing.
  const Case cases[] = {{{50, 50}, RectObject::kInsideHandle}, {{70, 50}, 3}, {{76, 50}, RectObject::kNoHandle},
                        {{77, 50}, RectObject::kNoHandle},      {{25, 35}, 0}, {{72, 62}, 4},
                        {{60, 62}, RectObject::kNoHandle},      {{50, 35}, 1}};
  for (const Case& c : cases) EXPECT_EQ(shape.HitTestHandle(c.p.x, c.p.y), c.handle) << c.p.x << "," << c.p.y;
}

TEST(RectObject, ResizingByAGripMovesItsEdgesAndKeepsTheMinimum) {
  struct Case { int grip; Point delta; Rect expected; };
  // The delta is added to a left or top edge and subtracted from a right or bottom edge. Grip 4
  // with (-10, -6) therefore grows 40 by 40 to 50 by 46. Grip 0 with (100, 100) would pass the
  // opposite corner, so the left and top edges stop at 30, which leaves 10 by 10. For grip 1 the
  // right edge goes to 37, and halving makes the width of 37 an even 36.
  const Case cases[] = {
      {0, {100, 100}, {30, 30, 40, 40}},  // the bottom-right corner stays
      {4, {-10, -6}, {0, 0, 50, 46}},
      {1, {3, 4}, {0, 4, 36, 40}},  // the top middle grip also moves the right edge by -dx
      {7, {-6, 9}, {-6, 0, 40, 40}},
      {5, {0, 100}, {0, 0, 40, 10}},
  };
  for (const Case& c : cases) {
    FittingShape shape(0, {0, 0, 40, 40});
    shape.ResizeByHandle(c.delta, c.grip);
    EXPECT_EQ(shape.GetRect(), c.expected) << "grip " << c.grip;
    // Even grips are the corners, which ask for one fit to the picture; the side grips leave the
    // proportions free.
    EXPECT_EQ(shape.fitted, c.grip % 2 == 0 ? 1 : 0) << "corners fit the picture";
  }
}

TEST(RectObject, KeepInPositiveAreaMovesTheObjectToOneOrMore) {
  RectObject shape(Rect(-20, -7, 0, 13));
  shape.KeepInPositiveArea();
  EXPECT_EQ(shape.GetRect(), Rect(1, 1, 21, 21));
  // A second call must change nothing, since the object already starts at (1, 1). The first call
  // shifts it by 21 and 8 and keeps its size of 20 by 20.
  shape.KeepInPositiveArea();
  EXPECT_EQ(shape.GetRect(), Rect(1, 1, 21, 21));
}

TEST(RectObject, UniteWithRectGrowsToTheUnion) {
  RectObject shape(Rect(0, 0, 10, 10));
  // The union is both returned and stored in the object. Its sides are even here, so storing it as
  // a half size loses nothing.
  EXPECT_EQ(shape.UniteWithRect({20, 4, 30, 40}), Rect(0, 0, 30, 40));
  EXPECT_EQ(shape.GetRect(), Rect(0, 0, 30, 40));
}

// A model with one shape list in its free shape slot and a selection attached. The selection is
// declared before the model, so it is destroyed after the model that refers to it.
class ShapeLayerTest : public ::testing::Test {
 protected:
  ShapeLayerTest() {
    model.SetSelection(&selection);
    // The model takes ownership of the list; the fixture keeps a plain pointer, cast back to the
    // concrete type, for use while the slot holds it.
    list = static_cast<ShapeList*>(
        model.SetObjectList(DiagramModel::kFreeShapeSlot, std::make_unique<ShapeList>()));
  }
  // Empties the slot while the model and the selection are both still alive, as members are
  // destroyed only after this body has run.
  ~ShapeLayerTest() override { model.SetObjectList(DiagramModel::kFreeShapeSlot, nullptr); }

  TestShape* Add(Rect r, quint8 kind = kFreeShapeKind) {
    return test::AddNew<TestShape>(*list, 0, r, kind);
  }

  Selection selection;
  DiagramModel model;
  ShapeList* list = nullptr;
};

TEST_F(ShapeLayerTest, GripColourMarksTheCurrentObjectAndTitleBoxes) {
  TestShape* a = Add({0, 0, 10, 10});
  TestShape* b = Add({0, 0, 10, 10});
  TestShape* title = Add({0, 0, 10, 10}, kTitleBoxKind);
  selection.SelectObject(a, 0);
  // The selection decides who is current, so the shape must sit in a list of the model that knows
  // that selection. The title box is white here while it is not the current object.
  EXPECT_EQ(a->GetGripColorIndex(), kPaletteRed);
  EXPECT_EQ(b->GetGripColorIndex(), kPaletteBlack);
  EXPECT_EQ(title->GetGripColorIndex(), kPaletteWhite);
}

TEST_F(ShapeLayerTest, InvalidateRepaintsTheZoomedScrolledAreaWithAMargin) {
  TestShape* shape = Add({10, 20, 30, 40});
  TestShape* title = Add({10, 20, 30, 40}, kTitleBoxKind);
  test::RecordingView view;
  view.scroll = {5, 7};
  // No zoom is set yet, so (10, 20, 30, 40) less the scroll of (5, 7) is (5, 13, 25, 33), and the
  // margin of 6 makes it (-1, 7, 31, 39).
  shape->Invalidate(&view);
  ViewZoom zoom;
  zoom.SetPercent(150);
  model.SetZoom(&zoom);
  title->Invalidate(&view);
  // A null view is accepted and records nothing, which is why two areas are expected below for
  // three calls.
  shape->Invalidate(nullptr);
  // The zoom is a local variable and the model outlives it, so the pointer is taken out before the
  // test ends.
  model.SetZoom(nullptr);
  ASSERT_EQ(view.invalidated.size(), 2u);
  EXPECT_EQ(view.invalidated[0], Rect(-1, 7, 31, 39));
  // (5, 15, 35, 45) at 150 percent, less the scroll, 6 wider.
  EXPECT_EQ(view.invalidated[1], Rect(8 - 5 - 6, 23 - 7 - 6, 53 - 5 + 6, 68 - 7 + 6));
}

TEST_F(ShapeLayerTest, ResizingSelectedObjectsKeepsAMinimumAndThePositiveArea) {
  TestShape* shape = Add({0, 0, 40, 40});
  TestShape* untouched = Add({100, 100, 140, 140});
  shape->SetSelected(1);
  // The deltas apply to the half size, which stops at 5. Around the centre (20, 20) that gives
  // (15, 15, 25, 25).
  list->ResizeSelected(-1000, -1000);
  EXPECT_EQ(shape->GetHalfSize(), Size(5, 5));
  EXPECT_EQ(shape->GetRect(), Rect(15, 15, 25, 25));
  list->ResizeSelected(20, 0);
  // A half width of 5 + 20 = 25 around x = 20 would reach from -5 to 45, so the object is shifted
  // right by 6 and keeps its width of 50.
  EXPECT_EQ(shape->GetRect(), Rect(1, 15, 51, 25)) << "kept to the positive area";
  EXPECT_EQ(untouched->GetHalfSize(), Size(20, 20));

  list->ResizeAll(-100, 2);
  EXPECT_EQ(untouched->GetHalfSize(), Size(5, 22));
  list->ResizeAllByHandle(100, 0, 7);
  // The left edge of (115, 98, 125, 142) stops at 120. The remaining width of 5 halves to 2 and
  // reads back as 4.
  EXPECT_EQ(untouched->GetRect().Width(), 4) << "list-wide grip resizing keeps 5, then halves to even";
  list->ResizeSelectedByHandle({100, 100}, 0);
  // Resizing the selected objects by a grip keeps the larger minimum of 10, unlike the list-wide
  // call above.
  EXPECT_EQ(shape->GetRect().GetSize(), Size(10, 10));
  list->OffsetAll(1, 1);
  // The grip resize left the horizontal centre at 122 and the vertical one at 120; the offset then
  // adds 1 to each.
  EXPECT_EQ(untouched->GetCenter(), Point(123, 121));
}

TEST_F(ShapeLayerTest, SelectInRectSelectsOverlappingObjectsAndGivesTheFirst) {
  TestShape* a = Add({0, 0, 10, 10});
  TestShape* b = Add({20, 0, 30, 10});
  TestShape* c = Add({40, 0, 50, 10});
  // The area overlaps both a and b, and the result is the one that comes first in the list.
  EXPECT_EQ(list->SelectInRect({5, 5, 25, 6}), a);
  EXPECT_TRUE(b->IsSelected());
  EXPECT_FALSE(c->IsSelected());
  EXPECT_EQ(list->SelectInRect({60, 0, 70, 10}), nullptr);

  ShapeList loose;
  loose.Add(new TestShape(0, {0, 0, 10, 10}));
  EXPECT_EQ(loose.SelectInRect({0, 0, 10, 10}), nullptr) << "a list outside a layer selects nothing";
}

TEST_F(ShapeLayerTest, BoundsUniteTheVisibleObjects) {
  EXPECT_TRUE(list->GetBounds().IsRectNull());
  TestShape* a = Add({0, 0, 10, 10});
  TestShape* b = Add({20, 30, 40, 50});
  TestShape* hiddenFar = Add({100, 100, 200, 200});
  // Were the hidden shape counted, the bounds would reach (200, 200). With no visible shape left
  // the result is the same null rectangle as for an empty list.
  hiddenFar->visible = false;
  EXPECT_EQ(list->GetBounds(), Rect(0, 0, 40, 50));
  a->visible = false;
  b->visible = false;
  EXPECT_TRUE(list->GetBounds().IsRectNull());
}

TEST_F(ShapeLayerTest, SelectionDrawsGripsInTheirColourThenAFocusFrame) {
  TestShape* current = Add({30, 40, 70, 60});
  TestShape* other = Add({30, 40, 70, 60});
  TestShape* title = Add({30, 40, 70, 60}, kTitleBoxKind);
  selection.SelectObject(current, 0);
  RecordingDC dc;
  const Brush callersBrush = Brush::Solid(RGB(1, 2, 3));
  dc.SelectObject(callersBrush);
  current->DrawSelection(&dc);
  EXPECT_EQ(dc.Dump(),
            "Rectangle 24,34,30,40 pen(solid 0 #000000) brush(solid #ff0000)\n"
            "Rectangle 47,34,53,40 pen(solid 0 #000000) brush(solid #ff0000)\n"
            "Rectangle 70,34,76,40 pen(solid 0 #000000) brush(solid #ff0000)\n"
            "Rectangle 70,47,76,53 pen(solid 0 #000000) brush(solid #ff0000)\n"
            "Rectangle 70,60,76,66 pen(solid 0 #000000) brush(solid #ff0000)\n"
            "Rectangle 47,60,53,66 pen(solid 0 #000000) brush(solid #ff0000)\n"
            "Rectangle 24,60,30,66 pen(solid 0 #000000) brush(solid #ff0000)\n"
            "Rectangle 24,47,30,53 pen(solid 0 #000000) brush(solid #ff0000)\n"
            "FocusRect 30,40,70,60");
  // The grips are filled with a brush of their own, and the caller's brush must be selected again
  // afterwards.
  EXPECT_EQ(dc.GetCurrentBrush(), callersBrush);

  dc.Clear();
  other->DrawSelection(&dc);
  EXPECT_EQ(dc.Records().front().brush, Brush::Solid(RGB(0, 0, 0)));

  dc.Clear();
  title->DrawSelection(&dc);
  ASSERT_EQ(dc.Records().size(), 9u);
  EXPECT_EQ(dc.Records().front().ToString(), "Rectangle 21,31,27,37 pen(solid 0 #000000) brush(solid #ffffff)");
  // The frame of a title box stands 3 further out on each side, in step with its grips. The nine
  // records are eight grips and this frame.
  EXPECT_EQ(dc.Records().back().ToString(), "FocusRect 27,37,73,63");

  dc.Clear();
  other->hidden = true;
  other->DrawSelection(&dc);
  EXPECT_TRUE(dc.Records().empty());
}

TEST_F(ShapeLayerTest, BorderRectangleGrowsByHalfTheLineWidthInTheLineColour) {
  TestShape* shape = Add({30, 40, 70, 60});
  StyleAttributes& style = shape->GetStyle();
  style.lineColor = kPaletteRed;
  style.penStyle = static_cast<quint8>(PenStyle::Dash);
  RecordingDC dc;
  // Width 5 moves each edge out by 3, width 1 by 1, and width 0 is treated like 1. The pen itself
  // stays 1 wide in each case.
  const struct {
    quint8 lineWidth;
    const char* drawn;
  } cases[] = {
      {1, "Rectangle 29,39,71,61 pen(dash 1 #ff0000) brush(solid #ff0000) bk(opaque #ffffff)"},
      {5, "Rectangle 27,37,73,63 pen(dash 1 #ff0000) brush(solid #ff0000) bk(opaque #ffffff)"},
      {0, "Rectangle 29,39,71,61 pen(dash 1 #ff0000) brush(solid #ff0000) bk(opaque #ffffff)"},
  };
  for (const auto& c : cases) {
    dc.Clear();
    style.lineWidth = c.lineWidth;
    shape->DrawBorderRect(&dc);
    // The width is cast to int for the message, because a quint8 would be printed as a character.
    EXPECT_EQ(dc.Dump().toStdString(), c.drawn) << int(c.lineWidth);
  }
  // Default pen and brush are back in the context after the drawing, so the border leaves no
  // selection behind.
  EXPECT_EQ(dc.GetCurrentPen(), Pen{});
  EXPECT_EQ(dc.GetCurrentBrush(), Brush{});

  // Monochrome printing outlines in black and fills in white; an unknown
  // pen style draws solid.
  style.penStyle = 9;
  style.lineWidth = 1;
  SetMonochromeOutput(true);
  SetRenderMode(kRenderPrint);
  dc.Clear();
  shape->DrawBorderRect(&dc);
  // Output mode and monochrome flag are global, so both are put back as soon as the drawing is
  // done; otherwise later tests would draw as if printing.
  SetRenderMode(kRenderScreen);
  SetMonochromeOutput(false);
  EXPECT_EQ(dc.Dump(), "Rectangle 29,39,71,61 pen(solid 1 #000000) brush(solid #ffffff)");
}

TEST_F(ShapeLayerTest, FocusFramesSurroundEveryObjectOfTheList) {
  Add({0, 0, 10, 10});
  TestShape* hidden = Add({20, 30, 40, 50});
  hidden->visible = false;
  RecordingDC dc;
  list->DrawFocusRects(&dc);
  // Unlike the bounds, the focus frames include a shape that is not visible. The call also leaves
  // the list without a current element.
  EXPECT_EQ(dc.Dump(), "FocusRect 0,0,10,10\nFocusRect 20,30,40,50");
  EXPECT_EQ(list->GetCurrent(), nullptr);
}

TEST_F(ShapeLayerTest, BorderOfAMetafilePictureReachesOnceMoreRightAndDown) {
  TestShape* shape = Add({30, 40, 70, 60});
  shape->GetStyle().lineWidth = 5;
  PictureList& pictures = model.GetPictureList();
  const int metafile = pictures.AddFromBits(QByteArray("emf"), kEnhancedMetafilePicture);
  const int image = pictures.AddFromBits(QByteArray("png"), kImageFilePicture);
  const int imageRead = pictures.AddFromBits(QByteArray("bmp"), kImageFileReadPicture);
  // A line width of 5 moves each edge out by 3. A metafile adds the same 3 again on the right and
  // bottom, so 70 becomes 76 and 60 becomes 66. Index 0 and the unknown index 99 give the plain
  // border.
  const struct {
    int pictureIndex;
    Rect border;
  } cases[] = {
      {0, {27, 37, 73, 63}},
      {metafile, {27, 37, 76, 66}},
      {image, {27, 37, 73, 63}},
      {imageRead, {27, 37, 73, 63}},
      {99, {27, 37, 73, 63}},
  };
  RecordingDC dc;
  for (const auto& c : cases) {
    dc.Clear();
    shape->SetPictureIndex(c.pictureIndex);
    shape->DrawBorderRect(&dc);
    ASSERT_EQ(dc.Records().size(), 1u);
    EXPECT_EQ(dc.Records().front().rect, c.border) << "picture " << c.pictureIndex;
  }

  // Outside a layer there is no picture to show.
  TestShape loose(0, {30, 40, 70, 60});
  loose.GetStyle().lineWidth = 5;
  loose.SetPictureIndex(metafile);
  dc.Clear();
  loose.DrawBorderRect(&dc);
  EXPECT_EQ(dc.Records().front().rect, Rect(27, 37, 73, 63));
}
