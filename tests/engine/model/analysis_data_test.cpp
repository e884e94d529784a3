/*
 * Checks that the analysis paths and path groups kept with a layer list survive being written,
 * read, edited and searched. Expected blocks are spelled out by hand with a small byte builder, so
 * the writer is compared with bytes it did not make. The fixture makes the same sample twice, once
 * through the editing calls and once as bytes. Steps are stored as (box, layer) numbers and held
 * as box pointers, so reading a block needs a clear, a read and then a resolve against the layers.
 * The sample filler adds to what is there, and several tests build on the paths left from an
 * earlier call.
 */
#include "engine/model/analysis_data.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "support/file_version_guard.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <memory>
#include <vector>

namespace vorrel {
namespace {

// Block bytes as the tests spell them out.
class Bytes {
 public:
  // Files up to 6324 keep strings as 8-bit characters.
  explicit Bytes(bool eightBitStrings = false) : m_eightBit(eightBitStrings) {}
  // The byte order is fixed here and not taken from the machine, so the expected blocks are the
  // same everywhere.
  Bytes& I(qint32 v) {
    char raw[4];
    qToLittleEndian(v, raw);
    m_data.append(raw, 4);
    return *this;
  }
  Bytes& D(double v) {
    char raw[8];
    qToLittleEndian(v, raw);
    m_data.append(raw, 8);
    return *this;
  }
  // The length counts characters, not bytes: "A > 1" is 5 followed by 10 bytes, or by 5 bytes in
  // the 8-bit form.
  Bytes& S(const QString& text) {
    I(static_cast<qint32>(text.size()));
    if (m_eightBit) {
      m_data.append(text.toLatin1());
      return *this;
    }
    for (QChar c : text) {
      char raw[2];
      qToLittleEndian(c.unicode(), raw);
      m_data.append(raw, 2);
    }
    return *this;
  }
  // A path record: steps as (box, layer) pairs.
  Bytes& Path(const std::vector<BoxLayerPair>& steps, const QString& name, const QString& description, int id,
              int kind, int termination, int seed, int cycles, const std::vector<qint32>& visits,
              const std::vector<double>& totals) {
    // The order of these numbers is the file format and must follow the writer. The two plain 1s
    // are fields that hold 1 in every block spelled out in these tests.
    I(static_cast<qint32>(steps.size())).S(name).S(description).I(id).I(1).I(kind).I(termination).I(seed).I(1).I(cycles);
    // A path without steps has neither pairs nor a visit count: the next number is already the
    // count of totals.
    if (!steps.empty()) {
      for (const auto& [box, layer] : steps) I(box).I(layer);
      I(static_cast<qint32>(visits.size()));
      for (qint32 v : visits) I(v);
    }
    I(static_cast<qint32>(totals.size()));
    for (double t : totals) D(t);
    return *this;
  }
  Bytes& Pairs(const std::vector<BoxLayerPair>& pairs) {
    I(static_cast<qint32>(pairs.size()));
    for (const auto& [box, layer] : pairs) I(box).I(layer);
    return *this;
  }
  // The count of paths comes first, but the path indexes themselves follow only after the three
  // strings. sortPair says whether the sort kind (2) and sort field (1) stand between, which
  // blocks of older files lack. The second list of pairs is empty in all blocks made here.
  Bytes& Group(const std::vector<qint32>& indexes, bool sortPair, const QString& name, const QString& description,
               const QString& condition, const std::vector<BoxLayerPair>& starts = {}) {
    I(static_cast<qint32>(indexes.size()));
    if (sortPair) I(2).I(1);
    S(name).S(description).S(condition);
    for (qint32 i : indexes) I(i);
    return Pairs(starts).Pairs({});
  }
  const QByteArray& Data() const { return m_data; }

 private:
  bool m_eightBit;
  QByteArray m_data;
};

// Two layers of three boxes each, so box numbers 0 to 2 on layers 0 and 1 can be resolved and a
// pair such as (99, 1) or (0, 7) names nothing. Clearing the analysis data leaves the boxes in
// place, which lets a block be read back against the same layers.
class AnalysisDataTest : public ::testing::Test {
 protected:
  AnalysisDataTest() {
    for (int layer = 0; layer < 2; ++layer) {
      DiagramModel* model = layers.AddLayer();
      for (int i = 0; i < 3; ++i) {
        auto* box = new Box(QStringLiteral("L%1B%2").arg(layer).arg(i));
        model->GetBoxList()->AddBox(box);
        model->GetRootBox()->AddChild(box);
      }
      model->GetBoxList()->RebuildIndex(0);
    }
  }
  // Takes the box first and the layer second, the same order as in a BoxLayerPair.
  Box* BoxAt(int box, int layer) const { return layers.GetBoxAt(box, layer); }
  AnalysisData& Data() { return layers.GetAnalysisData(); }

  // Two paths of two kinds in two groups, with start and end boxes.
  void FillSample() {
    AnalysisData& data = Data();
    data.SetTerminationCondition(QStringLiteral("A > 1"));
    AnalysisPath* first = data.AddNewPath();
    first->AddBox(BoxAt(0, 0));
    first->AddBox(BoxAt(2, 0));
    first->SetKind(AnalysisPath::kAnalysisKind);
    first->SetTermination(AnalysisPath::kTerminatedOnStop);
    AnalysisPath* run = data.AddNewPath();
    run->AddBox(BoxAt(1, 0));
    run->AddBox(BoxAt(0, 1));
    run->SetKind(AnalysisPath::kSimulationKind);
    run->SetSeed(77);
    run->SetCycles(3);
    run->GetVisitCounts() = {1, 2};
    run->GetTotals() = {1.5};
    auto analysis = std::make_unique<PathGroup>();
    analysis->SetName(QStringLiteral("G1"));
    // Filing replaces the name "New Path" and gives the path its number in the group: "Path 1"
    // here and "Run 1" for the simulation path, both with id 1 as each is the first of its group.
    // The kind is set before filing, and the group joins its list only afterwards.
    AnalysisData::FilePathInGroup(*analysis, *first);
    first->SetDescription(QStringLiteral("d"));
    analysis->SetSortKind(2);
    analysis->SetSortField(1);
    data.AddGroup(AnalysisPath::kAnalysisKind, std::move(analysis));
    auto runs = std::make_unique<PathGroup>();
    runs->SetName(QStringLiteral("G2"));
    runs->SetCondition(QStringLiteral("A > 1"));
    runs->SetSortKind(2);
    runs->SetSortField(1);
    runs->GetStartPairs() = {{1, 0}};
    AnalysisData::FilePathInGroup(*runs, *run);
    data.AddGroup(AnalysisPath::kSimulationKind, std::move(runs));
    data.GetStartPairs() = {{0, 0}};
    data.GetEndPairs() = {{2, 0}, {0, 1}};
    data.Renumber();
  }
  static QByteArray SampleBlock() {
    // Three group counts follow the paths, one for each list: G1 in list 0 holds path 0, G2 in
    // list 1 holds path 1, and the third list is empty. The last two sets of pairs are the start
    // and the end boxes of the whole data.
    return Bytes()
        .I(2)
        .S("A > 1")
        .Path({{0, 0}, {2, 0}}, "Path 1", "d", 1, 0, 1, 0, 0, {}, {})
        .Path({{1, 0}, {0, 1}}, "Run 1", "", 1, 1, 0, 77, 3, {1, 2}, {1.5})
        .I(1)
        .Group({0}, true, "G1", "", "")
        .I(1)
        .Group({1}, true, "G2", "", "A > 1", {{1, 0}})
        .I(0)
        .Pairs({{0, 0}})
        .Pairs({{2, 0}, {0, 1}})
        .Data();
  }
  static QByteArray Write(const AnalysisData& data) {
    Archive ar;
    data.Write(ar);
    return ar.Data();
  }
  // Reads the block into a cleared data of the same layers and resolves it.
  void ReadBack(const QByteArray& block) {
    // Without the clear, paths from an earlier fill could pass for ones that were read.
    Data().Clear();
    Archive in(block);
    Data().Read(in);
    Data().ResolveAfterLoad();
  }
  std::vector<QString> Names() {
    std::vector<QString> names;
    for (int i = 0; i < Data().GetPathCount(); ++i) names.push_back(Data().GetPath(i)->GetName());
    return names;
  }

  LayerList layers;
};

// The second path crosses from layer 0 to layer 1, so a writer that lost the layer of a step would
// show here. The hex form makes a difference readable in the failure message.
TEST_F(AnalysisDataTest, TheBlockHoldsExactlyItsLaidOutBytesAndReadsBack) {
  FillSample();
  const QByteArray written = Write(Data());
  EXPECT_EQ(written.toHex(), SampleBlock().toHex());

  ReadBack(written);
  ASSERT_EQ(Data().GetPathCount(), 2);
  EXPECT_EQ(Data().GetPath(0)->GetSteps(), (std::vector<Box*>{BoxAt(0, 0), BoxAt(2, 0)}));
  EXPECT_EQ(Data().GetPath(1)->GetSteps(), (std::vector<Box*>{BoxAt(1, 0), BoxAt(0, 1)}));
  EXPECT_EQ(Data().GetPath(1)->GetStepLayer(1), 1);
  // The stored number pairs are gone once the steps are resolved to boxes.
  EXPECT_TRUE(Data().GetPath(0)->GetStoredPairs().empty());
  EXPECT_EQ(Data().GetGroupList(1).front()->GetPaths(), std::vector<AnalysisPath*>{Data().GetPath(1)});
  EXPECT_EQ(Data().GetGroupList(1).front()->GetId(), 1);
  EXPECT_EQ(Data().GetTerminationCondition(), "A > 1");
  EXPECT_EQ(Write(Data()).toHex(), written.toHex()) << "a read block writes the same bytes";
}

// Every value that a deleted path could hand on is set first, so that the new path shows its
// defaults only if the old contents were really dropped.
TEST_F(AnalysisDataTest, PathsMadeInPlaceOfDeletedOnesStartAfresh) {
  FillSample();
  AnalysisPath* run = Data().GetPath(1);
  run->SetSelected(1);
  run->SetAverageProbability(40);
  run->GetStoredPairs() = {{1, 0}};
  Data().DeleteAll();

  AnalysisPath* made = Data().AddNewPath();
  EXPECT_EQ(made->GetName(), "New Path");
  EXPECT_TRUE(made->IsRecording());
  EXPECT_EQ(made->GetKind(), AnalysisPath::kManualKind);
  EXPECT_EQ(made->GetStepCount(), 0);
  EXPECT_FALSE(made->IsSelected());
  EXPECT_EQ(made->GetAverageProbability(), 0);
  EXPECT_TRUE(made->GetStoredPairs().empty());
  EXPECT_TRUE(made->GetVisitCounts().empty());
  EXPECT_TRUE(made->GetTotals().empty());
  Data().DeleteAll();
  FillSample();
  EXPECT_EQ(Write(Data()).toHex(), SampleBlock().toHex()) << "paths in reused places write as new ones";

  // A short path copied into the place of a long one does not keep its room.
  AnalysisPath* longer = Data().GetPath(0);
  // The path grows to 102 steps, so a buffer kept from it would be far over the capacity of 2
  // allowed for the one-step copy below.
  for (int i = 0; i < 100; ++i) longer->AddStep(BoxAt(i % 3, 0));
  Data().DeleteAll();
  AnalysisPath* shorter = Data().AddNewPath();
  shorter->AddBox(BoxAt(1, 1));
  AnalysisPath* copy = Data().DuplicateCurrentPath();
  EXPECT_EQ(copy->GetSteps(), std::vector<Box*>{BoxAt(1, 1)});
  EXPECT_LE(copy->GetSteps().capacity(), 2u);
}

// QString::arg is the reference here. It fills each occurrence of the lowest marker and leaves the
// others: with 7, "%1 of %1" gives "7 of 7", "%10 and %1" gives "%10 and 7" and "%2 then %1" gives
// "%2 then 7". "%L1" takes the number in the form of the default locale.
TEST(AnalysisPathNames, NumberedNamesReadAsArgWritesThem) {
  const char* patterns[] = {"Path %1", "Run %1", "%1", "No. %1 of all", "%L1 paths", "%10 and %1",
                            "%1 of %1", "%2 then %1"};
  AnalysisPath path;
  for (const char* pattern : patterns) {
    for (int number : {0, 7, 65536, 2147483647}) {
      const QString text = QString::fromLatin1(pattern);
      path.SetNumberedName(text, number);
      EXPECT_EQ(path.GetName(), text.arg(number)) << pattern << ' ' << number;
    }
  }
  // Written over a longer name of its own, and over one shared with another.
  path.SetName(QStringLiteral("A rather long name"));
  // Appending gives the name a buffer of its own, since the text of a QStringLiteral is static.
  // The shorter name written next must also cut the old length.
  path.SetName(QString(path.GetName()).append(u'!'));
  path.SetNumberedName(QStringLiteral("Run %1"), 12);
  EXPECT_EQ(path.GetName(), "Run 12");
  // QString copies share one buffer until one of them is changed, so writing the new number in
  // place without detaching would change this copy too.
  const QString shared = path.GetName();
  path.SetNumberedName(QStringLiteral("Run %1"), 3);
  EXPECT_EQ(path.GetName(), "Run 3");
  EXPECT_EQ(shared, "Run 12") << "a copy of the name keeps its text";
}

TEST_F(AnalysisDataTest, ConditionAloneAndOddPathCountsKeepOnlyTheCondition) {
  for (qint32 count : {0, -1, 32001}) {
    FillSample();
    // Such a count is not an error: the condition after it is still taken, and the rest of the
    // block is not needed.
    ReadBack(Bytes().I(count).S("B < 2").I(0).Data());
    EXPECT_EQ(Data().GetPathCount(), 0) << count;
    EXPECT_EQ(Data().GetGroupCount(), 0) << count;
    EXPECT_EQ(Data().GetTerminationCondition(), "B < 2") << count;
  }
  Data().Clear();
  Data().SetTerminationCondition(QStringLiteral("C"));
  // With no paths the block ends after the condition: no group counts and no start or end pairs
  // are written.
  EXPECT_EQ(Write(Data()).toHex(), Bytes().I(0).S("C").Data().toHex());
}

// A step that names no box costs the path its steps, but the path keeps its name and its place in
// the group. A bad path index costs only itself: of -1, 1 and 2 over two paths only 1 is left, so
// the group has one path. A group left with no path is not made.
TEST_F(AnalysisDataTest, UnresolvableNumbersCostOnlyWhatTheyName) {
  struct Case {
    const char* what;
    std::vector<BoxLayerPair> firstSteps;
    std::vector<qint32> groupIndexes;
    bool firstKeepsSteps;
    int groups;
    std::vector<int> groupSizes;
  };
  const Case cases[] = {
      {"all found", {{0, 0}}, {0, 1}, true, 1, {2}},
      {"missing layer", {{0, 7}}, {0, 1}, false, 1, {2}},
      {"missing box", {{99, 1}}, {0, 1}, false, 1, {2}},
      {"negative layer", {{0, -1}}, {0, 1}, false, 1, {2}},
      {"bad indexes dropped", {{0, 0}}, {-1, 1, 2}, true, 1, {1}},
      {"no good index: no group", {{0, 0}}, {5}, true, 0, {}},
  };
  for (const Case& c : cases) {
    ReadBack(Bytes()
                 .I(2)
                 .S("")
                 .Path(c.firstSteps, "P", "", 1, 0, 0, 0, 0, {}, {})
                 .Path({{1, 1}}, "Q", "", 2, 0, 0, 0, 0, {}, {})
                 .I(1)
                 .Group(c.groupIndexes, true, "G", "", "")
                 .I(0)
                 .I(0)
                 .Pairs({})
                 .Pairs({})
                 .Data());
    ASSERT_EQ(Data().GetPathCount(), 2) << c.what;
    EXPECT_EQ(!Data().GetPath(0)->GetSteps().empty(), c.firstKeepsSteps) << c.what;
    EXPECT_EQ(Data().GetPath(0)->GetName(), "P") << c.what;
    EXPECT_EQ(Data().GetPath(1)->GetSteps(), std::vector<Box*>{BoxAt(1, 1)}) << c.what;
    EXPECT_EQ(Data().GetGroupCount(), c.groups) << c.what;
    for (std::size_t i = 0; i < c.groupSizes.size(); ++i)
      EXPECT_EQ(Data().GetGroupList(0)[i]->GetPathCount(), c.groupSizes[i]) << c.what;
  }
}

TEST_F(AnalysisDataTest, GroupsOfOlderFilesKeepTheDefaultOrder) {
  // Version 6305 lies below the limit for 8-bit strings, so the block is built with Bytes(true),
  // and its group has no sort pair. The guard has to live until the block is read.
  const test::FileVersionGuard older(6305);
  ReadBack(Bytes(true)
               .I(1)
               .S("")
               .Path({{0, 0}}, "P", "", 1, 0, 0, 0, 0, {}, {})
               .I(1)
               .Group({0}, false, "G", "", "")
               .I(0)
               .I(0)
               .Pairs({})
               .Pairs({})
               .Data());
  ASSERT_EQ(Data().GetGroupCount(), 1);
  EXPECT_EQ(Data().GetGroupList(0).front()->GetSortKind(), PathGroup::kDefaultSortKind);
  EXPECT_EQ(Data().GetGroupList(0).front()->GetSortField(), 0);
  EXPECT_EQ(Data().GetGroupList(0).front()->GetName(), "G");
}

TEST_F(AnalysisDataTest, DamagedBlocksAreRefusedAndLeaveTheDataAlone) {
  const QByteArray good = SampleBlock();
  std::vector<QByteArray> damaged;
  // Each cut that keeps at least the path count but not the whole block, including cuts that fall
  // exactly between two records.
  for (qsizetype n = 4; n < good.size(); ++n) damaged.push_back(good.left(n));
  // One path whose counts can be set freely while at most one step really follows. Some counts
  // also go past 32 bits once turned into bytes: 0x40000000 visits of 4 bytes are 2^32, and
  // 0x10000000 totals of 8 bytes are 2^31, more than a signed int holds.
  const auto hostile = [](qint32 steps, qint32 visits, qint32 totals, qint32 groups) {
    Bytes b;
    b.I(1).S("").I(steps).S("P").S("").I(1).I(1).I(0).I(0).I(0).I(1).I(0);
    if (steps > 0) b.I(0).I(0).I(visits);
    return b.I(totals).I(groups).Data();
  };
  damaged.push_back(hostile(0x7fffffff, 0, 0, 0));
  damaged.push_back(hostile(-5, 0, 0, 0));
  damaged.push_back(hostile(1, 0x40000000, 0, 0));
  damaged.push_back(hostile(1, -1, 0, 0));
  damaged.push_back(hostile(0, 0, 0x10000000, 0));
  damaged.push_back(hostile(0, 0, 0, 0x7fffffff));
  damaged.push_back(Bytes().I(1).S("").Path({}, "P", "", 1, 9, 0, 0, 0, {}, {}).Data());  // unknown kind
  for (const QByteArray& block : damaged) {
    // Filled anew for each block, so that a partial read would show as a changed name or
    // condition; the clear at the end keeps the samples from piling up.
    FillSample();
    Archive in(block);
    EXPECT_THROW(Data().Read(in), ArchiveError) << block.toHex().toStdString();
    EXPECT_EQ(Names(), (std::vector<QString>{"Path 1", "Run 1"})) << "nothing half read";
    EXPECT_EQ(Data().GetTerminationCondition(), "A > 1");
    Data().Clear();
  }
}

TEST_F(AnalysisDataTest, FilingNumbersWithinTheGroupAndEmptyGroupsGo) {
  AnalysisData& data = Data();
  auto made = std::make_unique<PathGroup>();
  PathGroup* group = data.AddGroup(AnalysisPath::kManualKind, std::move(made));
  AnalysisPath* first = data.AddNewPath();
  EXPECT_EQ(first->GetName(), "New Path");
  EXPECT_TRUE(first->IsRecording());
  AnalysisData::FilePathInGroup(*group, *first);
  // The next path is still numbered 2, so the number does not depend on the names in use.
  first->SetName(QStringLiteral("Renamed"));
  AnalysisPath* second = data.AddNewPath();
  AnalysisData::FilePathInGroup(*group, *second);
  EXPECT_EQ(first->GetId(), 1);
  EXPECT_EQ(second->GetId(), 2);
  EXPECT_EQ(second->GetName(), "Path 2");
  data.Renumber();
  EXPECT_EQ(data.GetCurrentGroupKind(), AnalysisPath::kManualKind);

  data.DeletePath(first);
  EXPECT_EQ(group->GetPaths(), std::vector<AnalysisPath*>{second});
  EXPECT_EQ(second->GetIndex(), 0);
  // This takes the group away as well, so the pointer to it must not be used from here on.
  data.DeletePath(second);
  EXPECT_EQ(data.GetGroupCount(), 0) << "a group goes with its last path";
  EXPECT_EQ(data.GetCurrentPathIndex(), -1);
}

TEST_F(AnalysisDataTest, DeleteCurrentTakesThePathElseTheGroupElseTheList) {
  FillSample();
  AnalysisData& data = Data();
  data.SetCurrentPath(0);
  data.DeleteCurrent();
  EXPECT_EQ(Names(), std::vector<QString>{"Run 1"});
  EXPECT_EQ(data.GetCurrentPathIndex(), 0) << "clamped to the last path";

  // The sample is added behind the "Run 1" that is left, giving Run 1, Path 1, Run 1. The old G2
  // is group 1 and the new one group 2, so deleting group 2 takes the last path.
  FillSample();
  // A current path would be deleted before any group is looked at, so there must be none.
  data.SetCurrentPath(-1);
  data.SetSelectedGroupId(2);  // list 0 holds group 0, list 1 groups 1 and 2
  data.DeleteCurrent();
  EXPECT_EQ(Names(), (std::vector<QString>{"Run 1", "Path 1"}));

  // With neither a path nor a group chosen, the whole selected list goes, here the old G2 with its
  // "Run 1".
  data.SetSelectedGroupId(-1);
  data.SetSelectedList(AnalysisPath::kSimulationKind);
  data.DeleteCurrent();
  EXPECT_EQ(Names(), std::vector<QString>{"Path 1"});
  EXPECT_TRUE(data.GetGroupList(AnalysisPath::kSimulationKind).empty());

  FillSample();
  data.DeletePathsOfKind(AnalysisPath::kAnalysisKind);
  EXPECT_EQ(Names(), std::vector<QString>{"Run 1"});
  EXPECT_TRUE(data.GetGroupList(AnalysisPath::kAnalysisKind).empty());
}

// Only the second path goes through this box. It loses its steps and the visit counts that belong
// to them, but stays in its group under its name.
TEST_F(AnalysisDataTest, DeletedBoxesEmptyThePathsThroughThemOnly) {
  FillSample();
  Data().InvalidatePathsWithBox(BoxAt(0, 1));
  EXPECT_EQ(Data().GetPath(0)->GetStepCount(), 2);
  EXPECT_TRUE(Data().GetPath(1)->GetSteps().empty());
  EXPECT_TRUE(Data().GetPath(1)->GetVisitCounts().empty());
  EXPECT_EQ(Data().GetPath(1)->GetName(), "Run 1");
  EXPECT_EQ(Data().FindGroupOf(Data().GetPath(1))->GetName(), "G2");
}

TEST_F(AnalysisDataTest, MergingAppendsTheStepsInTheGivenOrderAndTellsWhereTheyCameFrom) {
  FillSample();
  AnalysisData& data = Data();
  AnalysisPath* manual = data.StartManualPath();
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(data.FindGroupOf(manual), data.GetGroupList(AnalysisPath::kManualKind).front().get());
  EXPECT_EQ(manual->GetName(), "Path 1");
  manual->AddStep(BoxAt(1, 1));
  // A second manual path joins the group of the current manual one.
  AnalysisPath* target = data.StartManualPath();
  ASSERT_EQ(data.GetGroupList(AnalysisPath::kManualKind).size(), 1u);
  EXPECT_EQ(data.GetSelectedPath(), target->GetIndex());
  EXPECT_TRUE(target->IsRecording());

  // Paths 0 and 1 are the sample's, 2 is the first manual path and 3 the target. Index 17 names no
  // path and is passed over, so the steps are 1 + 2 + 2 = 5, in the order given and not in the
  // order of the list.
  data.MergePaths(target, {2, 0, 17, 1});
  EXPECT_EQ(target->GetSteps(), (std::vector<Box*>{BoxAt(1, 1), BoxAt(0, 0), BoxAt(2, 0), BoxAt(1, 0), BoxAt(0, 1)}));
  EXPECT_EQ(target->GetName(), "Merge 2") << "the number of paths of its group";
  EXPECT_EQ(target->GetDescription(),
            "Merged Paths:\r\nManual Group 1 Path 1\r\nAnalysis G1 Path 1\r\nManual G2 Run 1\r\n");

  // Nothing to merge changes nothing.
  data.MergePaths(target, {});
  data.MergePaths(nullptr, {0});
  EXPECT_EQ(target->GetStepCount(), 5);
  EXPECT_EQ(target->GetName(), "Merge 2");
}

TEST_F(AnalysisDataTest, PreparingForWritingKeepsTheStepNumbers) {
  FillSample();
  Data().PrepareAllForWriting();
  EXPECT_EQ(Data().GetPath(0)->GetStoredPairs(), (std::vector<BoxLayerPair>{{0, 0}, {2, 0}}));
  EXPECT_EQ(Data().GetPath(1)->GetStoredPairs(), (std::vector<BoxLayerPair>{{1, 0}, {0, 1}}));
}

// The candidates are pointers to boxes owned elsewhere, so each has to be dropped when its box
// goes, and only that one. Reset drops whatever is left.
TEST_F(AnalysisDataTest, TheWalkForgetsCandidatesThatAreDeleted) {
  AnalysisData& data = Data();
  data.SetNextCandidate(BoxAt(1, 0));
  data.SetPreviousCandidate(BoxAt(2, 0));
  data.InvalidatePathsWithBox(BoxAt(1, 0));
  EXPECT_EQ(data.GetNextCandidate(), nullptr);
  EXPECT_EQ(data.GetPreviousCandidate(), BoxAt(2, 0));
  data.Reset();
  EXPECT_EQ(data.GetPreviousCandidate(), nullptr);
}

// Paths come before groups, and the name of an item before its description. "g" without case finds
// "ends in G2", G1, G2 and "runs of g"; with case, "G" loses the last. An empty text matches
// nothing, although each name contains it.
TEST_F(AnalysisDataTest, FindNumbersTheMatchesOverPathsThenGroups) {
  FillSample();
  AnalysisData& data = Data();
  data.GetPath(1)->SetDescription(QStringLiteral("ends in G2"));
  data.GetGroupList(AnalysisPath::kSimulationKind).front()->SetDescription(QStringLiteral("runs of g"));
  struct Case {
    const char* text;
    bool matchCase;
    // Each match as "P<index>" or "G<list>.<position>", with "d" for a
    // description.
    std::vector<QString> matches;
  };
  const Case cases[] = {
      {"g", false, {"P1d", "G0.0", "G1.0", "G1.0d"}},
      {"G", true, {"P1d", "G0.0", "G1.0"}},
      {"Run 1", true, {"P1"}},
      {"", false, {}},
      {"nowhere", false, {}},
  };
  for (const Case& c : cases) {
    std::vector<QString> found;
    AnalysisData::Match match;
    // Each call gets the number of matches already reported and gives the next one, so counting up
    // from 0 visits them all until the call returns false.
    for (int reported = 0; data.FindMatch(QString::fromLatin1(c.text), c.matchCase, reported, match); ++reported) {
      // A negative path index marks a match in a group, and only then do the list and position say
      // which.
      QString text = match.pathIndex >= 0 ? QStringLiteral("P%1").arg(match.pathIndex)
                                          : QStringLiteral("G%1.%2").arg(match.list).arg(match.groupPosition);
      found.push_back(text + (match.inDescription ? QStringLiteral("d") : QString()));
    }
    EXPECT_EQ(found, c.matches) << c.text;
  }
}

}  // namespace
}  // namespace vorrel
