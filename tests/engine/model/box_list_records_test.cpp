/*
 * Checks how a box list turns outside data into boxes and keeps its cross references right: stored
 * positions and ids, file records, import rows, paste blocks, shape and line anchors, branch
 * targets and script lines. The tests build a small layer through a fixture, call the list and
 * then read back texts, parents, positions or marks. Three fixtures here share a diagram model
 * that is made afresh for each test, so nothing passes from one test to the next. Order matters in
 * several places: positions are remembered before a sort, numbers are saved before they are
 * restored, and branch records are built before their cursors are used.
 */
#include "engine/model/box_data_record.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/box_record.h"
#include "engine/model/branch_record.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value.h"
#include "engine/model/free_objects_fixture.h"
#include "engine/model/layer_list.h"
#include "engine/model/link_entry.h"
#include "engine/model/script_layer.h"
#include "engine/model/selection.h"
#include "engine/model/xml_box_record.h"
#include "engine/platform/archive.h"
#include "engine/script/script_line_item.h"
#include "engine/util/color_functions.h"
#include "engine/util/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace vorrel::test {
namespace {

// A layer of plain boxes under the root box.
class RecordsTest : public ::testing::Test {
 protected:
  // Joining the list and joining the tree are two separate steps: AddBox does the first, AddChild
  // the second, with the root box as the default parent. The index is rebuilt after each box, so a
  // test may go on with calls that work by position.
  Box* Add(const QString& text, Box* parent = nullptr) {
    auto* box = new Box(text);
    box->SetHalfSize({20, 10});
    list.AddBox(box);
    (parent ? parent : model.GetRootBox())->AddChild(box);
    list.RebuildIndex(1);
    return box;
  }
  std::vector<QString> Texts() {
    std::vector<QString> texts;
    for (const Box* box : list.GetBoxes()) texts.push_back(box->GetText());
    return texts;
  }

  DiagramModel model;
  // Refers to the list inside model, so it must stay declared after model: members are initialised
  // in the order of declaration.
  BoxList& list = *model.GetBoxList();
};

TEST_F(RecordsTest, GetAtIsNullOutsideTheList) {
  Add("a.");
  Add("b.");
  // With two boxes the valid indexes are 0 and 1, so -1 and 2 are the nearest misses on either
  // side.
  EXPECT_EQ(list.GetAt(-1), nullptr);
  EXPECT_EQ(list.GetAt(2), nullptr);
  EXPECT_EQ(list.GetAt(1)->GetText(), "b.");
}

// The map is indexed by old position and holds the new one. With stored numbers 5, 5, -3 box c
// comes first, then a and b in their old order; a went to 1, b to 2 and c to 0, which gives {1, 2,
// 0}. For a true permutation the map equals the stored numbers.
TEST_F(RecordsTest, SortByIndexWithMapGivesTheStoredOrderAndWhereEachBoxWent) {
  const struct {
    std::vector<int> stored;
    std::vector<QString> order;
    std::vector<int> map;
  } cases[] = {
      {{2, 0, 1}, {"b.", "c.", "a."}, {2, 0, 1}},
      {{0, 1, 2}, {"a.", "b.", "c."}, {0, 1, 2}},
      // No permutation: every box stays, boxes of equal numbers keep their
      // order, and the map stays inside the list.
      {{5, 5, -3}, {"c.", "a.", "b."}, {1, 2, 0}},
      {{1000000, 7, 7}, {"b.", "c.", "a."}, {2, 0, 1}},
  };
  for (const auto& c : cases) {
    // The fixture lives through the whole loop, so each case has to start from an emptied list.
    list.RemoveAll();
    const QString texts[] = {"a.", "b.", "c."};
    for (int i = 0; i < 3; ++i) Add(texts[i]);
    // Copies the pointers in their order before the sort, so that stored[i] goes to the box that
    // was added as number i.
    const std::vector<Box*> boxes = list.GetBoxes();
    for (int i = 0; i < 3; ++i) boxes[static_cast<std::size_t>(i)]->SetPosition(c.stored[static_cast<std::size_t>(i)]);
    const std::vector<int> map = list.SortByIndexWithMap();
    EXPECT_EQ(Texts(), c.order);
    EXPECT_EQ(map, c.map);
    EXPECT_EQ(list.GetCount(), 3);
  }
}

// Each box carries its target position as its text. That lets the final order be checked without
// relying on the positions that the sort itself works with.
TEST_F(RecordsTest, SortByIndexRestoresAShuffledListOfManyBoxes) {
  std::vector<int> numbers(200);
  for (int i = 0; i < 200; ++i) numbers[static_cast<std::size_t>(i)] = i;
  // The fixed seed repeats the same shuffle on each run with a given library. The checks hold for
  // whatever order comes out.
  std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
  for (int n : numbers) Add(QString::number(n));
  for (Box* box : list.GetBoxes()) box->SetPosition(box->GetText().toInt());
  // The box at old position i has the number numbers[i] and must land there, so the returned map
  // is the shuffled vector itself.
  EXPECT_EQ(list.SortByIndexWithMap(), numbers);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(list.GetAt(i)->GetText().toInt(), i);
}

// A box without an external id is saved as -1, which keeps the saved vector at one entry per box.
// Restoring relies on that: vectors of length 1, 0 and 3 are ignored for two boxes, and only the
// one of length 2 is taken.
TEST_F(RecordsTest, ExternalIdsComeBackOnlyForOneIdPerBox) {
  Add("a.")->SetExternalId(7);
  Add("b.");
  EXPECT_EQ(list.SaveExternalIds(), (std::vector<int>{7, -1}));
  list.RestoreExternalIds({1});
  list.RestoreExternalIds({});
  list.RestoreExternalIds({1, 2, 3});
  EXPECT_EQ(list.SaveExternalIds(), (std::vector<int>{7, -1}));
  list.RestoreExternalIds({4, 5});
  EXPECT_EQ(list.SaveExternalIds(), (std::vector<int>{4, 5}));
}

TEST_F(RecordsTest, AttachRootBoxesHangsParentlessBoxesUnderTheRoot) {
  auto* loose = new Box(QStringLiteral("loose."));
  // Goes round Add on purpose: the box is in the list but has no parent yet.
  list.AddBox(loose);
  Box* kept = Add("kept.");
  Add("child.", kept);
  list.AttachRootBoxes();
  EXPECT_EQ(loose->GetParent(), model.GetRootBox());
  // The box is first in the list but last among the root's children, because "kept." was hung
  // there before AttachRootBoxes ran.
  EXPECT_EQ(model.GetRootBox()->GetLastChild(), loose);
  EXPECT_EQ(list.GetAt(2)->GetParent(), kept);
}

// A type of -1 leaves the choice to the text, so "Ask?" becomes a decision head. A parent of -1
// puts the box under the root; with another parent number the box is not placed there by this
// call.
TEST_F(RecordsTest, RecordsMakeBoxesWithTheirTypesParentsAndOrientation) {
  const struct {
    const char* text;
    int type;
    int parent;
    int orientation;
    const char* boxText;
    int boxType;
    bool underRoot;
  } cases[] = {
      {"Plain", -1, -1, 9, "Plain.", kBoxTypeRegular, true},
      {"Ask?", -1, 3, 2, "Ask?", kBoxTypeIfHead, false},
      {"Repeat.", kBoxTypeLoopHead, -1, -1, "Repeat.", kBoxTypeLoopHead, true},
      {"Until done?", kBoxTypeLoopUntil, 4, 0, "Until done?", kBoxTypeLoopUntil, false},
      // An empty text would give no box line, and the box would go when
      // the layer is built from its script.
      {"", kBoxTypeTree, -1, -1, ".", kBoxTypeRegular, true},
  };
  // The boxes keep pointers to these records, so the vector must be complete before the boxes are
  // made: growing it afterwards could move the records and leave the pointers dangling.
  std::vector<XmlBoxRecord> records;
  for (const auto& c : cases) {
    // The reference is good only until the next emplace_back, which may move the elements, so it
    // is taken anew in each round.
    XmlBoxRecord& r = records.emplace_back();
    r.boxRuns.SetText(QString::fromLatin1(c.text));
    r.boxType = c.type;
    r.parentId = c.parent;
    r.boxOrientation = c.orientation;
    // The size already counts the new record, so the ids run from 1 to 5 and match the external
    // ids i + 1 checked below.
    r.boxId = static_cast<int>(records.size());
    r.processInfoValues = {QStringLiteral("v")};
  }
  list.CreateBoxesFromRecords(records);
  ASSERT_EQ(list.GetCount(), 5);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto& c = cases[i];
    Box* box = list.GetAt(static_cast<int>(i));
    SCOPED_TRACE(c.text);
    EXPECT_EQ(records[i].box, box);
    EXPECT_EQ(box->GetSourceRecord(), &records[i]);
    EXPECT_EQ(box->GetText(), QString::fromLatin1(c.boxText));
    // The completed text is written back to the record as well, so record and box agree: "Plain"
    // reads "Plain." in both.
    EXPECT_EQ(records[i].GetText(), QString::fromLatin1(c.boxText));
    EXPECT_EQ(box->GetBoxType(), c.boxType);
    EXPECT_EQ(box->GetParent() == model.GetRootBox(), c.underRoot);
    EXPECT_EQ(box->GetExternalId(), static_cast<int>(i) + 1);
    EXPECT_EQ(box->GetProcessStrings(), QStringList{"v"});
    // An orientation of -1 means none was stored, and there is no value to compare. Otherwise the
    // low three bits count: 9 & 7 gives 1, while 2 and 0 stay as they are.
    if (c.orientation >= 0) {
      EXPECT_EQ(box->GetFormat().Get(BoxFormat::Field::Orientation), c.orientation & 7);
    }
  }
}

// The marks come before the text: a loop mark makes a loop head, an until mark makes "Check?" the
// end of a loop, and with neither mark the question mark of "Ask?" makes a decision head. The
// parent "NONE" and an empty parent both lead to the root, while a row that names a step stays
// without a parent after this call.
TEST_F(RecordsTest, ImportRowsMakeBoxesWithImportTextsMarksAndAttachments) {
  std::vector<BoxDataRecord> rows(4);
  auto row = [](const char* step, const char* text, const char* parent, const char* attachments, int loop, int until) {
    BoxDataRecord made;
    made.step = QString::fromUtf8(step);
    made.boxText = QString::fromUtf8(text);
    made.parent = QString::fromUtf8(parent);
    made.attachments = QString::fromUtf8(attachments);
    made.loopMark = loop;
    made.untilMark = until;
    return made;
  };
  // The attachment text is cut at "&&&", so its first field is "report.doc" and the whole text
  // makes one attachment.
  rows[0] = row("S1", "Start", "NONE", "report.doc&&&-p&&&The report&&&", 0, 0);
  rows[1] = row("S2", "", "S1", "", 1, 0);
  rows[2] = row("S3", "Check?", "", "", 0, 1);
  rows[3] = row("S4", "Ask?", "S1", "", 0, 0);
  list.CreateBoxesFromImportRows(rows);
  ASSERT_EQ(list.GetCount(), 4);
  const std::vector<Box*> boxes = list.GetBoxes();
  EXPECT_EQ(boxes[0]->GetText(), "Start.");
  // The row gets the full stop too, not just the box.
  EXPECT_EQ(rows[0].boxText, "Start.");
  EXPECT_EQ(boxes[1]->GetText(), ".") << "an empty text gets the full stop too";
  EXPECT_EQ(boxes[0]->GetImportText(), "S1");
  EXPECT_EQ(boxes[1]->GetBoxType(), kBoxTypeLoopHead);
  EXPECT_EQ(boxes[2]->GetBoxType(), kBoxTypeLoopUntil);
  EXPECT_EQ(boxes[3]->GetBoxType(), kBoxTypeIfHead);
  EXPECT_EQ(boxes[0]->GetParent(), model.GetRootBox());
  EXPECT_EQ(boxes[2]->GetParent(), model.GetRootBox()) << "no parent reference";
  EXPECT_EQ(boxes[1]->GetParent(), nullptr) << "the import links children to their rows";
  ASSERT_EQ(boxes[0]->GetAttachments().GetCount(), 1);
  EXPECT_EQ(boxes[0]->GetAttachments().GetField(0, 0), "report.doc");
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].box, boxes[i]);
}

// Row i is applied to box map[i], here 5 - i, so row 0 formats box 5 and row 5 formats box 0. The
// rows differ on purpose: two forms of position, a palette colour, a free colour, a font size, and
// a last row with unusable values in all three fields.
TEST_F(RecordsTest, ImportedFormatsTakeColourPositionAndFontSize) {
  for (int i = 0; i < 6; ++i) Add(QString::number(i) + ".");
  std::vector<BoxDataRecord> rows(6);
  rows[0].position = "120_80";
  // A single number is taken as the vertical coordinate, so the box goes to (0, 120).
  rows[1].position = "120";
  rows[2].color = ColorToHexString(GetPaletteColor(kPaletteRed));
  rows[3].color = "#123457";
  rows[4].fontSize = 14;
  // Each of the three values in this row must be rejected, which leaves box 0 with its position,
  // lock and font height.
  rows[5].position = "12x_7";
  rows[5].color = "#";
  rows[5].fontSize = 99999;
  // The rows land at the boxes the map names.
  const std::vector<int> map = {5, 4, 3, 2, 1, 0};
  const std::vector<Box*> boxes = list.GetBoxes();
  // Taken from box 1 before the call, and used below for box 0 as well, since the two boxes were
  // made alike.
  const LogFont fontBefore = boxes[1]->GetLogFont(-1);
  list.ApplyImportedFormats(rows, map);

  // Top-level boxes go to their fixed points; the locks wait for the next
  // layout.
  EXPECT_EQ(boxes[5]->GetMoveTotal(), Point(120, 80));
  EXPECT_EQ(boxes[4]->GetMoveTotal(), Point(0, 120));
  EXPECT_EQ(boxes[5]->GetPendingLock(), kLockAbsolute);
  EXPECT_EQ(boxes[5]->GetPositionLock(), kLockOff);
  // Compares the colours rather than the palette indexes, so another index that holds the same
  // colour would pass too.
  EXPECT_EQ(GetPaletteColor(boxes[3]->GetStyle().fillColor), GetPaletteColor(kPaletteRed));
  // A colour given by its hex digits and not found in the palette is kept as an RGB value next to
  // the index: "#123457" splits into 0x12, 0x34 and 0x57.
  EXPECT_EQ(boxes[2]->GetStyle().fillColor, kPaletteBlack);
  EXPECT_EQ(boxes[2]->GetStyle().GetRgb(StyleAttributes::kFillRgb), RGB(0x12, 0x34, 0x57));
  EXPECT_NE(boxes[1]->GetLogFont(-1).height, fontBefore.height);
  EXPECT_EQ(boxes[0]->GetPendingLock(), kLockOff) << "junk in a position text";
  EXPECT_EQ(boxes[0]->GetMoveTotal(), Point());
  EXPECT_EQ(boxes[0]->GetLogFont(-1).height, fontBefore.height) << "a size out of range";
}

// Rows and map have to be of equal length. One row with a map of two entries or of none is refused
// as a whole, so not even the entry that would fit is applied.
TEST_F(RecordsTest, ImportedFormatsOfArraysOfDifferentLengthsChangeNothing) {
  Add("a.");
  std::vector<BoxDataRecord> rows(1);
  rows[0].position = "5_5";
  list.ApplyImportedFormats(rows, {0, 1});
  list.ApplyImportedFormats(rows, {});
  EXPECT_EQ(list.GetAt(0)->GetPendingLock(), kLockOff);
  // A map entry outside the list is passed over.
  list.ApplyImportedFormats(rows, {9});
  EXPECT_EQ(list.GetAt(0)->GetPendingLock(), kLockOff);
  EXPECT_EQ(list.GetAt(0)->GetMoveTotal(), Point());
}

TEST_F(RecordsTest, ImportedRowsAreRecordedWithTheCurrentLayer) {
  LayerList layers;
  DiagramModel* layer = layers.AddLayer();
  layer->SetName(QStringLiteral("Sales"));
  std::vector<BoxDataRecord> rows(2);
  rows[0].boxText = "one.";
  rows[1].boxText = "two.";
  rows[1].step = "S2";
  // The entry that is already there shows that new rows are appended and older ones stay
  // untouched.
  std::vector<ImportedRowEntry> table{{9, "old", "kept", "", -1}};
  layer->GetBoxList()->RecordImportedRows(table, rows);
  EXPECT_EQ(table, (std::vector<ImportedRowEntry>{
                       {9, "old", "kept", "", -1}, {0, "Sales", "one.", "", -1}, {0, "Sales", "two.", "S2", -1}}));
}

// Restoring without an earlier save must leave the numbers alone, hence the first check. After
// that the numbers are saved, set to 0 as a rebuild might leave them, and brought back for each
// box.
TEST_F(RecordsTest, DataNumbersSurviveARebuild) {
  Add("a.")->GetDataValues().Add(DataValue(1.5));
  Add("b.")->GetDataValues().Add(DataValue(2.5));
  list.RestoreDataNumbers();
  EXPECT_EQ(list.GetAt(0)->GetDataValues().GetAt(0).GetNumber(), 1.5) << "nothing saved";
  list.SaveDataNumbers();
  for (Box* box : list.GetBoxes()) box->GetDataValues().GetAt(0).SetNumber(0);
  list.RestoreDataNumbers();
  EXPECT_EQ(list.GetAt(0)->GetDataValues().GetAt(0).GetNumber(), 1.5);
  EXPECT_EQ(list.GetAt(1)->GetDataValues().GetAt(0).GetNumber(), 2.5);
}

// --- Paste.

QByteArray PasteBlock(const std::vector<int>& depths) {
  // Lays the block out as a reader expects it: the object kind, the number of boxes, then the
  // boxes one after another. The paste tests rely on the first two values taking four bytes each.
  Archive ar;
  ar.WriteInt32(1);  // the object kind the caller looked at
  ar.WriteInt32(static_cast<qint32>(depths.size()));
  for (int depth : depths) {
    // The text repeats the depth in the block, so a test can still tell the boxes apart after the
    // paste has changed their depths.
    Box box(QStringLiteral("pasted %1.").arg(depth));
    box.SetDepth(depth);
    WriteBox(ar, box);
  }
  return ar.Data();
}

class PasteTest : public RecordsTest {
 protected:
  // Two data fields on the model let the first paste test check that pasted boxes are given one
  // data value per field, although the boxes in the block were written without such values.
  PasteTest() {
    auto field = std::make_unique<DataField>();
    field->SetName(QStringLiteral("Cost"));
    model.GetDataFields().AddField(std::move(field));
    field = std::make_unique<DataField>();
    field->SetName(QStringLiteral("Time"));
    model.GetDataFields().AddField(std::move(field));
  }
  std::vector<int> Depths() {
    std::vector<int> depths;
    for (const Box* box : list.GetBoxes()) depths.push_back(box->GetDepth());
    return depths;
  }
  std::vector<int> Marks() {
    std::vector<int> marks;
    for (const Box* box : list.GetBoxes()) marks.push_back(box->IsMarked() ? 1 : 0);
    return marks;
  }
};

// The depths in the block count only relative to the shallowest one. That is 2 here and must
// become 1, one below the selected box at depth 0, so 2, 3, 3 turn into 1, 2, 2.
TEST_F(PasteTest, BoxesLandOneLevelBelowTheSelectedBoxRightAfterIt) {
  Box* a = Add("a.");
  Add("b.");
  a->SetSelected(1);
  Archive ar(PasteBlock({2, 3, 3}));
  EXPECT_EQ(list.ReadPastedBoxes(ar), 3);
  EXPECT_EQ(Texts(), (std::vector<QString>{"a.", "pasted 2.", "pasted 3.", "pasted 3.", "b."}));
  EXPECT_EQ(Depths(), (std::vector<int>{0, 1, 2, 2, 0}));
  // The pasted boxes are left marked and the others are not, so a caller can find the new boxes by
  // their marks.
  EXPECT_EQ(Marks(), (std::vector<int>{0, 1, 1, 1, 0}));
  for (const Box* box : list.GetBoxes())
    if (box->IsMarked()) {
      EXPECT_EQ(box->GetDataValues().GetCount(), 2);
    }
}

// Without a selected box the shallowest depth becomes 0, so 4 and 5 turn into 0 and 1. The old box
// is marked beforehand to show that a paste takes away earlier marks.
TEST_F(PasteTest, WithoutASelectionBoxesGoToTheEndWithTheShallowestAtDepthZero) {
  Add("a.")->SetMark(1);
  Archive ar(PasteBlock({4, 5}));
  EXPECT_EQ(list.ReadPastedBoxes(ar), 2);
  EXPECT_EQ(Depths(), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(Marks(), (std::vector<int>{0, 1, 1}));
}

// A block that ends too early throws, and the list must then be as it was before, even where a
// first box could still be read in full.
TEST_F(PasteTest, DamagedBlocksPasteNothing) {
  Add("a.");
  const QByteArray good = PasteBlock({0, 1});
  QByteArray huge = good;
  Archive count;
  count.WriteInt32(1);
  // Announces far more boxes than the data holds, so reading has to end with an error and not with
  // a huge list.
  count.WriteInt32(0x7FFFFFFF);
  // The first eight bytes are the kind and the count, four bytes each; the box data behind them
  // stays valid.
  huge.replace(0, 8, count.Data());
  // The three blocks end within the last box, end within the count, and carry the false count.
  const QByteArray blocks[] = {good.left(good.size() - 3), good.left(6), huge};
  for (const QByteArray& block : blocks) {
    Archive ar(block);
    EXPECT_THROW(list.ReadPastedBoxes(ar), ArchiveError);
    EXPECT_EQ(list.GetCount(), 1);
  }
  // A negative count is not an error: the call returns 0 and adds nothing.
  Archive negative;
  negative.WriteInt32(1);
  negative.WriteInt32(-5);
  Archive ar(negative.Data());
  EXPECT_EQ(list.ReadPastedBoxes(ar), 0);
  EXPECT_EQ(list.GetCount(), 1);
}

// --- Anchors.

class AnchorTest : public FreeObjectsTest {};

// Deleting the two boxes at the front shifts the others down by two. An anchor moved twice would
// show up: 4 becomes 2, and a second pass over the same shifts would turn 2 into 0, which is
// another box.
TEST_F(AnchorTest, AnchorsFollowTheirBoxesWhenBoxesAreDeleted) {
  std::vector<Box*> added;
  for (int i = 0; i < 5; ++i) added.push_back(AddBox({100 * i + 50, 50}));
  FreeShape* onThird = AddShape({0, 0, 10, 10});
  onThird->AttachTo(3, 0, 0);
  FreeShape* onLast = AddShape({0, 0, 10, 10});
  onLast->AttachTo(4, 0, 0);
  FreeLine* onSecond = AddLine({{0, 0}, {5, 5}});
  onSecond->SetAnchor(2, 0, 0, 0);
  added[0]->SetMark(1);
  added[1]->SetMark(1);
  boxes.DeleteMarked();
  // Positions 2, 3, 4 became 0, 1, 2, each anchor moved once.
  EXPECT_EQ(onThird->GetAnchor().boxIndex, 1);
  EXPECT_EQ(onLast->GetAnchor().boxIndex, 2);
  EXPECT_EQ(onSecond->GetAnchor().boxIndex, 0);
  // Checks the box itself as well, because a number within range could still name the wrong one.
  EXPECT_EQ(boxes.GetAt(onLast->GetAnchor().boxIndex), added[4]);
}

// Turning the list round swaps 0 and 2, so a remap that went over an anchor twice would bring it
// back to its old number. The box texts hold the old positions and show which box an anchor really
// reaches.
TEST_F(AnchorTest, RemapAnchorsMovesEachAnchorOnceFromTheRememberedPositions) {
  for (int i = 0; i < 3; ++i) AddBox({100 * i + 50, 50}, QString::number(i));
  FreeShape* shapes3[3];
  for (int i = 0; i < 3; ++i) {
    shapes3[i] = AddShape({0, 0, 10, 10});
    shapes3[i]->AttachTo(i, 0, 0);
  }
  // Has to come before the new positions are set; afterwards the old ones, which the anchors still
  // hold, would be lost.
  boxes.RememberPositions();
  // The list turned round: 2, 1, 0.
  std::vector<Box*> all = boxes.GetBoxes();
  std::reverse(all.begin(), all.end());
  for (int i = 0; i < 3; ++i) all[static_cast<std::size_t>(i)]->SetPosition(i);
  boxes.SortByIndex();
  // The anchor on the middle box counts too, although its position stays 1.
  EXPECT_EQ(boxes.RemapAnchors(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(boxes.GetAt(shapes3[i]->GetAnchor().boxIndex)->GetText(), QString::number(i));
}

// --- Branch records.

class BranchRecordsTest : public ScriptLayerTest {};

// NextBranchTarget returns a target and moves the cursor of that head on, while
// HasMoreBranchTargets only looks. Past the last target the answer is null until a reset.
TEST_F(BranchRecordsTest, CursorOperationsWalkTheTargetsAndRefuseNullAndUnknownBoxes) {
  Apply(Script({"Title", "", "Ask?", "\t(yes) A.", "\t(no) B."}));
  list.BuildBranchRecords(statements);
  Box* head = At(0);
  ASSERT_EQ(list.HasMoreBranchTargets(head), 1);
  std::vector<Box*> seen;
  while (list.HasMoreBranchTargets(head)) seen.push_back(list.NextBranchTarget(head));
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(list.NextBranchTarget(head), nullptr);
  list.ResetBranchCursor(head);
  EXPECT_EQ(list.HasMoreBranchTargets(head), 1);
  // Moves the cursor off the start, so that the reset of all cursors has something to undo.
  list.NextBranchTarget(head);
  list.ResetBranchCursors();
  EXPECT_EQ(list.NextBranchTarget(head), seen.front());

  Box stranger(QStringLiteral("x."));
  // Position 99 lies outside the list, so no record can belong to this box.
  stranger.SetPosition(99);
  for (const Box* box : {static_cast<const Box*>(nullptr), static_cast<const Box*>(&stranger)}) {
    EXPECT_EQ(list.NextBranchTarget(box), nullptr);
    EXPECT_EQ(list.HasMoreBranchTargets(box), 0);
    // Has no result to check; the call just has to return for a null or unknown box.
    list.ResetBranchCursor(box);
  }
  // Once the records are freed, even a head that had targets is answered with null.
  list.FreeBranchRecords();
  EXPECT_EQ(list.NextBranchTarget(head), nullptr);
}

// The loop statement stands before "Again." and its count goes to the record of that box; "Start."
// has no such statement and reads 0.
TEST_F(BranchRecordsTest, LoopCountsComeFromLoopStatements) {
  Apply(Script({"Title", "", "Start.", "[LOOP = 4]", "Again.", "\tWork."}));
  list.BuildBranchRecords(statements);
  ASSERT_NE(list.GetBranchRecord(At(1)), nullptr);
  EXPECT_EQ(list.GetBranchRecord(At(1))->GetLoopCount(), 4);
  EXPECT_EQ(list.GetBranchRecord(At(0))->GetLoopCount(), 0);
}

// Two layers: a LINKTO of the first reaches LINK labels of either layer.
class LinkBranchTest : public ::testing::Test {
 protected:
  // The second layer gets a reference besides its name, so that links can name it as "Detail" or
  // as "D7". Both layers hold the same two texts, so the checks compare box pointers and not
  // texts.
  LinkBranchTest() {
    first = layers.AddLayer();
    first->SetName(QStringLiteral("Main"));
    second = layers.AddLayer();
    second->SetName(QStringLiteral("Detail"));
    second->SetReference(QStringLiteral("D7"));
    for (DiagramModel* layer : {first, second}) {
      for (const char* text : {"one.", "two."}) {
        auto* box = new Box(QString::fromLatin1(text));
        layer->GetBoxList()->AddBox(box);
        layer->GetRootBox()->AddChild(box);
      }
      layer->GetBoxList()->RebuildIndex(1);
    }
    layers.SetCurrentIndex(0);
  }
  // The targets of the first box of the first layer through one LINKTO.
  std::vector<Box*> TargetsVia(const QString& layer, const QString& label) {
    BoxList& list = *first->GetBoxList();
    // Empties the entries first, so that a call sees only its own link and not those of earlier
    // calls in the same test.
    list.GetLinkToEntries().RemoveAll();
    LinkEntry entry;
    // Ties the entry to the box at position 0, which is the source fetched below.
    entry.m_position = 0;
    entry.m_label = label;
    entry.m_layer = layer;
    list.GetLinkToEntries().Add(entry);
    Box* source = list.GetAt(0);
    // Marks the source in its format as having a link, in addition to the entry in the list.
    source->GetFormat().Set(BoxFormat::Field::LinkTo, 1);
    BranchRecord record;
    list.AddLinkBranches(source, record);
    std::vector<Box*> targets;
    for (int i = 0; i < record.GetCount(); ++i) targets.push_back(record.GetTarget(i));
    return targets;
  }

  LayerList layers;
  DiagramModel* first = nullptr;
  DiagramModel* second = nullptr;
};

// An empty layer name stands for the layer of the source box. The label is compared without regard
// to case, as "far" finds "Far", and only in the layer that was named: "Home" is not found in
// "Detail". An unknown layer or an empty label gives no target.
TEST_F(LinkBranchTest, LinkToEntriesReachLabelsOfTheNamedLayerOrOfTheBoxsOwn) {
  LinkEntry home;
  home.m_position = 1;
  home.m_label = QStringLiteral("Home");
  first->GetBoxList()->GetLinkLabels().Add(home);
  LinkEntry far;
  far.m_position = 1;
  far.m_label = QStringLiteral("Far");
  second->GetBoxList()->GetLinkLabels().Add(far);
  Box* farBox = second->GetBoxList()->GetAt(1);
  EXPECT_EQ(TargetsVia("Detail", "Far"), std::vector<Box*>{farBox});
  EXPECT_EQ(TargetsVia("D7", "far"), std::vector<Box*>{farBox});
  EXPECT_EQ(TargetsVia("", "Home"), std::vector<Box*>{first->GetBoxList()->GetAt(1)});
  EXPECT_TRUE(TargetsVia("Nowhere", "Far").empty());
  EXPECT_TRUE(TargetsVia("Detail", "Home").empty());
  EXPECT_TRUE(TargetsVia("Detail", "").empty());
}

// --- Script line adjustments.

class BranchLinesTest : public ScriptLayerTest {
 protected:
  std::vector<int> Levels() {
    std::vector<int> levels;
    ScriptLineList& lines = model.GetCompiler();
    for (int i = 0; i < lines.GetCount(); ++i) levels.push_back(lines.GetAt(i)->Line().Level());
    return levels;
  }
  // Compiles into the layer's own compiler, whose lines the list adjusts.
  void ApplyToModel(const QStringList& script) {
    model.SetScriptText(Script(script));
    model.CompileScript();
  }
};

// The closing form adds "!" to "\tGo on" but leaves the line that ends in a question mark, the
// labelled "Done." and the empty line alone. The branch form puts an empty label "() " behind the
// tabs unless a label is there; the new one counts as a label, so a second pass adds nothing.
TEST_F(BranchLinesTest, ScriptLineFormsAreChosenFromTheScriptMarkers) {
  const struct {
    const char* text;
    const char* closing;
    const char* branch;
  } cases[] = {
      {"\tGo on", "\tGo on!", "\t() Go on"},
      {"\tAsk?", "\tAsk?", "\t() Ask?"},
      {"\t(yes) Done.", "\t(yes) Done.", "\t(yes) Done."},
      {"", "", "() "},
  };
  for (const auto& c : cases) {
    ScriptLineItem closing(QString::fromLatin1(c.text));
    closing.ToClosingForm();
    EXPECT_EQ(closing.GetText(), QString::fromLatin1(c.closing));
    // Starts from the original text again, because ToClosingForm changes its item in place.
    ScriptLineItem branch(QString::fromLatin1(c.text));
    branch.ToBranchForm();
    EXPECT_EQ(branch.GetText(), QString::fromLatin1(c.branch));
    branch.ToBranchForm();
    EXPECT_EQ(branch.GetText(), QString::fromLatin1(c.branch)) << "a second pass changes nothing";
  }
}

TEST_F(BranchLinesTest, IndentBranchLinesIndentsWhatLiesBetweenAHeadAndItsFlow) {
  ApplyToModel({"Title", "", "Start.", "Next."});
  EXPECT_EQ(model.GetBoxList()->IndentBranchLines(), 0) << "no plain box";

  ApplyToModel({"Title", "", "Ask?", "{a note}", "\tThen."});
  BoxList& boxes = *model.GetBoxList();
  Box* ask = boxes.GetAt(0);
  ASSERT_NE(ask, nullptr);
  const Box* flow = ask->FindFirstUnflaggedChild();
  ASSERT_NE(flow, nullptr);
  // Taken before the call, since the lines are indented in place in the model's compiler.
  const std::vector<int> before = Levels();
  EXPECT_EQ(boxes.IndentBranchLines(), 1);
  std::vector<int> expected = before;
  // The lines strictly between the end of the head and the start of its flow go one level deeper;
  // the head and the flow keep theirs.
  for (int line = ask->GetLastScriptLine() + 1; line < flow->GetFirstScriptLine(); ++line)
    ++expected[static_cast<std::size_t>(line)];
  EXPECT_EQ(Levels(), expected);
  // Guards against an empty range, for which the comparison above would also hold if nothing had
  // been indented.
  EXPECT_NE(Levels(), before) << "the note between them";
}

TEST_F(BranchLinesTest, BranchBlockEndCoversTheThreeCases) {
  ApplyToModel({"Title", "", "Ask?",
                "\t(yes) A.",    // line 3
                "\t\tA2.",       // 4
                "\t(maybe) M.",  // 5
                "[GOTO = L1]",   // 6
                "\t(no) B.",     // 7
                "[LABEL = L1]",  // 8
                "After."});
  BoxList& boxes = *model.GetBoxList();
  EXPECT_EQ(boxes.GetBranchBlockEnd(nullptr), 0);
  Box* yes = boxes.GetAt(1);
  Box* a2 = boxes.GetAt(2);
  Box* maybe = boxes.GetAt(3);
  Box* no = boxes.GetAt(4);
  ASSERT_TRUE(yes && a2 && maybe && no);
  // The expected ends depend on this shape of the tree, so it is asserted first.
  ASSERT_EQ(a2->GetParent(), yes);
  ASSERT_EQ(maybe->GetNextSibling(), no);
  // A box with a first child of its flow: the block of the box before it.
  EXPECT_EQ(boxes.GetBranchBlockEnd(yes), yes->GetFirstScriptLine());
  // A branch with a next sibling: up to the sibling, through the scope of
  // the branch's GOTO.
  EXPECT_EQ(boxes.GetBranchBlockEnd(maybe), 7);
  // The last branch: from the last box of its subtree, to the end.
  EXPECT_EQ(boxes.GetBranchBlockEnd(no), no->GetFirstScriptLine());
  EXPECT_EQ(boxes.GetBranchBlockEnd(a2), 7) << "the GOTO that follows its subtree";
}

TEST_F(BranchLinesTest, ClosingAndBranchLinesRewriteTheFirstLineOfTheirBoxes) {
  ApplyToModel({"Title", "", "Repeat.", "\tWork"});
  BoxList& boxes = *model.GetBoxList();
  ScriptLineList& lines = model.GetCompiler();
  Box* box = boxes.GetAt(0);
  ASSERT_NE(box, nullptr);
  // A box of two lines whose last line closes with "!".
  lines.GetAt(box->GetFirstScriptLine())->SetText(QStringLiteral("Begin"));
  // Stretches the box over the next line by hand, so that its first and last lines differ.
  box->SetLastScriptLine(box->GetFirstScriptLine() + 1);
  lines.GetAt(box->GetLastScriptLine())->SetText(QStringLiteral("\tdone!"));
  // The "!" that closes the last line is carried up to the first line, so "Begin" becomes
  // "Begin!".
  boxes.MarkClosingLines();
  EXPECT_EQ(lines.GetAt(box->GetFirstScriptLine())->GetText(), "Begin!");

  // A branch child of a head other than a decision takes the branch form.
  Box* child = boxes.GetAt(1);
  ASSERT_NE(child, nullptr);
  // Type, branch flag and parent are set directly, so this part does not depend on how the script
  // was compiled.
  box->GetFormat().SetBoxType(kBoxTypeLoopHead);
  child->GetFormat().SetBranch(true);
  child->SetParent(box);
  lines.GetAt(child->GetFirstScriptLine())->SetText(QStringLiteral("\tWork"));
  boxes.MarkBranchLines();
  EXPECT_EQ(lines.GetAt(child->GetFirstScriptLine())->GetText(), "\t() Work");
  box->GetFormat().SetBoxType(kBoxTypeIfHead);
  // Puts the plain text back, since the pass before has already rewritten the line.
  lines.GetAt(child->GetFirstScriptLine())->SetText(QStringLiteral("\tWork"));
  boxes.MarkBranchLines();
  EXPECT_EQ(lines.GetAt(child->GetFirstScriptLine())->GetText(), "\tWork") << "below a decision";
}

}  // namespace
}  // namespace vorrel::test
