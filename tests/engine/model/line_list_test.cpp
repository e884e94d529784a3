/*
 * Exercises LineList on a tree of four boxes: saving and reading sections, searching, selecting,
 * bounds, visibility, deletion, validation, jump points, drawing and moving. The fixture connects
 * boxes with lines in either the ordinary or the GOTO list, and flags set on a box's FakeLayer
 * decide what the list learns about that box. Each test then calls list methods and checks which
 * lines remain and what state they are in. Steps within a test build on the state left by earlier
 * ones, so their order matters.
 */
#include "engine/model/line_list.h"

#include "engine/model/draw_calls.h"
#include "engine/model/layer_fixture.h"
#include "engine/platform/archive.h"
#include "engine/util/drawing_globals.h"

#include <gtest/gtest.h>

using namespace vorrel;
using test::FakeLayer;
using F = LineAttributes::Field;

namespace {

// A root with two children, the first of which has a child of its own.
struct TreeFixture : test::LineLayerFixture {
  // The order of these members gives the boxes their indexes: root 0, left 1, right 2, leaf 3.
  // FindBetweenAt(1, 3) relies on this, and so does reading a section into a second fixture, where
  // lines must attach to the boxes at the same places.
  Box* root = boxes.AddBox(100, 0);
  Box* left = boxes.AddBox(50, 100);
  Box* right = boxes.AddBox(150, 100);
  Box* leaf = boxes.AddBox(50, 200);

  // Parent links make root-left, root-right and left-leaf the tree pairs. Validation depends on
  // them: a line between left and right joins no parent and child.
  TreeFixture() {
    FakeLayer::Of(left).parent = &FakeLayer::Of(root);
    FakeLayer::Of(right).parent = &FakeLayer::Of(root);
    FakeLayer::Of(leaf).parent = &FakeLayer::Of(left);
  }

  // Writes the list into a fresh archive, so the bytes hold just this one section and two lists
  // can be compared byte for byte.
  QByteArray Section(LineList* list) {
    Archive ar;
    LineList::WriteLineSection(ar, *list);
    return ar.Data();
  }
};

}  // namespace

// Writes both lists, reads them into a second fixture with equal boxes, and writes them again.
// Equal bytes also cover fields that have no check of their own; the few direct checks show that
// box pointers are resolved to the new fixture's boxes and not the old ones.
TEST(LineList, BothSectionsRoundTripByteForByte) {
  TreeFixture f;
  ConnectorLine* tree = f.Connect(f.lines, f.root, f.left, {{100, 10}, {100, 50}, {50, 50}, {50, 90}});
  tree->SetText(QStringLiteral("to the left"));
  tree->SetProbability(70);
  tree->SetProbabilityGroup(1);
  tree->SetEndPoint(1, {50, 100});
  ConnectorLine* curve = f.Connect(f.lines, f.root, f.right, {{100, 10}, {100, 50}, {150, 50}, {150, 90}});
  curve->GetAttributes().Set(F::Kind, LineAttributes::kKindCurve);
  curve->GetStyle().lineColor = 8;
  curve->SetLayer(2);
  ConnectorLine* jump = f.Connect(f.gotoLines, f.leaf, f.right, {{50, 210}, {150, 210}, {150, 110}});
  jump->GetAttributes().Set(F::JumpStyle, 3);
  f.Connect(f.gotoLines, f.right, f.root);

  const QByteArray lines = f.Section(f.lines);
  const QByteArray gotoLines = f.Section(f.gotoLines);
  TreeFixture g;
  Archive inLines(lines);
  LineList::ReadLineSection(inLines, *g.lines);
  Archive inGoto(gotoLines);
  LineList::ReadLineSection(inGoto, *g.gotoLines);
  // The reader must consume exactly what the writer produced. Bytes left over here would be
  // misread by whatever follows the section in a longer archive.
  EXPECT_TRUE(inLines.AtEnd());
  EXPECT_TRUE(inGoto.AtEnd());
  ASSERT_EQ(g.lines->GetCount(), 2);
  ASSERT_EQ(g.gotoLines->GetCount(), 2);
  EXPECT_EQ(g.Section(g.lines).toHex(), lines.toHex());
  EXPECT_EQ(g.Section(g.gotoLines).toHex(), gotoLines.toHex());

  const ConnectorLine* read = g.lines->LineAt(0);
  EXPECT_EQ(read->GetStartBox(), g.root);
  EXPECT_EQ(read->GetEndBox(), g.left);
  EXPECT_EQ(read->GetText(), "to the left");
  EXPECT_EQ(g.gotoLines->LineAt(0)->GetAttributes().Get(F::JumpStyle), 3);
  // Lines that were read must not count as new, unlike those just made by Connect.
  // HideFlowAtGotoSources reacts to new GOTO lines, so a wrong flag would hide flow after loading.
  for (LineList* list : {g.lines, g.gotoLines})
    for (int i = 0; i < list->GetCount(); ++i) EXPECT_FALSE(list->LineAt(i)->IsNew());
}

// An empty list writes no bytes at all, not even a count, while the reader also accepts a section
// that consists of a zero count.
TEST(LineList, EmptySectionsWriteAndReadNothing) {
  TreeFixture f;
  EXPECT_TRUE(f.Section(f.lines).isEmpty());
  Archive zero(QByteArray::fromHex("00000000"));
  LineList::ReadLineSection(zero, *f.lines);
  EXPECT_EQ(f.lines->GetCount(), 0);
  // A count the stream cannot hold makes no lines.
  Archive tooMany(QByteArray::fromHex("ffffff7f00000000"));
  // The read fails with an exception, and the list is still empty afterwards, with no half-read
  // lines in it.
  EXPECT_THROW(LineList::ReadLineSection(tooMany, *f.lines), ArchiveError);
  EXPECT_EQ(f.lines->GetCount(), 0);
}

TEST(LineList, FindsLinesByTheirEndBoxes) {
  TreeFixture f;
  ConnectorLine* rootLeft = f.Connect(f.lines, f.root, f.left);
  ConnectorLine* rootRight = f.Connect(f.lines, f.root, f.right);
  ConnectorLine* leftRoot = f.Connect(f.lines, f.left, f.root);
  ConnectorLine* leftLeaf = f.Connect(f.lines, f.left, f.leaf);

  // FindBetween respects direction and moves the list's cursor to its result. A miss, here right
  // to root, clears the cursor instead of leaving it on the earlier find.
  EXPECT_EQ(f.lines->FindBetween(f.root, f.right), rootRight);
  EXPECT_EQ(f.lines->GetCurrentLine(), rootRight);
  EXPECT_EQ(f.lines->FindBetween(f.right, f.root), nullptr);
  EXPECT_EQ(f.lines->GetCurrentLine(), nullptr);
  EXPECT_EQ(f.lines->FindBetweenAt(2, 1), nullptr);
  EXPECT_EQ(f.lines->FindBetweenAt(1, 3), leftLeaf);
  // Index 9 lies beyond the four boxes and gives null, just as a pair without a line does.
  EXPECT_EQ(f.lines->FindBetweenAt(1, 9), nullptr);
  // With lines both ways between the two boxes, the one running from the second argument to the
  // first wins: leftRoot is returned although rootLeft stands earlier in the list. The next check
  // has a line in that direction only.
  EXPECT_EQ(f.lines->FindBetweenEitherWay(f.root, f.left), leftRoot);
  EXPECT_EQ(f.lines->FindBetweenEitherWay(f.right, f.root), rootRight);
  EXPECT_EQ(f.lines->FindBetweenEitherWay(f.root, nullptr), nullptr);

  // FindByStartBox searches from the front and FindNextByStartBox goes on from the last find.
  // After the miss for leaf there is nothing to go on from, so the next call returns null and does
  // not start over at the front.
  EXPECT_EQ(f.lines->FindByStartBox(f.root), rootLeft);
  EXPECT_EQ(f.lines->FindNextByStartBox(f.root), rootRight);
  EXPECT_EQ(f.lines->FindNextByStartBox(f.root), nullptr);
  EXPECT_EQ(f.lines->FindByStartBox(f.leaf), nullptr);
  EXPECT_EQ(f.lines->FindNextByStartBox(f.root), nullptr);
  EXPECT_EQ(f.lines->FindByEndBox(f.root), leftRoot);
  EXPECT_EQ(f.lines->FindNextByEndBox(f.root), nullptr);
  EXPECT_EQ(f.lines->FindByStartBox(nullptr), nullptr);

  // Through a hidden box, on the line leaving or reaching it.
  EXPECT_EQ(f.lines->FindContinuingLine(rootLeft), nullptr);
  // Only a hidden box is passed through. Both leftRoot and leftLeaf leave left, and the first in
  // list order continues rootLeft; going back from leftLeaf, the line reaching left is rootLeft.
  FakeLayer::Of(f.left).hidden = true;
  EXPECT_EQ(f.lines->FindContinuingLine(rootLeft), leftRoot);
  EXPECT_EQ(f.lines->FindContinuingLine(leftLeaf), rootLeft);
}

// Asks again after each kind of change, so an answer kept from an earlier question would show up
// as stale.
TEST(LineList, GivesTheLinesFromAndIntoABoxInListOrderAndSeesEveryChangeOfTheLines) {
  TreeFixture f;
  using Lines = std::vector<ConnectorLine*>;
  ConnectorLine* rootLeft = f.Connect(f.lines, f.root, f.left);
  ConnectorLine* leftLeaf = f.Connect(f.lines, f.left, f.leaf);
  ConnectorLine* rootRight = f.Connect(f.lines, f.root, f.right);
  EXPECT_EQ(f.lines->LinesFrom(f.root), (Lines{rootLeft, rootRight}));
  EXPECT_TRUE(f.lines->LinesFrom(f.leaf).empty());
  EXPECT_TRUE(f.lines->LinesFrom(nullptr).empty());
  EXPECT_EQ(f.lines->LinesInto(f.leaf), (Lines{leftLeaf}));
  EXPECT_TRUE(f.lines->LinesInto(f.root).empty());
  EXPECT_EQ(f.lines->FirstLineFrom(f.leaf), nullptr);
  EXPECT_EQ(f.lines->FirstLineInto(nullptr), nullptr);
  // Each change between two questions is seen: a line appended, a line
  // that starts elsewhere now, a line deleted, a line moved to the front.
  ConnectorLine* rootLeaf = f.Connect(f.lines, f.root, f.leaf);
  EXPECT_EQ(f.lines->LinesFrom(f.root), (Lines{rootLeft, rootRight, rootLeaf}));
  EXPECT_EQ(f.lines->LinesInto(f.leaf), (Lines{leftLeaf, rootLeaf}));
  // The answer follows list order, not the order of changes: leftLeaf is second in the list, so it
  // appears between rootLeft and rootRight, not at the end.
  leftLeaf->SetStartBox(f.root);
  EXPECT_EQ(f.lines->LinesFrom(f.root), (Lines{rootLeft, leftLeaf, rootRight, rootLeaf}));
  EXPECT_TRUE(f.lines->LinesFrom(f.left).empty());
  leftLeaf->SetEndBox(f.right);
  EXPECT_EQ(f.lines->LinesInto(f.leaf), (Lines{rootLeaf}));
  EXPECT_EQ(f.lines->LinesInto(f.right), (Lines{leftLeaf, rootRight}));
  // Deleting the line is enough to remove it from both the LinesFrom and LinesInto answers; the
  // list itself is not told.
  delete rootRight;
  EXPECT_EQ(f.lines->LinesFrom(f.root), (Lines{rootLeft, leftLeaf, rootLeaf}));
  EXPECT_EQ(f.lines->LinesInto(f.right), (Lines{leftLeaf}));
  // Unlink takes the line out without deleting it and hands it back, so the same object can be put
  // in front.
  f.lines->AddFirst(f.lines->Unlink(rootLeaf));
  EXPECT_EQ(f.lines->LinesFrom(f.root), (Lines{rootLeaf, rootLeft, leftLeaf}));
  // The first lines as the searches from the front find them; asking
  // leaves the list's cursor where it was.
  f.lines->Find(leftLeaf);
  EXPECT_EQ(f.lines->FirstLineFrom(f.root), rootLeaf);
  EXPECT_EQ(f.lines->FirstLineInto(f.leaf), rootLeaf);
  EXPECT_EQ(f.lines->FirstLineInto(f.right), leftLeaf);
  EXPECT_EQ(f.lines->GetCurrentLine(), leftLeaf);
  // This check comes after the cursor check because FindByStartBox moves the cursor, while
  // FirstLineFrom does not.
  EXPECT_EQ(f.lines->FirstLineFrom(f.root), f.lines->FindByStartBox(f.root));
}

TEST(LineList, FindsLineTexts) {
  TreeFixture f;
  ConnectorLine* first = f.Connect(f.lines, f.root, f.left);
  ConnectorLine* second = f.Connect(f.lines, f.root, f.right);
  first->SetText(QStringLiteral("xABCx"));
  second->SetText(QStringLiteral("abc"));
  // With the last argument false, a match may lie inside the text and ignores case, so "abc" finds
  // "xABCx"; with true it finds only the second line. The search begins after the given line and
  // does not wrap round to the front.
  EXPECT_EQ(f.lines->FindLineText(QStringLiteral("abc"), nullptr, false), first);
  EXPECT_EQ(f.lines->FindLineText(QStringLiteral("abc"), nullptr, true), second);
  EXPECT_EQ(f.lines->FindLineText(QStringLiteral("abc"), first, false), second);
  EXPECT_EQ(f.lines->FindLineText(QStringLiteral("abc"), second, false), nullptr);
  EXPECT_EQ(f.lines->FindLineText(QString(), nullptr, false), nullptr);
  EXPECT_EQ(f.lines->FindText(QStringLiteral("ABC"), 0, 1), -1);
  EXPECT_EQ(f.lines->FindText(QStringLiteral("ABC"), -1, 0), 0);
  EXPECT_EQ(f.lines->FindText(QStringLiteral("ABC"), 0, 0), 1);
}

TEST(LineList, SelectsIncomingOutgoingAndClusterLines) {
  TreeFixture f;
  ConnectorLine* hiddenIn = f.Connect(f.lines, f.root, f.left);
  ConnectorLine* visibleIn = f.Connect(f.lines, f.right, f.left);
  ConnectorLine* other = f.Connect(f.lines, f.root, f.right);
  hiddenIn->SetVisible(false);
  // The first matching line is returned even when it is invisible, but only visible lines are
  // selected. A caller cannot take the returned line to be selected.
  EXPECT_EQ(f.lines->SelectLinesToBox(f.left), hiddenIn);
  EXPECT_FALSE(hiddenIn->IsSelected());
  EXPECT_TRUE(visibleIn->IsSelected());
  EXPECT_FALSE(other->IsSelected());
  f.lines->Deselect(nullptr, 0);

  // Outgoing: lines the user hid become invisible first.
  other->GetAttributes().Set(F::Shown, 0);
  EXPECT_EQ(f.lines->SelectLinesFromBox(f.root), hiddenIn);
  EXPECT_FALSE(other->IsVisible());
  EXPECT_FALSE(other->IsSelected());
  EXPECT_EQ(f.lines->SelectLinesFromBox(f.leaf), nullptr);
  f.lines->Deselect(nullptr, 0);

  FakeLayer::Of(f.left).subtree = true;
  FakeLayer::Of(f.right).subtree = true;
  other->SetShown(true);
  // Invisible lines are skipped here even for the return value: hiddenIn comes first and also ends
  // in a marked box, yet visibleIn is returned. The line from root to right counts although its
  // start box is unmarked.
  EXPECT_EQ(f.lines->SelectClusterLines(), visibleIn);
  EXPECT_TRUE(visibleIn->IsSelected());
  EXPECT_TRUE(other->IsSelected());
  EXPECT_FALSE(hiddenIn->IsSelected());
}

TEST(LineList, BoundingRectanglesOfVisibleLines) {
  TreeFixture f;
  EXPECT_EQ(f.lines->GetBoundingRect(), Rect());
  f.Connect(f.lines, f.root, f.left, {{100, 0}, {100, 50}, {50, 50}, {50, 100}});
  ConnectorLine* right = f.Connect(f.lines, f.root, f.right, {{100, 0}, {100, 50}, {300, 50}, {150, 100}});
  // The right edge of 300 comes from a bend in the route, not from a box. Once that line is
  // hidden, the edge falls back to 100.
  EXPECT_EQ(f.lines->GetBoundingRect(), Rect(50, 0, 300, 100));
  right->SetVisible(false);
  EXPECT_EQ(f.lines->GetBoundingRect(), Rect(50, 0, 100, 100));
  right->SetVisible(true);
  FakeLayer::Of(f.root).subtree = true;
  FakeLayer::Of(f.right).subtree = true;
  // The line to left starts in a marked box but ends in an unmarked one, so it is left out and the
  // left edge is 100, not 50.
  EXPECT_EQ(f.lines->GetSubtreeBoundingRect(), Rect(100, 0, 300, 100));
}

// Checks the quick answer against the real bounds in each case, so the two cannot drift apart.
// Zero still counts as inside, box centres count as well as route points, and a line with neither
// route nor boxes counts as before the origin.
TEST(LineList, SaysWhetherItsBoundsStartBeforeTheOriginAsTheBoundsDo) {
  // The layout shifts the diagram into view only when the bounds start left
  // of or above the origin, and asks the lists without working them out.
  const struct {
    const char* name;
    Point startCentre, endCentre;
    bool withBoxes;
    PointArray route;
    bool visible;
    bool before;
  } cases[] = {
      {"route and centres within", {100, 0}, {50, 100}, true, {{100, 0}, {100, 50}, {50, 100}}, true, false},
      {"a route point on the origin", {100, 0}, {50, 100}, true, {{0, 0}, {50, 100}}, true, false},
      {"a route point left of the origin", {100, 0}, {50, 100}, true, {{100, 0}, {-5, 50}, {50, 100}}, true, true},
      {"a route point above the origin", {100, 0}, {50, 100}, true, {{100, -1}, {50, 100}}, true, true},
      {"the start centre left of the origin", {-20, 0}, {50, 100}, true, {{10, 0}, {50, 100}}, true, true},
      {"the end centre above the origin", {100, 0}, {50, -30}, true, {{100, 10}, {50, 10}}, true, true},
      {"no route between boxes within", {100, 0}, {50, 100}, true, {}, true, false},
      {"no route and no boxes", {}, {}, false, {}, true, true},
      {"a hidden line left of the origin", {100, 0}, {50, 100}, true, {{-50, 0}, {50, 100}}, false, false},
  };
  for (const auto& c : cases) {
    test::LineLayerFixture f;
    Box* start = f.boxes.AddBox(c.startCentre.x, c.startCentre.y);
    Box* end = f.boxes.AddBox(c.endCentre.x, c.endCentre.y);
    // A line well inside comes first, so the search must go past it to the line under test, and
    // the bounds are not empty when that one is hidden.
    f.Connect(f.lines, f.boxes.AddBox(10, 10), f.boxes.AddBox(20, 20), {{10, 10}, {20, 20}});
    ConnectorLine* line = f.Connect(f.lines, c.withBoxes ? start : nullptr, c.withBoxes ? end : nullptr, c.route);
    line->SetVisible(c.visible);
    const Rect bounds = f.lines->GetBoundingRect();
    EXPECT_EQ(bounds.left < 0 || bounds.top < 0, c.before) << c.name;
    EXPECT_EQ(f.lines->BoundsStartBeforeOrigin(), c.before) << c.name;
  }
}

TEST(LineList, KeepsVisibilityAndEditStateWithTheBoxes) {
  TreeFixture f;
  ConnectorLine* rootLeft = f.Connect(f.lines, f.root, f.left);
  ConnectorLine* rootRight = f.Connect(f.lines, f.root, f.right);
  ConnectorLine* leftLeaf = f.Connect(f.lines, f.left, f.leaf);

  FakeLayer::Of(f.root).noLines = true;
  // Affects the lines leaving root and not leftLeaf. Turning noLines off again, with plain set,
  // does not bring the hidden lines back.
  f.lines->ApplyBoxLineVisibility(f.root);
  EXPECT_FALSE(rootLeft->IsShown() || rootLeft->IsVisible() || rootRight->IsShown());
  EXPECT_TRUE(leftLeaf->IsShown());
  FakeLayer::Of(f.root).plain = true;
  FakeLayer::Of(f.root).noLines = false;
  f.lines->ApplyBoxLineVisibility(f.root);
  EXPECT_FALSE(rootLeft->IsShown());

  rootLeft->GetAttributes().Set(F::OutgoingSide, 3);
  rootLeft->GetAttributes().Set(F::IncomingSide, 9);
  leftLeaf->GetAttributes().Set(F::OutgoingSide, 4);
  // Resets just the side that touches left to 12: rootLeft's incoming side goes from 9 to 12 while
  // its outgoing side at root stays 3. It also shows rootLeft again, but not rootRight, which does
  // not touch left.
  f.lines->ResetConnectionSidesAt(f.left);
  EXPECT_EQ(rootLeft->GetAttributes().Get(F::OutgoingSide), 3);
  EXPECT_EQ(rootLeft->GetAttributes().Get(F::IncomingSide), 12);
  EXPECT_EQ(leftLeaf->GetAttributes().Get(F::OutgoingSide), 12);
  EXPECT_TRUE(rootLeft->IsShown());
  EXPECT_FALSE(rootRight->IsShown());

  // Connect leaves lines new, so the flags are cleared first; otherwise the checks could not tell
  // that ResetLinesOfBox sets them.
  for (ConnectorLine* l : {rootLeft, rootRight, leftLeaf}) l->ClearNew();
  rootLeft->GetAttributes().Set(F::OutgoingSide, 3);
  f.lines->ResetLinesOfBox(f.root);
  EXPECT_EQ(rootLeft->GetAttributes().Get(F::OutgoingSide), 12);
  EXPECT_TRUE(rootLeft->IsNew() && rootRight->IsNew());
  EXPECT_FALSE(leftLeaf->IsNew());

  f.lines->HideUnshownLines();
  EXPECT_FALSE(rootRight->IsVisible());
  EXPECT_TRUE(rootLeft->IsVisible());
  f.lines->HideAll();
  EXPECT_FALSE(rootLeft->IsVisible() || leftLeaf->IsVisible());

  for (ConnectorLine* l : {rootLeft, rootRight, leftLeaf}) l->GetAttributes().Set(F::Edited, 1);
  // All three lines are invisible by now and are still counted. The steps below then clear one
  // line each: the selected rootRight, then leftLeaf at the selected box leaf, which leaves only
  // rootLeft.
  EXPECT_EQ(f.lines->CountEdited(), 3);
  rootRight->SetSelected(1);
  f.lines->RefreshSelectedConnections();
  EXPECT_FALSE(rootRight->IsEdited());
  FakeLayer::Of(f.leaf).selected = true;
  f.lines->ClearEditedAtSelectedBoxes();
  EXPECT_FALSE(leftLeaf->IsEdited());
  EXPECT_EQ(f.lines->CountEdited(), 1);
  f.lines->ClearEditedAll();
  EXPECT_EQ(f.lines->CountEdited(), 0);

  rootLeft->SetFlag(ConnectorLine::kPathMark, true);
  f.lines->ClearPathMarks();
  EXPECT_FALSE(rootLeft->HasFlag(ConnectorLine::kPathMark));
}

TEST(LineList, PassesSidesAndVisibilityOnAroundHiddenBoxes) {
  TreeFixture f;
  ConnectorLine* into = f.Connect(f.lines, f.root, f.left);
  ConnectorLine* outOf = f.Connect(f.lines, f.left, f.leaf);
  into->GetAttributes().Set(F::IncomingSide, 7);
  // While left is visible nothing is passed on and outOf keeps 12. Once left is hidden, the side
  // of the line reaching it goes to the line leaving it.
  f.lines->CopyIncomingSideThroughHiddenBoxes();
  EXPECT_EQ(outOf->GetAttributes().Get(F::IncomingSide), 12);
  FakeLayer::Of(f.left).hidden = true;
  f.lines->CopyIncomingSideThroughHiddenBoxes();
  EXPECT_EQ(outOf->GetAttributes().Get(F::IncomingSide), 7);

  // New GOTO lines hide the flow leaving their start boxes.
  ConnectorLine* flow = f.Connect(f.lines, f.right, f.leaf);
  ConnectorLine* oldGoto = f.Connect(f.gotoLines, f.root, f.leaf);
  oldGoto->ClearNew();
  f.Connect(f.gotoLines, f.right, f.root);
  // The list the method is called on supplies the GOTO lines, so calling it on the ordinary list
  // changes nothing, although flow is itself new. Called on the GOTO list, it hides flow, which
  // starts at right like the new jump; into stays shown because the jump from root is no longer
  // new.
  f.lines->HideFlowAtGotoSources();
  EXPECT_TRUE(flow->IsShown());
  f.gotoLines->HideFlowAtGotoSources();
  EXPECT_FALSE(flow->IsShown());
  EXPECT_TRUE(into->IsShown());
}

TEST(LineList, DeletesLinesOfBoxesAndObsoleteLines) {
  TreeFixture f;
  f.Connect(f.lines, f.root, f.left);
  f.Connect(f.lines, f.left, f.leaf);
  ConnectorLine* rootRight = f.Connect(f.lines, f.root, f.right);
  ConnectorLine* noEnd = f.Connect(f.lines, f.right, nullptr);
  // Removes lines that start at the box as well as those that end there, here one of each.
  f.lines->DeleteLinesOfBox(f.left);
  ASSERT_EQ(f.lines->GetCount(), 2);
  EXPECT_EQ(f.lines->LineAt(0), rootRight);
  EXPECT_EQ(f.lines->LineAt(1), noEnd);

  f.lines->DeleteLinesWithMarkedOrMissingBoxes();
  ASSERT_EQ(f.lines->GetCount(), 1);
  FakeLayer::Of(f.right).marked = true;
  f.Connect(f.lines, f.root, f.left);
  // Deletes rootRight, which ends at the marked box, so that pointer must not be used from here
  // on. The line to left, added after the mark was set, is the one that remains.
  f.lines->DeleteLinesOfMarkedBoxes();
  ASSERT_EQ(f.lines->GetCount(), 1);
  EXPECT_EQ(f.lines->LineAt(0)->GetEndBox(), f.left);
  f.lines->DeleteLinesWithMarkedOrMissingBoxes();
  EXPECT_EQ(f.lines->GetCount(), 1);

  f.lines->LineAt(0)->SetFlag(ConnectorLine::kObsolete, true);
  f.Connect(f.lines, f.left, f.leaf);
  f.lines->DeleteObsolete();
  ASSERT_EQ(f.lines->GetCount(), 1);
  EXPECT_EQ(f.lines->LineAt(0)->GetEndBox(), f.leaf);
}

TEST(LineList, ValidationKeepsTreeAndGotoLinesAndPurgeDropsTheRest) {
  TreeFixture f;
  ConnectorLine* tree = f.Connect(f.lines, f.root, f.left);
  ConnectorLine* siblings = f.Connect(f.lines, f.left, f.right);
  f.Connect(f.lines, f.root, nullptr);
  ConnectorLine* toHidden = f.Connect(f.lines, f.left, f.leaf);
  ConnectorLine* jump = f.Connect(f.gotoLines, f.leaf, f.right);
  tree->SetFlag(ConnectorLine::kTreeLine, false);
  jump->SetFlag(ConnectorLine::kTreeLine, false);
  FakeLayer::Of(f.leaf).visible = false;
  tree->SetVisible(false);

  // Only the line without an end box is deleted at once, taking the count from 4 to 3. The line
  // between siblings merely stays unmarked until the purge. In the GOTO list, a line between boxes
  // that are not parent and child is marked all the same.
  f.lines->ValidateLines();
  f.gotoLines->ValidateLines();
  ASSERT_EQ(f.lines->GetCount(), 3);
  EXPECT_TRUE(tree->IsMarked() && tree->HasFlag(ConnectorLine::kTreeLine) && tree->IsVisible());
  EXPECT_FALSE(siblings->IsMarked());
  EXPECT_TRUE(toHidden->IsMarked());
  EXPECT_FALSE(toHidden->IsVisible());
  EXPECT_TRUE(jump->IsMarked() && jump->HasFlag(ConnectorLine::kTreeLine));

  // Made visible by hand to show that the purge works out visibility again from the end boxes. The
  // purge also clears the marks of the lines it keeps, so another purge needs ValidateLines before
  // it.
  toHidden->SetVisible(true);
  f.lines->PurgeUnmarked();
  ASSERT_EQ(f.lines->GetCount(), 2);
  EXPECT_EQ(f.lines->LineAt(0), tree);
  EXPECT_EQ(f.lines->LineAt(1), toHidden);
  EXPECT_FALSE(tree->IsMarked());
  EXPECT_TRUE(tree->IsVisible());
  EXPECT_FALSE(toHidden->IsVisible());
}

TEST(LineList, LineReadWithABoxOutsideTheListIsDroppedByValidation) {
  TreeFixture f;
  f.Connect(f.lines, f.root, f.left);
  Archive ar;
  LineList::WriteLineSection(ar, *f.lines);
  QByteArray bytes = ar.Data();
  Archive patch;
  patch.WriteInt32(42);
  // The section's last four bytes hold the end box index of its last line. Index 42 matches none
  // of the four boxes, so the line is read with a null end box instead of the read failing.
  bytes.replace(bytes.size() - 4, 4, patch.Data());

  TreeFixture g;
  Archive in(bytes);
  LineList::ReadLineSection(in, *g.lines);
  ASSERT_EQ(g.lines->GetCount(), 1);
  EXPECT_EQ(g.lines->LineAt(0)->GetEndBox(), nullptr);
  g.lines->ValidateLines();
  EXPECT_EQ(g.lines->GetCount(), 0);
}

TEST(LineList, CrossingsOfBothListsBecomeSortedJumpPoints) {
  TreeFixture f;
  ConnectorLine* across = f.Connect(f.lines, f.root, f.right, {{0, 0}, {0, 50}, {200, 50}, {200, 100}});
  ConnectorLine* down = f.Connect(f.lines, f.left, f.leaf, {{0, 20}, {150, 20}, {150, 80}, {160, 80}});
  ConnectorLine* gotoDown = f.Connect(f.gotoLines, f.right, f.root, {{0, 30}, {40, 30}, {40, 90}, {50, 90}});
  ConnectorLine* hidden = f.Connect(f.gotoLines, f.right, f.leaf, {{0, 30}, {100, 30}, {100, 90}, {90, 90}});
  hidden->SetVisible(false);
  across->GetJumpPoints() = {{7, 7}};
  // The horizontal leg at y 50 is crossed by the verticals at x 150 and, from the GOTO list, x 40;
  // the horizontal line gets the jumps and the vertical ones none. The result is ordered by x, not
  // by list, and replaces the old point (7, 7). The hidden line would have added (100, 50), and
  // legs that merely start on another line add nothing.
  f.lines->RecomputeJumpPoints();
  EXPECT_EQ(across->GetJumpPoints(), (PointArray{{40, 50}, {150, 50}}));
  EXPECT_TRUE(down->GetJumpPoints().empty());
  EXPECT_TRUE(gotoDown->GetJumpPoints().empty());
  EXPECT_TRUE(hidden->GetJumpPoints().empty());

  // Curves and straight lines do not jump.
  down->GetAttributes().Set(F::Kind, LineAttributes::kKindCurve);
  f.lines->RecomputeJumpPoints();
  EXPECT_EQ(across->GetJumpPoints(), (PointArray{{40, 50}}));
  f.lines->ClearJumpPoints();
  EXPECT_TRUE(across->GetJumpPoints().empty());
}

TEST(LineList, DrawsTheVisibleLinesOfTheCurrentLevel) {
  TreeFixture f;
  ConnectorLine* first = f.Connect(f.lines, f.root, f.left, {{0, 0}, {0, 50}});
  ConnectorLine* second = f.Connect(f.lines, f.root, f.right, {{10, 0}, {10, 50}});
  ConnectorLine* third = f.Connect(f.lines, f.left, f.leaf, {{20, 0}, {20, 50}});
  // End arrows are turned off so that the recording holds only the line itself.
  for (ConnectorLine* l : {first, second, third}) l->GetAttributes().Set(F::EndArrow, 0);
  second->SetVisible(false);
  third->SetLayer(3);
  RecordingDC dc;
  // The drawing level is global state and must be set before DrawAll. Of the three lines, second
  // is invisible and third lies on layer 3, so just first is drawn.
  SetCurrentDrawingLevel(0);
  f.lines->DrawAll(&dc);
  EXPECT_EQ(test::DrawCalls(dc), QStringList{"LineTo 0,0 0,50"});
}

TEST(LineList, MovesAndMirrorsAllLinesOrThoseOfMarkedSubtrees) {
  TreeFixture f;
  ConnectorLine* fromRoot = f.Connect(f.lines, f.root, f.left, {{10, 20}});
  ConnectorLine* fromLeft = f.Connect(f.lines, f.left, f.leaf, {{10, 20}});
  FakeLayer::Of(f.left).subtree = true;
  // The start box decides: fromLeft starts in the marked box and moves, while fromRoot only ends
  // there and stays.
  f.lines->OffsetLines(5, 5, true);
  EXPECT_EQ(fromRoot->GetPoints()[0], Point(10, 20));
  EXPECT_EQ(fromLeft->GetPoints()[0], Point(15, 25));
  // Mirroring takes the coordinate from the given extent: y becomes 100 - 25 = 75, and below, x
  // becomes 100 - 10 = 90 and 100 - 15 = 85. Passing false includes every line, whatever the
  // marks.
  f.lines->MirrorVerticallyAll(100, true);
  EXPECT_EQ(fromLeft->GetPoints()[0], Point(15, 75));
  f.lines->MirrorHorizontallyAll(100, false);
  EXPECT_EQ(fromRoot->GetPoints()[0], Point(90, 20));
  EXPECT_EQ(fromLeft->GetPoints()[0], Point(85, 75));
  f.lines->TransposeAll();
  EXPECT_EQ(fromRoot->GetPoints()[0], Point(20, 90));
}
