/*
 * Checks the operations of a box list that work on groups of boxes: marking a scope, finding
 * texts, selecting, counting hidden boxes, and giving out shapes, display lists and folds. The
 * tests share one layer of five boxes and mostly compare which boxes carry a state after a call.
 * Shape library and preferences are reached through global functions and outlive a test, so one
 * test counts from the number of groups it finds and another puts its preference back.
 */
#include "engine/model/box_list.h"
#include "engine/model/box_test_support.h"
#include "engine/model/default_formats.h"
#include "engine/model/geometry_print.h"
#include "engine/model/shape_library.h"
#include "engine/util/preferences.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::BoxLayerTest;
using Field = BoxFormat::Field;

// a with the children a1 and a2, then b, c.
class BoxScopeTest : public BoxLayerTest {
 protected:
  // The list order is a, a1, a2, b, c, at positions 0 to 4, and the position numbers in the tests
  // rest on it. The texts differ in case and in the label "(A)" for the sake of the search test.
  BoxScopeTest() {
    a = Add(QStringLiteral("(A) Alpha"), root);
    a1 = Add(QStringLiteral("first CHILD"), a, 1);
    a2 = Add(QStringLiteral("second child"), a, 1);
    b = Add(QStringLiteral("Beta"), root);
    c = Add(QStringLiteral("Gamma"), root);
    list.RebuildIndex(0);
  }
  // Takes a callable and returns the matching boxes in list order, so results can be compared with
  // a plain vector.
  std::vector<Box*> Where(auto test) {
    std::vector<Box*> boxes;
    for (Box* box : list.GetBoxes())
      if (test(box)) boxes.push_back(box);
    return boxes;
  }
  std::vector<Box*> InScope() {
    return Where([](const Box* box) { return box->HasState(Box::kInScope); });
  }
  std::vector<Box*> Selected() {
    return Where([](const Box* box) { return box->IsSelected(); });
  }

  Box* a = nullptr;
  Box* a1 = nullptr;
  Box* a2 = nullptr;
  Box* b = nullptr;
  Box* c = nullptr;
};

// A scope begins at the given box and ends before its next sibling: for a that is b, so a, a1 and
// a2 are marked. Each new scope replaces the one before.
TEST_F(BoxScopeTest, AScopeRunsToTheNextSiblingOrTheEndOfTheList) {
  list.MarkScope(a);
  EXPECT_EQ(InScope(), (std::vector<Box*>{a, a1, a2}));
  list.MarkScope(a1);
  EXPECT_EQ(InScope(), (std::vector<Box*>{a1}));
  list.MarkScope(a2);
  EXPECT_EQ(InScope(), (std::vector<Box*>{a2, b, c})) << "the last child has no next sibling";
  // A null box leaves the earlier scope in place.
  list.MarkScope(nullptr);
  EXPECT_EQ(InScope(), (std::vector<Box*>{a2, b, c}));
  list.SetScopeAll(1);
  EXPECT_EQ(InScope().size(), 5u);
  list.SetScopeAll(0);
  EXPECT_TRUE(InScope().empty());
}

// The search begins behind the start box, or at the first box when there is none, and does not
// wrap round: after a2 no "child" is left. With case regarded, "child" passes over "first CHILD"
// and finds a2.
TEST_F(BoxScopeTest, FindsTextsWithoutTheirLabelAndNotes) {
  struct Case {
    const char* text;
    const Box* start;
    bool matchCase;
    Box* found;
  };
  const Case cases[] = {
      {"", nullptr, false, nullptr},
      {"child", nullptr, false, a1},
      {"child", nullptr, true, a2},
      {"child", a1, false, a2},
      {"child", a2, false, nullptr},
      {"A", nullptr, true, a},          // "Alpha" after the label
      {"(A)", nullptr, false, nullptr},  // the label is not searched
      {"ALPHA", nullptr, false, a},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list.FindBoxText(QString::fromLatin1(c.text), c.start, c.matchCase), c.found) << c.text;
  }
  // The same search by position: -1 as the start means from the beginning, and -1 as the result
  // means not found.
  EXPECT_EQ(list.FindText(QStringLiteral("gamma"), -1, 0), 4);
  EXPECT_EQ(list.FindText(QStringLiteral("gamma"), -1, 1), -1);
  EXPECT_EQ(list.FindText(QStringLiteral("a"), 3, 0), 4) << "after the box at position 3";

  b->SetNotes(QStringLiteral("Call Mary"));
  EXPECT_EQ(list.FindInNotes(QStringLiteral("mary"), nullptr, false), b);
  EXPECT_EQ(list.FindInNotes(QStringLiteral("mary"), nullptr, true), nullptr);
}

TEST_F(BoxScopeTest, SelectsGroupsOfBoxes) {
  // Positions -1 and 5 lie outside the list and select nothing, yet the result is 4 and not 2, so
  // it must not be read as the number of boxes selected.
  EXPECT_EQ(list.SelectByPositions({-1, 1, 5, 3}, 1), 4);
  EXPECT_EQ(Selected(), (std::vector<Box*>{a1, b}));
  list.SelectByPositions({1, 3}, 0);
  a->SetSelected(1);
  list.SelectSubtrees();
  EXPECT_EQ(Selected(), (std::vector<Box*>{a, a1, a2}));
  // The subtree flag must not stay set on a box once the selection has been extended.
  EXPECT_TRUE(Where([](const Box* box) { return box->GetSubtreeFlag() != 0; }).empty());

  list.SelectByPositions({0, 1, 2}, 0);
  c->SetState(Box::kTextOverflow, true);
  b->SetState(Box::kTextOverflow, true);
  // A label without further text makes a box hidden once the bit is updated. Both b and c
  // overflow, so only this keeps b out of the selection.
  b->SetText(QStringLiteral("(only a label)"));
  b->UpdateHiddenBit();
  list.SelectUnfittedBoxes();
  EXPECT_EQ(Selected(), (std::vector<Box*>{c})) << "hidden boxes are not selected";

  // Reaches c alone, the one box still selected.
  list.SetPictureOfSelected(7);
  EXPECT_EQ(c->GetPictureIndex(), 7);
  EXPECT_EQ(list.UsesPicture(7), 1);
  EXPECT_EQ(list.UsesPicture(8), 0);
}

TEST_F(BoxScopeTest, CountsHiddenBoxesAndKeepsTrackOfNewOnes) {
  a1->SetText(QStringLiteral("(x)"));
  a1->UpdateHiddenBit();
  c->SetText(QStringLiteral("(y)"));
  c->UpdateHiddenBit();
  // Boxes 1 and 4 are hidden. Before position 2 lies only the first of them, and a position past
  // the end counts the whole list.
  EXPECT_EQ(list.CountHiddenBefore(2), 1);
  EXPECT_EQ(list.CountHiddenBefore(99), 2);
  EXPECT_EQ(list.HasNewBoxes(), 1);
  list.ClearNewBoxBits();
  EXPECT_EQ(list.HasNewBoxes(), 0);
  b->GetStyle().flags |= StyleAttributes::kTopLevelCopy;
  b->SetState(Box::kPathHighlight, true);
  list.ClearTransientBits();
  EXPECT_EQ(b->GetStyle().flags & StyleAttributes::kTopLevelCopy, 0);
  EXPECT_FALSE(b->HasState(Box::kPathHighlight));
}

// The palette takes one shape code per box in list order. An index of -1 appends a group;
// otherwise groups count from 1, so groups + 1 names the group just added. Overwriting replaces
// the codes but keeps the name, and an index past the last group does nothing.
TEST_F(BoxScopeTest, SavesTheShapeCodesAsAPaletteOfTheLibrary) {
  ShapeLibrary& library = GetShapeLibrary();
  const int groups = library.GetGroupCount();
  b->GetFormat().SetShapeCode(12);
  list.SaveShapesAsPalette(-1, QStringLiteral("Mine"));
  ASSERT_EQ(library.GetGroupCount(), groups + 1);
  EXPECT_EQ(library.GetGroup(groups).name, QStringLiteral("Mine"));
  EXPECT_EQ(library.GetGroup(groups).codes, (std::vector<int>{1, 1, 1, 12, 1}));
  c->GetFormat().SetShapeCode(3);
  list.SaveShapesAsPalette(groups + 1, QStringLiteral("ignored"));
  EXPECT_EQ(library.GetGroup(groups).name, QStringLiteral("Mine"));
  EXPECT_EQ(library.GetGroup(groups).codes, (std::vector<int>{1, 1, 1, 12, 3}));
  list.SaveShapesAsPalette(groups + 5, QStringLiteral("nowhere"));
  EXPECT_EQ(library.GetGroupCount(), groups + 1);
}

// New boxes directly under the root take the start shape, and a new child with the no-lines flag
// takes the stop shape. The mode 1 call shows that other rebuilds leave the shapes alone.
TEST_F(BoxScopeTest, NewBoxesOfAnEditorRebuildTakeTheStartAndStopShapes) {
  Preferences& preferences = GetPreferences();
  const qint32 saved = preferences.editor.assignStartStop;
  preferences.editor.assignStartStop = 1;
  a1->GetFormat().Set(Field::NoLines, 1);
  c->SetState(Box::kNewBox, false);
  list.ApplyDefaultShapes(1);
  EXPECT_EQ(a->GetFormat().GetShapeCode(), 1) << "only a rebuild from the Editor";
  list.ApplyDefaultShapes(2);
  // Put back before the checks, as the preference is shared with other tests.
  preferences.editor.assignStartStop = saved;
  const int start = GetDefaultFormats().GetFormat(kStartBoxFormat).box[kBoxPartShapeCode];
  const int stop = GetDefaultFormats().GetFormat(kStopBoxFormat).box[kBoxPartShapeCode];
  EXPECT_EQ(a->GetFormat().GetShapeCode(), start);
  EXPECT_EQ(b->GetFormat().GetShapeCode(), start);
  EXPECT_EQ(c->GetFormat().GetShapeCode(), 1) << "not new";
  EXPECT_EQ(a1->GetFormat().GetShapeCode(), stop);
  EXPECT_EQ(a2->GetFormat().GetShapeCode(), 1) << "no no-lines flag";
}

TEST_F(BoxScopeTest, FlagsDisplayListsAndFoldsOfAllBoxes) {
  // The leading "!" is what sets the no-lines flag when the flags are refreshed.
  b->SetText(QStringLiteral("!Stop here"));
  list.RefreshExclamationFlags();
  EXPECT_TRUE(b->HasNoLines());
  EXPECT_FALSE(c->HasNoLines());

  BoxDisplayList display;
  display.SetSize(2);
  c->SetSelected(1);
  // With 0 the display list goes to selected boxes only, with 1 to the unselected b as well.
  list.ApplyDisplayList(display, 0);
  EXPECT_EQ(c->GetDisplayList(), display);
  EXPECT_NE(b->GetDisplayList(), display);
  list.ApplyDisplayList(display, 1);
  EXPECT_EQ(b->GetDisplayList(), display);

  EXPECT_EQ(list.HasFoldedBox(), 0);
  list.ToggleCollapse(a);
  EXPECT_EQ(a->GetExpandState(), 0);
  EXPECT_FALSE(a1->IsVisible());
  EXPECT_EQ(list.HasFoldedBox(), 1);
  list.ToggleCollapse(nullptr);
  // Expanding works on marked boxes and returns 1 when it opened the fold; the second call finds
  // nothing folded and returns 0.
  a->SetMark(1);
  EXPECT_EQ(list.ExpandMarkedBoxes(), 1);
  EXPECT_TRUE(a1->IsVisible());
  EXPECT_EQ(list.ExpandMarkedBoxes(), 0);
  list.HideAll();
  EXPECT_TRUE(Where([](const Box* box) { return box->IsVisible(); }).empty());
}

}  // namespace
}  // namespace vorrel
