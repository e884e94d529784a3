/*
 * Checks how paths over boxes add up data values, how a group orders its paths, and how totals
 * move when fields are edited. The tests give boxes known values, line them up with AddStep, run
 * ComputeTotals or RecalculateAll, and compare GetTotals with sums worked out by hand. Paths and
 * groups take plain pointers, so the smart pointers or the LayerList that own the objects must
 * stay alive while they are used. The last two tests go through a LayerList, which holds both the
 * layers and the analysis data.
 */
#include "engine/model/analysis_path.h"
#include "engine/model/path_group.h"

#include "engine/model/analysis_data.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vorrel {
namespace {

std::unique_ptr<Box> BoxWith(std::initializer_list<double> numbers) {
  auto box = std::make_unique<Box>();
  for (double n : numbers) box->GetDataValues().Add(DataValue(n));
  return box;
}

TEST(PathSteps, NextAndPreviousFollowTheBoxsFirstStep) {
  const auto a = BoxWith({});
  const auto b = BoxWith({});
  const auto c = BoxWith({});
  const auto outside = BoxWith({});
  AnalysisPath path;
  // The steps run a, b, a, c. The second a does follow b, but a still has no previous step,
  // because its first place at the start decides.
  for (Box* box : {a.get(), b.get(), a.get(), c.get()}) path.AddStep(box);
  EXPECT_EQ(path.GetNextStep(a.get()), b.get()) << "the first step of a box counts";
  EXPECT_EQ(path.GetPreviousStep(a.get()), nullptr);
  EXPECT_EQ(path.GetPreviousStep(c.get()), a.get());
  EXPECT_EQ(path.GetNextStep(c.get()), nullptr);
  EXPECT_EQ(path.GetNextStep(outside.get()), nullptr);
  EXPECT_EQ(path.GetPreviousStep(outside.get()), nullptr);
}

TEST(PathTotals, WeightedSumsOfTheStepValues) {
  // The first step fixes the number of totals: two then three gives 1 + 2 = 3 and 10 + 20 = 30,
  // and the 200 is dropped. With visits 3 and 2 the sums are 3 * 1 + 2 * 2 = 7 and 3 * 10 + 2 * 20
  // = 70.
  const auto two = BoxWith({1, 10});
  const auto three = BoxWith({2, 20, 200});
  const auto one = BoxWith({5});
  const auto none = BoxWith({});
  struct Case {
    const char* what;
    std::vector<Box*> steps;
    std::vector<qint32> visits;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"once each", {two.get(), three.get()}, {}, {3, 30}},
      {"fields of the first step only", {two.get(), three.get(), one.get()}, {}, {8, 30}},
      {"visit counts weigh", {two.get(), three.get()}, {3, 2}, {7, 70}},
      {"a box passed twice counts twice", {two.get(), three.get(), two.get()}, {}, {4, 40}},
      {"first step without values", {none.get(), two.get()}, {}, {}},
      {"second step without values", {two.get(), none.get()}, {}, {}},
  };
  for (const Case& c : cases) {
    AnalysisPath path;
    path.SetKind(AnalysisPath::kAnalysisKind);
    for (Box* box : c.steps) path.AddStep(box);
    // An empty list of visit counts weighs each step once.
    path.GetVisitCounts() = c.visits;
    // A stale total shows that ComputeTotals replaces the old result, also where the expected
    // result is empty.
    path.GetTotals() = {99};
    path.ComputeTotals();
    EXPECT_EQ(path.GetTotals(), c.expected) << c.what;
  }
}

TEST(PathTotals, SortKindsAndStatistics) {
  // Paths by id with (steps, total of field 1, average probability).
  struct Made {
    int id;
    int steps;
    double total;
    int probability;
  };
  const Made made[] = {{1, 3, 5, 50}, {2, 2, 9, 30}, {3, 3, 5, 30}, {4, 1, 7, 70}};
  // One box without values can serve as every step, since the totals are set by hand and only the
  // number of steps matters.
  Box box;
  std::vector<std::unique_ptr<AnalysisPath>> paths;
  PathGroup group;
  for (const Made& m : made) {
    paths.push_back(std::make_unique<AnalysisPath>());
    AnalysisPath& path = *paths.back();
    path.SetId(m.id);
    for (int s = 0; s < m.steps; ++s) path.AddStep(&box);
    path.GetTotals() = {0, m.total};
    path.SetAverageProbability(m.probability);
    group.GetPaths().push_back(&path);
  }
  struct Case {
    int kind;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {PathGroup::kCriticalSort, {2, 4, 3, 1}},
      {PathGroup::kOptimalSort, {1, 3, 4, 2}},
      {PathGroup::kNormalizedSort, {2, 3, 1, 4}},
      {PathGroup::kShortestSort, {4, 2, 3, 1}},  // the exchanges leave 3 before 1
      {PathGroup::kLongestSort, {1, 3, 2, 4}},
      {PathGroup::kIdSort, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    // Equal keys end up in an order that depends on the order before the sort, so each case starts
    // from ascending ids. Paths 1 and 3 tie on total 5, and the critical sort leaves 3 first.
    group.Sort(PathGroup::kIdSort, 0);
    group.Sort(c.kind, 1);
    std::vector<int> ids;
    for (const AnalysisPath* path : group.GetPaths()) ids.push_back(path->GetId());
    EXPECT_EQ(ids, c.ids) << c.kind;
    EXPECT_EQ(group.GetSortKind(), c.kind);
    EXPECT_EQ(group.GetSortField(), 1);
  }

  // The mean is (5 + 9 + 5 + 7) / 4 = 6.5, and the argument 2 divides it to 3.25 per cycle. The
  // squared distances 2.25 + 6.25 + 2.25 + 0.25 make the 11 below.
  const PathGroup::Statistics statistics = group.ComputeStatistics(2);
  EXPECT_EQ(statistics.mean, (std::vector<double>{0, 6.5}));
  EXPECT_EQ(statistics.perCycle, (std::vector<double>{0, 3.25}));
  EXPECT_DOUBLE_EQ(statistics.deviation[1], std::sqrt(11.0 / 3));  // over n - 1
  // With one path n - 1 is zero, and the deviation must come out as 0. Only a pointer is dropped
  // here, as the paths vector owns the objects.
  group.GetPaths().resize(1);
  EXPECT_EQ(group.ComputeStatistics(1).deviation, (std::vector<double>{0, 0})) << "one path";
}

TEST(PathTotals, ALoopBodyWeighsAsOftenAsTheLoopRepeats) {
  LayerList layers;
  DiagramModel* layer = layers.AddLayer();
  layer->SetScriptText(QStringLiteral("Title\r\n\r\n[LOOP = 3]\r\nCount items.\r\n\tTake one.\r\n\tNote it.\r\n"
                                      "[UNTIL]\r\nAll counted.\r\nDone.\r\n"));
  ASSERT_EQ(layer->CompileScript(), 0);
  std::vector<Box*> boxes = layer->GetBoxList()->GetBoxes();
  ASSERT_EQ(boxes.size(), 5u);
  ASSERT_TRUE(boxes[0]->IsLoop());
  ASSERT_EQ(boxes[0]->FindUntilChild(), boxes[3]);
  // Powers of ten make each box's weight a digit of the total: 11331 for the analysis path and
  // 11221 for the run.
  double value = 1;
  for (Box* box : boxes) {
    box->GetDataValues().Add(DataValue(value));
    value *= 10;
  }
  AnalysisData& data = layers.GetAnalysisData();
  AnalysisPath* analysis = data.AddNewPath();
  analysis->SetKind(AnalysisPath::kAnalysisKind);
  AnalysisPath* run = data.AddNewPath();
  run->SetKind(AnalysisPath::kSimulationKind);
  for (Box* box : boxes) {
    analysis->AddStep(box);
    run->AddStep(box);
  }
  run->GetVisitCounts() = {1, 2, 2, 1, 1};
  data.RecalculateAll();
  EXPECT_EQ(analysis->GetTotals(), std::vector<double>{1 + 3 * 10 + 3 * 100 + 1000 + 10000})
      << "the two body boxes weigh 3 each";
  EXPECT_EQ(run->GetTotals(), std::vector<double>{1 + 2 * 10 + 2 * 100 + 1000 + 10000}) << "a run counts its visits";
}

TEST(PathTotals, TotalsFollowTheirFieldsWhenTheFieldsAreEdited) {
  LayerList layers;
  DiagramModel* layer = layers.AddLayer();
  for (const char* name : {"A", "B", "C"}) {
    auto field = std::make_unique<DataField>();
    field->SetName(QString::fromLatin1(name));
    layer->GetDataFields().AddField(std::move(field));
  }
  AnalysisPath* path = layers.GetAnalysisData().AddNewPath();
  path->GetTotals() = {1, 2, 3};
  AnalysisPath* empty = layers.GetAnalysisData().AddNewPath();

  // A goes, a new field comes first, C moves before B.
  DataFieldList edited;
  // The edits go to a copy, so the layer keeps its old fields until UpdateDataFields is called
  // with the new list.
  edited.CopyFrom(layer->GetDataFields());
  edited.RemoveAt(0);
  auto added = std::make_unique<DataField>();
  added->SetName(QStringLiteral("New"));
  edited.InsertAt(std::move(added), 0);
  edited.NumberPositions();
  // The column widths carry the new order: C with 1 comes before B with 2, as the names below
  // confirm.
  edited.GetField(1)->SetColumnWidth(2);
  edited.GetField(2)->SetColumnWidth(1);
  layers.UpdateDataFields(edited);

  QStringList names;
  layer->GetDataFields().GetNames(names);
  ASSERT_EQ(names, (QStringList{"New", "C", "B"}));
  // New starts at 0, while C keeps its 3 and B its 2 at their new places. The path that had no
  // totals gets one zero per field.
  EXPECT_EQ(path->GetTotals(), (std::vector<double>{0, 3, 2}));
  EXPECT_EQ(empty->GetTotals(), (std::vector<double>{0, 0, 0}));
}

}  // namespace
}  // namespace vorrel
