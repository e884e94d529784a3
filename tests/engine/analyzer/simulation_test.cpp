/*
 * Builds small diagrams, runs simulations or plays over them and compares the paths that come out.
 * A test first builds a layer list, then sets start pairs and a termination condition on its
 * analysis data, and then calls RunSimulation or PlayPath with an observer or player that records
 * what it is told. Runs() turns the filed paths into short strings, so that a whole run can be
 * compared at once. Two pieces of global state connect the tests: the random generator, whose seed
 * the fixture restores, and the idle flag, which stops a simulation or play when it is 1.
 */
#include "engine/model/analysis_data.h"

#include "engine/analyzer/analyzer_idle.h"
#include "engine/analyzer/analyzer_observer.h"
#include "engine/analyzer/path_highlight.h"
#include "engine/analyzer/path_player.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/branch_record.h"
#include "engine/model/connector_line.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/path_end_mark.h"
#include "engine/util/random_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace vorrel {
namespace {

// Answers the questions from a script and keeps every text it was shown.
class ScriptedObserver : public AnalyzerObserver {
 public:
  // With no answers given, each question is answered Yes, see AskYesNo.
  explicit ScriptedObserver(std::deque<bool> answers = {}) : m_answers(std::move(answers)) {}
  bool AskYesNo(const QString& text) override {
    questions.push_back(text);
    // An exhausted script answers Yes, which at the step limit means stop, so a simulation that
    // asks more often than expected still comes to an end.
    if (m_answers.empty()) return true;
    const bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
  }
  void ShowMessage(const QString& text) override { messages.push_back(text); }
  void LetEventsRun() override {
    // A negative limit short-circuits the test, so events stays 0 and nothing is stopped.
    // Otherwise the stop comes at event stopAfterEvents + 1: with 0 at the first event, with 3 at
    // the fourth.
    if (stopAfterEvents >= 0 && ++events > stopAfterEvents) SetAnalyzerIdle(1);
  }
  void End() override { ++ends; }

  std::vector<QString> questions;
  std::vector<QString> messages;
  int stopAfterEvents = -1;
  int events = 0;
  int ends = 0;

 private:
  std::deque<bool> m_answers;
};

// Owns the diagram under test. BuildFlat or BuildScript has to run before At, Connect, LineBetween
// or Data are used, and each build replaces the diagram of the one before.
class SimulationTest : public ::testing::Test {
 protected:
  // The generator is global and simulations advance it, so its state is put back in the destructor
  // and no test depends on which ones ran before it.
  SimulationTest() { m_savedSeed = GetGlobalRandomGenerator().seed; }
  ~SimulationTest() override { GetGlobalRandomGenerator().seed = m_savedSeed; }

  // Top-level boxes "A", "B", ... with the given values of one data field
  // "Cost", joined by connector lines.
  void BuildFlat(const std::vector<double>& values, const std::vector<std::pair<int, int>>& edges) {
    // Assigning a new list destroys the old one. Box and line pointers taken before a build must
    // not be used after it, and start pairs, end pairs and conditions are set after the build
    // because Data() reads them from the new list.
    layers = std::make_unique<LayerList>();
    layer = layers->AddLayer();
    auto field = std::make_unique<DataField>();
    field->SetName(QStringLiteral("Cost"));
    layer->GetDataFields().AddField(std::move(field));
    for (std::size_t i = 0; i < values.size(); ++i) {
      // The text follows from the position: 0 gives "A", 2 gives "C". The run strings and the edge
      // numbers in the tests rely on this.
      auto* box = new Box(QString(QChar(u'A' + static_cast<int>(i))));
      box->GetDataValues().Add(DataValue(values[i]));
      layer->GetBoxList()->AddBox(box);
      layer->GetRootBox()->AddChild(box);
    }
    layer->GetBoxList()->RebuildIndex(0);
    // Edges name boxes by position, so this has to wait until all boxes are in the list.
    for (const auto& [from, to] : edges) Connect(At(from), At(to));
  }
  // A layer made from script lines, with the lines its tree implies.
  void BuildScript(const QStringList& lines) {
    layers = std::make_unique<LayerList>();
    layer = layers->AddLayer();
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    layer->SetScriptText(text);
    // A failed ASSERT returns from this helper, which therefore has to be void. It does not end
    // the calling test.
    ASSERT_EQ(layer->CompileScript(), 0);
    layer->GetConnectorLines()->RelinkBoxes();
    layer->GetBoxList()->RebuildIndex(0);
  }
  ConnectorLine* Connect(Box* from, Box* to) {
    auto line = std::make_unique<ConnectorLine>(from, to, &layer->GetLineLayer());
    // The plain pointer is taken before release() empties the unique_ptr in the next line.
    ConnectorLine* added = line.get();
    layer->GetConnectorLines()->Add(line.release());
    return added;
  }
  // The direction counts: the loop tests ask for the line from LOOP to UNTIL and for the one from
  // UNTIL to LOOP, and treat them differently.
  ConnectorLine* LineBetween(const Box* from, const Box* to) { return layer->GetConnectorLines()->FindBetween(from, to); }
  Box* At(int i) const { return layer->GetBoxList()->GetAt(i); }
  AnalysisData& Data() { return layers->GetAnalysisData(); }

  SimulationRequest Request(int runs, int cycles, int terminateOn = SimulationRequest::kLastCycle) {
    SimulationRequest request;
    request.runs = runs;
    request.cycles = cycles;
    request.terminateOn = terminateOn;
    request.useStartAndEndBoxes = true;
    return request;
  }
  // Each run as its steps (the first letters of the box texts, a branch's
  // label left out), "/", its
  // termination, "/" and its visit counts.
  std::vector<QString> Runs() {
    // A chain A, B, C walked in three cycles reads "ABC/1/333": each box appears once among the
    // steps, and its repeats show in the visit counts alone. The counts are joined without a
    // separator, so the strings are clear as long as each count has one digit.
    std::vector<QString> out;
    for (int i = 0; i < Data().GetPathCount(); ++i) {
      const AnalysisPath* path = Data().GetPath(i);
      QString text;
      for (const Box* box : path->GetSteps()) text += box->GetTextWithoutPrefix().left(1);
      text += u'/' + QString::number(path->GetTermination()) + u'/';
      for (qint32 visits : path->GetVisitCounts()) text += QString::number(visits);
      out.push_back(text);
    }
    return out;
  }

  std::unique_ptr<LayerList> layers;
  // Borrowed from layers and valid until the next build.
  DiagramModel* layer = nullptr;

 private:
  qint32 m_savedSeed = 0;
};

using Edges = std::vector<std::pair<int, int>>;

TEST_F(SimulationTest, AChainIsWalkedOncePerCycleAndFiledAsARun) {
  BuildFlat({1, 2, 4}, {{0, 1}, {1, 2}});
  Data().GetStartPairs() = {{0, 0}};
  // A copy, so that drawing from it leaves the global generator where the simulation will find it.
  RandomGenerator expected = GetGlobalRandomGenerator();
  expected.Next();  // the draw of the start box
  ScriptedObserver observer;
  Data().RunSimulation(Request(2, 3), observer);

  // Termination 1 is the end of the last cycle. Two runs are filed, each with three visits to each
  // of the three boxes.
  EXPECT_EQ(Runs(), (std::vector<QString>{"ABC/1/333", "ABC/1/333"}));
  const AnalysisPath& first = *Data().GetPath(0);
  EXPECT_EQ(first.GetName(), "Run 1");
  EXPECT_EQ(Data().GetPath(1)->GetName(), "Run 2");
  EXPECT_EQ(first.GetKind(), AnalysisPath::kSimulationKind);
  EXPECT_EQ(first.GetCycles(), 3);
  EXPECT_EQ(first.GetSeed(), expected.seed) << "the state after the start box was drawn";
  EXPECT_EQ(first.GetDescription(), "Terminated On Stop\r\nNumber of Steps = 3\r\n");
  // The totals are computed on a copy, since the filed path is held as const here. The sum is 1 x
  // 3 + 2 x 3 + 4 x 3 = 21.
  AnalysisPath totalled = first;
  totalled.ComputeTotals();
  EXPECT_EQ(totalled.GetTotals(), (std::vector<double>{21})) << "each value weighted by its visits";

  const auto& groups = Data().GetGroupList(AnalysisPath::kSimulationKind);
  ASSERT_EQ(groups.size(), 1u);
  const QString description = groups.front()->GetDescription();
  // The first line of the description is cut off and not compared; the 2 skips its line break.
  EXPECT_EQ(description.mid(description.indexOf("\r\n") + 2), "Runs = 2; Cycles = 3\r\nStart: \r\nL0:B0\r\n");
  EXPECT_EQ(groups.front()->GetStartPairs(), Data().GetStartPairs());
  EXPECT_EQ(Data().GetSelectedPath(), 1);
  // A finished simulation leaves the idle flag at 1, so the tests that play a path afterwards have
  // to clear it first.
  EXPECT_EQ(AnalyzerIdle(), 1);
  EXPECT_EQ(observer.ends, 1);
}

TEST_F(SimulationTest, AFlowThatNeverEndsStopsTheSimulation) {
  BuildFlat({1, 1, 1}, {{0, 1}, {1, 2}});
  Data().GetStartPairs() = {{0, 0}};
  // The temporary observer lives until the end of the full expression, and so through the whole
  // simulation.
  Data().RunSimulation(Request(1, 1), *std::make_unique<ScriptedObserver>());
  ASSERT_EQ(Data().GetPathCount(), 1) << "a first simulation files its run";

  BuildFlat({1, 1}, {{0, 1}, {1, 0}});
  Data().GetStartPairs() = {{0, 0}};
  ScriptedObserver observer;
  Data().RunSimulation(Request(3, 2), observer);
  // Three runs were asked for but the message comes once: the first endless run ends the whole
  // simulation, and neither a run nor a group is filed.
  EXPECT_EQ(observer.messages, (std::vector<QString>{"Infinite Loop"}));
  EXPECT_EQ(Data().GetPathCount(), 0);
  EXPECT_TRUE(Data().GetGroupList(AnalysisPath::kSimulationKind).empty());
  // The limit here is 2 cycles x 1000 = 2000 visits to one box, and the visit that passes it is
  // the 2001st.
  EXPECT_EQ(At(0)->GetVisitCounter(), 2001) << "more than cycles x 1000 visits";
  EXPECT_EQ(AnalyzerIdle(), 1);
}

TEST_F(SimulationTest, TheStepLimitAsksWhetherToStop) {
  // The condition is never met; Yes stops, No goes on for as many boxes.
  BuildFlat({1, 1}, {{0, 1}});
  Data().GetStartPairs() = {{0, 0}};
  // The letter in a condition names a data field, not a box: B is the first field, "Cost". Each
  // visit adds 1 to its sum, so the few thousand steps of this test stay far below the bound.
  Data().SetTerminationCondition(QStringLiteral("(B > 1000000.00)"));
  // Two times No and then Yes, so the question must come exactly three times.
  ScriptedObserver observer({false, false, true});
  Data().RunSimulation(Request(1, 1, SimulationRequest::kCondition), observer);
  ASSERT_EQ(observer.questions.size(), 3u);
  EXPECT_EQ(observer.questions.front(), "Conditions can't be reached.\nWould you like to stop?");
  // The counters keep growing across the questions: 2000 steps before each of the three gives
  // 6000. Stopping this way files no run and shows no message.
  EXPECT_EQ(At(0)->GetVisitCounter() + At(1)->GetVisitCounter(), 3 * 2000) << "2 boxes x 1 cycle x 1000 each time";
  EXPECT_EQ(Data().GetPathCount(), 0);
  EXPECT_TRUE(observer.messages.empty());
}

TEST_F(SimulationTest, TerminationModesAndConditions) {
  // A chain A(4) -> B(7) -> C(1).
  struct Case {
    const char* what;
    QString condition;
    int terminateOn;
    int cycles;
    std::vector<QString> runs;
    std::vector<QString> messages;
    QString conditionLine;  // the last line of the group's description
  };
  // The sums run 4, 11, 12 in the first cycle and 16, 23, 24 in the second. So "> 10" is met at B
  // in the first cycle (AB/3/11) and "> 15" at A in the second (ABC/3/211), where A has one visit
  // more than the others. Termination 3 stands for a met condition. In the OR case the sum 4 at A
  // already satisfies ">= 4" and "< 5".
  const Case cases[] = {
      {"last cycle", "(B > 10.00)", SimulationRequest::kLastCycle, 2, {"ABC/1/222"}, {}, "L0:B0"},
      {"the sums pass 10 at B", "(B > 10.00)", SimulationRequest::kCondition, 2, {"AB/3/11"}, {}, "(Cost > 10.00)"},
      {"in the second cycle", "(b > 15.00)", SimulationRequest::kCycleAndCondition, 2, {"ABC/3/211"}, {},
       "(Cost > 15.00)"},
      {"cycles end before the condition", "(B > 100.00)", SimulationRequest::kCycleAndCondition, 2, {"ABC/1/222"},
       {}, "(Cost > 100.00)"},
      {"an empty condition is the last cycle", "", SimulationRequest::kCondition, 2, {"ABC/1/222"}, {}, "L0:B0"},
      {"or and and", "(B > 50.00)OR(B >= 4.00)AND(B < 5.00)", SimulationRequest::kCondition, 1, {"A/3/1"}, {},
       "(Cost > 50.00)OR(Cost >= 4.00)AND(Cost < 5.00)"},
      {"a letter past the last field", "(C > 1.00)", SimulationRequest::kCondition, 1, {}, {"syntax error : C"}, ""},
  };
  for (const Case& c : cases) {
    // Each case gets a new diagram, so no runs, sums or conditions carry over from the case
    // before.
    BuildFlat({4, 7, 1}, {{0, 1}, {1, 2}});
    Data().GetStartPairs() = {{0, 0}};
    Data().SetTerminationCondition(c.condition);
    ScriptedObserver observer;
    Data().RunSimulation(Request(1, c.cycles, c.terminateOn), observer);
    EXPECT_EQ(Runs(), c.runs) << c.what;
    EXPECT_EQ(observer.messages.size(), c.messages.size()) << c.what;
    // The sizes are compared without ending the test, so the loop is bounded by both lists. The
    // first 12 characters are compared, which for the syntax error is the text before the colon.
    for (std::size_t i = 0; i < observer.messages.size() && i < c.messages.size(); ++i)
      EXPECT_TRUE(observer.messages[i].startsWith(c.messages[i].left(12))) << c.what << ": " << observer.messages[i].toStdString();
    const auto& groups = Data().GetGroupList(AnalysisPath::kSimulationKind);
    ASSERT_EQ(groups.size(), c.runs.empty() ? 0u : 1u) << c.what;
    // The case with the syntax error has no group, and front() on an empty list would be
    // undefined.
    if (groups.empty()) continue;
    // The description ends in a line break, so without SkipEmptyParts the last part would be an
    // empty string.
    QStringList lines = groups.front()->GetDescription().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // When a condition governs the run, the last line is that condition with the field's name in
    // place of its letter. Otherwise the list of start boxes comes last.
    EXPECT_EQ(lines.last(), c.conditionLine) << c.what;
    // The group keeps the condition as it was entered, with its letter, even in the last-cycle
    // case that does not use it.
    EXPECT_EQ(groups.front()->GetCondition(), c.condition) << c.what;
  }
}

TEST_F(SimulationTest, ParallelBranchesWaitForEachOtherWhereTheyJoin) {
  // The positions are 0 Split, 1 Left, 2 Right, 3 Join and 4 Tail, which gives the letters S, L,
  // R, J and T in the runs.
  BuildScript({"Title", "", "[HEAD]", "Split?", "\t(Yes) Left.", "\t(No) Right.", "Join.", "Tail."});
  Box* split = At(0);
  ASSERT_TRUE(split->IsPlainBox());
  ASSERT_EQ(split->FindChild(0), At(3)) << "the flow goes on below the branches";
  // Both branches in one group: a token goes down each.
  for (Box* branch : {At(1), At(2)}) LineBetween(split, branch)->SetProbabilityGroup(1);
  struct Case {
    const char* what;
    int sumGroup;
    QString run;
  };
  // Both runs have the same steps, and the difference is in the last two counts. When the tokens
  // merge, Join and Tail are visited once; when each goes on, both are visited twice.
  const Case cases[] = {
      {"the tokens wait at the join, then one goes on", 0, "SLRJT/1/11111"},
      {"with Sum Group each token goes on", 1, "SLRJT/1/11122"},
  };
  for (const Case& c : cases) {
    split->GetFormat().Set(BoxFormat::Field::AnalyzerFlag, c.sumGroup);
    // The cases share one diagram, so the run of the previous case is removed before the next one
    // is compared. The start pairs are set after the deletion.
    Data().DeleteAll();
    Data().GetStartPairs() = {{0, 0}};
    ScriptedObserver observer;
    Data().RunSimulation(Request(1, 1), observer);
    EXPECT_EQ(Runs(), (std::vector<QString>{c.run})) << c.what;
  }
}

TEST_F(SimulationTest, ALoopBodyIsRepeatedOrSkipped) {
  BuildScript({"Title", "", "[HEAD]", "[LOOP = 3]", "Count items.", "\tTake one.", "[UNTIL]", "All counted.",
               "Done."});
  // The positions are 0 LOOP, 1 body, 2 UNTIL and 3 Done, with the letters C, T, A and D.
  Box* loop = At(0);
  ASSERT_TRUE(loop->IsLoop());
  Box* body = loop->FindFirstNonUntilChild();
  Box* until = loop->FindUntilChild();
  // Both pointers are passed on to LineBetween below, so the test ends here if either is null.
  ASSERT_TRUE(body && until);
  Box* done = At(3);
  // The UNTIL box goes on, never back to the LOOP box; the line from the
  // LOOP box to its UNTIL box, hidden in the diagram, is a branch here.
  LineBetween(until, loop)->SetProbability(0);
  LineBetween(until, done)->SetProbability(100);
  LineBetween(loop, until)->SetVisible(true);
  struct Case {
    const char* what;
    int toBody;
    QString run;
  };
  // With all the weight on the body, T is visited three times, as the LOOP line says, while the
  // LOOP and UNTIL boxes count one visit each. With none, the body is missing from the steps
  // altogether.
  const Case cases[] = {
      {"the body three times", 100, "CTAD/1/1311"},
      {"the draw goes to the UNTIL box", 0, "CAD/1/111"},
  };
  for (const Case& c : cases) {
    LineBetween(loop, body)->SetProbability(c.toBody);
    // The two shares add up to 100, so 100 and 0 leave nothing to chance.
    LineBetween(loop, until)->SetProbability(100 - c.toBody);
    Data().DeleteAll();
    Data().GetStartPairs() = {{0, 0}};
    ScriptedObserver observer;
    Data().RunSimulation(Request(1, 1), observer);
    EXPECT_EQ(Runs(), (std::vector<QString>{c.run})) << c.what;
  }
}

TEST_F(SimulationTest, OneSeedGivesTheSameRunsAndNoBranchOfZeroIsTaken) {
  // A -> B (0 %) or C, C -> D or E.
  BuildFlat({1, 1, 1, 1, 1}, {{0, 1}, {0, 2}, {2, 3}, {2, 4}});
  LineBetween(At(0), At(1))->SetProbability(0);
  LineBetween(At(0), At(2))->SetProbability(100);
  Data().GetStartPairs() = {{0, 0}};
  // Sets the seed just before the run, so two calls with the same seed start from the same
  // generator state.
  const auto simulate = [this](qint32 seed) {
    Data().DeleteAll();
    GetGlobalRandomGenerator().seed = seed;
    ScriptedObserver observer;
    Data().RunSimulation(Request(40, 1), observer);
    return Runs();
  };
  const std::vector<QString> runs = simulate(12345);
  EXPECT_EQ(simulate(12345), runs);
  ASSERT_EQ(runs.size(), 40u);
  int toD = 0;
  for (const QString& run : runs) {
    // Apart from the steps a run string holds digits and slashes, so a B in it can only be a
    // visited box.
    EXPECT_FALSE(run.contains(u'B')) << run.toStdString();
    toD += run.startsWith(QStringLiteral("ACD")) ? 1 : 0;
  }
  // Each of the 40 runs ends in D or E. The bounds are loose and show that both branches are
  // taken, not how evenly. With a fixed seed the count is the same each time.
  EXPECT_GT(toD, 5);
  EXPECT_LT(toD, 35);
}

TEST_F(SimulationTest, EveryStartBoxIsDrawnAlike) {
  BuildFlat({1, 1, 1}, {});
  // Without lines a run consists of its start box alone, so 3000 runs are 3000 draws among three
  // boxes, about 1000 each. The standard deviation is about 26, which puts the bounds of 850 and
  // 1150 almost six deviations away; that matters because no seed is set here.
  const int runs = 3000;
  ScriptedObserver observer;
  Data().RunSimulation(Request(runs, 1), observer);
  ASSERT_EQ(Data().GetPathCount(), runs) << "without start pairs every top-level box starts";
  int counts[3] = {};
  // The position of the start box, 0 to 2, is the index into counts.
  for (int i = 0; i < runs; ++i) ++counts[Data().GetPath(i)->GetSteps().front()->GetPosition()];
  for (int count : counts) {
    EXPECT_GT(count, 850);
    EXPECT_LT(count, 1150);
  }
}

TEST_F(SimulationTest, AStopKeepsTheRunsFiled) {
  struct Case {
    int stopAfterEvents;
    int runs;
  };
  // Each run of a two-box chain lets events run twice per box and once after.
  const Case cases[] = {{0, 0}, {3, 1}};
  for (const Case& c : cases) {
    BuildFlat({1, 1}, {{0, 1}});
    Data().GetStartPairs() = {{0, 0}};
    ScriptedObserver observer;
    observer.stopAfterEvents = c.stopAfterEvents;
    Data().RunSimulation(Request(5, 1), observer);
    EXPECT_EQ(Data().GetPathCount(), c.runs);
    EXPECT_EQ(Data().GetGroupList(AnalysisPath::kSimulationKind).size(), c.runs ? 1u : 0u);
    // A stopped simulation still reports its end, once, and leaves the flag at 1.
    EXPECT_EQ(observer.ends, 1);
    EXPECT_EQ(AnalyzerIdle(), 1);
  }
}

TEST_F(SimulationTest, ALayerWithoutBoxesFilesNothing) {
  layers = std::make_unique<LayerList>();
  layer = layers->AddLayer();
  ScriptedObserver observer;
  Data().RunSimulation(Request(3, 1), observer);
  EXPECT_EQ(Data().GetPathCount(), 0);
  EXPECT_TRUE(Data().GetGroupList(AnalysisPath::kSimulationKind).empty());
  // The end is reported even though there was nothing to simulate.
  EXPECT_EQ(observer.ends, 1);
}

// Records what a play shows; stops the play at a given step when asked.
class RecordingPlayer : public PathPlayer {
 public:
  void BeginPlay() override { ++begins; }
  void ShowStep(Box* box, Box* previous) override {
    shown.push_back(box);
    froms.push_back(previous);
    // The size is read after the box was added, so steps count from 1. The default of -1 never
    // matches.
    if (static_cast<int>(shown.size()) == stopAtStep) SetAnalyzerIdle(1);
  }
  // A turn adds its active boxes to shown but nothing to froms, so the two lists match index by
  // index only in plays made of single steps.
  void ShowTurn(const BoxArray&, const BoxArray& active) override { shown.insert(shown.end(), active.begin(), active.end()); }
  void EndPlay(Box* last) override { ended = last; }

  int begins = 0;
  int stopAtStep = -1;
  std::vector<Box*> shown;
  std::vector<Box*> froms;
  Box* ended = nullptr;
};

TEST_F(SimulationTest, APlayLightsTheStepsInOrderAndAStopStillEndsIt) {
  BuildFlat({1, 1, 1}, {{0, 1}, {1, 2}});
  AnalysisPath* path = Data().AddNewPath();
  for (int i : {0, 1, 2}) path->AddStep(At(i));
  path->SetKind(AnalysisPath::kAnalysisKind);
  // The first pass plays to the end, the second stops at the second step.
  for (int stopAt : {-1, 2}) {
    // Marks stay on the boxes after a play. Without this the second pass would find the last box
    // still lit and marked.
    for (int i : {0, 1, 2}) {
      At(i)->SetState(Box::kPathHighlight, false);
      SetPathEndMark(*At(i), false);
    }
    RecordingPlayer player;
    player.stopAtStep = stopAt;
    // PlayPath does nothing while the flag is 1, as the end of this test shows, and the stop in
    // the second pass needs a cleared flag to start from.
    SetAnalyzerIdle(0);
    Data().PlayPath(nullptr, player, 0);
    const std::size_t played = stopAt < 0 ? 3 : 2;
    EXPECT_EQ(player.shown, std::vector<Box*>(path->GetSteps().begin(), path->GetSteps().begin() + played));
    EXPECT_EQ(player.froms.front(), nullptr);
    // The last step shown came from the box before it: box 1 in a full play of three steps, box 0
    // in the play stopped after two.
    EXPECT_EQ(player.froms.back(), At(static_cast<int>(played) - 2));
    EXPECT_EQ(At(2)->HasState(Box::kPathHighlight), stopAt < 0);
    // EndPlay is told the last box after a full play and null after a stop.
    EXPECT_EQ(player.ended, stopAt < 0 ? At(2) : nullptr);
    EXPECT_EQ(HasPathEndMark(*At(2)), stopAt < 0) << "only a play that ran to its end marks it";
    EXPECT_FALSE(HasPathEndMark(*At(1)));
    EXPECT_FALSE(Data().IsPlaying());
  }
  SetAnalyzerIdle(1);
  RecordingPlayer idle;
  Data().PlayPath(nullptr, idle, 0);
  EXPECT_EQ(idle.begins, 0) << "nothing plays while the stop flag is set";
}

TEST_F(SimulationTest, AReplayedRunLightsTheBoxesItFiledAndKeepsTheGenerator) {
  const QStringList loopScript = {"Title", "", "[HEAD]", "[LOOP = 2]", "Count items.", "\tTake one.", "[UNTIL]",
                                  "All counted.", "Done."};
  const QStringList joinScript = {"Title", "", "[HEAD]", "Split?", "\t(Yes) Left.", "\t(No) Right.", "Join.",
                                  "Tail."};
  struct Case {
    const char* what;
    // Called at the start of its case and not while the table is made, because each build destroys
    // the previous diagram.
    std::function<void()> build;
    int runs;
    int cycles;
    int terminateOn = SimulationRequest::kLastCycle;
    bool useEndBoxes = true;
    // The first letter of the box a replay ends at; none when the draws
    // decide.
    char endsAt = 0;
  };
  const Case cases[] = {
      {"drawn branches",
       [&] { BuildFlat({1, 1, 1, 1, 1}, {{0, 1}, {0, 2}, {2, 3}, {2, 4}}); }, 20, 2},
      {"a LOOP body walked or skipped",
       [&] {
         BuildScript(loopScript);
         Box* loop = At(0);
         LineBetween(loop->FindUntilChild(), loop)->SetProbability(0);
         LineBetween(loop->FindUntilChild(), At(3))->SetProbability(100);
         LineBetween(loop, loop->FindUntilChild())->SetVisible(true);
       },
       20, 2},
      {"parallel branches waiting at their join",
       [&] {
         BuildScript(joinScript);
         for (Box* branch : {At(1), At(2)}) LineBetween(At(0), branch)->SetProbabilityGroup(1);
       },
       5, 2, SimulationRequest::kLastCycle, true, 'T'},
      {"an end box",
       [&] {
         BuildFlat({1, 1, 1, 1}, {{0, 1}, {1, 2}, {2, 3}});
         // The 2 is the position of box C, where the run then ends. The next case sets the same
         // pair but turns its use off, and its replay goes on to D.
         Data().GetEndPairs() = {{2, 0}};
       },
       3, 1, SimulationRequest::kLastCycle, true, 'C'},
      {"end boxes the run did not use",
       [&] {
         BuildFlat({1, 1, 1, 1}, {{0, 1}, {1, 2}, {2, 3}});
         Data().GetEndPairs() = {{2, 0}};
       },
       3, 1, SimulationRequest::kLastCycle, false, 'D'},
      {"a condition met in the middle of a cycle",
       [&] {
         BuildFlat({4, 7, 1}, {{0, 1}, {1, 2}});
         // The first cycle sums to 4 + 7 + 1 = 12, and A in the second makes it 16, so the replay
         // has to end at A and not at the end of the chain.
         Data().SetTerminationCondition(QStringLiteral("(B > 15.00)"));
       },
       1, 2, SimulationRequest::kCycleAndCondition, true, 'A'},
  };
  for (const Case& c : cases) {
    c.build();
    // This follows the build because the pairs belong to the layer list it has just made.
    Data().GetStartPairs() = {{0, 0}};
    GetGlobalRandomGenerator().seed = 4711;
    ScriptedObserver observer;
    SimulationRequest request = Request(c.runs, c.cycles, c.terminateOn);
    request.useStartAndEndBoxes = c.useEndBoxes;
    Data().RunSimulation(request, observer);
    ASSERT_EQ(Data().GetPathCount(), c.runs) << c.what;
    // Each run is replayed from boxes that other replays left lit.
    for (int i = 0; i < Data().GetPathCount(); ++i) {
      AnalysisPath& run = *Data().GetPath(i);
      // Lights off first, so that the boxes found lit below come from this replay.
      for (Box* box : layer->GetBoxList()->GetBoxes()) box->SetState(Box::kPathHighlight, false);
      // A replay has to repeat the draws of its run, yet leave the global generator as it was. The
      // state is kept here and compared after the play.
      const qint32 seed = GetGlobalRandomGenerator().seed;
      RecordingPlayer player;
      // The simulation, and each stopped play, leaves the flag set, and the replay would then show
      // nothing.
      SetAnalyzerIdle(0);
      Data().PlayPath(&run, player, 0);
      std::vector<Box*> lit;
      for (Box* box : layer->GetBoxList()->GetBoxes())
        if (box->HasState(Box::kPathHighlight)) lit.push_back(box);
      std::vector<Box*> filed = run.GetSteps();
      // The steps are in the order of the visits while lit was gathered in list order, so both are
      // brought into list order. Equality then means that the filed boxes are lit and no others.
      std::sort(filed.begin(), filed.end(), [](Box* a, Box* b) { return a->GetPosition() < b->GetPosition(); });
      EXPECT_EQ(lit, filed) << c.what << ", run " << i;
      if (c.endsAt) {
        ASSERT_TRUE(player.ended) << c.what;
        EXPECT_EQ(player.ended->GetTextWithoutPrefix().at(0), QChar(c.endsAt)) << c.what << ", run " << i;
        EXPECT_TRUE(HasPathEndMark(*player.ended)) << c.what;
      }
      EXPECT_EQ(GetGlobalRandomGenerator().seed, seed) << c.what;
    }
  }
  // The flag is global, so it goes back to the value a simulation leaves.
  SetAnalyzerIdle(1);
}

TEST_F(SimulationTest, AShownPathMarksItsBoxesItsLinesAndWhereItEnds) {
  BuildFlat({1, 1, 1, 1}, {{0, 1}, {1, 2}, {2, 3}});
  Data().BuildBranchRecords();
  for (int kind : {AnalysisPath::kAnalysisKind, AnalysisPath::kManualKind, AnalysisPath::kSimulationKind}) {
    // The three kinds share one diagram, so the marks on boxes and lines from the previous kind
    // are cleared first.
    for (Box* box : layer->GetBoxList()->GetBoxes()) {
      box->SetState(Box::kPathHighlight, false);
      SetPathEndMark(*box, false);
    }
    layer->GetConnectorLines()->ClearPathMarks();
    // This path is never added to the analysis data; HighlightPath works from its steps and its
    // kind.
    AnalysisPath path;
    path.SetKind(kind);
    for (int i : {0, 1, 2}) path.AddStep(At(i));
    HighlightPath(path, layers.get(), nullptr);
    for (int i : {0, 1, 2}) EXPECT_TRUE(At(i)->HasState(Box::kPathHighlight)) << kind;
    EXPECT_FALSE(At(3)->HasState(Box::kPathHighlight)) << kind;
    EXPECT_TRUE(LineBetween(At(0), At(1))->HasFlag(ConnectorLine::kPathMark)) << kind;
    EXPECT_TRUE(LineBetween(At(1), At(2))->HasFlag(ConnectorLine::kPathMark)) << kind;
    // The line leads from the last step to a box outside the path, so it stays unmarked although
    // one of its ends is lit.
    EXPECT_FALSE(LineBetween(At(2), At(3))->HasFlag(ConnectorLine::kPathMark)) << kind;
    EXPECT_EQ(HasPathEndMark(*At(2)), kind != AnalysisPath::kSimulationKind) << "a run has no end of its own";
    EXPECT_FALSE(HasPathEndMark(*At(0))) << kind;
  }
}

}  // namespace
}  // namespace vorrel
