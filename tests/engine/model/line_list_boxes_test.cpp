/*
 * Exercises what a line list does with the boxes its lines join: look-ups, locks, path marks,
 * edited routes, old line texts and bounds. The tests up to the bounds test build on one small
 * tree, head to left and right and left to leaf, plus a GOTO line from leaf to right. That line
 * sits in a list of its own, so the tests can tell what each list covers. The bounds test uses the
 * plain fixture and adds its own lines.
 */
#include "engine/model/line_list.h"

#include "engine/model/box_layer_fixture.h"
#include "engine/model/style_attributes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vorrel;

namespace {

// The left child of the head has a child of its own.
struct BoxTreeLayer : test::BoxTreeFixture {
  // Members are initialised in the order they are declared, so the leaf has to come before the
  // lines that join it.
  Box* leaf = AddBox(QStringLiteral("Leaf"), 50, 200, left);

  ConnectorLine* toLeft = Connect(lines, head, left);
  ConnectorLine* toRight = Connect(lines, head, right);
  ConnectorLine* toLeaf = Connect(lines, left, leaf);
  ConnectorLine* jump = Connect(gotoLines, leaf, right);
};

void SetEdited(ConnectorLine* line) { line->GetAttributes().Set(LineAttributes::Field::Edited, 1); }

}  // namespace

TEST(LineListBoxes, FindsALineByTheExternalIdsOfItsBoxes) {
  BoxTreeLayer f;
  f.head->SetExternalId(7);
  f.left->SetExternalId(8);
  f.right->SetExternalId(9);
  EXPECT_EQ(f.lines->FindByExternalIds(7, 9), f.toRight);
  // A look-up also moves the list's current line: to the line found, or to null when nothing
  // matches.
  EXPECT_EQ(f.lines->GetCurrentLine(), f.toRight);
  EXPECT_EQ(f.lines->FindByExternalIds(9, 7), nullptr) << "the direction counts";
  EXPECT_EQ(f.lines->GetCurrentLine(), nullptr);
  // Boxes without an external id all have -1.
  EXPECT_EQ(f.lines->FindByExternalIds(8, -1), f.toLeaf);
}

TEST(LineListBoxes, CollectsConnectorLinesBetweenTwoAbsolutelyLockedBoxes) {
  BoxTreeLayer f;
  for (Box* box : {f.head, f.left, f.leaf, f.right}) box->SetPositionLock(kLockAbsolute);
  // With right locked only relatively, the line from head to right drops out. The vector starts
  // with jump in it to show that collecting appends and keeps what is there.
  f.right->SetPositionLock(kLockRelative);
  std::vector<ConnectorLine*> locked{f.jump};
  f.lines->CollectLockedLines(locked);
  EXPECT_EQ(locked, (std::vector<ConnectorLine*>{f.jump, f.toLeft, f.toLeaf}));

  f.right->SetPositionLock(kLockAbsolute);
  std::vector<ConnectorLine*> gotoLocked;
  f.gotoLines->CollectLockedLines(gotoLocked);
  EXPECT_TRUE(gotoLocked.empty()) << "GOTO lines keep no locks";
}

TEST(LineListBoxes, MarksThePathBetweenBoxesOnTheAnalyzersPath) {
  BoxTreeLayer f;
  // Right is left without the flag, so jump, which ends there, must stay unmarked although its
  // start box has it.
  for (Box* box : {f.head, f.left, f.leaf}) box->GetStyle().flags |= StyleAttributes::kTopLevelCopy;
  f.toRight->SetFlag(ConnectorLine::kPathMark, true);
  f.lines->MarkPathBetweenMarkedBoxes();
  f.gotoLines->MarkPathBetweenMarkedBoxes();
  EXPECT_TRUE(f.toLeft->HasFlag(ConnectorLine::kPathMark));
  EXPECT_TRUE(f.toLeaf->HasFlag(ConnectorLine::kPathMark));
  EXPECT_TRUE(f.toRight->HasFlag(ConnectorLine::kPathMark)) << "a mark already set stays";
  EXPECT_FALSE(f.jump->HasFlag(ConnectorLine::kPathMark));
}

TEST(LineListBoxes, ClearsEditedRoutesAtBoxesWhoseWholeSubtreeIsMarked) {
  BoxTreeLayer f;
  for (ConnectorLine* line : {f.toLeft, f.toRight, f.toLeaf}) SetEdited(line);
  // Left is marked but its leaf is not; the right box is a marked leaf.
  f.left->SetMark(1);
  f.right->SetMark(1);
  f.lines->ClearEditedAtMarkedSubtrees();
  EXPECT_TRUE(f.toLeft->IsEdited());
  EXPECT_FALSE(f.toRight->IsEdited());
  EXPECT_TRUE(f.toLeaf->IsEdited());

  // Now left and its whole subtree are marked, so both lines lose their edited state. The head is
  // never marked, which shows that a line is cleared by its end box alone.
  f.leaf->SetMark(1);
  f.lines->ClearEditedAtMarkedSubtrees();
  EXPECT_FALSE(f.toLeft->IsEdited());
  EXPECT_FALSE(f.toLeaf->IsEdited());
}

TEST(LineListBoxes, LegacyLineTextsBecomeTheEndBoxesLabels) {
  const struct {
    const char* lineText;
    const char* boxText;
    bool branch;
    const char* result;
  } cases[] = {
      {"Yes", "Pay", false, "(Yes)Pay"},
      {"No", "(old) Pay", true, "(No)Pay"},
      {"", "Pay", true, "( )Pay"},
      {"", "Pay", false, "Pay"},
      {"", "(kept) Pay", false, "(kept) Pay"},
  };
  for (const auto& c : cases) {
    // The fix-up rewrites the box text, so each case needs a fresh layer. A line text goes in
    // front in parentheses and replaces an older label with the space after it: "(old) Pay"
    // becomes "(No)Pay". Without a line text, only a branch gets the blank label "( )".
    BoxTreeLayer f;
    f.right->SetText(QString::fromUtf8(c.boxText));
    f.right->GetFormat().SetBranch(c.branch);
    f.toRight->SetText(QString::fromUtf8(c.lineText));
    f.lines->FixUpLegacyLines();
    EXPECT_EQ(f.right->GetText(), QString::fromUtf8(c.result)) << c.lineText << " / " << c.boxText;
    EXPECT_EQ(f.toRight->GetText(), QString::fromUtf8(c.lineText));
  }

  // A line that lost its end box changes nothing.
  BoxTreeLayer f;
  f.toRight->SetText(QStringLiteral("Yes"));
  f.toRight->SetEndBox(nullptr);
  f.lines->FixUpLegacyLines();
  EXPECT_EQ(f.right->GetText(), QStringLiteral("Right"));
}

TEST(LineListBoxes, TellTheBoxCodeWhetherALineStartsAtABox) {
  BoxTreeLayer f;
  BoxLineLinks* links = BoxLineLinks::ConnectorLines(&f.model);
  ASSERT_EQ(links, f.lines);
  EXPECT_TRUE(links->HasLineFromBox(f.left));
  EXPECT_FALSE(links->HasLineFromBox(f.leaf));
  // The line from leaf to right is a GOTO line, so the same box gives false for the connector
  // lines and true here.
  EXPECT_TRUE(BoxLineLinks::GotoLines(&f.model)->HasLineFromBox(f.leaf));
  EXPECT_FALSE(links->HasLineFromBox(nullptr));
}

TEST(LineListBoxes, BoundsOverRealBoxesAreTheUnionOfTheVisibleLinesRectangles) {
  // Head (100, 0), left (50, 100), right (150, 100). Each case one line
  // from the head (or from no box), then all of them together; the bounds
  // take the box centres with the route, widen a zero width or height to 1
  // and keep the old sweep from (32000, 32000) for routes beyond it.
  enum Ends { kToLeft, kToRight, kFromHeadOnly, kNoBoxes };
  struct Case {
    const char* what;
    Ends ends;
    bool visible;
    PointArray route;
    Rect expected;
  };
  // In the case without boxes, x = 40000 never gets below the starting 32000, so left is 32000; y
  // = 50 does, and the zero height is widened to 51.
  const Case cases[] = {
      {"no route: the box centres", kToLeft, true, {}, Rect(50, 0, 100, 100)},
      {"a route beyond the centres", kToRight, true, {{100, 0}, {100, -40}, {180, -40}, {180, 100}},
       Rect(100, -40, 180, 100)},
      {"one box and an upright route", kFromHeadOnly, true, {{100, 0}, {100, 60}}, Rect(100, 0, 101, 60)},
      {"a route past the sweep", kToRight, true, {{100, 0}, {40000, 0}, {40000, 100}}, Rect(100, 0, 40000, 100)},
      {"a route on the far side of the sweep", kFromHeadOnly, true, {{100, 0}, {-40000, 0}}, Rect(-40000, 0, 100, 1)},
      {"no boxes and a route wholly past the sweep", kNoBoxes, true, {{40000, 50}, {40500, 50}},
       Rect(32000, 50, 40500, 51)},
      {"a hidden line", kToRight, false, {{100, 0}, {100, -900}}, Rect()},
  };
  test::BoxTreeFixture all;
  Rect united;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::BoxTreeFixture f;
    // Each line is built twice, alone in f for its own expected rectangle and again in the layer
    // that collects all cases. Joining the same rectangle twice leaves the union unchanged.
    for (test::BoxTreeFixture* layer : {&f, &all}) {
      Box* start = c.ends == kNoBoxes ? nullptr : layer->head;
      Box* end = c.ends == kToLeft ? layer->left : c.ends == kToRight ? layer->right : nullptr;
      ConnectorLine* line = layer->Connect(layer->lines, start, end);
      line->GetPoints() = c.route;
      line->SetVisible(c.visible);
      if (c.visible) united.UnionRect(united, line->GetRect());
    }
    EXPECT_EQ(f.lines->GetBoundingRect(), c.expected);
  }
  EXPECT_EQ(all.lines->GetBoundingRect(), united);
  // The left edge comes from the route to -40000, the right from the one to 40500 and the top from
  // the one at -40. The hidden line would have pulled the top up to -900.
  EXPECT_EQ(united, Rect(-40000, -40, 40500, 100));
}
