/*
 * Checks what the line list does with the boxes at the ends of its lines: finding lines by them,
 * reading their locks and marks, and writing line texts into them. Each test builds its own tree,
 * in which connector lines follow the parent links and one GOTO line jumps from the leaf to the
 * right box, so no test depends on another.
 */
#include "model/line_list.h"

#include "lines/box_layer_fixture.h"
#include "model/style_attributes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vorrel;

namespace {

// The left child of the head has a child of its own.
struct BoxTreeLayer : test::BoxTreeFixture {
  // Members are initialised in the order they are declared, after the fixture's own: leaf has to
  // come before toLeaf and jump, which read it.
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
  // A look-up also moves the list's current line: to the line found, or to null when there is
  // none, as the reversed ids show below.
  EXPECT_EQ(f.lines->GetCurrentLine(), f.toRight);
  EXPECT_EQ(f.lines->FindByExternalIds(9, 7), nullptr) << "the direction counts";
  EXPECT_EQ(f.lines->GetCurrentLine(), nullptr);
  // Boxes without an external id all have -1.
  EXPECT_EQ(f.lines->FindByExternalIds(8, -1), f.toLeaf);
}

TEST(LineListBoxes, CollectsConnectorLinesBetweenTwoAbsolutelyLockedBoxes) {
  BoxTreeLayer f;
  for (Box* box : {f.head, f.left, f.leaf, f.right}) box->SetPositionLock(kLockAbsolute);
  f.right->SetPositionLock(kLockRelative);
  // The vector starts with a line in it to show that the call appends and keeps what was there.
  // The line to the right box is left out, as a relative lock at one end is not enough.
  std::vector<ConnectorLine*> locked{f.jump};
  f.lines->CollectLockedLines(locked);
  EXPECT_EQ(locked, (std::vector<ConnectorLine*>{f.jump, f.toLeft, f.toLeaf}));

  // Now both ends of the jump are locked absolutely, so the empty result can only come from the
  // kind of list.
  f.right->SetPositionLock(kLockAbsolute);
  std::vector<ConnectorLine*> gotoLocked;
  f.gotoLines->CollectLockedLines(gotoLocked);
  EXPECT_TRUE(gotoLocked.empty()) << "GOTO lines keep no locks";
}

TEST(LineListBoxes, MarksThePathBetweenBoxesOnTheAnalyzersPath) {
  BoxTreeLayer f;
  for (Box* box : {f.head, f.left, f.leaf}) box->GetStyle().flags |= StyleAttributes::kTopLevelCopy;
  // The right box is not on the path, so this mark can only survive if the pass adds marks without
  // clearing old ones.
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

  // This completes the left box's subtree. The head stays unmarked, yet the line from it to the
  // left box loses its edited state: one end with a fully marked subtree is enough.
  f.leaf->SetMark(1);
  f.lines->ClearEditedAtMarkedSubtrees();
  EXPECT_FALSE(f.toLeft->IsEdited());
  EXPECT_FALSE(f.toLeaf->IsEdited());
}

TEST(LineListBoxes, LegacyLineTextsBecomeTheEndBoxesLabels) {
  // The line's text goes in front of the box text in parentheses and replaces a label already
  // there, with the blank after it: "No" and "(old) Pay" give "(No)Pay". An empty line text gives
  // the label "( )" on a branch and otherwise leaves the box text alone.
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
  // The leaf only ends a connector line; the line that starts at it is in the GOTO list.
  EXPECT_FALSE(links->HasLineFromBox(f.leaf));
  EXPECT_TRUE(BoxLineLinks::GotoLines(&f.model)->HasLineFromBox(f.leaf));
  EXPECT_FALSE(links->HasLineFromBox(nullptr));
}
