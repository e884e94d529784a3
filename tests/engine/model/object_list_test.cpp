/*
 * Checks a linked list of diagram objects that keeps one cursor and may keep an index array of
 * positions. The tests change the list through its own calls or through its elements, then read
 * the order from the links, often in both directions, so that a change which mends only one
 * direction is caught. Deleting or moving an element updates the list that held it. Stored and
 * clipboard records, hit tests, drawing, alignment and selection are checked as well, and the
 * drawing level is global state that a test must put back.
 */
#include "engine/model/diagram_model.h"
#include "engine/model/object_colors.h"
#include "engine/model/object_list.h"
#include "engine/model/selection.h"
#include "engine/model/sort_arrays.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/memory_block.h"
#include "engine/util/drawing_globals.h"
#include "support/file_version_guard.h"
#include "test_objects.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vorrel;
using vorrel::test::TestShape;

namespace {

// A list with a positional index that records its hooks.
class IndexedList : public ObjectList {
 public:
  IndexedList() { UseIndexArray(); }
  void BeforeIndexRebuild() override { ++before; }
  void AfterIndexRebuild() override { ++after; }
  int before = 0;
  int after = 0;
};

// The cast is unchecked, so the element must be a TestShape; -1 stands for no element in the
// comparisons.
int IdOf(const ListElement* e) { return e ? static_cast<const TestShape*>(e)->id : -1; }

// Follows the element links instead of First and Next, so reading the order does not move the
// list's cursor.
std::vector<int> Ids(const ObjectListBase& list) {
  std::vector<int> ids;
  for (const ListElement* e = list.GetFirst(); e; e = e->GetNext()) ids.push_back(IdOf(e));
  return ids;
}

std::vector<int> IdsBackwards(const ObjectListBase& list) {
  std::vector<int> ids;
  for (const ListElement* e = list.GetLast(); e; e = e->GetPrev()) ids.push_back(IdOf(e));
  return ids;
}

TestShape* AddShape(ObjectList& list, int id, Rect r = {0, 0, 10, 10}, quint8 kind = kFreeShapeKind) {
  return test::AddNew<TestShape>(list, id, r, kind);
}

// Each test starts with four shapes in a list without an index array, where shapes[i] has id i.
// After a test deletes a shape, its pointer in the vector must not be used again.
class ObjectListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int id = 0; id < 4; ++id) shapes.push_back(AddShape(list, id));
  }
  ObjectList list;
  std::vector<TestShape*> shapes;
};

// Sets the global drawing level for a scope. The destructor goes back to 0, not to the level
// found, so guards should follow one another and not be nested.
class LevelGuard {
 public:
  explicit LevelGuard(int level) { SetCurrentDrawingLevel(level); }
  ~LevelGuard() { SetCurrentDrawingLevel(0); }
};

}  // namespace

TEST(ObjectList, EmptyListHasNoCursorNothingToCopyAndNoHit) {
  IndexedList list;
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Last(), nullptr);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.CopySelectedToClipboard(), nullptr);
  EXPECT_EQ(list.HitTest(0, 0), nullptr);
  list.RebuildIndex(0);
  EXPECT_TRUE(list.IsCountDirty());
  EXPECT_TRUE(list.GetIndexArray().empty());
}

TEST_F(ObjectListTest, OneCursorWalksBothWaysAndStepsToPositions) {
  EXPECT_EQ(IdOf(list.First()), 0);
  EXPECT_EQ(IdOf(list.Next()), 1);
  EXPECT_EQ(IdOf(list.Prev()), 0);
  EXPECT_EQ(IdOf(list.Last()), 3);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.Next(), nullptr) << "without a cursor Next changes nothing";
  struct Case {
    int from;
    int to;
    int expected;
  };
  for (const Case c : {Case{0, 2, 2}, Case{3, 1, 1}, Case{2, 0, 0}, Case{1, 7, -1}, Case{1, -1, -1}}) {
    list.SetPosition(c.from);
    EXPECT_EQ(IdOf(list.SetPosition(c.to)), c.expected) << c.from << " -> " << c.to;
  }
  // IndexOf also moves the cursor to the element it found.
  EXPECT_EQ(list.IndexOf(shapes[2]), 2);
  EXPECT_EQ(list.GetCurrent(), shapes[2]);
  EXPECT_EQ(list.IndexOf(nullptr), -1);
  TestShape stranger;
  EXPECT_EQ(list.IndexOf(&stranger), -1);
  EXPECT_EQ(list.GetCurrentIndex(), 4) << "an absent element leaves the index at the count";
}

TEST(ObjectList, StepsToPositionsThroughTheIndexAndAfterEveryKindOfChange) {
  IndexedList list;
  std::vector<TestShape*> shapes;
  for (int id = 0; id < 5; ++id) shapes.push_back(AddShape(list, id));
  list.RebuildIndex(0);
  // Clears the cursor, so SetPosition(3) has no current element to step from.
  list.Find(nullptr);
  EXPECT_EQ(IdOf(list.SetPosition(3)), 3);
  EXPECT_EQ(list.GetCurrentIndex(), 3);
  EXPECT_EQ(IdOf(list.Next()), 4) << "the cursor walks on from the element found";
  EXPECT_EQ(list.SetPosition(5), nullptr);

  // Each change comes after an index rebuild: the positions follow the list.
  const std::vector<std::function<void()>> changes = {
      [&] { shapes[1]->InsertAfter(new TestShape(10)); },
      [&] { shapes[3]->InsertBefore(new TestShape(11)); },
      [&] { delete shapes[2]; },
      [&] { list.AddFirst(shapes[4]); },
      [&] { list.Unlink(shapes[0]); },
      [&] { list.Add(shapes[0]); },
  };
  // The changes build on one another, so their order matters: shape 2 is gone after the third, and
  // shape 0 belongs to no list between the fifth and the sixth. The list ends as 4, 1, 10, 11, 3,
  // 0.
  for (std::size_t c = 0; c < changes.size(); ++c) {
    list.GetIndexArray();
    changes[c]();
    const std::vector<int> expected = Ids(list);
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
      EXPECT_EQ(IdOf(list.SetPosition(i)), expected[static_cast<std::size_t>(i)]) << "change " << c << " at " << i;
      EXPECT_EQ(list.GetCurrentIndex(), i);
    }
  }
}

TEST_F(ObjectListTest, DeletingElementsKeepsHeadTailAndCursorValid) {
  list.First();
  delete shapes[0];
  EXPECT_EQ(IdOf(list.GetCurrent()), 1) << "the cursor moves to the new head";
  EXPECT_EQ(IdOf(list.GetFirst()), 1);

  list.Last();
  delete shapes[3];
  EXPECT_EQ(IdOf(list.GetCurrent()), 2) << "the cursor moves to the new tail";
  EXPECT_EQ(IdOf(list.GetLast()), 2);

  AddShape(list, 9);
  list.SetPosition(1);
  ASSERT_EQ(list.GetCurrent(), shapes[2]);
  delete shapes[2];
  EXPECT_EQ(list.GetCurrent(), nullptr) << "a removed middle element never stays the cursor";
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 9}));
  EXPECT_EQ(IdsBackwards(list), (std::vector<int>{9, 1}));
  EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(ObjectListTest, InsertAfterTheTailThenAddKeepsEveryElementReachable) {
  // The new element has to become the tail as well; otherwise the next Add would link 8 to shape 3
  // and drop 7 out of the chain.
  shapes[3]->InsertAfter(new TestShape(7));
  const ListElement* inserted = shapes[3]->GetNext();
  AddShape(list, 8);
  EXPECT_EQ(Ids(list), (std::vector<int>{0, 1, 2, 3, 7, 8}));
  EXPECT_EQ(IdsBackwards(list), (std::vector<int>{8, 7, 3, 2, 1, 0}));
  EXPECT_EQ(inserted->GetOwner(), &list);
}

TEST_F(ObjectListTest, FindNullPutsTheCursorPastTheEnd) {
  list.GetCount();
  EXPECT_EQ(list.Find(nullptr), nullptr);
  // 4 is the element count, one past the last index, and Prev from there finds nothing instead of
  // the tail.
  EXPECT_EQ(list.GetCurrentIndex(), 4);
  EXPECT_EQ(list.Prev(), nullptr);
  EXPECT_EQ(list.Find(shapes[2]), shapes[2]);
  EXPECT_EQ(list.GetCurrentIndex(), 2);
}

TEST_F(ObjectListTest, CountingADirtyListWalksAgainAndKeepsItDirty) {
  list.First();
  EXPECT_TRUE(list.IsCountDirty());
  // Counting costs the cursor, so a caller that needs its place has to set it again. It does not
  // clear the dirty state either, while an index rebuild of a filled list does.
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetCurrent(), nullptr);
  EXPECT_TRUE(list.IsCountDirty());
  EXPECT_EQ(list.CountObjects(), 4);
}

TEST_F(ObjectListTest, InsertionsPlaceElementsWhereAskedAndKeepTheCursor) {
  list.SetPosition(1);
  // An index past the end appends: 0, 1, 2, 3 becomes 10, 0, 1, 2, 3, then gains 11 at the end,
  // then 12 at index 2.
  list.InsertAt(0, new TestShape(10));
  list.InsertAt(99, new TestShape(11));
  list.InsertAt(2, new TestShape(12));
  EXPECT_EQ(Ids(list), (std::vector<int>{10, 0, 12, 1, 2, 3, 11}));
  EXPECT_EQ(list.GetCurrent(), shapes[1]) << "InsertAt returns the cursor to where it was";

  // Mode 0 inserts after the cursor and mode 1 before it, and both move the cursor to the new
  // element: 13 goes behind 1, then 14 in front of 13.
  list.InsertAtCurrent(new TestShape(13), 0);
  EXPECT_EQ(IdOf(list.GetCurrent()), 13);
  list.InsertAtCurrent(new TestShape(14), 1);
  EXPECT_EQ(IdOf(list.GetCurrent()), 14);
  EXPECT_EQ(Ids(list), (std::vector<int>{10, 0, 12, 1, 14, 13, 2, 3, 11}));
  EXPECT_EQ(list.IndexOf(list.GetCurrent()), 4);

  EXPECT_EQ(list.InsertAt(1, nullptr), nullptr);
  EXPECT_EQ(list.AddFirst(nullptr), nullptr);
  EXPECT_EQ(list.InsertAtCurrent(nullptr, 0), nullptr);
}

TEST(ObjectList, AddFirstOnAnEmptyListThenAddKeepsBoth) {
  ObjectList list;
  // The first element has to become the tail too, or the Add that follows would lose it.
  list.AddFirst(new TestShape(1));
  AddShape(list, 2);
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 2}));
  EXPECT_EQ(IdOf(list.GetLast()), 2);
}

TEST(ObjectList, AnElementMovedToAnotherListLeavesTheFirst) {
  ObjectList a;
  ObjectList b;
  TestShape* moving = AddShape(a, 1);
  AddShape(a, 2);
  // An element has one owner, so adding it to b also takes it out of a.
  b.Add(moving);
  EXPECT_EQ(Ids(a), (std::vector<int>{2}));
  EXPECT_EQ(Ids(b), (std::vector<int>{1}));
  EXPECT_EQ(moving->GetOwner(), &b);
}

TEST_F(ObjectListTest, AdoptChainHandsTheOldElementsToTheCaller) {
  ObjectList other;
  AddShape(other, 20);
  AddShape(other, 21);
  // Adopting a null chain empties the list and returns what it held, which is how the elements
  // pass from one list to another.
  ListElement* chain = other.AdoptChain(nullptr);
  ListElement* old = list.AdoptChain(chain);
  EXPECT_EQ(Ids(list), (std::vector<int>{20, 21}));
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetFirst()->GetOwner(), &list);
  // The caller now owns the old chain.
  ObjectList keeper;
  keeper.AdoptChain(old);
  EXPECT_EQ(Ids(keeper), (std::vector<int>{0, 1, 2, 3}));
}

TEST(ObjectList, IndexIsRebuiltOnlyAfterChangesAndNumbersTheElements) {
  IndexedList list;
  for (int id = 0; id < 3; ++id) AddShape(list, id);
  const auto& index = list.GetIndexArray();
  ASSERT_EQ(index.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(IdOf(index[i]), i);
    EXPECT_EQ(index[i]->GetPosition(), i);
  }
  // Building the index settles the count, so it clears the dirty state that GetCount leaves alone.
  EXPECT_FALSE(list.IsCountDirty());
  EXPECT_EQ(list.after, 1);
  list.GetIndexArray();
  EXPECT_EQ(list.before, 1) << "an unchanged list keeps its index";
  list.RebuildIndex(1);
  EXPECT_EQ(list.before, 2) << "force rebuilds";
  delete list.GetFirst();
  EXPECT_EQ(list.GetIndexArray().size(), 2u);
  EXPECT_EQ(list.GetIndexArray()[0]->GetPosition(), 0);
}

TEST_F(ObjectListTest, SortByIndexReordersByStoredPositions) {
  // Each shape goes to the position it holds: shape 1 holds 0, shape 3 holds 1, shape 0 holds 2
  // and shape 2 holds 3, which gives the order 1, 3, 0, 2.
  const int positions[] = {2, 0, 3, 1};
  for (int i = 0; i < 4; ++i) shapes[i]->SetPosition(positions[i]);
  list.SortByIndex();
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 3, 0, 2}));
  EXPECT_EQ(IdsBackwards(list), (std::vector<int>{2, 0, 3, 1}));
  list.RenumberObjects();
  EXPECT_EQ(shapes[1]->GetPosition(), 0);
  EXPECT_EQ(shapes[2]->GetPosition(), 3);
}

TEST_F(ObjectListTest, DeleteMarkedPreparesAndDeletesTheMarkedObjects) {
  int prepared = 0;
  for (TestShape* s : shapes) s->prepared = &prepared;
  shapes[1]->SetMark(1);
  shapes[3]->SetMark(1);
  list.DeleteMarked();
  EXPECT_EQ(Ids(list), (std::vector<int>{0, 2}));
  EXPECT_EQ(prepared, 2);

  list.SetMarkAll(1);
  list.DeleteMarked();
  EXPECT_EQ(list.GetFirst(), nullptr);
  EXPECT_EQ(list.GetLast(), nullptr);
  EXPECT_EQ(list.GetCount(), 0);
}

TEST(ObjectList, HitTestTakesTheFrontmostVisibleObjectOfTheCurrentLevel) {
  ObjectList boxes;
  TestShape* back = AddShape(boxes, 1, {0, 0, 100, 100}, kBoxKind);
  TestShape* front = AddShape(boxes, 2, {0, 0, 100, 100}, kBoxKind);
  TestShape* raised = AddShape(boxes, 3, {0, 0, 100, 100}, kBoxKind);
  // This box is the last in the list and so in front, but it stands on level 5, and a hit at level
  // 0 must look past it.
  raised->SetLayer(5);
  {
    LevelGuard level(0);
    EXPECT_EQ(boxes.HitTest(50, 50), front) << "the object added last lies in front";
    front->hidden = true;
    EXPECT_EQ(boxes.HitTest(50, 50), back) << "a hidden box is passed over";
    back->visible = false;
    EXPECT_EQ(boxes.HitTest(50, 50), nullptr);
    EXPECT_EQ(boxes.HitTest(100, 50), nullptr) << "the right edge lies outside";
  }
  LevelGuard level(5);
  EXPECT_EQ(boxes.HitTest(50, 50), raised);

  ObjectList shapes;
  TestShape* hiddenShape = AddShape(shapes, 4, {0, 0, 100, 100}, kFreeShapeKind);
  hiddenShape->hidden = true;
  hiddenShape->SetLayer(5);
  EXPECT_EQ(shapes.HitTest(50, 50), hiddenShape) << "only boxes and lines hide from hits";
}

TEST_F(ObjectListTest, DrawAllDrawsTheObjectsOfTheCurrentLevelOnly) {
  shapes[2]->SetLayer(3);
  {
    LevelGuard level(3);
    list.DrawAll(nullptr);
  }
  EXPECT_EQ(shapes[2]->drawn, 1);
  EXPECT_EQ(shapes[0]->drawn, 0);
}

TEST_F(ObjectListTest, NamesTheDrawingLevelsItsObjectsStandOn) {
  // A paint draws the list only on these levels; one beyond the last is
  // never drawn.
  shapes[1]->SetLayer(3);
  shapes[2]->SetLayer(kLastDrawingLevel + 1);
  // Shapes 0 and 3 share the bit of level 0, shape 1 adds that of level 3, and shape 2 adds none.
  EXPECT_EQ(list.GetDrawingLevels(), DrawingLevelBit(0) | DrawingLevelBit(3));
  EXPECT_EQ(ObjectList().GetDrawingLevels(), 0u);
}

TEST_F(ObjectListTest, ClipboardRecordStartsWithKindAndCountOfTheSelectedObjects) {
  shapes[0]->SetSelected(1);
  shapes[1]->SetSelected(1);
  shapes[3]->SetSelected(1);
  const auto block = list.CopySelectedToClipboard();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(PeekGlobalInt(block.get()), kFreeShapeKind);
  Archive in(block->Bytes());
  // The two threes mean different things: the first is the kind, the second the number of selected
  // shapes.
  EXPECT_EQ(in.ReadInt32(), 3);
  EXPECT_EQ(in.ReadInt32(), 3);
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i) {
    TestShape copy;
    copy.ReadCommon(in);
    ids.push_back(in.ReadInt32());
  }
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 3}));
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(PeekGlobalInt(nullptr), 0);

  list.Deselect(nullptr, 0);
  EXPECT_EQ(list.CopySelectedToClipboard(), nullptr);
}

TEST_F(ObjectListTest, AnchorsRoundTripAndOlderDocumentsStoreNoFlag) {
  for (int i = 0; i < 4; ++i) shapes[i]->anchor = {i + 10, {i, -i}, i % 2};
  Archive out;
  list.WriteAnchors(out);
  EXPECT_EQ(out.Data().size(), 4 + 4 * kAnchorEntrySize);
  for (TestShape* s : shapes) s->anchor = {};
  Archive in(out.Data());
  list.ReadAnchors(in);
  EXPECT_EQ(shapes[3]->anchor, (AnchorInfo{13, {3, -3}, 1}));
  EXPECT_TRUE(in.AtEnd());

  DiagramModel model;
  ObjectList* owned = model.SetObjectList(DiagramModel::kFreeShapeSlot, std::make_unique<ObjectList>());
  TestShape* only = AddShape(*owned, 1);
  Archive old;
  // Two entries of three numbers without a flag, for a list with one object. Reading a flag here
  // would take the 8 of the second entry for it, and the closing 0x7777 would no longer be next.
  old.WriteInt32(2);
  for (int v : {5, 6, 7, 8, 9, 10}) old.WriteInt32(v);
  old.WriteInt32(0x7777);
  Archive oldIn(old.Data());
  {
    test::FileVersionGuard version(kFirstVersionWithAnchorFlag - 1);
    owned->ReadAnchors(oldIn);
  }
  EXPECT_EQ(only->anchor, (AnchorInfo{5, {6, 7}, 0}));
  EXPECT_EQ(oldIn.ReadInt32(), 0x7777) << "entries of missing objects are passed over";
}

TEST_F(ObjectListTest, ReadAnchorsRefusesACountLargerThanTheStream) {
  Archive out;
  out.WriteInt32(1000000);
  Archive in(out.Data());
  EXPECT_THROW(list.ReadAnchors(in), ArchiveError);
}

// An object whose rectangle is free, unlike the even sizes of rectangle objects.
class PlainObject : public DiagramObject {
 public:
  explicit PlainObject(Rect r) : m_rect(r) { SetKind(kFreeLineKind); }
  Rect GetRect() const override { return m_rect; }
  void SetRect(const Rect& r) override { m_rect = r; }

 private:
  Rect m_rect;
};

TEST(ObjectList, AlignSelectedLinesObjectsUpWithTheCurrentObject) {
  struct Case {
    int mode;
    Rect expected;
  };
  // Centres of odd sizes truncate toward zero: the reference's are (-20, -40).
  const Case cases[] = {{0, {-31, 50, -26, 57}}, {1, {-22, 50, -17, 57}}, {2, {-15, 50, -10, 57}},
                        {3, {40, -61, 45, -54}}, {4, {40, -43, 45, -36}}, {5, {40, -27, 45, -20}},
                        {9, {40, 50, 45, 57}}};
  // In mode 1 the other object's centre is 85 / 2 = 42 and the reference's -20, so it moves by
  // -62, from 40..45 to -22..-17. Modes 0 to 2 align left edges, centres and right edges, 3 to 5
  // tops, centres and bottoms, and 9 moves nothing.
  for (const Case& c : cases) {
    DiagramModel model;
    Selection selection;
    model.SetSelection(&selection);
    ObjectList* list = model.SetObjectList(DiagramModel::kFreeLineSlot, std::make_unique<ObjectList>());
    auto* reference = test::AddNew<PlainObject>(*list, Rect(-31, -61, -10, -20));
    auto* other = test::AddNew<PlainObject>(*list, Rect(40, 50, 45, 57));
    // SelectObject makes the reference the current object; the other is only flagged as selected
    // and so is the one that moves.
    selection.SelectObject(reference, 0);
    other->SetSelected(1);
    list->AlignSelected(c.mode);
    EXPECT_EQ(other->GetRect(), c.expected) << "mode " << c.mode;
    EXPECT_EQ(reference->GetRect(), Rect(-31, -61, -10, -20));
    // The selection is declared after the model and destroyed before it, so the model has to let
    // go of it here.
    model.SetSelection(nullptr);
  }
}

TEST_F(ObjectListTest, DeselectModesAndMarkingTheSelection) {
  for (TestShape* s : shapes) s->SetSelected(1);
  // Mode 1 deselects the given object alone, mode 2 all but it: 4 selected become 3, then 1.
  list.Deselect(shapes[0], 1);
  EXPECT_EQ(list.GetSelectedCount(), 3);
  list.Deselect(shapes[1], 2);
  EXPECT_EQ(list.GetSelectedCount(), 1);
  EXPECT_EQ(list.GetFirstSelected(), shapes[1]);
  EXPECT_EQ(list.GetNextSelected(), nullptr);
  list.MarkSelected();
  EXPECT_TRUE(shapes[1]->IsMarked());
  EXPECT_FALSE(shapes[0]->IsMarked());

  test::RecordingView view;
  list.DeselectAll(nullptr);
  EXPECT_EQ(list.GetSelectedCount(), 1) << "without a view nothing is deselected";
  list.DeselectAll(&view);
  EXPECT_EQ(list.GetSelectedCount(), 0);
  shapes[2]->hidden = true;
  list.SelectAllVisible();
  EXPECT_EQ(list.GetSelectedCount(), 3) << "hidden objects stay unselected";
}

TEST(SortArrays, SortAscendingByPlainExchange) {
  std::vector<qint32> values = {5, -1, 3, 3, 0};
  SortIntArray(values);
  EXPECT_EQ(values, (std::vector<qint32>{-1, 0, 3, 3, 5}));
  std::vector<std::pair<qint32, qint32>> pairs = {{2, 0}, {1, 1}, {2, 2}, {1, 3}};
  SortPairArray(pairs);
  // Pairs are ordered by the first number alone. {2, 0} and {1, 3} trade places and the other two
  // stay, so equal keys do not keep their input order: {1, 3} ends before {1, 1}.
  const std::vector<std::pair<qint32, qint32>> expected = {{1, 3}, {1, 1}, {2, 2}, {2, 0}};
  EXPECT_EQ(pairs, expected) << "equal keys are exchanged as the plain sort does";
}
