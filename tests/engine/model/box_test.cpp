/*
 * Tests Box, the node of a diagram tree, from its text and markers through tree links and subtree
 * walks to types, structure checks and flags. Tests on the BoxLayerTest fixture take their boxes
 * from Add, which appends to the layer's list and links the box under a parent when one is given;
 * the plain tests build loose boxes on the stack and cut the links between them before they go out
 * of scope. A typical test builds a small tree, runs one operation and compares child order,
 * parents or flags. The order of the Add calls matters, because the structure checks follow the
 * list order and the depths to find boxes that have no parent yet. The warning list and the beep
 * handler are global, so the tests that use them clear or restore them.
 */
#include "engine/model/box.h"
#include "engine/model/box_test_support.h"
#include "engine/model/default_formats.h"
#include "engine/model/object_format.h"
#include "engine/model/property_record.h"
#include "engine/platform/archive.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/recording_dc.h"
#include "engine/script/script_language.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::BoxLayerTest;
using Field = BoxFormat::Field;

// A snapshot that changes nothing.
ObjectFormat UnchangedFormat(Box& box) {
  // Both snapshots come from the same box, so Diff finds nothing that differs and leaves a format
  // with nothing to apply. A caller then sets just the fields it wants ApplyFormat to act on.
  ObjectFormat format;
  format.CopyFrom(&box);
  ObjectFormat same;
  same.CopyFrom(&box);
  format.Diff(same);
  // As the object list resolves an unchanged font before it applies a snapshot.
  format.text.fontIndex = ObjectFormat::kUnchanged;
  return format;
}

// Writes the type straight into the format, with none of the shape work that ApplyTypeDefaults
// does, and returns the box so that the call can wrap Add. The branch flag is written too, so
// leaving the argument out clears one set earlier.
Box* SetType(Box* box, int type, bool branch = false) {
  box->GetFormat().Set(Field::BoxType, type);
  box->GetFormat().SetBranch(branch);
  return box;
}

// A prefix counts only at the very start and only with its closing parenthesis: "Start (A)" and
// "(A" stay whole. "()x" loses its parentheses although its prefix is empty, and the blanks around
// the rest are trimmed, so "(A) Start " gives "Start".
TEST(BoxText, PrefixRules) {
  struct Case {
    const char* text;
    const char* withoutPrefix;
    const char* prefix;
  };
  const Case cases[] = {
      {"(A) Start ", "Start", "A"}, {"Start (A)", "Start (A)", ""}, {"()x", "x", ""},
      {"(A", "(A", ""},             {"(A)x", "x", "A"},             {"", "", ""},
  };
  for (const Case& c : cases) {
    Box box(QString::fromUtf8(c.text));
    EXPECT_EQ(box.GetTextWithoutPrefix(), QString::fromUtf8(c.withoutPrefix)) << c.text;
    EXPECT_EQ(box.GetTextPrefix(), QString::fromUtf8(c.prefix)) << c.text;
  }
}

// Both setters yield the prefix in parentheses directly followed by the trimmed rest, so the blank
// in "(A) Start" is gone from "(B)Start".
TEST(BoxText, SettingTextKeepsOrReplacesThePrefix) {
  Box box(QStringLiteral("(A) Start"));
  box.SetTextPrefix(QStringLiteral("B"));
  EXPECT_EQ(box.GetText(), QStringLiteral("(B)Start"));

  Box labelled(QStringLiteral("(A) Old"));
  labelled.SetTextKeepPrefix(QStringLiteral("New"));
  EXPECT_EQ(labelled.GetText(), QStringLiteral("(A)New"));
  // Without a prefix to keep, no empty parentheses may appear in front of the new text.
  Box plain(QStringLiteral("Old"));
  plain.SetTextKeepPrefix(QStringLiteral("New"));
  EXPECT_EQ(plain.GetText(), QStringLiteral("New"));
}

// A label alone leaves nothing once the prefix is taken off, so "(Yes)" is hidden, while "(Yes)
// go" leaves "go" and is shown. UpdateHiddenBit is called after each change of text, before the
// bit is read.
TEST(BoxText, HiddenBitFollowsTheTextWithoutPrefix) {
  Box box(QStringLiteral("(Yes)"));
  box.UpdateHiddenBit();
  EXPECT_TRUE(box.IsHidden());
  box.SetText(QStringLiteral("(Yes) go"));
  box.UpdateHiddenBit();
  EXPECT_FALSE(box.IsHidden());
}

// The mark must be the first character after the prefix and blanks, so "Go !" fails. The rest of
// the table narrows it: a Regular box with one child passes and one with two fails, the If Head
// and the Tree Head fail, and a branch passes with a prefix, "(Y) !Go", but not without one.
TEST_F(BoxLayerTest, NoLinesFlagFollowsTheExclamationMark) {
  struct Case {
    const char* text;
    int type;
    bool branch;
    int children;
    bool expected;
  };
  const Case cases[] = {
      {"  !Exit", kBoxTypeRegular, false, 1, true},  {"  !Exit", kBoxTypeIfHead, false, 0, false},
      {"  !Exit", kBoxTypeTreeHead, false, 0, false}, {"  !Exit", kBoxTypeRegular, false, 2, false},
      {"(Y) !Go", kBoxTypeRegular, true, 0, true},   {"!Go", kBoxTypeRegular, true, 0, false},
      {"Go !", kBoxTypeRegular, false, 0, false},    {"", kBoxTypeRegular, false, 0, false},
  };
  for (const Case& c : cases) {
    Box* box = SetType(Add(QString::fromUtf8(c.text)), c.type, c.branch);
    for (int i = 0; i < c.children; ++i) Add(QStringLiteral("child"), box);
    // The flag is set beforehand, so the rows that expect false prove that UpdateNoLinesFlag
    // clears it and does not merely leave it unset.
    box->GetFormat().Set(Field::NoLines, 1);
    box->UpdateNoLinesFlag();
    EXPECT_EQ(box->HasNoLines(), c.expected) << c.text << " type " << c.type;
  }
}

// The half size of 48 by 24 gives the box rectangle. The square markers measure 12 by 12 and keep
// a gap of 2 at the sides: 148 + 2 = 150 on the right, and 52 - 2 = 50 as the right edge of those
// on the left.
TEST(BoxMarkers, RectanglesBesideTheBox) {
  Box box;
  box.SetCenter({100, 100});  // rectangle (52, 76) to (148, 124)
  EXPECT_EQ(box.GetMarkerRect(kAttachmentMarker), Rect(150, 76, 162, 88));
  EXPECT_EQ(box.GetAttachmentMarkerRect(), Rect(150, 76, 162, 88));
  EXPECT_EQ(box.GetMarkerRect(kLinkToMarker), Rect(150, 112, 162, 124));
  EXPECT_EQ(box.GetMarkerRect(kLinkLabelMarker), Rect(38, 76, 50, 88));
  // The notes marker ends at 123, one short of the bottom edge of the box, unlike the link-to
  // marker, which ends at 124.
  EXPECT_EQ(box.GetMarkerRect(kNotesMarker), Rect(38, 111, 50, 123));
  // The lock shares the right edge of the box, 148, so it lies inside the rectangle and not beside
  // it.
  const Rect lock = box.GetMarkerRect(kLockIconMarker);
  EXPECT_EQ(lock.top, 92);
  EXPECT_EQ(lock.right, 148);
  // A number that matches none of the markers gives the bare 12 by 12 square at the origin, with
  // no regard to where the box is.
  EXPECT_EQ(box.GetMarkerRect(9), Rect(0, 0, 12, 12));
  EXPECT_EQ(box.GetMarkerRect(kAttachmentMarker, Rect(0, 0, 10, 10)), Rect(12, 0, 24, 12)) << "a given rectangle wins";
}

TEST_F(BoxLayerTest, MarkersShowAttachmentsNotesAndLinks) {
  Box* box = Add(QStringLiteral("b"));
  box->SetCenter({100, 100});  // (52, 76) to (148, 124)
  // The first round of calls must record nothing. That lets the same device serve the second
  // round, with its records counted from 0.
  RecordingDC dc;
  box->DrawAttachmentMarker(&dc);
  box->DrawNotesMarker(&dc);
  box->DrawLinkMarkers(&dc);
  EXPECT_TRUE(dc.Records().empty()) << "nothing to mark";

  box->AddAttachment(QStringLiteral("a.doc"));
  box->AddAttachment(QStringLiteral("b.doc"));
  box->SetNotes(QStringLiteral("n"));
  box->GetFormat().Set(Field::LinkTo, 1);
  box->GetFormat().Set(Field::LinkLabel, 1);
  list.RebuildIndex(0);
  LinkEntry target;
  target.Parse(QStringLiteral("target:Layer 2"));
  // The position ties the entry to the box, which the rebuilt index has at 0. With it the link-to
  // marker gets a letter; the link label has no such entry and stays blank.
  target.m_position = 0;
  list.GetLinkToEntries().Add(target);
  box->DrawAttachmentMarker(&dc);
  box->DrawNotesMarker(&dc);
  box->DrawLinkMarkers(&dc);

  const std::vector<DrawRecord>& records = dc.Records();
  // The five records follow the order of the calls: attachment ellipse, notes triangle, link-to
  // square, its letter, link label square. The size is asserted because the checks below index up
  // to 4.
  ASSERT_EQ(records.size(), 5u) << dc.Dump().toStdString();
  EXPECT_EQ(records[0].op, DrawOp::Ellipse) << "one marker for two attachments";
  EXPECT_EQ(records[0].rect, Rect(150, 76, 162, 88));
  EXPECT_EQ(records[0].brush, Brush::Solid(RGB(255, 0, 0)));
  EXPECT_EQ(records[1].op, DrawOp::Polygon);
  // The triangle fills the notes square (38, 111) to (50, 123): its tip is in the middle of the
  // top edge, (38 + 50) / 2 = 44, and its base runs along 123.
  EXPECT_EQ(records[1].points, (std::vector<Point>{{44, 111}, {50, 123}, {38, 123}}));
  EXPECT_EQ(records[1].brush, Brush::Solid(RGB(0, 0, 255)));
  EXPECT_EQ(records[2].op, DrawOp::Rectangle);
  EXPECT_EQ(records[2].rect, Rect(150, 112, 162, 124));
  EXPECT_EQ(records[2].brush, Brush::Solid(RGB(0, 255, 0)));
  EXPECT_EQ(records[3].op, DrawOp::DrawText);
  EXPECT_EQ(records[3].text, QStringLiteral("t")) << "the first letter of the label";
  // The letter sits one unit higher than the square it labels, 111 against 112, so the two
  // rectangles are not interchangeable.
  EXPECT_EQ(records[3].rect, Rect(150, 111, 162, 123));
  EXPECT_EQ(records[3].bkMode, BkMode::Transparent);
  ASSERT_NE(model.GetFontTable().GetFont(0), nullptr);
  EXPECT_EQ(records[3].font, Font::FromLogFont(*model.GetFontTable().GetFont(0))) << "font 0 of the layer";
  EXPECT_EQ(records[4].rect, Rect(38, 76, 50, 88)) << "a link label without an entry draws no letter";
  // Drawing the letter needs a transparent background and the markers need coloured brushes. Both
  // settings must be back at their initial values afterwards, or they would leak into whatever is
  // drawn next on the same device.
  EXPECT_EQ(dc.GetBkMode(), BkMode::Opaque);
  EXPECT_EQ(dc.GetCurrentBrush(), Brush());
}

TEST(BoxProperties, ExchangeFontColourAlignmentAndSize) {
  Box box;
  PropertyRecord record;
  box.GetProperties(record);
  EXPECT_EQ(record.fontIndex, 0);
  EXPECT_EQ(record.textColor, 40);
  EXPECT_EQ(record.alignment, kAlignCentre);
  EXPECT_EQ(record.halfSize, Size(48, 24));

  PropertyRecord change;
  // Only the text colour is set, so the other fields of the fresh record still hold the value that
  // means no change. The colour goes from 40 to 8 and the call returns 1, while font and alignment
  // stay as they were.
  change.textColor = 8;
  EXPECT_EQ(box.ApplyProperties(change), 1);
  EXPECT_EQ(box.GetTextStyle().colourIndex, 8);
  EXPECT_EQ(box.GetTextStyle().fontIndex, 0) << "32000 leaves a value alone";
  EXPECT_EQ(box.GetTextStyle().alignment, kAlignCentre);
}

TEST_F(BoxLayerTest, ApplyingAFormatLaysTheTextOutAgainOnlyWhenTheLayoutChanges) {
  Box* box = Add(QStringLiteral("a"));
  // Cleared first, so that a 1 read later can only come from ApplyFormat and not from the set-up.
  list.SetLayoutPending(0);
  ObjectFormat colourOnly = UnchangedFormat(*box);
  colourOnly.style[0] = 8;
  colourOnly.text.colourIndex = 3;
  box->ApplyFormat(colourOnly);
  EXPECT_EQ(box->GetStyle().fillColor, 8);
  EXPECT_EQ(box->GetTextStyle().colourIndex, 3);
  EXPECT_EQ(list.GetLayoutPending(), 0);

  // The unary plus turns each captureless lambda into a plain function pointer. Without it the
  // four lambdas have four different types and the braced list has no common element type to loop
  // over.
  for (auto change : {+[](ObjectFormat& f) { f.halfSize = {60, 30}; },
                      +[](ObjectFormat& f) { f.box[kBoxPartShapeCode] = 5; },
                      +[](ObjectFormat& f) { f.box[kBoxPartGrowToText] = 1; },
                      +[](ObjectFormat& f) { f.text.margin = 9; }}) {
    list.SetLayoutPending(0);
    // The snapshot is taken anew in each turn, so it already holds the changes of the earlier
    // turns and differs from the box in one value only. That shows each of the four values asks
    // for a new layout by itself.
    ObjectFormat format = UnchangedFormat(*box);
    change(format);
    box->ApplyFormat(format);
    EXPECT_EQ(list.GetLayoutPending(), 1);
  }
  // The size from the first turn and the shape code from the second have outlived the later turns,
  // whose formats left those values unchanged.
  EXPECT_EQ(box->GetHalfSize(), Size(60, 30));
  EXPECT_EQ(box->GetFormat().GetShapeCode(), 5);
}

TEST(BoxConstruction, NewAndCopiedBoxes) {
  Box box(QStringLiteral("text"));
  EXPECT_EQ(box.GetKind(), kBoxKind);
  EXPECT_EQ(box.GetHalfSize(), Size(48, 24));
  EXPECT_TRUE(box.HasState(Box::kNewBox));
  EXPECT_EQ(box.GetExternalId(), -1);
  EXPECT_EQ(box.GetLayoutLevel(), -1);
  EXPECT_EQ(box.GetFormat().GetShapeCode(), 1) << "the Regular default format";
  EXPECT_EQ(box.GetDisplayList().GetCount(), 1);

  Box parent;
  // The parent link and the move set below are there to be left out of the copy: a copied box
  // takes over content, format, size, depth and script lines, but starts without a parent and
  // without a move.
  parent.AddChild(&box);
  box.SetDepth(2);
  box.SetFirstScriptLine(4);
  box.SetLastScriptLine(6);
  box.SetHalfSize({30, 10});
  box.SetBoxMove({5, 5});
  box.GetDataValues().Add(DataValue(2.5));
  box.SetImportText(QStringLiteral("row"));
  box.GetFormat().SetBranch(true);
  const Box copy(box);
  EXPECT_EQ(copy.GetText(), QStringLiteral("text"));
  EXPECT_EQ(copy.GetFormat(), box.GetFormat());
  EXPECT_EQ(copy.GetHalfSize(), Size(30, 10));
  EXPECT_EQ(copy.GetDepth(), 2);
  EXPECT_EQ(copy.GetFirstScriptLine(), 4);
  EXPECT_EQ(copy.GetLastScriptLine(), 6);
  EXPECT_EQ(copy.GetDataValues().GetCount(), 1);
  EXPECT_EQ(copy.GetImportText(), QStringLiteral("row"));
  EXPECT_EQ(copy.GetParent(), nullptr);
  EXPECT_EQ(copy.GetBoxMove(), Point());
  // The later declared parent is destroyed before box. Cutting the links first keeps box from
  // pointing at a parent that is already gone.
  parent.ClearTreeLinks();
}

// --- Tree operations.

TEST_F(BoxLayerTest, AddAndInsertChildren) {
  Box* parent = Add(QStringLiteral("p"));
  // The parent starts out collapsed so that the effect of AddChild shows: linking a child sets the
  // state to 1.
  parent->GetFormat().Set(Field::ExpandState, 0);
  Box* a = Add(QStringLiteral("a"));
  Box* b = Add(QStringLiteral("b"));
  Box* c = Add(QStringLiteral("c"));
  parent->AddChild(a);
  EXPECT_EQ(parent->GetExpandState(), 1);
  parent->InsertChild(b, 0);
  EXPECT_EQ(Children(parent), (std::vector<Box*>{b, a}));
  EXPECT_EQ(b->GetParent(), parent);

  int beeps = 0;
  auto old = SetBeepHandler([&beeps](unsigned) { ++beeps; });
  // Both indexes lie past the two children, so each call returns null and links nothing, yet the
  // two together give a single beep.
  EXPECT_EQ(parent->InsertChild(c, 3), nullptr);
  EXPECT_EQ(parent->InsertChild(c, 7), nullptr);
  // The old handler goes back before the checks, because the installed one holds a reference to
  // the local counter and must not outlive this test.
  SetBeepHandler(old);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(parent->GetChildCount(), 2);

  // Index 1 puts c behind the child at index 1, which is a, and not in front of it, so the order
  // becomes b, a, c. Index 0 above put b in front.
  parent->InsertChild(c, 1);
  EXPECT_EQ(Children(parent), (std::vector<Box*>{b, a, c}));
  EXPECT_EQ(parent->GetLastChild(), c);
  EXPECT_EQ(b->GetLastSibling(), c);
  EXPECT_TRUE(parent->IsChild(a));
  EXPECT_FALSE(parent->IsChild(nullptr));
  EXPECT_FALSE(parent->IsChild(parent));
}

TEST_F(BoxLayerTest, InsertChildAtCountsBranchChildren) {
  Box* head = Add(QStringLiteral("if"));
  Box* flow = Add(QStringLiteral("flow"), head);
  Box* yes = SetType(Add(QStringLiteral("(y)"), head), kBoxTypeRegular, true);
  Box* no = SetType(Add(QStringLiteral("(n)"), head), kBoxTypeRegular, true);
  Box* second = Add(QStringLiteral("x"));
  // The number counts branch children only. With 1 the box lands right behind the first branch,
  // yes, although that is the second child, since flow is no branch.
  head->InsertChildAt(1, second);
  EXPECT_EQ(Children(head), (std::vector<Box*>{flow, yes, second, no}));
  Box* beyond = Add(QStringLiteral("y"));
  head->InsertChildAt(5, beyond);
  EXPECT_EQ(Children(head).front(), beyond) << "fewer branches than n: before the first child";
  Box* leaf = Add(QStringLiteral("leaf"));
  Box* only = Add(QStringLiteral("only"));
  // A box without children takes the new one as its only child, and a null box is turned down with
  // a null result.
  leaf->InsertChildAt(0, only);
  EXPECT_EQ(Children(leaf), std::vector<Box*>{only});
  EXPECT_EQ(leaf->InsertChildAt(0, nullptr), nullptr);
}

TEST_F(BoxLayerTest, InsertBeforeAFirstChildPutsTheBoxInFront) {
  Box* parent = Add(QStringLiteral("p"));
  Box* a = Add(QStringLiteral("a"), parent);
  Box* b = Add(QStringLiteral("b"), parent);
  Box* x = Add(QStringLiteral("x"));
  Box* y = Add(QStringLiteral("y"));
  // The argument is the box that gets placed, in front of the one the call is made on. Here a is
  // the first child, so the parent's link to its first child has to move to x; b has a sibling
  // before it, so there the link between siblings changes.
  a->InsertBefore(x);
  b->InsertBefore(y);
  EXPECT_EQ(Children(parent), (std::vector<Box*>{x, a, y, b}));
  EXPECT_EQ(y->GetParent(), parent);
  EXPECT_EQ(y->GetPrevSibling(), a);
}

TEST_F(BoxLayerTest, UnlinkLeavesTheChildrenChainedButPointingAtTheGrandparent) {
  Box* grand = Add(QStringLiteral("g"));
  Box* a = Add(QStringLiteral("a"), grand);
  Box* middle = Add(QStringLiteral("m"), grand);
  Box* c1 = Add(QStringLiteral("c1"), middle);
  Box* c2 = Add(QStringLiteral("c2"), middle);
  Box* z = Add(QStringLiteral("z"), grand);
  // Afterwards the two directions disagree: middle still lists c1 and c2, while both name grand as
  // their parent, and grand does not list them. Code that needs both directions to agree must
  // relink the children first.
  middle->Unlink();
  EXPECT_EQ(Children(grand), (std::vector<Box*>{a, z}));
  EXPECT_EQ(middle->GetParent(), nullptr);
  EXPECT_EQ(middle->GetNextSibling(), nullptr);
  EXPECT_EQ(Children(middle), (std::vector<Box*>{c1, c2}));
  EXPECT_EQ(c1->GetParent(), grand);
  EXPECT_EQ(c2->GetParent(), grand);

  // DetachFromParent does less than Unlink: the parent moves on to z as its first child and a
  // loses its parent, but a walk along the siblings from a still reaches z.
  a->DetachFromParent();
  EXPECT_EQ(grand->GetFirstChild(), z);
  EXPECT_EQ(a->GetParent(), nullptr);
  EXPECT_EQ(a->GetNextSibling(), z) << "sibling links stay";
}

TEST_F(BoxLayerTest, SortChildrenByListPosition) {
  Box* parent = Add(QStringLiteral("p"));
  Box* a = Add(QStringLiteral("a"));
  Box* b = Add(QStringLiteral("b"));
  Box* c = Add(QStringLiteral("c"));
  // The list positions are the sort key, so the index must be rebuilt after the boxes are added
  // and before the sort. It gives a, b and c rising positions in the order of their Add calls.
  list.RebuildIndex(1);
  parent->AddChild(a);
  parent->AddChild(b);
  // The collapsed state serves as a probe. Linking a child sets it to 1, so a 0 after the sort
  // shows that children already in order were not linked again.
  parent->GetFormat().Set(Field::ExpandState, 0);
  parent->SortChildren();
  EXPECT_EQ(parent->GetExpandState(), 0) << "children in order keep their links";
  parent->InsertChild(c, 0);
  parent->SortChildren();
  EXPECT_EQ(Children(parent), (std::vector<Box*>{a, b, c}));
  // A sort that relinks must also end the chain at both sides, or the links from the old order, c
  // before a, would survive.
  EXPECT_EQ(c->GetNextSibling(), nullptr);
  EXPECT_EQ(a->GetPrevSibling(), nullptr);
}

TEST_F(BoxLayerTest, NumberTreeGivesPreOrderPositions) {
  Box* a = Add(QStringLiteral("a"), root);
  Box* b = Add(QStringLiteral("b"), root);
  Box* a1 = Add(QStringLiteral("a1"), a);
  Box* a2 = Add(QStringLiteral("a2"), a);
  Box* a11 = Add(QStringLiteral("a11"), a1);
  // The counter is passed by reference and runs on over both calls: the subtree of a takes 0 to 3,
  // b takes 4, and it ends at 5, the next free number.
  int counter = 0;
  a->NumberTree(counter);
  b->NumberTree(counter);
  EXPECT_EQ(counter, 5);
  EXPECT_EQ((std::vector<int>{a->GetPosition(), a1->GetPosition(), a11->GetPosition(), a2->GetPosition(),
                              b->GetPosition()}),
            (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(BoxLayerTest, SubtreeWalksVisitInPreOrderAndSkipWhatTheyTurnDown) {
  // A chain of only children, a fan-out, a chain inside the fan-out, and a
  // fan-out at the end of a chain.
  Box* top = Add(QStringLiteral("top"), root);
  Box* c1 = Add(QStringLiteral("c1"), top);
  Box* c2 = Add(QStringLiteral("c2"), c1);
  Box* f1 = Add(QStringLiteral("f1"), c2);
  Box* f1a = Add(QStringLiteral("f1a"), f1);
  Box* f1b = Add(QStringLiteral("f1b"), f1a);
  Box* f2 = Add(QStringLiteral("f2"), c2);
  Box* f3 = Add(QStringLiteral("f3"), c2);
  Box* g1 = Add(QStringLiteral("g1"), f3);
  Box* g2 = Add(QStringLiteral("g2"), f3);
  Box* after = Add(QStringLiteral("after"), root);
  // Returns the boxes in the order they are visited. The callback answers false for a box in
  // turnedDown, which is still seen itself but has its children skipped.
  const auto walk = [&](Box* from, std::vector<Box*> turnedDown) {
    std::vector<Box*> seen;
    Box::WalkSubtree(from, [&](Box* b) {
      seen.push_back(b);
      return std::find(turnedDown.begin(), turnedDown.end(), b) == turnedDown.end();
    });
    return seen;
  };
  EXPECT_EQ(walk(top, {}), (std::vector<Box*>{top, c1, c2, f1, f1a, f1b, f2, f3, g1, g2}));
  EXPECT_EQ(walk(top, {c1}), (std::vector<Box*>{top, c1})) << "turned down in a chain";
  // Turning down f1a drops f1b, and f3 drops g1 and g2, but the walk must still go on from f1a to
  // f2, the next sibling further up.
  EXPECT_EQ(walk(top, {f1a, f3}), (std::vector<Box*>{top, c1, c2, f1, f1a, f2, f3})) << "turned down in a fan-out";
  EXPECT_EQ(walk(f1, {}), (std::vector<Box*>{f1, f1a, f1b})) << "a subtree stops at its own top";
  EXPECT_EQ(walk(after, {}), (std::vector<Box*>{after}));
  // Children added by fn as it sees a box are walked too.
  Box* late = nullptr;
  std::vector<Box*> seen;
  Box::WalkSubtree(f2, [&](Box* b) {
    seen.push_back(b);
    // The new child is linked while the callback for f2 is running, so the walk must not look up
    // the children of f2 before the callback returns.
    if (b == f2 && !late) late = Add(QStringLiteral("late"), f2);
    return true;
  });
  EXPECT_EQ(seen, (std::vector<Box*>{f2, late}));
}

TEST_F(BoxLayerTest, RootAndTopLevel) {
  Box* top = Add(QStringLiteral("top"), root);
  Box* child = Add(QStringLiteral("child"), top);
  EXPECT_EQ(child->GetRootBox(), root);
  EXPECT_TRUE(top->IsTopLevel());
  EXPECT_FALSE(child->IsTopLevel());
  EXPECT_EQ(child->GetTopLevelAncestor(), top);

  Box loose;
  EXPECT_EQ(loose.GetRootBox(), &loose) << "a parentless box outside a model is its own root";
  Box inner;
  loose.AddChild(&inner);
  EXPECT_EQ(inner.GetRootBox(), &loose);
  EXPECT_FALSE(inner.IsTopLevel()) << "outside a model no box is top-level";
  EXPECT_EQ(inner.GetTopLevelAncestor(), nullptr);
  // The later declared inner is destroyed first, so loose must let go of it before the scope ends.
  loose.ClearTreeLinks();
}

TEST_F(BoxLayerTest, SearchesOverTheChildren) {
  Box* head = Add(QStringLiteral("head"));
  Box* flow = Add(QStringLiteral("flow"), head);
  Box* yes = SetType(Add(QStringLiteral("(y)"), head), kBoxTypeRegular, true);
  Box* assistant = Add(QStringLiteral("as"), head);
  assistant->GetFormat().SetAssistant(true);
  Box* no = SetType(Add(QStringLiteral("(n)"), head), kBoxTypeRegular, true);
  // Only this branch gets its hidden bit worked out. That is why the search for hidden branches
  // passes over yes, though its text is also nothing but a prefix.
  no->UpdateHiddenBit();
  Box* until = SetType(Add(QStringLiteral("until"), head), kBoxTypeLoopUntil);

  // The argument picks the kind: 1 looks for branch children, 0 for the others. An assistant is no
  // branch, so FindNextSibling(0) from flow stops at it.
  EXPECT_EQ(head->FindChild(1), yes);
  EXPECT_EQ(head->FindChild(0), flow);
  EXPECT_EQ(yes->FindNextSibling(1), no);
  EXPECT_EQ(flow->FindNextSibling(0), assistant);
  EXPECT_EQ(head->FindFirstAssistant(), assistant);
  EXPECT_EQ(assistant->FindNextAssistant(), nullptr);
  EXPECT_EQ(head->FindFirstUnflaggedChild(), flow);
  EXPECT_EQ(yes->FindNextUnflaggedSibling(), no);
  EXPECT_EQ(head->FindLastUnflaggedChild(), until);
  // The flag in these names is the assistant flag: flow, yes, no and until make 4, and only the
  // assistant is left out. Branches therefore count as unflagged.
  EXPECT_EQ(head->CountUnflaggedChildren(), 4);
  EXPECT_EQ(head->FindFirstHiddenBranchChild(), no);
  EXPECT_EQ(no->FindNextHiddenBranchSibling(), nullptr);
  EXPECT_EQ(head->FindUntilChild(), until);
  EXPECT_EQ(head->FindFirstNonUntilChild(), flow);
  EXPECT_EQ(head->GetLastChildOfKind(0), until);
  EXPECT_EQ(head->GetLastChildOfKind(1), no);
  EXPECT_EQ(head->CountBranchChildren(), 2);
  EXPECT_TRUE(head->HasFlaggedChild());
  EXPECT_EQ(flow->CountBranchChildren(), 0);
}

TEST_F(BoxLayerTest, KindTests) {
  struct Case {
    int type;
    int children;
    int branches;
    bool expandable;
  };
  // A loop head with one child is not expandable and with two it is. The decision heads depend on
  // a branch, so an If Head with two plain children is not. One child is enough for a Tree Head,
  // and two do not make a Regular box expandable.
  const Case cases[] = {
      {kBoxTypeLoopHead, 1, 0, false}, {kBoxTypeLoopHead, 2, 0, true}, {kBoxTypeIfHead, 2, 0, false},
      {kBoxTypeIfHead, 2, 1, true},    {kBoxTypeCaseHead, 1, 1, true}, {kBoxTypeTreeHead, 1, 0, true},
      {kBoxTypeTreeHead, 0, 0, false}, {kBoxTypeRegular, 2, 0, false},
  };
  for (const Case& c : cases) {
    Box* box = SetType(Add(QStringLiteral("b")), c.type);
    // The first children become the branches, as many as the row asks for; the rest are plain.
    for (int i = 0; i < c.children; ++i) SetType(Add(QStringLiteral("c"), box), kBoxTypeRegular, i < c.branches);
    EXPECT_EQ(box->IsExpandable(), c.expandable) << "type " << c.type << " children " << c.children;
  }

  Box* decision = SetType(Add(QStringLiteral("if"), root), kBoxTypeIfHead);
  EXPECT_TRUE(decision->IsPlainBox());
  Box* flow = Add(QStringLiteral("flow"), decision);
  Box* branch = SetType(Add(QStringLiteral("(y)"), decision), kBoxTypeRegular, true);
  // Under a decision a plain child carries the flow on and a branch does not. The until box below
  // passes even without a parent, by its type alone.
  EXPECT_TRUE(flow->IsFlowChild());
  EXPECT_FALSE(branch->IsFlowChild());
  EXPECT_TRUE(SetType(Add(QStringLiteral("until")), kBoxTypeLoopUntil)->IsFlowChild());
  EXPECT_TRUE(SetType(Add(QStringLiteral("t")), kBoxTypeTree)->IsTreeBox());
  EXPECT_TRUE(SetType(Add(QStringLiteral("l")), kBoxTypeLoopHead)->IsLoop());

  Box* deep = Add(QStringLiteral("deep"), flow);
  EXPECT_TRUE(deep->IsDescendantOf(decision));
  EXPECT_FALSE(deep->IsDescendantOf(root)) << "the root box counts as no ancestor";
  EXPECT_FALSE(decision->HasSelectedAncestor());
  flow->SetSelected(1);
  EXPECT_TRUE(deep->HasSelectedAncestor());

  decision->SetMark(1);
  flow->SetMark(1);
  branch->SetMark(1);
  // The check covers the whole subtree: decision and its two children are marked, but deep, one
  // level further down, is not yet.
  EXPECT_FALSE(decision->AreAllMarked());
  deep->SetMark(1);
  EXPECT_TRUE(decision->AreAllMarked());

  EXPECT_FALSE(deep->HasNotesOrAttachments());
  deep->AddAttachment(QStringLiteral("a.doc"));
  EXPECT_TRUE(deep->HasNotesOrAttachments());
  // An attachment is a row of fields with the name in field 0; a field that was not filled reads
  // as an empty string.
  EXPECT_EQ(deep->GetAttachments().GetField(0, 0), QStringLiteral("a.doc"));
  EXPECT_EQ(deep->GetAttachments().GetField(0, 2), QString());
}

// --- Subtree operations.

TEST_F(BoxLayerTest, ExpandStatesAndVisibility) {
  Box* head = SetType(Add(QStringLiteral("if")), kBoxTypeIfHead);
  Box* flow = Add(QStringLiteral("flow"), head);
  Box* branch = SetType(Add(QStringLiteral("(y)"), head), kBoxTypeRegular, true);
  Box* inner = Add(QStringLiteral("inner"), branch);

  head->SetExpandState(1);
  EXPECT_TRUE(flow->IsVisible()) << "the same state changes nothing";
  head->SetExpandState(0);
  EXPECT_FALSE(flow->IsVisible());
  EXPECT_FALSE(branch->IsVisible());
  EXPECT_TRUE(inner->IsVisible()) << "only the direct children";
  inner->SetExpandState(0);
  EXPECT_EQ(inner->GetExpandState(), 0) << "a leaf has nothing to collapse";
  EXPECT_TRUE(inner->IsVisible());

  // Unlike SetExpandState, this goes all the way down: branch is collapsed as well, and so inner
  // is hidden too.
  head->SetSubtreeExpanded(0);
  EXPECT_FALSE(inner->IsVisible());
  EXPECT_EQ(branch->GetExpandState(), 0);

  head->ShowPath();
  EXPECT_TRUE(head->IsVisible());
  EXPECT_TRUE(flow->IsVisible()) << "a collapsed decision shows its flow continuation";
  EXPECT_FALSE(branch->IsVisible());

  Box* loop = SetType(Add(QStringLiteral("loop")), kBoxTypeLoopHead);
  Box* body = Add(QStringLiteral("body"), loop);
  Box* until = SetType(Add(QStringLiteral("until"), loop), kBoxTypeLoopUntil);
  // A collapsed loop hides its body but goes on showing its until box, just as a collapsed
  // decision keeps its flow continuation.
  loop->SetSubtreeExpanded(0);
  loop->ShowPath();
  EXPECT_FALSE(body->IsVisible());
  EXPECT_TRUE(until->IsVisible());
  loop->SetExpandState(1);
  loop->ShowPath();
  EXPECT_TRUE(body->IsVisible());
}

// The steps of a flow hang one under the other whatever their indentation:
// a collapsed step hides the steps written deeper below it, and the first one
// back at its depth or less goes on showing what follows.
TEST_F(BoxLayerTest, ACollapsedStepHidesOnlyTheStepsWrittenDeeperBelowIt) {
  const int depths[] = {0, 1, 2, 2, 1, 0};
  std::vector<Box*> chain;
  // Each step is linked as the child of the one before, so the tree is a single chain and only the
  // depths tell which steps belong below which.
  for (int i = 0; i < 6; ++i)
    chain.push_back(Add(QStringLiteral("step %1").arg(i), i ? chain.back() : nullptr, depths[i]));
  // Collapsing step 1, at depth 1, hides steps 2 and 3 at depth 2; step 4 is back at depth 1 and
  // shows again. Collapsing step 0 hides steps 1 to 4, and step 5, at depth 0, shows again.
  const struct {
    int collapsed;
    std::vector<bool> visible;
  } cases[] = {
      {0, {true, false, false, false, false, true}},
      {1, {true, true, false, false, true, true}},
      {2, {true, true, true, true, true, true}},  // nothing deeper right below it
      {4, {true, true, true, true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.collapsed);
    // The rows share one chain, so the collapse of the row before has to be undone first. HideAll
    // then makes sure that what is visible afterwards was shown by ShowPath.
    chain[0]->SetSubtreeExpanded(1);
    chain[c.collapsed]->SetExpandState(0);
    list.HideAll();
    chain[0]->ShowPath();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(chain[i]->IsVisible(), c.visible[i]) << i;
  }
}

TEST_F(BoxLayerTest, SubtreeTextIsIndentedByDepth) {
  Box* a = Add(QStringLiteral("A"), nullptr, 0);
  Box* b = Add(QStringLiteral("B"), a, 1);
  Add(QStringLiteral("C"), b, 2);
  Add(QStringLiteral("D"), a, 1);
  QString text = QStringLiteral("x");
  // The text is appended after what the string already holds, starting with the box itself. Each
  // box gets one tab per depth, so C at depth 2 gets two, and each line ends in a carriage return
  // and a line feed.
  a->AppendSubtreeText(text);
  EXPECT_EQ(text, QStringLiteral("xA\r\n\tB\r\n\t\tC\r\n\tD\r\n"));
}

TEST_F(BoxLayerTest, SubtreeLevelsAlternationAndShapes) {
  Box* top = Add(QStringLiteral("top"), root);
  Box* a = Add(QStringLiteral("a"), top);
  Box* hidden = Add(QStringLiteral("h"), top);
  Box* a1 = Add(QStringLiteral("a1"), a);
  top->SetLayoutLevel(1);
  a->SetLayoutLevel(2);
  a1->SetLayoutLevel(3);
  hidden->SetLayoutLevel(9);
  hidden->GetFormat().SetVisible(false);
  EXPECT_EQ(top->GetMaxSubtreeLevel(), 3) << "invisible children are skipped";

  // The amount is subtracted: top goes from 1 to 0 and a1 from 3 to 2. The invisible box moves
  // too, from 9 to 8, because what decides is whether the first child is visible.
  top->ShiftSubtreeLevel(1);
  EXPECT_EQ(top->GetLayoutLevel(), 0);
  EXPECT_EQ(a1->GetLayoutLevel(), 2);
  EXPECT_EQ(hidden->GetLayoutLevel(), 8);
  a->GetFormat().SetVisible(false);
  top->ShiftSubtreeLevel(1);
  EXPECT_EQ(top->GetLayoutLevel(), -1);
  EXPECT_EQ(a->GetLayoutLevel(), 1) << "an invisible first child leaves the children";

  // The value flips from each level to the next: 1 for top, 0 for a, 1 for a1.
  top->SetAlternation(1);
  EXPECT_EQ(top->GetAlternation(), 1);
  EXPECT_EQ(a->GetAlternation(), 0);
  EXPECT_EQ(a1->GetAlternation(), 1);

  // The sizes below depend on this bit: a new box under the top level is halved from 48 by 24 to
  // 24 by 12, while a keeps its size because it no longer counts as new.
  a->SetState(Box::kNewBox, false);
  top->SetShapeRecursive(4);
  EXPECT_EQ(top->GetFormat().GetShapeType(), 4);
  EXPECT_EQ(a1->GetFormat().GetShapeType(), 4);
  EXPECT_EQ(top->GetHalfSize(), Size(48, 24)) << "a top-level box keeps its size";
  EXPECT_EQ(a->GetHalfSize(), Size(48, 24)) << "a box that is no longer new keeps its size";
  EXPECT_EQ(hidden->GetHalfSize(), Size(24, 12));
  EXPECT_EQ(hidden->GetFormat().GetShapeCode(), 1) << "its parent is top-level";
  EXPECT_EQ(a1->GetHalfSize(), Size(24, 12));
  // The parent of a1 is not top-level, so its shape code drops to 0, whereas hidden, right under
  // the top-level box, keeps 1.
  EXPECT_EQ(a1->GetFormat().GetShapeCode(), 0);
}

// --- Types and shapes.

TEST_F(BoxLayerTest, ShapeByMenuIndex) {
  struct Case {
    int type;
    int currentShape;
    int index;
    int shape;
  };
  // The menu index is not the shape number. On an If Head, index 3 turns 9 into 12; on a Case
  // Head, index 0 gives 21; index 12 gives 0 on both. The Tree Head at 40 and the Regular box at 2
  // keep the shape they have.
  const Case cases[] = {
      {kBoxTypeIfHead, 9, 3, 12},    {kBoxTypeIfHead, 9, 12, 0},      {kBoxTypeCaseHead, 21, 0, 21},
      {kBoxTypeCaseHead, 21, 12, 0}, {kBoxTypeLoopHead, 33, 7, 34},   {kBoxTypeTreeHead, 40, 6, 40},
      {kBoxTypeTreeHead, 0, 10, 1},  {kBoxTypeTreeHead, 0, 4, 4},     {kBoxTypeRegular, 2, 5, 2},
  };
  for (const Case& c : cases) {
    Box* box = SetType(Add(QStringLiteral("b"), root), c.type);
    box->GetFormat().Set(Field::ShapeNumber, c.currentShape);
    box->SetShapeByIndex(c.index);
    EXPECT_EQ(box->GetFormat().GetShapeType(), c.shape) << "type " << c.type << " index " << c.index;
  }
}

TEST_F(BoxLayerTest, ShapeByMenuIndexResetsTheMovesOfInnerBoxesOnly) {
  Box* top = Add(QStringLiteral("top"), root);
  Box* inner = Add(QStringLiteral("inner"), top);
  // Both boxes are treated alike, so their place in the tree alone makes the difference: inner
  // loses its move and its centre, while top keeps its move.
  for (Box* box : {top, inner}) {
    box->SetBoxMove({3, 4});
    box->SetCenter({50, 50});
    box->SetShapeByIndex(5);
  }
  EXPECT_EQ(top->GetBoxMove(), Point(3, 4));
  EXPECT_EQ(inner->GetBoxMove(), Point());
  EXPECT_EQ(inner->GetCenter(), Point());
}

TEST_F(BoxLayerTest, ResetMovesIsRefusedForAnUnselectedTopLevelBox) {
  Box* top = Add(QStringLiteral("top"), root);
  top->SetClusterMove({1, 1});
  top->ResetMoves();
  EXPECT_EQ(top->GetClusterMove(), Point(1, 1));
  top->SetSelected(1);
  top->ResetMoves();
  EXPECT_EQ(top->GetClusterMove(), Point());
}

TEST_F(BoxLayerTest, TypeDefaultsComeFromTheDefaultFormats) {
  model.SetDiagramDirection(3);
  Box* choice = SetType(Add(QStringLiteral("(y)")), kBoxTypeRegular, true);
  // A colour of its own first, so that the comparison below shows the whole fill being replaced by
  // the one from the Choice entry.
  choice->GetFill().colour1 = 30;
  choice->ApplyTypeDefaults(-1);
  EXPECT_EQ(choice->GetFormat().GetShapeCode(), 4) << "a branch takes the Choice entry";
  EXPECT_EQ(choice->GetFormat().GetShapeType(), 0);
  EXPECT_EQ(choice->GetFormat().Get(Field::Orientation), 3);
  EXPECT_EQ(choice->GetFill(), GetDefaultFormats().GetFormat(kChoiceFormat).fill);

  Box* loop = SetType(Add(QStringLiteral("loop")), kBoxTypeLoopHead);
  // A code given here replaces the shape code only; the shape type still comes from the box type.
  // With -1, as above, the code is taken from the default format.
  loop->ApplyTypeDefaults(17);
  EXPECT_EQ(loop->GetFormat().GetShapeCode(), 17);
  EXPECT_EQ(loop->GetFormat().GetShapeType(), 33);

  Box outside;
  SetType(&outside, kBoxTypeIfHead);
  outside.ApplyTypeDefaults(-1);
  EXPECT_EQ(outside.GetFormat().GetShapeCode(), 2);
  EXPECT_EQ(outside.GetFormat().GetShapeType(), 9);
  EXPECT_EQ(outside.GetFormat().Get(Field::Orientation), 0) << "no model, no diagram direction";
}

TEST_F(BoxLayerTest, UpdateFromARebuiltBox) {
  test::RecordingLines* lines = InstallLines(DiagramModel::kConnectorLineSlot);
  Box* tree = SetType(Add(QStringLiteral("(a) text")), kBoxTypeTreeHead);
  tree->SetMark(1);
  Box rebuilt(QStringLiteral("(a) text"));
  // The result tells whether the layout must be done again. With the same text it need not, but
  // the mark is cleared all the same.
  EXPECT_EQ(tree->UpdateFrom(rebuilt), 0);
  EXPECT_EQ(tree->GetBoxType(), kBoxTypeTreeHead) << "a Regular rebuilt box leaves a Tree Head";
  EXPECT_FALSE(tree->IsMarked());

  rebuilt.SetText(QStringLiteral("(a)"));
  EXPECT_EQ(tree->UpdateFrom(rebuilt), 1) << "the box became a hidden point";
  EXPECT_TRUE(tree->IsHidden());

  rebuilt.SetText(QStringLiteral("(a) new"));
  // Both the old and the new text have something after the prefix, so neither is a hidden point
  // and the text is the only thing that changes.
  tree->SetText(QStringLiteral("(a) old"));
  EXPECT_EQ(tree->UpdateFrom(rebuilt), 0) << "a new text alone does not change the layout";
  EXPECT_EQ(tree->GetText(), QStringLiteral("(a) new"));

  rebuilt.GetFormat().Set(Field::NoLines, 1);
  EXPECT_EQ(tree->UpdateFrom(rebuilt), 0);
  // Switching the lines off is settled without a new layout: the connector lines are told about
  // the box, exactly once over all the updates so far.
  EXPECT_EQ(lines->visibilityFor, std::vector<const Box*>{tree});

  // The changes pile up in rebuilt. Each update carries them over to tree, so in the next turn
  // only the newest one differs, and each has to ask for a new layout by itself.
  for (auto change : {+[](Box& b) { b.SetFirstScriptLine(7); }, +[](Box& b) { b.GetFormat().SetBranch(true); },
                      +[](Box& b) { b.GetFormat().SetAssistant(true); },
                      +[](Box& b) { b.GetFormat().Set(Field::BoxType, kBoxTypeLoopHead); }}) {
    change(rebuilt);
    EXPECT_EQ(tree->UpdateFrom(rebuilt), 1);
  }
  EXPECT_EQ(tree->GetFirstScriptLine(), 7);
  // A Loop Head does replace the Tree Head, unlike the Regular type at the start of this test.
  EXPECT_EQ(tree->GetBoxType(), kBoxTypeLoopHead);
}

// --- Structure check.

TEST_F(BoxLayerTest, DecisionHeadsAreCheckedForTheirChoices) {
  struct Case {
    int type;
    int branches;
    int resultType;
    std::vector<int> warnings;
  };
  // Two choices are the limit for an If Head: with three it turns into a Case Head and warns. No
  // choices give a warning that depends on the type, and the type stays.
  const Case cases[] = {
      {kBoxTypeIfHead, 3, kBoxTypeCaseHead, {kWarnIfTooManyChoices}},
      {kBoxTypeIfHead, 2, kBoxTypeIfHead, {}},
      {kBoxTypeIfHead, 0, kBoxTypeIfHead, {kWarnIfWithoutChoices}},
      {kBoxTypeCaseHead, 0, kBoxTypeCaseHead, {kWarnCaseWithoutChoices}},
  };
  for (const Case& c : cases) {
    // The warning list is global and would otherwise still hold the warnings of the row before.
    SyntaxWarningList::Global().RemoveAll();
    Box* head = SetType(Add(QStringLiteral("head"), root), c.type);
    head->SetFirstScriptLine(5);
    // The plain child is no choice, so the rows without branches must warn although the head has a
    // child.
    Add(QStringLiteral("flow"), head);
    for (int i = 0; i < c.branches; ++i) SetType(Add(QStringLiteral("(b)"), head), kBoxTypeRegular, true);
    head->CheckStructure();
    EXPECT_EQ(head->GetBoxType(), c.resultType);
    EXPECT_EQ(Warnings(), c.warnings) << "type " << c.type << " branches " << c.branches;
    if (c.resultType != c.type) {
      EXPECT_EQ(head->GetFormat().GetShapeType(), 21);
    }
    for (const SyntaxWarning& w : SyntaxWarningList::Global().Warnings()) EXPECT_EQ(w.line, 5);
  }
}

TEST_F(BoxLayerTest, AFlowAdoptsTheNextBoxAtTheSameDepthOrDeeper) {
  Box* a = Add(QStringLiteral("a"), root, 1);
  Box* b = Add(QStringLiteral("b"), nullptr, 1);
  Box* c = Add(QStringLiteral("c"), nullptr, 2);
  Box* d = Add(QStringLiteral("d"), nullptr, 0);
  // One call settles the whole chain: a takes b at its own depth 1, b takes c at depth 2, and d at
  // depth 0 is left alone.
  a->CheckStructure();
  EXPECT_EQ(b->GetParent(), a);
  EXPECT_EQ(c->GetParent(), b);
  EXPECT_EQ(d->GetParent(), nullptr) << "a shallower box ends the flow";
}

TEST_F(BoxLayerTest, ATreeHeadTakesTheDeeperBoxesThatFollow) {
  Box* head = SetType(Add(QStringLiteral("head"), root, 0), kBoxTypeTreeHead);
  Box* a = Add(QStringLiteral("a"), nullptr, 1);
  Box* a1 = Add(QStringLiteral("a1"), nullptr, 2);
  Box* b = SetType(Add(QStringLiteral("b"), nullptr, 1), kBoxTypeLoopHead);
  Box* other = Add(QStringLiteral("other"), root, 1);
  Box* after = Add(QStringLiteral("after"), nullptr, 1);
  // Having become a Tree Head, a can take a1 at depth 2 in its turn. The box other already hangs
  // under the root and ends the walk, so after stays loose although its depth of 1 would fit under
  // head.
  head->CheckStructure();
  EXPECT_EQ(Children(head), (std::vector<Box*>{a, b}));
  EXPECT_EQ(a->GetBoxType(), kBoxTypeTreeHead) << "a Regular box under a tree becomes a Tree Head";
  EXPECT_EQ(b->GetBoxType(), kBoxTypeLoopHead);
  EXPECT_EQ(a1->GetParent(), a);
  EXPECT_EQ(other->GetParent(), root);
  EXPECT_EQ(after->GetParent(), nullptr) << "a top-level box ends the walk";
}

TEST_F(BoxLayerTest, LoopsDropTheBranchFlagAndAssistantsNeedATreeHead) {
  Box* loop = SetType(Add(QStringLiteral("loop"), root), kBoxTypeLoopHead);
  Box* body = SetType(Add(QStringLiteral("(x) body"), loop), kBoxTypeRegular, true);
  loop->CheckStructure();
  EXPECT_FALSE(body->IsBranch());

  Box* regular = Add(QStringLiteral("r"), root, 0);
  Box* assistant = Add(QStringLiteral("as"), regular, 1);
  assistant->GetFormat().SetAssistant(true);
  Box* next = Add(QStringLiteral("n"), nullptr, 1);
  // Under a Regular box the assistant flag is dropped, and the box then acts as an ordinary step:
  // it takes next, which follows at the same depth. The assistant under the Tree Head below keeps
  // its flag and adopts nothing.
  assistant->CheckStructure();
  EXPECT_FALSE(assistant->IsAssistant());
  EXPECT_EQ(next->GetParent(), assistant);

  Box* tree = SetType(Add(QStringLiteral("t"), root, 0), kBoxTypeTreeHead);
  Box* kept = Add(QStringLiteral("as"), tree, 1);
  kept->GetFormat().SetAssistant(true);
  Box* follower = Add(QStringLiteral("f"), nullptr, 1);
  kept->CheckStructure();
  EXPECT_TRUE(kept->IsAssistant());
  EXPECT_EQ(follower->GetParent(), nullptr) << "an assistant takes nothing";
}

TEST_F(BoxLayerTest, ALongFlowIsCheckedAndWalkedWithoutDeepRecursion) {
  constexpr int kCount = 100000;
  Box* first = Add(QStringLiteral("0"), root);
  // The boxes are added without a parent, and CheckStructure chains each under the one before. The
  // tree ends up as deep as the list is long, so one nested call per level could exhaust the
  // stack.
  for (int i = 1; i < kCount; ++i) Add(QStringLiteral("x"));
  first->CheckStructure();
  first->MarkSubtree();
  int counter = 0;
  first->NumberTree(counter);
  EXPECT_EQ(counter, kCount);
  // In a chain the pre-order number equals the list order, so the last box must get 99999. Its
  // subtree flag shows that MarkSubtree reached the end as well.
  EXPECT_EQ(list.GetLast()->GetPosition(), kCount - 1);
  EXPECT_TRUE(static_cast<Box*>(list.GetLast())->GetSubtreeFlag());
}

TEST_F(BoxLayerTest, OrphanStepsAdoptByDepthAndBranch) {
  Box* head = SetType(Add(QStringLiteral("if"), nullptr, 1), kBoxTypeIfHead);
  Box* yes = SetType(Add(QStringLiteral("(y)"), nullptr, 2), kBoxTypeRegular, true);
  Box* inner = Add(QStringLiteral("inner"), nullptr, 3);
  Box* no = SetType(Add(QStringLiteral("(n)"), nullptr, 2), kBoxTypeRegular, true);
  Box* flow = Add(QStringLiteral("flow"), nullptr, 1);
  Box* later = Add(QStringLiteral("later"), nullptr, 1);
  // The walk takes the branches yes and no at depth 2, then flow, a plain box at the depth of
  // head, and stops there. It passes over inner because head already has a child by then.
  head->AdoptFollowers(0);
  EXPECT_EQ(Children(head), (std::vector<Box*>{yes, no, flow}));
  EXPECT_EQ(inner->GetParent(), nullptr) << "a deeper non-branch box only when there are no children yet";
  EXPECT_EQ(later->GetParent(), nullptr) << "the flow continuation ends the walk";

  Box* head2 = SetType(Add(QStringLiteral("if"), nullptr, 1), kBoxTypeIfHead);
  Box* first = Add(QStringLiteral("first"), nullptr, 2);
  Box* second = Add(QStringLiteral("second"), nullptr, 2);
  Box* same = Add(QStringLiteral("same"), nullptr, 1);
  // With no children yet, head2 takes the plain deeper box first. That makes second one too many,
  // by the same rule that kept inner out above.
  head2->AdoptFollowers(1);
  EXPECT_EQ(Children(head2), std::vector<Box*>{first});
  EXPECT_EQ(second->GetParent(), nullptr);
  EXPECT_EQ(same->GetParent(), nullptr) << "noFlow keeps the flow continuation out";
}

// --- Flag queries.

TEST_F(BoxLayerTest, LockedAncestorsHoldTheirMarkedSubtrees) {
  Box* grand = Add(QStringLiteral("g"), root);
  Box* parent = Add(QStringLiteral("p"), grand);
  Box* box = Add(QStringLiteral("b"), parent);
  EXPECT_EQ(grand->IsHeldByLockedAncestor(), 0);
  // The absolute lock alone holds nothing. The subtree marks must run unbroken from the locked box
  // down to the parent of the box asked about, whose own mark the test never sets.
  grand->SetPositionLock(kLockAbsolute);
  grand->SetState(Box::kSubtreeMark, true);
  EXPECT_EQ(box->IsHeldByLockedAncestor(), 0) << "the parent carries no mark";
  parent->SetState(Box::kSubtreeMark, true);
  EXPECT_EQ(box->IsHeldByLockedAncestor(), 1);
  EXPECT_EQ(box->IsHeldByUnselectedLockedAncestor(), 1);
  // A selected box on the way up lifts the hold for this variant only; the lock and the marks are
  // unchanged.
  parent->SetSelected(1);
  EXPECT_EQ(box->IsHeldByUnselectedLockedAncestor(), 0);
  grand->SetPositionLock(kLockRelative);
  EXPECT_EQ(box->IsHeldByLockedAncestor(), 0);
}

TEST_F(BoxLayerTest, FlaggedDescendantsStopAtTheStopBox) {
  Box* top = Add(QStringLiteral("top"));
  Box* a = Add(QStringLiteral("a"), top);
  Box* a1 = Add(QStringLiteral("a1"), a);
  // A box starts out with the new bit, which is the flag this search looks for, so it is cleared
  // everywhere before single boxes get it back.
  for (Box* b : {top, a, a1}) b->SetState(Box::kNewBox, false);
  EXPECT_EQ(a1->HasFlaggedDescendant(nullptr), 0) << "a leaf";
  a1->SetState(Box::kNewBox, true);
  EXPECT_EQ(top->HasFlaggedDescendant(nullptr), 1);
  // The search does not go below the stop box, so the flag on a1 stays unseen. With top itself as
  // the stop box there is nothing left to search.
  EXPECT_EQ(top->HasFlaggedDescendant(a), 0);
  EXPECT_EQ(top->HasFlaggedDescendant(top), 0);
  a->SetState(Box::kNewBox, true);
  EXPECT_EQ(top->HasFlaggedDescendant(a), 1) << "the stop box itself is still tested";
}

TEST(BoxData, NumbersInAndOut) {
  Box box;
  box.GetDataValues().Add(DataValue(1.5));
  box.GetDataValues().Add(DataValue(2.5));
  QList<double> numbers;
  box.GetDataNumbers(numbers);
  EXPECT_EQ(numbers, (QList<double>{1.5, 2.5}));
  // The list is shorter than the stored values, so only the first is overwritten, 1.5 by 7.0, and
  // the second keeps 2.5.
  box.SetDataNumbers({7.0});
  EXPECT_EQ(box.GetDataValues().GetAt(0).GetNumber(), 7.0);
  EXPECT_EQ(box.GetDataValues().GetAt(1).GetNumber(), 2.5);
  box.AddMoveValue(3, -2);
  EXPECT_EQ(box.GetMoveTotal(), Point(3, -2));
}

}  // namespace
}  // namespace vorrel
