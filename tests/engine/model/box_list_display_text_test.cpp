/*
 * Checks three list operations that affect what boxes show: fitting selected boxes to their text,
 * renumbering display codes after the data fields were edited, and applying a display list. The
 * fixture supplies a controller with its model, and Wide makes the boxes that the tests select or
 * leave unselected. A separate BoxList outside the model shows what the first two operations do
 * without one. Emptied sub-objects are the sign that a box's text layout was dropped.
 */
#include "engine/model/box_list.h"
#include "engine/model/box_test_support.h"
#include "engine/model/box_text_layout.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/selection.h"
#include "engine/view/view_controller.h"
#include "support/screen_metrics_scope.h"

#include <gtest/gtest.h>

#include <memory>

namespace vorrel {
namespace {

// ControllerHolder comes first among the bases because BoxLayerTest is constructed from the
// controller's model.
class BoxListDisplayTextTest : protected test::ControllerHolder, public test::BoxLayerTest {
 protected:
  BoxListDisplayTextTest() : BoxLayerTest(*controller.GetModel()) {}

  // A 200 by 100 rectangle holding a word 64 wide.
  Box* Wide(bool selected) {
    Box* box = Add(QStringLiteral("abcdefgh"), root);
    box->SetHalfSize({100, 50});
    box->GetFormat().SetShapeCode(1);
    box->SetSelected(selected ? 1 : 0);
    return box;
  }
  static void AddField(DataFieldList& fields, const char* name) {
    auto field = std::make_unique<DataField>();
    field->SetName(QString::fromUtf8(name));
    fields.AddField(std::move(field));
  }
  static BoxDisplayList Codes(std::initializer_list<quint8> codes) {
    BoxDisplayList display;
    display.SetSize(static_cast<int>(codes.size()));
    int i = 0;
    for (quint8 code : codes) display.SetAt(i++, code);
    return display;
  }

  const test::ScreenMetricsScope metrics;
};

TEST_F(BoxListDisplayTextTest, FittingToTextNeedsACurrentObjectAndSizesOnlyTheSelectedBoxes) {
  Box* first = Wide(true);
  Box* unselected = Wide(false);
  Box* last = Wide(true);
  // Two boxes are selected, but without a current object in the selection nothing is resized and
  // the result is 0.
  EXPECT_EQ(list.FitSelectedToText(BoxTextLayout::kFitBothFromSmall), 0);
  EXPECT_EQ(first->GetHalfSize(), Size(100, 50));

  controller.GetSelection().SetCurrentAndRedraw(first);
  ASSERT_EQ(controller.GetSelection().GetCurrentObject(), first);
  EXPECT_EQ(list.FitSelectedToText(BoxTextLayout::kFitBothFromSmall), 1);
  EXPECT_EQ(first->GetHalfSize(), Size(38, 28));
  EXPECT_EQ(last->GetHalfSize(), Size(38, 28));
  EXPECT_EQ(unselected->GetHalfSize(), Size(100, 50));
  // A word that never fits leaves the box as it was.
  first->SetSelected(0);
  last->SetSelected(0);
  unselected->SetSelected(1);
  // The text is one unbroken word of 120 letters, so there is no space to wrap at; the result 0
  // reports that no box was fitted.
  unselected->SetText(QString(120, u'w'));
  EXPECT_EQ(list.FitSelectedToText(BoxTextLayout::kFitHeight), 0);
  EXPECT_EQ(unselected->GetHalfSize(), Size(100, 50));

  BoxList loose;
  auto* box = new Box(QStringLiteral("abcdefgh"));
  loose.AddBox(box);
  box->SetSelected(1);
  EXPECT_EQ(loose.FitSelectedToText(BoxTextLayout::kFitBothFromSmall), 0);
}

TEST_F(BoxListDisplayTextTest, DisplayCodesFollowTheFieldsByNameAndDropTheMissingOnes) {
  AddField(model.GetDataFields(), "Cost");
  AddField(model.GetDataFields(), "Due");
  AddField(model.GetDataFields(), "Owner");
  DataFieldList edited;
  AddField(edited, "owner");
  AddField(edited, "Cost");
  Box* selected = Wide(true);
  Box* other = Wide(false);
  // Codes 10, 11 and 12 stand for the first, second and third data field: Cost, Due and Owner.
  selected->SetDisplayList(Codes({10, 11, 12, 3, 50, 1}));
  other->SetDisplayList(Codes({12}));

  list.RemapDisplayCodes(edited, 0);
  // Cost is now second, so 10 becomes 11; Due is gone and becomes 255; Owner matches "owner"
  // despite the case and becomes 10. Codes 3, 50 and 1 name none of the fields and stay.
  EXPECT_EQ(selected->GetDisplayList().GetCodes(), (std::vector<quint8>{11, 255, 10, 3, 50, 1}));
  EXPECT_EQ(other->GetDisplayList().GetCodes(), (std::vector<quint8>{12}));
  // With 0 the call was limited to selected boxes; with 1 it reaches the unselected one too, whose
  // 12 becomes 10.
  list.RemapDisplayCodes(edited, 1);
  EXPECT_EQ(other->GetDisplayList().GetCodes(), (std::vector<quint8>{10}));

  BoxList loose;
  auto* box = new Box(QStringLiteral("no layer"));
  loose.AddBox(box);
  box->SetDisplayList(Codes({10}));
  // Within the model code 10 would become 11; this list has no fields to translate from, so the
  // code stays.
  loose.RemapDisplayCodes(edited, 1);
  EXPECT_EQ(box->GetDisplayList().GetCodes(), (std::vector<quint8>{10}));
}

TEST_F(BoxListDisplayTextTest, OnlyABoxWhoseDisplayListDiffersLaysItsTextOutAgain) {
  Box* same = Wide(true);
  Box* differs = Wide(true);
  const BoxDisplayList display = Codes({1, 3});
  same->SetDisplayList(display);
  same->UpdateTextLayout();
  // This box is laid out beforehand as well, so that finding it without sub-objects later means
  // ApplyDisplayList removed them.
  differs->UpdateTextLayout();
  ASSERT_FALSE(same->GetSubObjects().IsEmpty());

  list.ApplyDisplayList(display, 0);
  EXPECT_FALSE(same->GetSubObjects().IsEmpty());
  EXPECT_TRUE(differs->GetSubObjects().IsEmpty());
  EXPECT_EQ(differs->GetDisplayList(), display);
}

}  // namespace
}  // namespace vorrel
