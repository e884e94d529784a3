#include "engine/layout/layout_engine.h"

#include "engine/model/connector_line.h"
#include "layout_fixture.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace vorrel {
namespace {

using test::LayoutFixture;
using LayoutEngineTest = LayoutFixture;
using Points = std::vector<Point>;

TEST_F(LayoutEngineTest, PlacesThreeLeavesUnderAPlainHead) {
  Box* head = Fan(kStyleTree, 3);
  Layout();
  EXPECT_EQ(Centres(), (Points{{106, 77}, {43, 120}, {106, 120}, {169, 120}}));
  EXPECT_EQ(head->GetLayoutLevel(), 0);
}

TEST_F(LayoutEngineTest, PutsANewClusterRightOfTheOthers) {
  Fan(kStyleTree, 2);
  Box* second = Fan(kStyleTree, 2);
  Layout();
  // The first cluster reaches to 126 on both levels.
  EXPECT_EQ(Centres(), (Points{{74, 77}, {43, 120}, {106, 120}, {200, 77}, {169, 120}, {232, 120}}));
  EXPECT_EQ(second->GetLayoutLevel(), 0);
}

// --- Directions.

// The same tree in a layer of its own, laid out in one direction.
struct DirectedTree {
  DiagramModel model;
  std::vector<Box*> boxes;

  DirectedTree(int direction, bool swappedSizes) {
    model.SetDiagramDirection(direction);
    const Size sizes[] = {{20, 10}, {30, 10}, {25, 12}, {20, 15}, {15, 20}};
    const int parents[] = {-1, 0, 1, 0, 0};
    for (int i = 0; i < 5; ++i) {
      auto* box = new Box(QString());
      const Size s = sizes[i];
      box->SetHalfSize(swappedSizes ? Size(s.cy, s.cx) : s);
      box->GetFormat().Set(BoxFormat::Field::Orientation, direction);
      model.GetBoxList()->AddBox(box);
      (parents[i] < 0 ? model.GetRootBox() : boxes[static_cast<std::size_t>(parents[i])])->AddChild(box);
      boxes.push_back(box);
    }
    LayoutEngine engine;
    engine.BindModel(&model);
    engine.Prepare();
    engine.Run();
  }
  Rect Bounds() const {
    Rect bounds;
    for (const Box* b : boxes) bounds.UnionRect(bounds, b->GetRect());
    return bounds;
  }
  // Centres from the top-left corner of the boxes' bounds.
  Points Normalised() const {
    const Point corner = Bounds().TopLeft();
    Points points;
    for (const Box* b : boxes) points.push_back(b->GetCenter() - corner);
    return points;
  }
};

Points Transposed(Points points) {
  for (Point& p : points) std::swap(p.x, p.y);
  return points;
}

Points MirroredX(Points points, int width) {
  for (Point& p : points) p.x = width - p.x;
  return points;
}

Points MirroredY(Points points, int height) {
  for (Point& p : points) p.y = height - p.y;
  return points;
}

TEST(LayoutDirections, TurnTheTopToBottomLayout) {
  const DirectedTree down(kTopToBottom, false);
  const DirectedTree up(kBottomToTop, false);
  EXPECT_EQ(up.Normalised(), MirroredY(down.Normalised(), down.Bounds().Height()));
  EXPECT_EQ(up.Bounds(), down.Bounds());

  // Sideways a cluster is laid out with width and height exchanged.
  const DirectedTree downSwapped(kTopToBottom, true);
  const DirectedTree right(kLeftToRight, false);
  EXPECT_EQ(right.Normalised(), Transposed(downSwapped.Normalised()));
  const DirectedTree left(kRightToLeft, false);
  EXPECT_EQ(left.Normalised(), MirroredX(right.Normalised(), right.Bounds().Width()));
  // Sizes and directions are the boxes' own again afterwards.
  EXPECT_EQ(right.boxes[1]->GetHalfSize(), Size(30, 10));
  EXPECT_EQ(left.boxes[3]->GetFormat().Get(BoxFormat::Field::Orientation), kRightToLeft);
}

// --- Where clusters stand across runs.

TEST_F(LayoutEngineTest, KeepsAClusterWhereTheUserPutIt) {
  Fan(kStyleTree, 2);
  Box* second = Fan(kStyleTree, 2);
  Layout();
  Points expected = Centres();
  // A drag of the whole second cluster, as the view leaves it.
  for (Box* b : {second, second->GetFirstChild(), second->GetFirstChild()->GetNextSibling()}) {
    b->Offset(100, 200);
    b->SetMoveTotal(b->GetCenter());
  }
  for (std::size_t i = 3; i < expected.size(); ++i) expected[i] += Point(100, 200);
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    Layout();
    EXPECT_EQ(Centres(), expected);
  }
}

TEST_F(LayoutEngineTest, MovesClustersDraggedOntoAnotherPastThePlacedOnesInTurn) {
  Box* first = Fan(kStyleTree, 2);
  Box* second = Fan(kStyleTree, 2);
  Box* third = Fan(kStyleTree, 2);
  Layout();
  const auto bounds = [](Box* head) {
    Rect r = head->GetRect();
    for (const Box* c : Children(head)) r.UnionRect(r, c->GetRect());
    return r;
  };
  const Points shape = Centres();
  // Both later clusters dragged right onto the first.
  for (Box* head : {second, third}) {
    const Point d = first->GetCenter() - head->GetCenter();
    for (Box* b : {head, head->GetFirstChild(), head->GetFirstChild()->GetNextSibling()}) {
      b->Offset(d.x, d.y);
      b->SetMoveTotal(b->GetCenter());
    }
  }
  Layout();
  // The second gives way past the first; the third past the first, and
  // then past the second, where it landed.
  const int spacing = model.GetSpacing().cx;
  EXPECT_EQ(bounds(second).left, bounds(first).right + spacing);
  EXPECT_EQ(bounds(third).left, bounds(second).right + spacing);
  EXPECT_EQ(bounds(third).top, bounds(first).top);
  const Points centres = Centres();
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(centres[3 + i] - centres[3], shape[3 + i] - shape[3]);
    EXPECT_EQ(centres[6 + i] - centres[6], shape[6 + i] - shape[6]);
  }
  // The lines of the third went with it.
  for (ConnectorLine* line = model.GetConnectorLines()->FirstLine(); line;
       line = model.GetConnectorLines()->NextLine()) {
    if (line->GetStartBox() != third) continue;
    for (const Point& p : line->GetPoints()) {
      EXPECT_GE(p.x, bounds(third).left);
      EXPECT_LE(p.x, bounds(third).right);
    }
  }
}

TEST_F(LayoutEngineTest, KeepsTheStartBoxInPlace) {
  Fan(kStyleTree, 2);
  Box* second = Fan(kStyleTree, 2);
  Layout();
  const Point before = second->GetCenter();
  Add(second);
  Layout(second);
  EXPECT_EQ(second->GetCenter(), before);
}

TEST_F(LayoutEngineTest, ShiftsBoxesLeftOfTheEdgeIntoView) {
  Box* head = Fan(kStyleTree, 2);
  head->SetBoxMove({-200, -150});
  Layout();
  // Left to half the horizontal spacing, up to the top edge.
  EXPECT_EQ(head->GetRect().left, 11);
  EXPECT_EQ(head->GetRect().top, 0);
  EXPECT_EQ(head->GetFirstChild()->GetCenter() - head->GetCenter(), Point(43 - 74 + 200, 120 - 77 + 150));
}

TEST_F(LayoutEngineTest, PushesBoxesOffPageBreaks) {
  model.SetAutomaticPagination(1);
  Box* head = Fan(kStyleTree, 15);
  Points expected{{484, 77}};
  for (int i = 0; i < 15; ++i) expected.push_back({43 + 63 * i + (i >= 12 ? 44 : 0), 120});
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Layout();
    // The page is 800 wide; boxes reaching past 777 move so that a band of
    // twice the spacing follows the break.
    EXPECT_EQ(Centres(), expected);
    EXPECT_EQ(list.GetPageShiftsAcross(), (std::vector<qint32>{44}));
    EXPECT_TRUE(list.GetPageShiftsDown().empty());
  }
  // No push for a box wider than a page less twice the spacing.
  head->SetHalfSize({380, 10});
  Layout();
  EXPECT_TRUE(list.GetPageShiftsAcross().empty());
}

TEST_F(LayoutEngineTest, ReturnsAnAbsoluteLockToItsPlaceAfterADeletion) {
  // A stacked list: deleting its first child moves the others up a level.
  Box* head = Fan(kStyleStacked, 3);
  const std::vector<Box*> children = Children(head);
  Layout();
  Box* locked = children[2];
  locked->SetPositionLock(kLockAbsolute);
  locked->SetFixedPoint(locked->GetCenter());
  Layout();
  EXPECT_EQ(locked->GetCenter(), Point(49, 206));
  list.DeleteBox(children[0]);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Layout();
    EXPECT_EQ(children[1]->GetCenter(), Point(49, 120));
    EXPECT_EQ(locked->GetCenter(), Point(49, 206));
    EXPECT_EQ(locked->GetFixedClusterMove(), Point(0, 43));
  }
}

TEST_F(LayoutEngineTest, AppliesBoxAndClusterMovesAfterTheLayout) {
  Box* head = Fan(kStyleTree, 2);
  Box* first = head->GetFirstChild();
  Add(first);
  // A new head drops what its children carried; moves count from the run
  // after the first.
  Layout();
  first->SetClusterMove({5, 7});
  first->GetNextSibling()->SetBoxMove({0, 30});
  Layout();
  EXPECT_EQ(first->GetCenter(), Point(43 + 5, 120 + 7));
  EXPECT_EQ(first->GetFirstChild()->GetCenter(), Point(43 + 5, 163 + 7));
  EXPECT_EQ(first->GetNextSibling()->GetCenter(), Point(106, 150));
}

// --- Deep and damaged trees.

TEST_F(LayoutEngineTest, LaysOutAFlowThousandsOfLevelsDeep) {
  Box* parent = nullptr;
  for (int i = 0; i < 20000; ++i) parent = Add(parent);
  Layout();
  const Points centres = Centres();
  for (std::size_t i = 0; i < centres.size(); ++i) ASSERT_EQ(centres[i], Point(43, 77 + 43 * static_cast<int>(i)));
}

TEST_F(LayoutEngineTest, LaysOutDeepNestingOfEveryStyleFamily) {
  // Decisions, loops and trees nested into one another thousands deep.
  Box* parent = nullptr;
  for (int i = 0; i < 3000; ++i) {
    switch (i % 4) {
      case 0: {
        Box* d = AddStyled(parent, kBoxTypeIfHead, 9 + i % 12);
        AddBranch(d);
        parent = d;
        break;
      }
      case 1: {
        Box* loop = AddStyled(parent, kBoxTypeLoopHead, 33 + i % 6);
        parent = loop;
        break;
      }
      case 2:
        parent = AddStyled(parent, kBoxTypeTreeHead, i % 9);
        break;
      default:
        parent = AddBranch(parent);
        break;
    }
  }
  Layout();
  for (Box* box : list.GetBoxes()) {
    ASSERT_GE(box->GetRect().left, 0);
    ASSERT_GE(box->GetRect().top, 0);
  }
}

TEST_F(LayoutEngineTest, SurvivesTreesNoScriptShouldMake) {
  // Zero-size boxes, styles out of the table, empty and collapsed clusters,
  // a decision without branches, loops without their parts, a huge box and
  // a child listed before its parent.
  Box* a = Fan(200, 3, {0, 0});
  AddStyled(nullptr, kBoxTypeIfHead, 9);
  Box* loop = AddStyled(nullptr, kBoxTypeLoopHead, 37);
  Add(loop);
  Box* fish = Fan(kFishboneStaggered, 2);
  fish->GetFormat().Set(BoxFormat::Field::ExpandState, 0);
  Box* big = AddStyled(nullptr, kBoxTypeTreeHead, kStyleRowsOfTwo, {5000000, 5000000});
  Box* early = new Box(QString());
  list.AddBox(early);
  Box* late = Add(nullptr);
  late->AddChild(early);
  Add(big);
  Add(Add(a));
  for (int run = 0; run < 2; ++run) Layout();
  for (Box* box : list.GetBoxes()) {
    EXPECT_GE(box->GetRect().left, 0);
    EXPECT_GE(box->GetRect().top, 0);
  }
}

}  // namespace
}  // namespace vorrel
