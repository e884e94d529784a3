// A box's description shown as a label beside it.

#include "engine/model/box_description_label.h"
#include "engine/model/layer_free_objects.h"
#include "engine/platform/memory_block.h"
#include "engine/script/script_language.h"
#include "engine/script/script_statement_list.h"
#include "free_objects_fixture.h"

namespace vorrel {
namespace {

// Holds one box with index 0 and the description "desc". The expected rectangles follow from its
// edges: a label on the left ends at 180 - 23 = 157 and starts at 157 - 32 = 125, one on the right
// starts at 220 + 23 = 243. Centred on y 100, a height of 16 gives 92 to 108.
class DescriptionLabelTest : public test::FreeObjectsTest {
 protected:
  DescriptionLabelTest() {
    box = AddBox({200, 100});                     // 180,90 - 220,110; the gap is 23
    box->SetDescription(QStringLiteral("desc"));  // lays out 32 x 16
  }
  int LabelCount() {
    int n = 0;
    for (FreeShape* s = shapes.FirstShape(); s; s = FreeShapeList::NextShape(s)) n += s->IsDescriptionLabel();
    return n;
  }
  // Looks the label up anew on each call, by the box index 0, and gives null when there is none.
  FreeShape* Label() { return shapes.FindDescriptionLabel(0); }

  Box* box = nullptr;
};

// Side 1 is left, 2 is right and 0 takes the label away.
TEST_F(DescriptionLabelTest, LeftThenRightMovesTheSameLabel) {
  ShowDescriptionLabel(*box, 1);
  FreeShape* label = Label();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(GetDescriptionSide(*box), 1);
  EXPECT_EQ(label->GetText(), QStringLiteral("desc"));
  EXPECT_EQ(label->GetRect(), Rect(125, 92, 157, 108));
  // The offset runs from the box centre to the label centre: 141 - 200 = -59.
  EXPECT_EQ(label->GetAnchor(), (AnchorInfo{0, {-59, 0}, 0}));
  EXPECT_EQ(label->GetStyle().lineColor, 40);
  EXPECT_EQ(label->GetStyle().shadowColor, 40);

  ShowDescriptionLabel(*box, 2);
  EXPECT_EQ(Label(), label);
  EXPECT_EQ(label->GetRect(), Rect(243, 92, 275, 108));
  // Asking for the side already shown must neither add a second label nor shift the first.
  ShowDescriptionLabel(*box, 2);
  EXPECT_EQ(LabelCount(), 1);
  EXPECT_EQ(label->GetRect(), Rect(243, 92, 275, 108));

  ShowDescriptionLabel(*box, 0);
  EXPECT_EQ(LabelCount(), 0);
  EXPECT_EQ(GetDescriptionSide(*box), 0);
}

// Without a description even side 0 is ignored, so the label already there stays on the left.
// Removing it is left to RefreshDescriptionLabels.
TEST_F(DescriptionLabelTest, AnEmptyDescriptionChangesNothing) {
  ShowDescriptionLabel(*box, 1);
  box->SetDescription(QString());
  ShowDescriptionLabel(*box, 0);
  ShowDescriptionLabel(*box, 2);
  EXPECT_EQ(LabelCount(), 1);
  EXPECT_EQ(GetDescriptionSide(*box), 1);
}

TEST_F(DescriptionLabelTest, TheLabelsVerticalAlignmentPlacesIt) {
  const std::pair<int, Rect> cases[] = {{kAlignTop, Rect(243, 90, 275, 106)},
                                        {kAlignMiddle, Rect(243, 92, 275, 108)},
                                        {kAlignBottom, Rect(243, 94, 275, 110)}};
  // The alignment is read from the label itself and takes effect when the label is next placed,
  // hence the move to the left and back to the right in each pass. Top lines up with the box's
  // upper edge at 90, bottom with its lower edge at 110.
  for (const auto& [alignment, expected] : cases) {
    ShowDescriptionLabel(*box, 1);
    Label()->GetTextFormat()->verticalAlignment = static_cast<quint8>(alignment);
    ShowDescriptionLabel(*box, 2);
    EXPECT_EQ(Label()->GetRect(), expected) << alignment;
  }
}

// The label can vanish without the box being told, so showing it must look for it again and make a
// new one if needed.
TEST_F(DescriptionLabelTest, AHandDeletedLabelIsMadeAgain) {
  ShowDescriptionLabel(*box, 1);
  delete Label();
  ShowDescriptionLabel(*box, 2);
  ASSERT_NE(Label(), nullptr);
  EXPECT_EQ(Label()->GetRect(), Rect(243, 92, 275, 108));
}

TEST_F(DescriptionLabelTest, TheStoredFormattedTextIsCopied) {
  ScriptStatement& statement = model.GetStatements().Append(kKeywordDescription, 0);
  // Ties the statement to the fixture's box by index; its data is the formatted text the label
  // takes over.
  statement.m_box = 0;
  statement.m_data = MemoryBlock(QByteArray("{\\rtf1 desc}"));
  ShowDescriptionLabel(*box, 1);
  EXPECT_EQ(Label()->GetRichText()->Bytes(), QByteArray("{\\rtf1 desc}"));
  // Freeing the label's text leaves the statement's data intact, so a refresh can fill it in again
  // even though the plain description is unchanged.
  Label()->GetRichText()->Free();
  shapes.RefreshDescriptionLabels();
  EXPECT_EQ(Label()->GetRichText()->Bytes(), QByteArray("{\\rtf1 desc}"));
}

TEST_F(DescriptionLabelTest, ARefreshPushesAnOverlappingLabelOutAndLeavesAFarOneAlone) {
  ShowDescriptionLabel(*box, 1);
  FreeShape* label = Label();
  label->SetRect(Rect(150, 50, 182, 66));  // overlaps the box
  box->SetCenter({200, 140});              // the rebuild moved the box down
  RefreshDescriptionLabel(*box);
  // The label returns to the gap of 23 on its own side, and its rows follow the new box centre:
  // 140 - 8 = 132. The anchor offset is worked out again with it.
  EXPECT_EQ(label->GetRect(), Rect(125, 132, 157, 148));
  EXPECT_EQ(label->GetAnchor().offset, Point(-59, 0));

  label->SetRect(Rect(20, 132, 52, 148));
  RefreshDescriptionLabel(*box);
  // This label ends at 52, far left of the box's edge at 180, and keeps its place.
  EXPECT_EQ(label->GetRect(), Rect(20, 132, 52, 148));

  // On the right the label is pushed right.
  ShowDescriptionLabel(*box, 2);
  label->SetRect(Rect(200, 132, 232, 148));
  shapes.RefreshBoxLabels();
  EXPECT_EQ(label->GetRect(), Rect(243, 132, 275, 148));
}

TEST_F(DescriptionLabelTest, ARefreshSizesALabelByItsTextWhetherOrNotTheTextChanged) {
  ShowDescriptionLabel(*box, 2);
  FreeShape* label = Label();
  // Stretched by hand, the same text: back to the text's size around the
  // centre, as a new layout would make it.
  label->SetRect(Rect(243, 92, 300, 108));
  shapes.RefreshBoxLabels();
  shapes.RefreshDescriptionLabels();
  // The stretched label has its centre at (243 + 300) / 2 = 271 in whole numbers, and 16 to each
  // side gives 255 to 287. It is not drawn back to 243, because the centre is what is kept.
  EXPECT_EQ(label->GetRect(), Rect(255, 92, 287, 108));
  // A longer description is laid out again.
  box->SetDescription(QStringLiteral("description"));
  shapes.RefreshDescriptionLabels();
  EXPECT_EQ(label->GetText(), QStringLiteral("description"));
  EXPECT_GT(label->GetRect().Width(), 32);
  EXPECT_EQ(label->GetRect().Height(), 16);
}

TEST_F(DescriptionLabelTest, RefreshDeletesLabelsOfBoxesThatAreGoneOrLostTheirDescription) {
  Box* other = AddBox({400, 100});
  other->SetDescription(QStringLiteral("other"));
  ShowDescriptionLabel(*box, 1);
  ShowDescriptionLabel(*other, 2);
  // There are only boxes 0 and 1, so this label hangs on a box that does not exist.
  AddShape(Rect(0, 0, 10, 10), FreeShapeType::DescriptionLabel)->AttachTo(5, 0, 0);
  ASSERT_EQ(LabelCount(), 3);
  other->SetDescription(QString());
  shapes.RefreshDescriptionLabels();
  EXPECT_EQ(LabelCount(), 1);
  EXPECT_EQ(GetDescriptionSide(*other), 0);
  EXPECT_NE(Label(), nullptr);
}

TEST_F(DescriptionLabelTest, ADeletedBoxTakesItsLabelAndReleasesWhatElseHangsOnIt) {
  ShowDescriptionLabel(*box, 2);
  FreeShape* glued = AddShape(Rect(0, 0, 10, 10));
  glued->AttachTo(0, 0, 0);
  box->SetMark(1);
  // The label goes with its box, while an ordinary shape glued to the same box survives and only
  // loses its anchor. The checks after this go through the shape list and not through the box
  // pointer.
  boxes.DeleteMarked();
  EXPECT_EQ(LabelCount(), 0);
  EXPECT_EQ(shapes.FirstShape(), glued);
  EXPECT_FALSE(glued->IsAnchored());
}

}  // namespace
}  // namespace vorrel
