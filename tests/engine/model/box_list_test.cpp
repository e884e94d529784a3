/*
 * Tests the list that holds the boxes of a layer, from its binary form to its editing operations.
 * A box stands in two structures at once, the list order and the tree below the root: Add appends
 * to the list and hangs the box in the tree only when a parent is given. Link entries and anchored
 * shapes name boxes by list position, so much of what is checked here is that positions, tree
 * links and side tables still agree after reading, rebuilding, moving or deleting. Recording line
 * objects stand in the model's slots where a test needs to see which calls reach them.
 */
#include "engine/model/analysis_data.h"
#include "engine/model/box_list.h"
#include "engine/model/box_record.h"
#include "engine/model/box_test_support.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/property_record.h"
#include "engine/model/test_objects.h"
#include "engine/model/value_text.h"
#include "engine/platform/archive.h"
#include "support/file_version_guard.h"
#include "support/hex_fixture.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::AnchoredShape;
using test::BoxLayerTest;
using test::FileVersionGuard;
using test::LoadHexFixture;
using Field = BoxFormat::Field;

// Writes into a fresh archive, so the result holds the section's bytes and nothing else and can be
// compared or cut up.
QByteArray Section(BoxList& list) {
  Archive ar;
  BoxList::WriteSection(ar, list);
  return ar.Data();
}

// --- The box section.

TEST_F(BoxLayerTest, AnEmptyListWritesNothingAndReadsNothing) {
  EXPECT_TRUE(Section(list).isEmpty());
  // The two sides differ for an empty list: the writer puts out no bytes at all, not even a count,
  // while the reader takes a four-byte zero count and leaves the list empty.
  Archive in(QByteArray::fromHex("00000000"));
  BoxList::ReadSection(in, list);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_TRUE(in.AtEnd());
}

TEST_F(BoxLayerTest, OneTopLevelBoxWritesItsRecordParentAndFourZeroCounts) {
  Box* box = Add(QStringLiteral("only"), root);
  Archive record;
  WriteBox(record, *box);
  // Numbers are stored low byte first, so the count of 1 is 01000000. The parent entry FFFFFFFF is
  // -1, which stands for the root, and the four zeros are the counts of empty tables.
  const QByteArray expected = QByteArray::fromHex("01000000") + record.Data() +
                              QByteArray::fromHex("FFFFFFFF" "00000000" "00000000" "00000000" "00000000");
  EXPECT_EQ(Section(list), expected);
}

TEST_F(BoxLayerTest, SectionRoundTripIsByteIdentical) {
  // The tree is a with b and d below it, c below b, and e beside a, while the list order is a, b,
  // c, d, e. Positions 0 to 4 in the checks below refer to that order.
  Box* a = Add(QStringLiteral("a"), root);
  Box* b = Add(QStringLiteral("b"), a);
  Add(QStringLiteral("c"), b);
  Box* d = Add(QStringLiteral("d"), a);
  Add(QStringLiteral("e"), root);
  a->GetFormat().Set(Field::ExpandState, 0);
  d->GetAttachments().Insert(QStringLiteral("x.doc"), {}, {});
  list.GetPageShiftsAcross() = {30, 60};
  list.GetPageShiftsDown() = {45};
  list.RebuildIndex(1);
  LinkEntry linkTo;
  linkTo.Parse(QStringLiteral("Target:Layer 2"));
  // Position 3 is d. The entry's box pointer is not set here; the reader has to find it from the
  // position.
  linkTo.m_position = 3;
  linkTo.m_probability = 40;
  linkTo.m_group = 2;
  list.GetLinkToEntries().Add(linkTo);
  LinkEntry label;
  label.Parse(QStringLiteral("Target"));
  label.m_position = 0;
  list.GetLinkLabels().Add(label);
  const QByteArray first = Section(list);

  // Reading into a second model makes sure that no box or link of the first one can satisfy the
  // checks.
  DiagramModel other;
  BoxList& copy = *other.GetBoxList();
  Archive in(first);
  BoxList::ReadSection(in, copy);
  EXPECT_TRUE(in.AtEnd());
  // Comparing the bytes of a second write covers the stored fields that have no check of their own
  // below.
  EXPECT_EQ(Section(copy), first);
  const std::vector<Box*> boxes = copy.GetBoxes();
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(Children(other.GetRootBox()), (std::vector<Box*>{boxes[0], boxes[4]}));
  EXPECT_EQ(Children(boxes[0]), (std::vector<Box*>{boxes[1], boxes[3]}));
  EXPECT_EQ(boxes[2]->GetParent(), boxes[1]);
  EXPECT_EQ(boxes[0]->GetExpandState(), 0) << "the stored expand state survives the re-linking";
  ASSERT_EQ(copy.GetLinkToEntries().GetCount(), 1);
  EXPECT_EQ(copy.GetLinkToEntries().GetAt(0).m_box, boxes[3]);
  EXPECT_EQ(copy.GetLinkToEntries().GetAt(0).m_probability, 40);
  EXPECT_EQ(copy.GetAttachmentBoxes(), std::vector<Box*>{boxes[3]});
  // Numbers start at 1 and positions at 0, so the last of the five boxes has number 5.
  EXPECT_EQ(boxes[4]->GetNumber(), 5);
}

TEST_F(BoxLayerTest, ReadingClearsTheNewAndPathBits) {
  Box* box = Add(QStringLiteral("a"), root);
  // A new box carries kNewBox from the start, so only the other two bits are set by hand.
  box->SetState(Box::kPathHighlight, true);
  box->GetStyle().flags |= StyleAttributes::kTopLevelCopy;
  DiagramModel other;
  Archive in(Section(list));
  BoxList::ReadSection(in, *other.GetBoxList());
  const Box* read = other.GetBoxList()->GetAt(0);
  EXPECT_FALSE(read->HasState(Box::kNewBox));
  EXPECT_FALSE(read->HasState(Box::kPathHighlight));
  EXPECT_FALSE(read->GetStyle().flags & StyleAttributes::kTopLevelCopy);
  // Reading also asks for a layout of the layer.
  EXPECT_EQ(other.GetBoxList()->GetLayoutPending(), 1);
}

TEST_F(BoxLayerTest, Version6290SectionsHaveNoParentTable) {
  // The guard switches the file version for its lifetime, and the reader chooses the section's
  // format by it.
  FileVersionGuard version(6290);
  Archive in(LoadHexFixture(QStringLiteral("boxes/box_section_6290.hex")));
  BoxList::ReadSection(in, list);
  EXPECT_TRUE(in.AtEnd());
  ASSERT_EQ(list.GetCount(), 2);
  // Without a parent table the boxes get into the list only: they have no parent, and the root has
  // no children.
  EXPECT_EQ(list.GetAt(0)->GetParent(), nullptr);
  EXPECT_EQ(list.GetAt(1)->GetParent(), nullptr);
  EXPECT_EQ(root->GetFirstChild(), nullptr);
  EXPECT_EQ(list.GetAt(1)->GetText(), QStringLiteral("B"));
  EXPECT_EQ(list.GetPageShiftsAcross(), std::vector<qint32>{40});
}

TEST_F(BoxLayerTest, Version6304LinkEntriesHaveNoProbabilityOrGroup) {
  FileVersionGuard version(6304);
  Archive in(LoadHexFixture(QStringLiteral("boxes/box_section_6304.hex")));
  BoxList::ReadSection(in, list);
  EXPECT_TRUE(in.AtEnd());
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetAt(0)->GetParent(), root);
  EXPECT_EQ(list.GetAt(1)->GetParent(), list.GetAt(0));
  ASSERT_EQ(list.GetLinkToEntries().GetCount(), 1);
  const LinkEntry& entry = list.GetLinkToEntries().GetAt(0);
  EXPECT_EQ(entry.m_label, QStringLiteral("L"));
  EXPECT_EQ(entry.m_layer, QStringLiteral("Layer 2"));
  // Fields that the older format lacks must get their defaults, not stay unset.
  EXPECT_EQ(entry.m_probability, LinkEntry::kNoProbability);
  EXPECT_EQ(entry.m_group, 0);
  // The stored position is resolved to a box for the entries that point elsewhere; the label entry
  // below keeps a null box.
  EXPECT_EQ(entry.m_box, list.GetAt(1));
  ASSERT_EQ(list.GetLinkLabels().GetCount(), 1);
  EXPECT_EQ(list.GetLinkLabels().GetAt(0).m_box, nullptr);
}

TEST_F(BoxLayerTest, ParentTableRefusesPositionsOutsideTheListAndCycles) {
  // These six are in the list but not in the tree, which is the state in which the table may still
  // give a box a parent.
  for (int i = 0; i < 6; ++i) Add(QStringLiteral("b%1").arg(i));
  Box* placed = Add(QStringLiteral("placed"), root);
  Archive table;
  // Each number is the parent position for the box at the same place in the list. They are applied
  // in order, so of two entries that would form a ring the first one wins: b0 goes under b1, and
  // b1 under b0 is then refused.
  for (qint32 p : {1, 0, 9, -7, 2, 5, 0}) table.WriteInt32(p);
  Archive in(table.Data());
  list.ReadParentTable(in);
  const std::vector<Box*> boxes = list.GetBoxes();
  EXPECT_EQ(boxes[0]->GetParent(), boxes[1]);
  EXPECT_EQ(boxes[1]->GetParent(), nullptr) << "under its own child it would close a cycle";
  EXPECT_EQ(boxes[2]->GetParent(), nullptr) << "position beyond the list";
  // Of the negative numbers only -1 means the root, so -7 gives no parent.
  EXPECT_EQ(boxes[3]->GetParent(), nullptr);
  EXPECT_EQ(boxes[4]->GetParent(), boxes[2]);
  EXPECT_EQ(boxes[5]->GetParent(), nullptr) << "its own parent";
  EXPECT_EQ(placed->GetParent(), root) << "a box that stands in the tree stays";
  // Neither b1 nor placed, which both name position 0, may end up below b0.
  EXPECT_EQ(Children(boxes[0]), std::vector<Box*>{});
}

TEST_F(BoxLayerTest, ParentTableBuildsADeepChainAndRefusesTheLinkThatClosesIt) {
  // Each box under the one before, and the first under the last: every link
  // but the last one stands, which would make the chain a ring.
  constexpr int kDepth = 3000;
  for (int i = 0; i < kDepth; ++i) Add(QStringLiteral("b%1").arg(i));
  Archive table;
  // Box 0 goes under box 2999 first. Boxes 1 to 2998 then follow their predecessors, and the final
  // entry, 2999 under 2998, would lead back through the whole chain to 2999.
  table.WriteInt32(kDepth - 1);
  for (int i = 1; i < kDepth; ++i) table.WriteInt32(i - 1);
  Archive in(table.Data());
  list.ReadParentTable(in);
  const std::vector<Box*> boxes = list.GetBoxes();
  EXPECT_EQ(boxes[0]->GetParent(), boxes[kDepth - 1]);
  // The assertion ends the test at the first wrong link, where an expectation could report
  // thousands.
  for (int i = 1; i < kDepth - 1; ++i) ASSERT_EQ(boxes[i]->GetParent(), boxes[i - 1]) << i;
  EXPECT_EQ(boxes[kDepth - 1]->GetParent(), nullptr);
}

TEST_F(BoxLayerTest, ParentlessBoxesAreWrittenSoThatTheyReadBackParentless) {
  Add(QStringLiteral("top"), root);
  // In the list without a parent. The table must tell this apart from a child of the root, for
  // which -1 is already taken.
  Add(QStringLiteral("loose"));
  DiagramModel other;
  Archive in(Section(list));
  BoxList::ReadSection(in, *other.GetBoxList());
  EXPECT_EQ(other.GetBoxList()->GetAt(0)->GetParent(), other.GetRootBox());
  EXPECT_EQ(other.GetBoxList()->GetAt(1)->GetParent(), nullptr);
}

TEST_F(BoxLayerTest, ADamagedSectionLeavesTheListAsItWas) {
  DiagramModel source;
  BoxList& sourceList = *source.GetBoxList();
  auto* a = new Box(QStringLiteral("a"));
  sourceList.AddBox(a);
  source.GetRootBox()->AddChild(a);
  auto* b = new Box(QStringLiteral("b"));
  sourceList.AddBox(b);
  a->AddChild(b);
  sourceList.GetPageShiftsDown() = {7};
  const QByteArray bytes = Section(sourceList);

  Box* existing = Add(QStringLiteral("existing"), root);
  list.GetPageShiftsAcross() = {1};
  // The cuts leave just the count, a piece of the data, half of it, and everything but the last
  // byte. The same list is used for each, so whatever one failed read left behind would also show
  // in the next round.
  for (qsizetype cut : {qsizetype{4}, qsizetype{60}, bytes.size() / 2, bytes.size() - 1}) {
    Archive in(bytes.left(cut));
    EXPECT_THROW(BoxList::ReadSection(in, list), ArchiveError) << "cut at " << cut;
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(Children(root), std::vector<Box*>{existing});
    EXPECT_EQ(list.GetPageShiftsAcross(), std::vector<qint32>{1});
    // The source section holds a shift of 7 for this table, so a non-empty table here would mean
    // that a part was taken over before the read had finished.
    EXPECT_TRUE(list.GetPageShiftsDown().empty());
  }
  // Low byte first, FFFFFF7F is 2147483647. It replaces the four count bytes, and the rest of the
  // section stays as it was.
  Archive huge(QByteArray::fromHex("FFFFFF7F") + bytes.mid(4));
  EXPECT_THROW(BoxList::ReadSection(huge, list), ArchiveError) << "a count beyond the stream is refused";
  EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(BoxLayerTest, PreviousVersionListsReadTheirRecordsInPlace) {
  // ReadLegacy calls this once for each box to read its record. Here a record is simply a counted
  // string.
  const auto readText = [](Archive& ar, Box& box) {
    EXPECT_NE(box.GetOwner(), nullptr) << "the record reader sees the box in its list";
    box.SetText(ar.ReadCountedString());
  };
  Box* existing = Add(QStringLiteral("existing"));
  for (int version : {6269, 6270}) {
    FileVersionGuard guard(version);
    Archive out;
    out.WriteInt32(2);
    // From this version on an extra number follows the count. The reader must take it exactly
    // then, or the first string would begin four bytes off.
    if (version >= BoxList::kLegacyExtraVersion) out.WriteInt32(99);
    out.WriteCountedString(QStringLiteral("a"));
    out.WriteCountedString(QStringLiteral("b"));
    Archive in(out.Data());
    list.ReadLegacy(in, readText);
    EXPECT_TRUE(in.AtEnd()) << version;
  }
  // The old format is appended and does not replace: one existing box and twice two read ones make
  // 5.
  ASSERT_EQ(list.GetCount(), 5);
  EXPECT_EQ(list.GetAt(4)->GetText(), QStringLiteral("b"));

  // A count of 2, the extra number, and a good first string of one character. The second string
  // claims five characters but only one follows, so the failure comes when a box has already been
  // read.
  Archive damaged(QByteArray::fromHex("0200000000000000" "01000000" "6100" "05000000" "6200"));
  EXPECT_THROW(list.ReadLegacy(damaged, readText), ArchiveError);
  EXPECT_EQ(list.GetCount(), 5) << "the boxes of a damaged list are taken out again";
  EXPECT_EQ(list.GetAt(0), existing);
}

TEST_F(BoxLayerTest, MutatedSectionsAreReadWhollyOrNotAtAll) {
  Box* a = Add(QStringLiteral("(a) first"), root);
  Box* b = Add(QStringLiteral("second"), a);
  b->AddAttachment(QStringLiteral("x.doc"));
  b->GetDataValues().Add(DataValue(1, QStringLiteral("1")));
  Add(QStringLiteral("third"), b);
  list.GetPageShiftsDown() = {5};
  LinkEntry entry;
  entry.Parse(QStringLiteral("L:layer"));
  entry.m_position = 1;
  // Brings the index up to date before an entry that names a box by position is added.
  list.RebuildIndex(0);
  list.GetLinkToEntries().Add(entry);
  const QByteArray bytes = Section(list);

  // A fixed seed gives the same mutations on each run, so the round number in a message is enough
  // to find a failing case again. The unsigned arithmetic wraps by definition.
  std::uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (int round = 0; round < 400; ++round) {
    QByteArray mutated = bytes;
    // One to four bytes are overwritten at random places. The value is shifted down by 8 because
    // the low bits of such a generator repeat after short periods.
    for (int flips = 1 + next() % 4; flips > 0; --flips)
      mutated[static_cast<qsizetype>(next() % mutated.size())] = static_cast<char>(next() >> 8);
    // A new model for each round, so that a refused section must leave exactly nothing behind.
    DiagramModel other;
    BoxList& target = *other.GetBoxList();
    Archive in(mutated);
    try {
      BoxList::ReadSection(in, target);
    } catch (const ArchiveError&) {
      // Only ArchiveError counts as a proper refusal; another kind of exception would leave the
      // test as a failure.
      EXPECT_EQ(target.GetCount(), 0) << "round " << round;
      EXPECT_EQ(other.GetRootBox()->GetFirstChild(), nullptr);
      continue;
    }
    // What was read forms a tree: every parent chain ends.
    for (Box* box : target.GetBoxes()) {
      int steps = 0;
      // In a list of n boxes the longest chain has n steps, the last one to the root. The limit
      // stops the walk at n + 1, so a ring ends as a failed check and not as an endless loop.
      for (Box* p = box->GetParent(); p && steps <= target.GetCount(); p = p->GetParent()) ++steps;
      EXPECT_LE(steps, target.GetCount()) << "round " << round;
    }
  }
}

// --- The index and its tables.

TEST_F(BoxLayerTest, NumberingSkipsBoxesOfZeroWidth) {
  // The middle box has half width 0. It gets number 0 and uses none up, so the box after it is 2
  // and not 3.
  for (int half : {10, 0, 10}) Add(QStringLiteral("b"))->SetHalfSize({half, 10});
  list.NumberBoxes();
  std::vector<int> numbers;
  for (Box* b : list.GetBoxes()) numbers.push_back(b->GetNumber());
  EXPECT_EQ(numbers, (std::vector<int>{1, 0, 2}));
  // Positions outside the list give null on both sides, so the position -1 of an entry without a
  // box can be looked up as well.
  EXPECT_EQ(list.GetAt(3), nullptr);
  EXPECT_EQ(list.GetAt(-1), nullptr);
}

TEST_F(BoxLayerTest, AnIndexRebuildRefillsTheBoxTables) {
  Box* plain = Add(QStringLiteral("plain"));
  Box* attached = Add(QStringLiteral("attached"));
  attached->AddAttachment(QStringLiteral("a.doc"));
  Box* linked = Add(QStringLiteral("linked"));
  linked->GetFormat().Set(Field::LinkTo, 1);
  // The rebuild collects the boxes with attachments and those with a link into their own tables; a
  // plain box lands in neither.
  list.RebuildIndex(0);
  EXPECT_EQ(list.GetAttachmentBoxes(), std::vector<Box*>{attached});
  EXPECT_EQ(list.GetLinkBoxes(), std::vector<Box*>{linked});
  EXPECT_EQ(list.GetAt(0), plain);
}

// Link entries name their boxes by position; across every rebuild of the
// index (a layout forces one) they follow their boxes, and go with them.
TEST_F(BoxLayerTest, LinkEntriesFollowTheirBoxesAcrossIndexRebuilds) {
  Box* first = Add(QStringLiteral("first"));
  Box* labelled = Add(QStringLiteral("labelled"));
  Box* pointing = Add(QStringLiteral("pointing"));
  list.RebuildIndex(0);
  const auto entry = [](int position, const QString& label, Box* box = nullptr) {
    LinkEntry e;
    e.m_position = position;
    e.m_label = label;
    e.m_box = box;
    return e;
  };
  // A label is given its position alone, the LINKTO entry further down its box too. Both have to
  // be followed. An entry at -1 belongs to no box.
  list.GetLinkLabels().Add(entry(1, QStringLiteral("Desk")));
  list.GetLinkLabels().Add(entry(-1, QStringLiteral("Layer")));
  list.GetLinkToEntries().Add(entry(2, QStringLiteral("Desk"), pointing));
  // Rebuilds the index before it looks, then lists each entry's position with the text of the box
  // found there, labels first and LINKTO entries after them.
  const auto where = [this] {
    list.RebuildIndex(0);
    std::vector<std::pair<int, QString>> out;
    for (const LinkArray* links : {&list.GetLinkLabels(), &list.GetLinkToEntries()})
      for (const LinkEntry& e : links->Entries()) {
        const Box* box = list.GetAt(e.m_position);
        out.emplace_back(e.m_position, box ? box->GetText() : QString());
      }
    return out;
  };
  using Where = std::vector<std::pair<int, QString>>;

  list.RebuildIndex(1);
  EXPECT_EQ(where(), (Where{{1, "labelled"}, {-1, ""}, {2, "pointing"}})) << "a forced rebuild changes nothing";

  // The qualified name calls the insertion of the base class directly. The order is then new,
  // first, labelled, pointing, which puts the two linked boxes at 2 and 3.
  first->ListElement::InsertBefore(new Box(QStringLiteral("new")));
  EXPECT_EQ(where(), (Where{{2, "labelled"}, {-1, ""}, {3, "pointing"}})) << "a box before them moves them on";

  // Deleting the box also takes it out of the list, so pointing moves back from 3 to 2.
  delete labelled;
  EXPECT_EQ(where(), (Where{{-1, ""}, {2, "pointing"}})) << "a label goes with its box; the layer's own stays";

  delete pointing;
  EXPECT_EQ(where(), (Where{{-1, ""}})) << "so does a LINKTO entry";
}

// --- Whole-list operations.

TEST_F(BoxLayerTest, SubtreeMarksFollowTheListOrTheTree) {
  Box* a = Add(QStringLiteral("a"), root);
  Box* a1 = Add(QStringLiteral("a1"), a);
  Box* a11 = Add(QStringLiteral("a11"), a1);
  Box* hidden = Add(QStringLiteral("h"), a);
  hidden->GetFormat().SetVisible(false);
  Box* b = Add(QStringLiteral("b"), root);
  list.MarkSubtree(a);
  // With the list order a, a1, a11, h, b the scan passes over the hidden box between a11 and b and
  // still stops short of b.
  EXPECT_TRUE(a1->GetSubtreeFlag() && a11->GetSubtreeFlag());
  EXPECT_FALSE(hidden->GetSubtreeFlag()) << "invisible boxes are passed over in the list scan";
  EXPECT_FALSE(b->GetSubtreeFlag());
  // The result is the number of boxes gone through, not of flags taken away, for h and b had none.
  EXPECT_EQ(list.ClearSubtreeMarks(), 5);

  // A flag left on the head keeps MarkSubtree from doing anything, which is why the flags are
  // cleared between the steps of this test.
  a->SetState(Box::kSubtreeMark, true);
  list.MarkSubtree(a);
  EXPECT_FALSE(a1->GetSubtreeFlag()) << "an already flagged box changes nothing";
  list.ClearSubtreeMarks();

  list.SetGotoLogic(1);
  list.MarkSubtree(a);
  EXPECT_TRUE(hidden->GetSubtreeFlag()) << "with GOTO logic the tree links are followed";
  list.SetGotoLogic(0);
  list.ClearSubtreeMarks();

  // The given box itself is flagged, but not what hangs below it.
  list.MarkSubtreeExcept(a1);
  EXPECT_TRUE(a1->GetSubtreeFlag());
  EXPECT_FALSE(a11->GetSubtreeFlag());
  list.ClearSubtreeMarks();

  // Selecting a1 flags it and its descendants but nothing upwards, so its parent a stays without a
  // flag.
  b->SetSelected(1);
  a1->SetSelected(1);
  list.MarkSelectedSubtrees();
  EXPECT_TRUE(b->GetSubtreeFlag() && a1->GetSubtreeFlag() && a11->GetSubtreeFlag());
  EXPECT_FALSE(a->GetSubtreeFlag());
  // The mark is separate from the subtree flag and is taken from the selection alone.
  list.SetMarkOfSelected();
  EXPECT_TRUE(b->IsMarked());
  EXPECT_FALSE(a->IsMarked());
}

TEST_F(BoxLayerTest, BoundsOfSubtreesAndMovableBoxes) {
  Box* a = Add(QStringLiteral("a"), root);
  a->SetCenter({100, 100});
  Box* a1 = Add(QStringLiteral("a1"), a);
  a1->SetCenter({300, 200});
  Box* b = Add(QStringLiteral("b"), root);
  b->SetCenter({600, 100});
  // With the half size of 48 by 24, a covers (52, 76) to (148, 124) and a1 covers (252, 176) to
  // (348, 224). The result is the rectangle around both, and b at 600 plays no part in it.
  EXPECT_EQ(list.GetSubtreeBounds(a), Rect(52, 76, 348, 224));
  EXPECT_EQ(list.GetSubtreeBounds(nullptr), Rect());
  EXPECT_FALSE(a->GetSubtreeFlag()) << "the marks are cleared again";
  EXPECT_EQ(list.GetBounds(), Rect(52, 76, 648, 224));

  // GetMovableMarkedBounds goes by the subtree flags, so they have to be set first;
  // GetSubtreeBounds has cleared its own.
  list.MarkSubtree(a);
  a->SetPositionLock(kLockAbsolute);
  EXPECT_TRUE(list.GetMovableMarkedBounds().IsRectEmpty()) << "a locked box holds its marked subtree";
  a->SetPositionLock(kLockOff);
  EXPECT_EQ(list.GetMovableMarkedBounds(), Rect(52, 76, 348, 224));

  // Leaves b as the only new box, as new boxes start with this bit set.
  for (Box* box : {a, a1}) box->SetState(Box::kNewBox, false);
  EXPECT_EQ(list.GetNewBoxBounds(), b->GetRect());
  b->GetFormat().SetVisible(false);
  EXPECT_EQ(list.CountVisible(), 2);
  // An invisible box is left out even though it is still new.
  EXPECT_TRUE(list.GetNewBoxBounds().IsRectEmpty());
}

TEST_F(BoxLayerTest, SubtreeBoundsWithLinesAddTheLinesAndTheGrowthAsked) {
  Box* a = Add(QStringLiteral("a"), root);
  a->SetCenter({100, 100});  // (52, 76) to (148, 124)
  // The growth is added on all four sides: 52 - 11 = 41, 76 - 11 = 65, 148 + 11 = 159 and 124 + 11
  // = 135.
  EXPECT_EQ(list.GetSubtreeBoundsWithLines(a, {11, 11}), Rect(41, 65, 159, 135));
  test::RecordingLines* gotos = InstallLines(DiagramModel::kGotoLineSlot);
  gotos->subtreeBounds = {100, 100, 300, 130};
  // Box and lines are joined first, to (52, 76) to (300, 130), and then grown by 5 across and 2
  // down. A null box gives an empty rectangle that is not grown.
  EXPECT_EQ(list.GetSubtreeBoundsWithLines(a, {5, 2}), Rect(47, 74, 305, 132));
  EXPECT_EQ(list.GetSubtreeBoundsWithLines(nullptr, {5, 2}), Rect());
}

TEST_F(BoxLayerTest, FindBoxAtTakesTheLaterOfOverlappingBoxes) {
  Box* a = Add(QStringLiteral("a"));
  a->SetCenter({100, 100});
  Box* b = Add(QStringLiteral("b"));
  b->SetCenter({120, 100});
  // At x = 110 both boxes are hit, a reaching to 148 and b beginning at 72. The later one in the
  // list wins, unless it is invisible.
  EXPECT_EQ(list.FindBoxAt(110, 100), b);
  b->GetFormat().SetVisible(false);
  EXPECT_EQ(list.FindBoxAt(110, 100), a);
  EXPECT_EQ(list.FindBoxAt(500, 500), nullptr);
}

TEST_F(BoxLayerTest, MovesOffsetsAndLayoutResets) {
  Box* a = Add(QStringLiteral("a"), root);
  Box* a1 = Add(QStringLiteral("a1"), a);
  Box* a2 = Add(QStringLiteral("a2"), a);
  a2->SetPositionLock(kLockAbsolute);
  for (Box* box : {a, a1, a2}) {
    box->SetCenter({10, 10});
    box->SetBoxMove({1, 1});
  }
  a->SetClusterMove({5, 0});

  list.ApplyClusterMove(a);
  // Only the head's cluster move of (5, 0) is applied, so 10 becomes 15; the box's own move of (1,
  // 1) does not count. The subtree flag is left set.
  EXPECT_EQ(a1->GetCenter(), Point(15, 10));
  EXPECT_TRUE(a1->GetSubtreeFlag());

  EXPECT_EQ(list.FlagSubtreeForMove(a, 2), 1);
  EXPECT_EQ(a->GetMoveFlag(), 1);
  // The head gets 1 whatever value is passed, and an unlocked descendant gets none.
  EXPECT_EQ(a1->GetMoveFlag(), 0);
  EXPECT_EQ(a2->GetMoveFlag(), 2) << "locked descendants take the value";
  list.ClearMoveFlags();
  EXPECT_EQ(a2->GetMoveFlag(), 0);

  // Takes away the flags that ApplyClusterMove left, before another subtree operation starts from
  // the same head.
  list.ClearSubtreeMarks();
  list.ResetBoxMoveOfSubtree(a);
  EXPECT_EQ(a->GetBoxMove(), Point());
  // The 15 is from the cluster move above, which shifted the head along with its descendants. Only
  // its own move value is reset here.
  EXPECT_EQ(a->GetCenter(), Point(15, 10)) << "the head keeps its place";
  EXPECT_EQ(a1->GetCenter(), Point()) << "descendants are placed afresh";
  EXPECT_FALSE(a1->GetSubtreeFlag());

  list.GetPageShiftsAcross() = {3};
  a->SetLayoutLevel(4);
  // Unlike the reset of a subtree, this one sets the head's centre back too, along with the layout
  // level and the page shifts.
  list.ResetForLayout();
  EXPECT_TRUE(list.GetPageShiftsAcross().empty());
  EXPECT_EQ(a->GetCenter(), Point());
  EXPECT_EQ(a->GetLayoutLevel(), 0);
}

TEST_F(BoxLayerTest, MoveResetsSkipTableMembersAndLockedTopLevelBoxes) {
  // The model takes ownership of the list and hands back a plain pointer of the general type,
  // hence the cast.
  auto* tables = static_cast<DeploymentTableList*>(
      model.SetObjectList(DiagramModel::kDeploymentTableSlot, std::make_unique<DeploymentTableList>()));
  auto* table = new DeploymentTable;
  tables->Add(table);
  Box* member = Add(QStringLiteral("member"), root);
  // A child of the member but not in the table itself. Membership does not pass down the tree, so
  // its move value is reset while the parent's is kept.
  Box* free = Add(QStringLiteral("free"), member);
  table->AppendMember(member);
  member->SetSelected(1);
  for (Box* box : {member, free}) box->SetBoxMove({2, 2});
  list.ResetMoveValuesOutsideTables();
  EXPECT_EQ(member->GetBoxMove(), Point(2, 2));
  EXPECT_EQ(free->GetBoxMove(), Point());

  test::RecordingLines* lines = InstallLines(DiagramModel::kConnectorLineSlot);
  member->SetPositionLock(kLockAbsolute);
  free->SetSelected(1);
  free->SetBoxMove({2, 2});
  list.RefreshSelectedConnections();
  // Two boxes are selected, but the edited lines are cleared once for the whole call.
  EXPECT_EQ(lines->clearedEdited, 1);
  EXPECT_EQ(member->GetBoxMove(), Point(2, 2));
  EXPECT_EQ(free->GetBoxMove(), Point());
}

TEST_F(BoxLayerTest, DataValuesOfAllBoxes) {
  Box* a = Add(QStringLiteral("a"));
  Box* b = Add(QStringLiteral("b"));
  EXPECT_EQ(list.AddValuesToAllBoxes({}), 0);
  EXPECT_EQ(list.AddValuesToAllBoxes({ValueText(1, QStringLiteral("1")), ValueText(2, QStringLiteral("2"))}), 2);
  list.InsertValueInAllBoxes(0, 9);
  EXPECT_EQ(b->GetDataValues().GetAt(0).GetNumber(), 9);
  // Insertion counts places from 0 and removal from 1, so this takes out the 9 just put in front
  // and leaves 1 and 2.
  list.RemoveValueFromAllBoxes(1);
  QList<double> numbers;
  a->GetDataNumbers(numbers);
  EXPECT_EQ(numbers, (QList<double>{1, 2}));
  // The argument names the values to keep, so an empty one removes them all.
  list.KeepValuesOfAllBoxes({});
  EXPECT_TRUE(a->GetDataValues().IsEmpty());
}

TEST_F(BoxLayerTest, PropertiesShapesAndLabelOnlyBranches) {
  Box* a = Add(QStringLiteral("a"));
  Box* b = Add(QStringLiteral("b"));
  a->SetSelected(1);
  // Cleared first, so that the 1 checked below can only come from applying the properties.
  list.SetLayoutPending(0);
  PropertyRecord record;
  record.textColor = 8;
  record.halfSize = {60, 20};
  list.ApplyPropertiesToSelected(record);
  EXPECT_EQ(a->GetTextStyle().colourIndex, 8);
  EXPECT_EQ(a->GetHalfSize(), Size(60, 20));
  EXPECT_EQ(b->GetHalfSize(), Size(48, 24));
  EXPECT_EQ(list.GetLayoutPending(), 1);

  // This operation goes by the scope bit and not by the selection, which is on a.
  b->SetState(Box::kInScope, true);
  list.SetShapeOfScopedBoxes(5);
  EXPECT_EQ(b->GetFormat().GetShapeType(), 5);

  test::RecordingLines* lines = InstallLines(DiagramModel::kConnectorLineSlot);
  Box* decision = Add(QStringLiteral("if"), root);
  decision->GetFormat().Set(Field::BoxType, kBoxTypeIfHead);
  Box* label = Add(QStringLiteral("(yes)"), decision);
  label->GetFormat().SetBranch(true);
  Box* named = Add(QStringLiteral("(no) stop"), decision);
  named->GetFormat().SetBranch(true);
  // Starts with no size, so that the check below shows the update giving a branch with text its
  // normal size back.
  named->SetHalfSize({});
  list.UpdateLabelOnlyBranches();
  EXPECT_EQ(label->GetHalfSize(), Size(48, 24)) << "no line starts at it";
  EXPECT_EQ(named->GetHalfSize(), Size(48, 24)) << "it has a text of its own";
  // Now a connector starts at the branch that has nothing but its label, and the box shrinks to
  // nothing. Both conditions are needed: before this line it kept its size.
  lines->startBoxes = {label};
  list.UpdateLabelOnlyBranches();
  EXPECT_EQ(label->GetHalfSize(), Size());
}

// --- Deleting boxes.

class BoxDeletionTest : public BoxLayerTest {
 protected:
  // Surrounds four boxes with things that refer to them: table members, path steps, shapes, a link
  // entry and lines. The boxes stand at positions 0 to 3 in the order a, a1, a2, b, which the
  // shapes and the link entry rely on.
  BoxDeletionTest() {
    connectors = InstallLines(DiagramModel::kConnectorLineSlot);
    gotos = InstallLines(DiagramModel::kGotoLineSlot);
    shapes = model.SetObjectList(DiagramModel::kFreeShapeSlot, std::make_unique<ObjectList>());
    tables = static_cast<DeploymentTableList*>(
        model.SetObjectList(DiagramModel::kDeploymentTableSlot, std::make_unique<DeploymentTableList>()));
    table = new DeploymentTable;
    tables->Add(table);
    model.SetAnalysisData(&analysis);
    // a with children a1 (marked) and a2; b after them.
    a = Add(QStringLiteral("a"), root);
    a1 = Add(QStringLiteral("a1"), a);
    a2 = Add(QStringLiteral("a2"), a);
    b = Add(QStringLiteral("b"), root);
    list.RebuildIndex(0);
    table->AppendMember(a1);
    table->AppendMember(b);
    // The first path runs through a box that will be deleted and one that stays, the second
    // through b alone, so it shows whether an untouched path is left as it is.
    path = analysis.AddNewPath();
    path->AddStep(a);
    path->AddStep(a1);
    other = analysis.AddNewPath();
    other->AddStep(b);
    // A shape holds the position of its box, not a pointer, so each deletion before that box makes
    // the number out of date until it is remapped.
    onA1 = new AnchoredShape(1);
    onA2 = new AnchoredShape(2);
    onB = new AnchoredShape(3);
    for (AnchoredShape* s : {onA1, onA2, onB}) shapes->Add(s);
    LinkEntry entry;
    entry.m_position = 1;
    entry.m_box = a1;
    list.GetLinkToEntries().Add(entry);
    // The one marked box. DeleteMarked and DeleteMarkedQuietly go by it, while DeleteBox is given
    // its box directly.
    a1->SetMark(1);
  }

  AnalysisData analysis;
  // These two only record which deletion was asked of them, so the tests can tell the three ways
  // of deleting apart.
  test::RecordingLines* connectors = nullptr;
  test::RecordingLines* gotos = nullptr;
  ObjectList* shapes = nullptr;
  DeploymentTableList* tables = nullptr;
  DeploymentTable* table = nullptr;
  AnalysisPath* path = nullptr;
  AnalysisPath* other = nullptr;
  AnchoredShape* onA1 = nullptr;
  AnchoredShape* onA2 = nullptr;
  AnchoredShape* onB = nullptr;
  Box* a = nullptr;
  Box* a1 = nullptr;
  Box* a2 = nullptr;
  Box* b = nullptr;
};

TEST_F(BoxDeletionTest, DeleteMarkedTakesEverythingThatHangsOnTheBoxes) {
  list.DeleteMarked();
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(Children(a), std::vector<Box*>{a2});
  EXPECT_EQ(connectors->deletedOfMarked, 1);
  EXPECT_EQ(gotos->deletedOfMarked, 1);
  // The path is emptied altogether, although only a1 was deleted and its other step, a, is still
  // there.
  EXPECT_TRUE(path->GetSteps().empty());
  EXPECT_EQ(other->GetSteps().size(), 1u);
  EXPECT_EQ(table->GetMembers(), std::vector<RectObject*>{b});
  EXPECT_EQ(onA1->m_box, -1) << "detached";
  // With a1 gone from position 1, a2 moves from 2 to 1 and b from 3 to 2, and the shapes are
  // changed to match.
  EXPECT_EQ(onA2->m_box, 1) << "remapped to the box's new position";
  EXPECT_EQ(onB->m_box, 2);
  EXPECT_EQ(list.GetLinkToEntries().GetCount(), 0);
}

TEST_F(BoxDeletionTest, DeleteMarkedQuietlyLeavesLinksAndReportsWhetherItDeleted) {
  EXPECT_TRUE(list.DeleteMarkedQuietly());
  EXPECT_EQ(connectors->deletedWithMarkedOrMissing, 1);
  EXPECT_EQ(gotos->deletedWithMarkedOrMissing, 1);
  EXPECT_EQ(onA1->m_box, -1);
  // The box itself is now at 2. This variant detaches the shapes of deleted boxes but leaves the
  // positions of the rest as they were.
  EXPECT_EQ(onB->m_box, 3) << "the caller remaps";
  EXPECT_TRUE(path->GetSteps().empty());
  EXPECT_EQ(table->GetMembers(), std::vector<RectObject*>{b});
  // The marked box went with the first call, so there is nothing left to delete and the result is
  // false.
  EXPECT_FALSE(list.DeleteMarkedQuietly());
}

TEST_F(BoxDeletionTest, DeleteBoxTakesOneBox) {
  list.DeleteBox(b);
  EXPECT_EQ(Children(root), std::vector<Box*>{a});
  EXPECT_EQ(connectors->deletedFor, std::vector<const Box*>{b});
  EXPECT_EQ(gotos->deletedFor, std::vector<const Box*>{b});
  EXPECT_TRUE(other->GetSteps().empty());
  // The marked a1 stays a member, for this call does not look at marks.
  EXPECT_EQ(table->GetMembers(), std::vector<RectObject*>{a1});
  EXPECT_EQ(onB->m_box, 3) << "anchored objects are not touched";
  EXPECT_EQ(list.GetCount(), 3);
}

TEST_F(BoxLayerTest, RemovingAllBoxesLeavesTheRootWithoutChildren) {
  Add(QStringLiteral("a"), root);
  list.RemoveAll();
  // The root must not keep a link to a deleted box; the next child added is then its only one.
  EXPECT_EQ(root->GetFirstChild(), nullptr);
  Add(QStringLiteral("b"), root);
  EXPECT_EQ(root->GetChildCount(), 1);
}

// --- Script lines.

TEST_F(BoxLayerTest, FindingBoxesByScriptLine) {
  Box* a = AddAt(2, 3);
  Box* b = AddAt(5, 8);
  Box* c = AddAt(10, 10);
  int position = 0;
  // The position is where the search begins and is moved one past the hit, here from 0 to 2 for
  // the box at 1, so the same call again finds the next box. A last argument of -1 means no upper
  // limit.
  EXPECT_EQ(list.FindNextBoxInLines(4, position, -1), b);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(list.FindNextBoxInLines(4, position, -1), c);
  position = 0;
  EXPECT_EQ(list.FindNextBoxInLines(5, position, 5), nullptr) << "from equal to to finds nothing";
  EXPECT_EQ(list.FindNextBoxInLines(6, position, 9), nullptr) << "the next box starts beyond to";
  position = 0;
  EXPECT_EQ(list.FindBoxStartingAt(10, position), c);
  // Here the position becomes that of the box found, not the one after it as in
  // FindNextBoxInLines.
  EXPECT_EQ(position, 2);
  position = 0;
  EXPECT_EQ(list.FindBoxStartingAt(4, position), nullptr);
  EXPECT_EQ(list.FindFirstBoxFrom(3, -1), b);
  EXPECT_EQ(list.FindFirstBoxFrom(3, 3), nullptr);
  EXPECT_EQ(list.FindBoxAtLine(7), b);
  EXPECT_EQ(list.FindBoxAtLine(1), nullptr);
  // This search takes the last box that starts at or before the line, even far past its end.
  // FindBoxContainingLine is stricter and finds nothing at 9, in the gap between 8 and 10.
  EXPECT_EQ(list.FindBoxAtLine(99), c);
  EXPECT_EQ(list.FindBoxContainingLine(9), nullptr);
  EXPECT_EQ(list.FindBoxContainingLine(8), b);
  EXPECT_EQ(list.FindNearestBoxAfter(4), b);
  // A box that starts on the line itself counts as after it.
  EXPECT_EQ(list.FindNearestBoxAfter(2), a);
  EXPECT_EQ(list.FindNearestBoxAfter(11), nullptr);
  EXPECT_EQ(list.FindNearestBoxAfter(-1), nullptr);
  Add(QStringLiteral("new"));
  EXPECT_EQ(list.FindBoxContainingLine(8), nullptr) << "the list changed since the last rebuild";
}

TEST_F(BoxLayerTest, ShiftingScriptLinesAfterAnEdit) {
  Box* box = AddAt(10, 12);
  Box* before = AddAt(3, 4);
  // With 0 as the last argument, a box that starts on the line of the change keeps its start and
  // only its end moves, from 12 to 14. With 1, as below, its start moves too. Boxes before the
  // line are left alone.
  list.ShiftScriptLines(2, 10, 0);
  EXPECT_EQ(box->GetFirstScriptLine(), 10);
  EXPECT_EQ(box->GetLastScriptLine(), 14);
  EXPECT_EQ(before->GetFirstScriptLine(), 3);
  list.ShiftScriptLines(-1, 10, 1);
  EXPECT_EQ(box->GetFirstScriptLine(), 9);
  // A negative line and a shift of zero both change nothing.
  list.ShiftScriptLines(5, -1, 1);
  list.ShiftScriptLines(0, 0, 1);
  EXPECT_EQ(box->GetFirstScriptLine(), 9);
}

TEST_F(BoxLayerTest, MarkingBoxesInLinesDeletesThem) {
  Box* a = AddAt(1, 1, root);
  AddAt(2, 2, a);
  AddAt(3, 3, a);
  Box* d = AddAt(4, 4, root);
  EXPECT_TRUE(list.MarkBoxesInLines(-2, 2));
  EXPECT_EQ(list.GetBoxes(), (std::vector<Box*>{a, d}));
  EXPECT_FALSE(list.MarkBoxesInLines(1, 9));
}

TEST_F(BoxLayerTest, HiddenRunsCoverTheInvisibleBoxes) {
  for (bool visible : {true, false, false, true, false}) {
    Box* box = AddAt(list.GetCount() * 2, list.GetCount() * 2 + 1);
    box->GetFormat().SetVisible(visible);
  }
  // The result says whether there are hidden boxes and is not their number: two runs still give 1.
  EXPECT_EQ(list.BuildHiddenRanges(), 1);
  EXPECT_EQ(model.HasHiddenBoxes(), 1);
  int first = -1;
  int last = -1;
  ASSERT_EQ(list.GetFirstHiddenRangeLines(first, last), 1);
  EXPECT_EQ(std::pair(first, last), std::pair(0, 5)) << "run (0, 2)";
  ASSERT_EQ(list.GetNextHiddenRangeLines(first, last), 1);
  EXPECT_EQ(std::pair(first, last), std::pair(6, 9)) << "run (3, 4)";
  EXPECT_EQ(list.GetNextHiddenRangeLines(first, last), 0);
  // When no run is left, both line numbers are set to 0 and do not keep those of the last run.
  EXPECT_EQ(std::pair(first, last), std::pair(0, 0));

  for (Box* box : list.GetBoxes()) box->GetFormat().SetVisible(true);
  EXPECT_EQ(list.BuildHiddenRanges(), 0);
  EXPECT_EQ(model.HasHiddenBoxes(), 0);
  EXPECT_EQ(list.GetFirstHiddenRangeLines(first, last), 0);
}

TEST_F(BoxLayerTest, MarkerHitsInOrder) {
  Box* box = Add(QStringLiteral("b"));
  box->SetCenter({100, 100});  // (52, 76) to (148, 124)
  box->AddAttachment(QStringLiteral("a.doc"));
  box->GetFormat().Set(Field::LinkLabel, 1);
  box->SetNotes(QStringLiteral("n"));
  int marker = -1;
  struct Case {
    Point point;
    int marker;
  };
  // The markers lie outside the box, 7 past its right edge at x = 155 and 12 before its left edge
  // at x = 40, told apart by height. The centre of the box hits none, which gives a null box and
  // resets the marker left from the case before.
  for (const Case& c : {Case{{155, 80}, kAttachmentMarker}, Case{{155, 120}, kLinkToMarker},
                        Case{{40, 80}, kLinkLabelMarker}, Case{{40, 115}, kNotesMarker}, Case{{100, 100}, kNoMarker}}) {
    Box* hit = list.HitTestMarkers(c.point.x, c.point.y, marker);
    EXPECT_EQ(marker, c.marker) << c.point.x << "," << c.point.y;
    EXPECT_EQ(hit, c.marker == kNoMarker ? nullptr : box);
  }
  EXPECT_EQ(list.HitTestAttachmentMarker(155, 80), box);
  // An invisible box has no markers to hit, though its attachments are still there.
  box->GetFormat().SetVisible(false);
  EXPECT_EQ(list.HitTestMarkers(155, 80, marker), nullptr);
  EXPECT_EQ(list.HitTestAttachmentMarker(155, 80), nullptr);
}

}  // namespace
}  // namespace vorrel
