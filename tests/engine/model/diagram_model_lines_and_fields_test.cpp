/*
 * Builds diagram models and checks how their boxes, their two line lists and their data fields act
 * on one another. The first test reads the line lists of a bare model through its slots; the next
 * ones use the tree fixture, whose head, left and right boxes share one model. The line tests
 * connect boxes and then delete or measure them. The field tests add fields first and box values
 * second, run a merge or a formula pass on the model, and compare the numbers each box then holds.
 */
#include "engine/model/diagram_model.h"

#include "engine/model/box_layer_fixture.h"
#include "engine/model/box_line_links.h"
#include "engine/model/data_field_list.h"
#include "engine/model/line_layer.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vorrel;

namespace {

using TreeLayer = test::BoxTreeFixture;

// The value is what existing boxes receive when a merge adds the field, as the 7 of "New" does
// below.
std::unique_ptr<DataField> Field(const char* name, double value = 0, const char* formula = "") {
  auto field = std::make_unique<DataField>();
  field->SetName(QString::fromLatin1(name));
  field->SetValue(value);
  field->SetFormula(QString::fromLatin1(formula));
  return field;
}

QList<double> Numbers(const Box* box) {
  QList<double> numbers;
  box->GetDataValues().GetNumbers(numbers);
  return numbers;
}

// The nth number belongs to the nth field, so the numbers must come in the order in which the
// fields were added.
void GiveValues(Box* box, std::initializer_list<double> numbers) {
  for (double n : numbers) box->GetDataValues().Add(DataValue(n));
}

}  // namespace

TEST(DiagramModelLinesAndFields, ANewLayerHasBothLineListsAnsweringForItsBoxes) {
  DiagramModel model;
  LineList* lines = model.GetConnectorLines();
  LineList* gotoLines = model.GetGotoLines();
  ASSERT_NE(lines, nullptr);
  ASSERT_NE(gotoLines, nullptr);
  EXPECT_NE(lines, gotoLines);
  EXPECT_EQ(model.GetObjectList(DiagramModel::kConnectorLineSlot), lines);
  EXPECT_FALSE(lines->IsGotoList());
  EXPECT_TRUE(gotoLines->IsGotoList());
  EXPECT_EQ(lines->GetOtherList(), gotoLines);
  EXPECT_EQ(lines->GetLineLayer(), &model.GetLineLayer());
  EXPECT_EQ(gotoLines->GetLineLayer(), &model.GetLineLayer());

  // The box code finds them through the line slots.
  EXPECT_EQ(BoxLineLinks::ConnectorLines(&model), lines);
  EXPECT_EQ(BoxLineLinks::GotoLines(&model), gotoLines);

  // A line list the layer takes later answers for the boxes too.
  LineList* replaced = static_cast<LineList*>(model.SetObjectList(DiagramModel::kGotoLineSlot, std::make_unique<LineList>()));
  // The list was made bare, so its layer can only have come from the model storing it.
  EXPECT_EQ(replaced->GetLineLayer(), &model.GetLineLayer());
  EXPECT_EQ(model.GetGotoLines(), replaced);

  EXPECT_EQ(model.GetDataFields().GetFieldCount(), 0);
  EXPECT_EQ(model.GetDataFields().GetModel(), &model);
}

TEST(DiagramModelLinesAndFields, DeletingBoxesTakesTheirLinesFromBothLists) {
  TreeLayer f;
  f.Connect(f.lines, f.head, f.left);
  ConnectorLine* kept = f.Connect(f.lines, f.head, f.right);
  f.Connect(f.gotoLines, f.right, f.left);
  // Both the head-left connector and the right-left goto line end at the marked box, so only the
  // head-right connector may outlive it.
  f.left->SetMark(1);
  f.boxes.DeleteMarked();
  ASSERT_EQ(f.boxes.GetCount(), 2);
  ASSERT_EQ(f.lines->GetCount(), 1);
  EXPECT_EQ(f.lines->LineAt(0), kept);
  EXPECT_EQ(f.gotoLines->GetCount(), 0);
}

TEST(DiagramModelLinesAndFields, SubtreeBoundsTakeTheLinesOfTheSubtree) {
  TreeLayer f;
  ConnectorLine* wide = f.Connect(f.lines, f.head, f.right);
  wide->GetPoints() = {{100, 0}, {300, 0}, {300, 100}, {150, 100}};
  // The left box is no part of the right box's subtree.
  ConnectorLine* outside = f.Connect(f.gotoLines, f.right, f.left);
  outside->GetPoints() = {{150, 100}, {150, 400}, {50, 400}, {50, 100}};
  const Size grow{6, 6};
  // The connector reaches x = 300, so the grown right edge is 300 + 6 = 306.
  EXPECT_EQ(f.boxes.GetSubtreeBoundsWithLines(f.head, grow).right, 300 + grow.cx);
  // Had the goto line down to y = 400 been counted, the bottom would be 406 and not 110 + 6 = 116.
  EXPECT_EQ(f.boxes.GetSubtreeBoundsWithLines(f.right, grow).bottom, 110 + grow.cy);
}

TEST(DiagramModelLinesAndFields, MergingDataFieldsMovesEveryBoxsValues) {
  TreeLayer f;
  DataFieldList& fields = f.model.GetDataFields();
  fields.AddField(Field("A"));
  fields.AddField(Field("B"));
  fields.AddField(Field("C"));
  GiveValues(f.head, {0, 1, 2});
  GiveValues(f.left, {10, 11, 12});
  GiveValues(f.right, {20, 21, 22});

  // The user deletes the first field and appends one.
  DataFieldList edited;
  edited.CopyFrom(fields);
  edited.RemoveAt(0);
  edited.AddField(Field("New", 7));
  edited.NumberPositions();
  f.model.MergeDataFields(edited);

  // fields refers to the model's own list, so the merge shows here without fetching the list
  // again.
  ASSERT_EQ(fields.GetFieldCount(), 3);
  EXPECT_EQ(fields.GetField(2)->GetName(), QStringLiteral("New"));
  EXPECT_EQ(fields.GetField(2)->GetColumnWidth(), DataFieldList::kMergedColumnWidth);
  // Each box loses the value of A, keeps the other two in order and gets the new field's 7: the
  // head goes from 0, 1, 2 to 1, 2, 7.
  EXPECT_EQ(Numbers(f.head), (QList<double>{1, 2, 7}));
  EXPECT_EQ(Numbers(f.left), (QList<double>{11, 12, 7}));
  EXPECT_EQ(Numbers(f.right), (QList<double>{21, 22, 7}));
}

TEST(DiagramModelLinesAndFields, CalculatedFieldsAreComputedForEveryBox) {
  TreeLayer f;
  DataFieldList& fields = f.model.GetDataFields();
  fields.AddField(Field("Hours"));
  // B stands for the first field, Hours, whatever the field is named: Hours of 2 gives a Cost of
  // 20.
  fields.AddField(Field("Cost", 0, "B*10"));
  GiveValues(f.head, {1, 0});
  GiveValues(f.left, {2, 0});
  // The 99 must give way to 3 * 10 = 30, which shows that a stored result is overwritten.
  GiveValues(f.right, {3, 99});
  f.model.ComputeFormulaValues();
  EXPECT_EQ(Numbers(f.head), (QList<double>{1, 10}));
  EXPECT_EQ(Numbers(f.left), (QList<double>{2, 20}));
  EXPECT_EQ(Numbers(f.right), (QList<double>{3, 30}));
}

TEST(DiagramModelLinesAndFields, DataFieldsWorkWithoutABoxList) {
  DiagramModel model;
  // With no boxes to update, the merge and the formula pass must still work on the field list
  // alone.
  model.SetObjectList(DiagramModel::kBoxListSlot, nullptr);
  model.GetDataFields().AddField(Field("A"));
  DataFieldList edited;
  edited.CopyFrom(model.GetDataFields());
  edited.AddField(Field("B"));
  edited.NumberPositions();
  model.MergeDataFields(edited);
  model.ComputeFormulaValues();
  EXPECT_EQ(model.GetDataFields().GetFieldCount(), 2);
}
