/*
 * Checks how a box is written to an archive and read back, in the current layout and in three
 * older ones. The free functions WriteBox and ReadBox carry the plain record, and most tests
 * compare a box read back with known values or with its own bytes. For old records a version guard
 * is set up before the read, since the reader takes the layout from the file version. The last
 * test goes through Box::Serialize, whose output depends on the box's place in the tree and on
 * selection.
 */
#include "engine/model/box.h"
#include "engine/model/box_record.h"
#include "engine/model/box_test_support.h"
#include "engine/platform/archive.h"
#include "support/file_version_guard.h"
#include "support/hex_fixture.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::BoxLayerTest;
using test::FileVersionGuard;
using test::LoadHexFixture;
using Field = BoxFormat::Field;

QByteArray Written(const Box& box) {
  Archive ar;
  WriteBox(ar, box);
  return ar.Data();
}

// A box with every stored field set to something other than its default.
void Populate(Box& box) {
  // The values differ from one another as well as from the defaults, so two fields read in the
  // wrong order change the result. A field newly added to the record belongs here too, or the
  // round trip cannot notice that it was lost.
  box.SetLayer(4);
  box.GetRichText()->SetBytes("{\\rtf1 x}");
  box.GetFill().colour1 = 20;
  box.GetTextFormat()->fontIndex = 2;
  box.GetTextFormat()->lines = {0, 2};
  box.GetStyle().fillColor = 9;
  box.SetCenter({120, 80});
  box.SetMoveTotal({1, 2});
  box.SetHalfSize({40, 20});
  box.SetBoxMove({3, 4});
  box.SetClusterMove({5, 6});
  box.SetFirstScriptLine(11);
  box.SetLastScriptLine(13);
  box.SetDepth(2);
  box.SetPictureIndex(3);
  box.SetFixedPoint({7, 8});
  box.SetPositionLock(kLockRelative);
  box.SetSavedWidth(90);
  box.SetSavedHeight(45);
  box.SetFixedClusterMove({9, 10});
  box.SetFixedBoxMove({11, 12});
  box.GetFormat().Set(Field::BoxType, kBoxTypeLoopHead);
  box.GetFormat().Set(Field::ShapeNumber, 35);
  box.SetText(QStringLiteral("(L) loop"));
  box.SetNotes(QStringLiteral("notes"));
  box.GetAttachments().Insert(QStringLiteral("a.vrd"), QStringLiteral("/LAYER:2"), QStringLiteral("doc"));
  box.SetDescription(QStringLiteral("described"));
  box.GetDataValues().Add(DataValue(4.25, QStringLiteral("4.25")));
  box.GetDisplayList().SetSize(2);
  box.GetDisplayList().SetAt(0, BoxDisplayList::kBoxText);
  box.GetDisplayList().SetAt(1, BoxDisplayList::kNotes);
  box.GetFormattedNotes().SetBytes("{\\rtf1 n}");
  box.SetState(Box::kIndentAttached, true);
  // The empty string in the middle checks that an empty entry keeps its place in the list.
  box.GetProcessStrings() = QStringList{QStringLiteral("p1"), QString(), QStringLiteral("p3")};
}

TEST(BoxRecord, RoundTripIsByteIdentical) {
  Box box;
  Populate(box);
  const QByteArray first = Written(box);
  Archive in(first);
  Box read;
  ReadBox(in, read);
  EXPECT_TRUE(in.AtEnd());
  // Comparing the bytes also covers fields without an expectation of their own: a value that was
  // not read would be written again as its default and change the record.
  EXPECT_EQ(Written(read), first);
  EXPECT_EQ(read.GetFixedBoxMove(), Point(11, 12));
  EXPECT_EQ(read.GetPositionLock(), kLockRelative);
  EXPECT_EQ(read.GetProcessStrings(), box.GetProcessStrings());
  EXPECT_EQ(read.GetAttachments(), box.GetAttachments());
  EXPECT_TRUE(read.HasState(Box::kIndentAttached));
  EXPECT_EQ(read.GetTextStyle(), box.GetTextStyle());
}

TEST(BoxRecord, ReadsAVersion6313Record) {
  // The guard has to exist before ReadBox runs and stay in scope until it returns. The same holds
  // for the other old-version tests.
  FileVersionGuard version(6313);
  Archive in(LoadHexFixture(QStringLiteral("boxes/box_record_6313.hex")));
  Box box;
  ReadBox(in, box);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(box.GetCenter(), Point(100, 50));
  EXPECT_EQ(box.GetMoveTotal(), Point(3, 4));
  EXPECT_EQ(box.GetBoxMove(), Point(5, 6));
  EXPECT_EQ(box.GetClusterMove(), Point(7, 8));
  EXPECT_EQ(box.GetFirstScriptLine(), 2);
  EXPECT_EQ(box.GetLastScriptLine(), 3);
  EXPECT_EQ(box.GetDepth(), 1);
  EXPECT_EQ(box.GetLayer(), 5);
  EXPECT_EQ(box.GetFormat().GetShapeCode(), 2);
  EXPECT_EQ(box.GetBoxType(), kBoxTypeIfHead);
  EXPECT_EQ(box.GetFormat().GetShapeType(), 9);
  EXPECT_EQ(box.GetFormat().Get(Field::Orientation), 1);
  EXPECT_EQ(box.GetExpandState(), 1);
  EXPECT_TRUE(box.IsVisible());
  EXPECT_EQ(box.GetStyle().fillColor, 8);
  EXPECT_EQ(box.GetStyle().lineColor, 40);
  EXPECT_EQ(box.GetText(), QStringLiteral("(A) Go"));
  // Parentheses around just the first part of the text do not hide the box; compare the fully
  // enclosed text in HiddenBitFollowsTheStoredText.
  EXPECT_FALSE(box.IsHidden());
  EXPECT_EQ(box.GetNotes(), QStringLiteral("N"));
  ASSERT_EQ(box.GetAttachments().GetCount(), 1);
  EXPECT_EQ(box.GetAttachments().GetField(0, 0), QStringLiteral("a.doc"));
  EXPECT_EQ(box.GetAttachments().GetField(0, 1), QString()) << "NONE reads as empty";
  EXPECT_EQ(box.GetAttachments().GetField(0, 2), QStringLiteral("Q3"));
  ASSERT_EQ(box.GetDataValues().GetCount(), 1);
  EXPECT_EQ(box.GetDataValues().GetAt(0).GetText(), QStringLiteral("2.5"));
  EXPECT_EQ(box.GetDisplayList().GetCodes(), (std::vector<quint8>{1, 2}));
  EXPECT_EQ(box.GetFill().colour1, 12);
  EXPECT_EQ(box.GetFill().angle, 90);
  EXPECT_EQ(box.GetTextStyle().fontIndex, 1) << "the old text format record comes last and wins";
  EXPECT_EQ(box.GetTextStyle().colourIndex, 8);
  EXPECT_EQ(box.GetTextStyle().alignment, 2);
  EXPECT_EQ(box.GetTextStyle().margin, 3);
  EXPECT_EQ(box.GetPositionLock(), kLockOff);
  // This record has no process strings, so the reader supplies four empty ones.
  EXPECT_EQ(box.GetProcessStrings(), QStringList(4, QString()));
}

TEST(BoxRecord, ReadsAVersion6327Record) {
  FileVersionGuard version(6327);
  Archive in(LoadHexFixture(QStringLiteral("boxes/box_record_6327.hex")));
  Box box;
  ReadBox(in, box);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(box.GetLayer(), 3);
  EXPECT_EQ(box.GetStyle().fillColor, 5);
  EXPECT_EQ(box.GetCenter(), Point(10, 20));
  EXPECT_EQ(box.GetHalfSize(), Size(30, 12));
  // The fixed point, lock and saved width are not taken from this record, so the box must come out
  // with their zero and off values.
  EXPECT_EQ(box.GetFixedPoint(), Point());
  EXPECT_EQ(box.GetPositionLock(), kLockOff);
  EXPECT_EQ(box.GetSavedWidth(), 0);
  EXPECT_EQ(box.GetFormat().GetShapeCode(), 3);
  EXPECT_EQ(box.GetBoxType(), kBoxTypeRegular);
  EXPECT_EQ(box.GetFormat().GetShapeType(), 2);
  EXPECT_TRUE(box.IsBranch());
  EXPECT_EQ(box.GetText(), QStringLiteral("(Y) ok"));
  ASSERT_EQ(box.GetAttachments().GetCount(), 1);
  EXPECT_EQ(box.GetAttachments().GetField(0, 1), QStringLiteral("p"));
  EXPECT_EQ(box.GetDescription(), QStringLiteral("D"));
  EXPECT_EQ(box.GetFormattedNotes().Bytes(), QByteArray("abc"));
  EXPECT_TRUE(box.HasState(Box::kIndentAttached));
  EXPECT_TRUE(box.HasState(Box::kNewBox)) << "the indent bit replaces bit 8 only";
  EXPECT_EQ(box.GetProcessStrings(), QStringList(4, QString()));
}

TEST(BoxRecord, Version6333HasNoPropertyValues) {
  Box box;
  Populate(box);
  // Clearing the list leaves nothing but its four-byte count at the end of the record, and
  // chopping that off gives the older layout. The bytes are written before the guard changes the
  // version.
  box.GetProcessStrings().clear();
  QByteArray bytes = Written(box);
  bytes.chop(4);  // the empty property value count
  FileVersionGuard version(6333);
  Archive in(bytes);
  Box read;
  // The entry put in beforehand shows that the reader appends to the list instead of replacing it:
  // one old entry plus four empty ones makes five.
  read.GetProcessStrings() = QStringList{QStringLiteral("old")};
  ReadBox(in, read);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(read.GetProcessStrings(), (QStringList{QStringLiteral("old"), {}, {}, {}, {}}))
      << "four empty values are appended";
  // The fixed box move shows that the stored fields before the missing count were still read in
  // step.
  EXPECT_EQ(read.GetFixedBoxMove(), Point(11, 12));
}

TEST(BoxRecord, HiddenBitFollowsTheStoredText) {
  Box box(QStringLiteral("(yes)"));
  // The stored bit says visible while the whole text is in parentheses. The reader has to work the
  // state out from the text, so the box still comes back hidden.
  box.GetFormat().Set(Field::Hidden, 0);
  Archive in(Written(box));
  Box read;
  ReadBox(in, read);
  EXPECT_TRUE(read.IsHidden());
}

TEST(BoxRecord, TruncatedRecordsRaiseArchiveErrors) {
  Box box;
  Populate(box);
  const QByteArray bytes = Written(box);
  // The cuts fall near the start, in the middle and one byte before the end, so even the last
  // value read must notice that its data is incomplete.
  for (qsizetype cut : {qsizetype{3}, bytes.size() / 2, bytes.size() - 1}) {
    Archive in(bytes.left(cut));
    Box read;
    EXPECT_THROW(ReadBox(in, read), ArchiveError) << "cut at " << cut;
  }
  QByteArray hostile = bytes;
  // The length chopped off depends on the strings set in Populate and has to change with them.
  hostile.chop(4 + 2 * 4 + 2 * 2);  // the property values "p1", "", "p3" and their count
  // Taken low byte first, these four bytes are 2147483647, the largest signed 32-bit count, with
  // no entries after it.
  hostile += QByteArray::fromHex("FFFFFF7F");
  Archive in(hostile);
  Box read;
  EXPECT_THROW(ReadBox(in, read), ArchiveError) << "a count beyond the stream is refused before allocating";
}

TEST_F(BoxLayerTest, TreeRecordsMarkTopLevelCopiesAndDropOffsetsWithoutTheParent) {
  Box* top = Add(QStringLiteral("top"), root);
  Box* child = Add(QStringLiteral("child"), top);
  for (Box* box : {top, child}) {
    box->SetBoxMove({3, 4});
    box->SetClusterMove({5, 6});
  }
  const auto readBack = [](Box& box) {
    Archive out;
    // Serialize is used here instead of WriteBox because the mark and the dropped offsets belong
    // to tree records; WriteBox kept both moves in the round trip.
    box.Serialize(out);
    Archive in(out.Data());
    auto copy = std::make_unique<Box>();
    ReadBox(in, *copy);
    return copy;
  };
  const auto topCopy = readBack(*top);
  EXPECT_TRUE(topCopy->GetStyle().flags & StyleAttributes::kTopLevelCopy);
  EXPECT_EQ(topCopy->GetBoxMove(), Point()) << "the root box is never selected";
  EXPECT_FALSE(top->GetStyle().flags & StyleAttributes::kTopLevelCopy) << "the box itself keeps no mark";

  const auto childCopy = readBack(*child);
  EXPECT_FALSE(childCopy->GetStyle().flags & StyleAttributes::kTopLevelCopy);
  EXPECT_EQ(childCopy->GetBoxMove(), Point());
  EXPECT_EQ(childCopy->GetClusterMove(), Point());
  EXPECT_EQ(child->GetBoxMove(), Point(3, 4)) << "the box keeps its own offsets";
  // Selecting the parent is what lets the child's offsets into the record. The box itself is
  // unchanged since the previous read.
  top->SetSelected(1);
  EXPECT_EQ(readBack(*child)->GetClusterMove(), Point(5, 6));
}

}  // namespace
}  // namespace vorrel
