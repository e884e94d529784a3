// Large generated diagrams laid out and routed keep the very box and line
// geometry they are known to have, whatever is done for speed: a procedure and
// an organisation chart as the benchmarks build them, the procedure's script
// with its GOTO lines, and clusters of every family with wide decisions,
// fishbones and clusters dragged onto each other. Each is pinned by a hash
// of every box rectangle and every route point, taken from the layout as it
// stood; a change that is meant to move something must say why and pin the
// new hash.

#include "../../../bench/generated_diagrams.h"
#include "../../../bench/generated_scripts.h"

#include "engine/layout/compiled_script.h"
#include "engine/layout/layout_fixture.h"
#include "engine/model/connector_line.h"
#include "engine/model/line_list.h"
#include "engine/model/shape_library.h"
#include "engine/platform/stored_geometry.h"
#include "engine/script/syntax_warning_list.h"
#include "support/screen_metrics_scope.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <utility>

namespace vorrel {
namespace {

using test::CompiledScript;
using test::WithGotoLogic;

// FNV-1a over the numbers in the order they are given.
class GeometryHash {
 public:
  void Add(int value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i, bits >>= 8) {
      m_hash ^= bits & 0xffu;
      m_hash *= 0x100000001b3ull;
    }
  }
  void Add(const Rect& r) {
    Add(r.left);
    Add(r.top);
    Add(r.right);
    Add(r.bottom);
  }
  void Add(LineList* lines) {
    for (ConnectorLine* line = lines->FirstLine(); line; line = lines->NextLine()) {
      Add(line->GetPointCount());
      for (const Point& p : line->GetPoints()) {
        Add(p.x);
        Add(p.y);
      }
    }
  }
  std::uint64_t Value() const { return m_hash; }

 private:
  std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

// Under the same preferences, shapes and text metrics whatever ran before.
class FixedSurroundings {
 public:
  FixedSurroundings() {
    SyntaxWarningList::Global().RemoveAll();
    QSettings().clear();
    GetShapeLibrary().LoadBuiltIn();
  }

 private:
  test::ScreenMetricsScope m_metrics;
};

std::uint64_t LaidOutGeometry(DiagramModel& model) {
  LayoutEngine engine;
  engine.BindModel(&model);
  engine.Prepare();
  engine.Run();
  GeometryHash hash;
  for (const Box* box : model.GetBoxList()->GetBoxes()) hash.Add(box->GetRect());
  hash.Add(model.GetConnectorLines());
  hash.Add(model.GetGotoLines());
  return hash.Value();
}

// Clusters of every family side by side, drawn from a fixed seed: trees,
// procedures whose decisions have one to five branches, cases, loops and
// fishbones with ribs of causes; every third cluster dragged onto the ones
// before it.
class MixedClusters : public test::LayoutFixture {
 public:
  void TestBody() override {}

  void Grow(int clusters) {
    for (int c = 0; c < clusters; ++c) {
      const int family = Pick(0, 3);
      Box* head = nullptr;
      if (family == 0) {
        head = AddStyled(nullptr, kBoxTypeTreeHead, Pick(kStyleTree, kStyleStackedRightOver), RandomSize());
        GrowTree(head, 0);
      } else if (family == 1 || family == 2) {
        head = AddStyled(nullptr, kBoxTypeRegular, kStyleTree, RandomSize());
        GrowFlow(head, Pick(3, 8), 0);
      } else {
        head = AddStyled(nullptr, kBoxTypeRegular, Pick(kFishboneStyle, kFishboneBottomOnly), RandomSize());
        for (int b = Pick(2, 6); b > 0; --b) {
          Box* bone = Branch(head);
          for (int k = Pick(0, 3); k > 0; --k) {
            Box* cause = Step(bone);
            for (int g = Pick(0, 2); g > 0; --g) Step(cause);
          }
        }
      }
      SetDirection(head, Pick(0, 3));
      if (c % 3 == 2) head->SetClusterMove({-Pick(50, 400), Pick(0, 60)});
    }
  }

  // A flow laid out as under GOTO logic: one branch of each decision or
  // case, picked at random, carries the rest of the flow, so the flow below
  // moves with every structure above it; the other branches end after a
  // few steps, some with a nested decision.
  void GrowStaircase(int structures) {
    model.GetBoxList()->SetGotoLogic(1);
    Box* previous = AddStyled(nullptr, kBoxTypeRegular, kStyleTree, RandomSize());
    for (int s = 0; s < structures; ++s) {
      for (int i = Pick(0, 3); i > 0; --i) previous = Step(previous);
      const int kind = Pick(0, 5);
      if (kind == 5) {
        Box* loop = AddStyled(previous, kBoxTypeLoopHead, Pick(kFirstLoopStyle, kLoopSideRight), RandomSize());
        GrowFlow(Step(loop), Pick(0, 2), 2);
        previous = AddStyled(loop, kBoxTypeLoopUntil, kStyleTree, RandomSize());
        continue;
      }
      const bool isCase = kind == 4;
      Box* head = isCase ? AddStyled(previous, kBoxTypeCaseHead, Pick(kFirstCaseStyle, kLastCaseStyle), RandomSize())
                         : AddStyled(previous, kBoxTypeIfHead, Pick(kFirstDecisionStyle, kLastDecisionStyle),
                                     RandomSize());
      const int branches = isCase ? Pick(2, 4) : Pick(1, 2);
      const int carrier = Pick(0, branches - 1);
      Box* carried = nullptr;
      for (int b = 0; b < branches; ++b) {
        Box* branch = Branch(head);
        if (b == carrier)
          carried = branch;
        else
          GrowFlow(branch, Pick(0, 3), 1);
      }
      previous = carried;
    }
  }

 private:
  Box* Step(Box* parent) { return AddStyled(parent, kBoxTypeRegular, kStyleTree, RandomSize()); }
  Box* Branch(Box* parent) {
    Box* box = Step(parent);
    box->SetText(QStringLiteral("(yes) step"));
    box->GetFormat().SetBranch(true);
    return box;
  }
  int Pick(int lo, int hi) { return lo + static_cast<int>(m_random() % static_cast<unsigned>(hi - lo + 1)); }
  Size RandomSize() { return {Pick(15, 40), Pick(8, 20)}; }

  void GrowTree(Box* box, int depth) {
    if (depth > 3) return;
    for (int i = Pick(0, 4); i > 0; --i) GrowTree(Step(box), depth + 1);
  }

  Box* GrowFlow(Box* previous, int steps, int depth) {
    for (int i = 0; i < steps; ++i) {
      const int kind = depth < 2 ? Pick(0, 4) : 4;
      if (kind == 0) {
        Box* decision =
            AddStyled(previous, kBoxTypeIfHead, Pick(kFirstDecisionStyle, kLastDecisionStyle), RandomSize());
        for (int b = Pick(1, 5); b > 0; --b) GrowFlow(Branch(decision), Pick(0, 2), depth + 1);
        previous = decision;
      } else if (kind == 1) {
        Box* head = AddStyled(previous, kBoxTypeCaseHead, Pick(kFirstCaseStyle, kLastCaseStyle), RandomSize());
        for (int b = Pick(1, 5); b > 0; --b) GrowFlow(Branch(head), Pick(0, 2), depth + 1);
        previous = head;
      } else if (kind == 2) {
        Box* loop = AddStyled(previous, kBoxTypeLoopHead, Pick(kFirstLoopStyle, kLoopSideRight), RandomSize());
        GrowFlow(Step(loop), Pick(0, 2), depth + 1);
        previous = AddStyled(loop, kBoxTypeLoopUntil, kStyleTree, RandomSize());
      } else {
        previous = Step(previous);
      }
    }
    return previous;
  }

  std::mt19937 m_random{80};
};

TEST(LayoutGeometryIdentity, LargeGeneratedDiagramsKeepTheirBoxesAndRoutes) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<DiagramModel>()> make;
    std::uint64_t hash;
  };
  // The procedure script and the mixed clusters moved when a loop's next
  // step stopped being moved before its own layout (it had doubled the
  // offsets of every nested subtree after a loop).
  const Case cases[] = {
      {"procedure", [] { return bench::MakeProcedure(2000); }, 17633619434236596308u},
      {"organisation chart", [] { return bench::MakeOrganisationChart(2000); }, 68849187509947706u},
      {"procedure script", [] { return CompiledScript(bench::MakeProcedureScript(2000)); }, 9890008168357993166u},
      {"organisation chart script", [] { return CompiledScript(bench::MakeOrganisationChartScript(2000)); },
       5818770840766732894u},
      // As a script file opens: under GOTO logic the step at each label
      // hangs below the branch that goes to it, so every decision's branch
      // carries the rest of the flow and moves with each decision above.
      // It moved 4,495 units left, every box and route point alike, when
      // the cluster came back to start where a plain flow starts.
      {"procedure script with GOTO logic",
       [] { return CompiledScript(WithGotoLogic(bench::MakeProcedureScript(2000))); }, 7442733597000783857u},
      // Each cause hangs below the one before it: the bones' levels and
      // slants are measured down a tree as deep as it is long.
      {"fishbone script", [] { return CompiledScript(bench::MakeFishboneScript(2000)); }, 12969430386810468859u},
  };
  for (const Case& c : cases) {
    const FixedSurroundings surroundings;
    const std::unique_ptr<DiagramModel> model = c.make();
    EXPECT_EQ(LaidOutGeometry(*model), c.hash) << c.name;
  }
}

// Under GOTO logic a branch carries the rest of the flow: flows of every
// decision, case and loop style nested that way, and the generated scripts
// in their variants, keep every box and route as they were laid out when
// each shift still moved its subtree box by box.
TEST(LayoutGeometryIdentity, FlowsCarriedByTheirBranchesKeepTheirBoxesAndRoutes) {
  // From 200 structures on, the last check of the routes searches the whole
  // diagram for the way of a line whose end lies in a closed pocket.
  for (const auto& [seedStructures, hash] :
       {std::pair{120, 8839357239537453358ull}, std::pair{160, 16162675680473153788ull},
        std::pair{200, 1956577417831449011ull}, std::pair{400, 4937688453540999976ull}}) {
    const FixedSurroundings surroundings;
    MixedClusters diagram;
    diagram.GrowStaircase(seedStructures);
    EXPECT_EQ(LaidOutGeometry(diagram.model), hash) << seedStructures << " structures";
  }
  struct Case {
    const char* name;
    QString script;
    std::uint64_t hash;
  };
  const Case cases[] = {
      {"procedure of words", WithGotoLogic(bench::MakeProcedureScript(3000, bench::BoxTexts::Words)), 15456878290743585843u},
      {"procedure without GOTOs", WithGotoLogic(bench::MakeProcedureScript(2000, bench::BoxTexts::OneWord, false)),
       12030738020262160273u},
      {"short procedure", WithGotoLogic(bench::MakeProcedureScript(60)), 6688109196932540052u},
  };
  for (const Case& c : cases) {
    const FixedSurroundings surroundings;
    const std::unique_ptr<DiagramModel> model = CompiledScript(c.script);
    EXPECT_EQ(LaidOutGeometry(*model), c.hash) << c.name;
  }
}

TEST(LayoutGeometryIdentity, ClustersOfEveryFamilyKeepTheirBoxesAndRoutes) {
  const FixedSurroundings surroundings;
  MixedClusters diagram;
  diagram.Grow(56);
  EXPECT_EQ(LaidOutGeometry(diagram.model), 6606328825286597424u);
}

// The 57th cluster of the same seed nests decisions, a case and loops: a
// loop's step after the loop was once moved with the loop's body before it
// was laid out, so it looked placed already and each nesting level doubled
// its shift until the coordinates overflowed.
TEST(LayoutGeometryIdentity, NestedLoopsAfterTheBodyStayInTheStoredCoordinateRange) {
  const FixedSurroundings surroundings;
  MixedClusters diagram;
  diagram.Grow(57);
  LaidOutGeometry(diagram.model);
  int right = 0;
  for (const Box* box : diagram.model.GetBoxList()->GetBoxes()) {
    const Rect r = box->GetRect();
    EXPECT_LE(r.left, r.right);
    EXPECT_LE(r.top, r.bottom);
    EXPECT_GE(r.left, -kMaxStoredCoordinate);
    EXPECT_LE(r.right, kMaxStoredCoordinate);
    EXPECT_GE(r.top, -kMaxStoredCoordinate);
    EXPECT_LE(r.bottom, kMaxStoredCoordinate);
    right = std::max(right, r.right);
  }
  // One more cluster beside the 56 takes a width of its own, not a multiple
  // of theirs.
  const FixedSurroundings again;
  MixedClusters first56;
  first56.Grow(56);
  LaidOutGeometry(first56.model);
  int right56 = 0;
  for (const Box* box : first56.model.GetBoxList()->GetBoxes()) right56 = std::max(right56, box->GetRect().right);
  EXPECT_LT(right, right56 + 100000);
}

}  // namespace
}  // namespace vorrel
