/*
 * Builds small diagrams of one layer and checks the paths that GeneratePaths files for them. A
 * test builds boxes and lines, sets start and end pairs in the layer list's analysis data, fills
 * in a request and runs it with an observer; Paths then turns the outcome into short texts such as
 * ABD/1. The analyzer idle flag lies outside these objects: an observer sets it to 1 to stop a
 * run, and it reads 1 after a finished run too.
 */
#include "engine/model/analysis_data.h"

#include "engine/analyzer/analyzer_idle.h"
#include "engine/analyzer/analyzer_observer.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vorrel {
namespace {

// Asks to stop at the chosen moment, as the Stop button would.
class StoppingObserver : public AnalyzerObserver {
 public:
  enum When { kNever, kAtOnce, kAfterFirstRoute };
  explicit StoppingObserver(When when) : m_when(when) {}
  void Begin() override {
    // Begin comes before a route is filed, so a stop here leaves neither a path nor a group.
    if (m_when == kAtOnce) SetAnalyzerIdle(1);
  }
  void LetEventsRun() override {
    // The first call comes after the first route is filed: in the diamond ABD is kept and ACD is
    // not filed.
    if (m_when == kAfterFirstRoute) SetAnalyzerIdle(1);
  }
  void End() override { ++ends; }
  int ends = 0;

 private:
  When m_when;
};

// One layer of top-level boxes "A", "B", ... joined by connector lines.
class PathGenerationTest : public ::testing::Test {
 protected:
  // Edges are pairs of box indexes, 0 for A. Their order counts: the lines are added in that
  // order, and the walk takes a box's first line first.
  void Build(int boxes, const std::vector<std::pair<int, int>>& edges) {
    layer = layers->AddLayer();
    for (int i = 0; i < boxes; ++i) {
      auto* box = new Box(QString(QChar(u'A' + i)));
      layer->GetBoxList()->AddBox(box);
      layer->GetRootBox()->AddChild(box);
    }
    layer->GetBoxList()->RebuildIndex(0);
    for (const auto& [from, to] : edges) {
      auto line = std::make_unique<ConnectorLine>(At(from), At(to), &layer->GetLineLayer());
      layer->GetConnectorLines()->Add(line.release());
    }
  }
  Box* At(int i) const { return layer->GetBoxList()->GetAt(i); }
  AnalysisData& Data() { return layers->GetAnalysisData(); }
  // Each path as its box texts, "/" and its termination.
  std::vector<QString> Paths() {
    std::vector<QString> out;
    for (int i = 0; i < Data().GetPathCount(); ++i) {
      const AnalysisPath* path = Data().GetPath(i);
      QString text;
      for (const Box* box : path->GetSteps()) text += box->GetText();
      // Termination 1 is a stop and 2 a loop, so ABCA/2 came back to A.
      out.push_back(text + u'/' + QString::number(path->GetTermination()));
    }
    return out;
  }

  std::unique_ptr<LayerList> layers = std::make_unique<LayerList>();
  // Points into layers, so a test that replaces layers must call Build again before it uses layer
  // or At.
  DiagramModel* layer = nullptr;
};

using Edges = std::vector<std::pair<int, int>>;
const Edges kDiamond{{0, 1}, {0, 2}, {1, 3}, {2, 3}};
// C's line back to A stands before its line to D, so the most likely route loops and does not get
// to D.
const Edges kFlowBack{{0, 1}, {1, 2}, {2, 0}, {2, 3}};
const Edges kFork{{0, 1}, {0, 2}};
const Edges kChain{{0, 1}, {1, 2}};

TEST_F(PathGenerationTest, FixturesAgainstTheModes) {
  struct Case {
    const char* what;
    int boxes;
    Edges edges;
    // When false, no start pair is set and every box serves as a start: the diamond then also
    // gives BD, CD and D.
    bool useStartAndEnd;
    // Box indexes. With end boxes given, mode 0 drops a route that stops elsewhere: in the fork
    // with C as end box, AB goes and AC stays. A route also stops at the first end box it meets,
    // so the chain with ends B and C gives AB alone.
    std::vector<int> ends;
    // 0 files all paths, 1 those that stop, 2 those that loop, and 3 the one route along each
    // box's first line.
    int mode;
    std::vector<QString> expected;
  };
  const Case cases[] = {
      {"diamond", 4, kDiamond, true, {}, 0, {"ABD/1", "ACD/1"}},
      {"diamond, terminating", 4, kDiamond, true, {}, 1, {"ABD/1", "ACD/1"}},
      {"diamond, recursive", 4, kDiamond, true, {}, 2, {}},
      {"diamond, most likely", 4, kDiamond, true, {}, 3, {"ABD/1"}},
      {"flow back", 4, kFlowBack, true, {}, 0, {"ABCA/2", "ABCD/1"}},
      {"flow back, terminating", 4, kFlowBack, true, {}, 1, {"ABCD/1"}},
      {"flow back, recursive", 4, kFlowBack, true, {}, 2, {"ABCA/2"}},
      {"flow back, most likely", 4, kFlowBack, true, {}, 3, {"ABCA/2"}},
      {"dead end beside an end box", 3, kFork, true, {2}, 0, {"AC/1"}},
      {"dead end without end boxes", 3, kFork, true, {}, 0, {"AB/1", "AC/1"}},
      {"end box with successors", 3, kChain, true, {1, 2}, 0, {"AB/1"}},
      {"end box, most likely", 3, kChain, true, {1}, 3, {"AB/1"}},
      {"lone start box", 1, {}, true, {}, 0, {"A/1"}},
      {"lone start box, recursive", 1, {}, true, {}, 2, {}},
      {"lone start box, most likely", 1, {}, true, {}, 3, {"A/1"}},
      {"no start pairs", 4, kDiamond, false, {}, 0, {"ABD/1", "ACD/1", "BD/1", "CD/1", "D/1"}},
  };
  for (const Case& c : cases) {
    layers = std::make_unique<LayerList>();
    Build(c.boxes, c.edges);
    if (c.useStartAndEnd) Data().GetStartPairs() = {{0, 0}};
    for (int end : c.ends) Data().GetEndPairs().emplace_back(end, 0);
    GenerationRequest request;
    request.mode = c.mode;
    request.useStartAndEndBoxes = c.useStartAndEnd;
    AnalyzerObserver quiet;
    Data().GeneratePaths(request, quiet);
    EXPECT_EQ(Paths(), c.expected) << c.what;
    EXPECT_EQ(AnalyzerIdle(), 1) << c.what;
    const auto& groups = Data().GetGroupList(AnalysisPath::kAnalysisKind);
    // A run that finds no path files no group either, as in the recursive mode on the diamond.
    ASSERT_EQ(groups.size(), c.expected.empty() ? 0u : 1u) << c.what;
    for (int i = 0; i < Data().GetPathCount(); ++i) {
      const AnalysisPath* path = Data().GetPath(i);
      EXPECT_EQ(path->GetId(), i + 1) << c.what;
      EXPECT_EQ(path->GetName(), QStringLiteral("Path %1").arg(i + 1)) << c.what;
      EXPECT_EQ(path->GetKind(), AnalysisPath::kAnalysisKind) << c.what;
      EXPECT_FALSE(path->IsRecording()) << c.what;
      EXPECT_EQ(groups.front()->GetPaths()[static_cast<std::size_t>(i)], path) << c.what;
    }
    for (int i = 0; i < c.boxes; ++i) EXPECT_FALSE(At(i)->IsMarked()) << c.what;
  }
}

TEST_F(PathGenerationTest, DescriptionsTellHowAndWhereThePathsEnded) {
  Build(4, kFlowBack);
  Data().GetStartPairs() = {{0, 0}};
  // Box index first, then layer index: {3, 0} is printed below as L0:B3.
  Data().GetEndPairs() = {{3, 0}};
  GenerationRequest request;
  request.useStartAndEndBoxes = true;
  // The first lines lead from A to B, C and back to A, and this mode files that loop although D is
  // set as end box. The steps are four because A counts twice.
  request.mode = GenerationRequest::kMostLikelyOnly;
  AnalyzerObserver quiet;
  Data().GeneratePaths(request, quiet);
  ASSERT_EQ(Data().GetPathCount(), 1);
  EXPECT_EQ(Data().GetPath(0)->GetDescription(), "Terminated On Loop\r\nNumber of Steps = 4\r\n");
  const PathGroup& group = *Data().GetGroupList(0).front();
  EXPECT_EQ(group.GetName(), "Group 1");
  const QString description = group.GetDescription();
  ASSERT_TRUE(description.startsWith("Created:"));
  // The date and time stand on the first line.
  EXPECT_EQ(description.mid(description.indexOf("\r\n") + 2), "Most Likely\r\nStart: \r\nL0:B0\r\nEnd: \r\nL0:B3\r\n");

  request.mode = GenerationRequest::kAllPaths;
  // Nothing is deleted in between, so GetPath counts over both groups: index 0 is still ABCA of
  // Group 1, and index 1 is ABCD, the one path this run adds.
  Data().GeneratePaths(request, quiet);
  EXPECT_EQ(Data().GetGroupList(0).back()->GetName(), "Group 2");
  // The route back to A ends beside the end box and is dropped.
  ASSERT_EQ(Paths(), (std::vector<QString>{"ABCA/2", "ABCD/1"}));
  EXPECT_EQ(Data().GetPath(1)->GetDescription(), "Terminated On Stop\r\nNumber of Steps = 4\r\n");
  EXPECT_EQ(Data().GetPath(1)->GetId(), 1) << "ids count within the group";
}

TEST_F(PathGenerationTest, AStopKeepsWhatWasFiled) {
  struct Case {
    StoppingObserver::When when;
    std::vector<QString> expected;
    std::size_t groups;
  };
  const Case cases[] = {
      {StoppingObserver::kAfterFirstRoute, {"ABD/1"}, 1},
      {StoppingObserver::kAtOnce, {}, 0},
  };
  for (const Case& c : cases) {
    layers = std::make_unique<LayerList>();
    Build(4, kDiamond);
    Data().GetStartPairs() = {{0, 0}};
    GenerationRequest request;
    request.useStartAndEndBoxes = true;
    StoppingObserver observer(c.when);
    Data().GeneratePaths(request, observer);
    EXPECT_EQ(Paths(), c.expected);
    EXPECT_EQ(Data().GetGroupList(0).size(), c.groups);
    EXPECT_EQ(observer.ends, 1) << "the window goes once";
    EXPECT_EQ(AnalyzerIdle(), 1);
  }
}

TEST_F(PathGenerationTest, AGenerationAfterADeleteFilesTheSamePathsInTheRoomOfTheOldOnes) {
  Build(4, kDiamond);
  Data().GetStartPairs() = {{0, 0}};
  GenerationRequest request;
  request.useStartAndEndBoxes = true;
  AnalyzerObserver silent;
  Data().GeneratePaths(request, silent);
  const std::vector<QString> first = Paths();
  std::vector<const Box* const*> rooms;
  // Only the addresses of the step arrays are kept; after DeleteAll they are compared, never read.
  for (int i = 0; i < Data().GetPathCount(); ++i) rooms.push_back(Data().GetPath(i)->GetSteps().data());
  Data().DeleteAll();

  Data().GeneratePaths(request, silent);
  EXPECT_EQ(Paths(), first);
  ASSERT_EQ(Data().GetPathCount(), 2);
  EXPECT_EQ(Data().GetPath(0)->GetName(), "Path 1");
  EXPECT_EQ(Data().GetPath(1)->GetName(), "Path 2");
  std::vector<const Box* const*> reused;
  for (int i = 0; i < Data().GetPathCount(); ++i) reused.push_back(Data().GetPath(i)->GetSteps().data());
  // Which path gets which old room is left open, so the two lists may differ in order.
  EXPECT_TRUE(std::is_permutation(reused.begin(), reused.end(), rooms.begin(), rooms.end()))
      << "the steps are copied into the room the deleted paths had";
}

TEST_F(PathGenerationTest, TheWalkGoesOnAlongTheFirstLineAndNeverBackAboveTheTop) {
  Build(4, kDiamond);
  // GeneratePaths is not called here, so the test builds the branch records itself before it asks
  // for candidates.
  Data().BuildBranchRecords();
  Data().ComputeCandidates(At(0));
  EXPECT_EQ(Data().GetNextCandidate(), At(1));
  EXPECT_EQ(Data().GetCandidates(), (BoxArray{At(1), At(2)}));
  // Top-level boxes have no box the flow came from.
  EXPECT_EQ(Data().GetPreviousCandidate(), nullptr);
  Data().ComputeCandidates(At(3));
  EXPECT_EQ(Data().GetNextCandidate(), nullptr) << "no line leaves the last box";
  // A previous box is put in by hand, so that the null call below has something to clear.
  Data().SetPreviousCandidate(At(2));
  Data().ComputeCandidates(nullptr);
  EXPECT_EQ(Data().GetPreviousCandidate(), nullptr);
  EXPECT_TRUE(Data().GetCandidates().empty());
}

}  // namespace
}  // namespace vorrel
