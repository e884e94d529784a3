/*
 * Checks the snapshot that carries an object's look to other objects and into a stream. A format
 * is copied from an object, Diff reduces it to the values in which a second format differs, and
 * applying it writes those alone. Diff rewrites the format it is called on, so comparing again
 * needs a new copy from the object. The stored form and the table of default formats are checked
 * against exact sizes, bytes and fallback records.
 */
#include "engine/model/default_formats.h"
#include "engine/model/diagram_model.h"
#include "engine/model/object_format.h"
#include "engine/model/object_list.h"
#include "engine/model/selection.h"
#include "engine/model/style_attributes.h"
#include "engine/platform/archive.h"
#include "test_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

using namespace vorrel;
using vorrel::test::TestShape;

namespace {

// Diff leaves this mark in a value on which both formats agree, and applying a format skips a
// value that holds it.
constexpr qint32 kUnchanged = ObjectFormat::kUnchanged;
// Style record, text style, box format, line attributes, fill, size, fill flag.
constexpr int kStoredFormatSize = (4 + 26) + 12 + (4 + 10) + (4 + 8) + 14 + 8 + 4;

template <typename Array>
bool AllUnchanged(const Array& values) {
  return std::all_of(values.begin(), values.end(), [](qint32 v) { return v == kUnchanged; });
}

}  // namespace

TEST(ObjectFormat, DefaultsDescribeANewObject) {
  const ObjectFormat format;
  // Each comparison runs over the expected array's length: 14 values here, then 18 from the first
  // RGB value on.
  const std::array<qint32, 14> styleValues = {1, 0, 40, 43, 0, 1, 1, 1, 0, 0, 0, 1, 1, 0};
  EXPECT_TRUE(std::equal(styleValues.begin(), styleValues.end(), format.style.begin()));
  const std::array<qint32, 18> colours = {255, 255, 128, 0, 0, 0, 128, 128, 128, 255, 0, 0, 255, 255, 128, 0, 0, 0};
  EXPECT_TRUE(std::equal(colours.begin(), colours.end(), format.style.begin() + ObjectFormat::kFirstRgbValue));
  EXPECT_EQ(format.text, (TextStyleMix{0, 40, 1, 1, 4}));
  EXPECT_EQ(format.logFont.faceName, QStringLiteral("Arial"));
  EXPECT_EQ(format.logFont.height, -11);
  EXPECT_EQ(format.box, (std::array<qint32, 4>{1, 0, 0, 0}));
  EXPECT_EQ(format.line[0], 50);
  EXPECT_EQ(format.line[3], 1) << "a new line is visible";
  EXPECT_EQ(format.halfSize, Size(48, 24));
  EXPECT_EQ(format.fillFlag, 1);
  EXPECT_EQ(format.fill, FillInfo{});

  // Reset is not a return to the defaults: it zeroes the style, empties the font and clears the
  // fill flag.
  ObjectFormat reset;
  reset.Reset();
  EXPECT_TRUE(std::all_of(reset.style.begin(), reset.style.end(), [](qint32 v) { return v == 0; }));
  EXPECT_EQ(reset.logFont, LogFont{});
  EXPECT_EQ(reset.fillFlag, 0);

  // Set to its defaults again, a format equals a new one in every part; what
  // one format changes reaches no format made after it.
  reset.SetDefaults();
  ObjectFormat changed;
  changed.style[0] = 7;
  changed.logFont.faceName = QStringLiteral("Other");
  changed.line[0] = 9;
  const ObjectFormat fresh;
  for (const ObjectFormat* other : std::initializer_list<const ObjectFormat*>{&reset, &fresh}) {
    EXPECT_EQ(other->style, format.style);
    EXPECT_EQ(other->text, format.text);
    EXPECT_EQ(other->logFont, format.logFont);
    EXPECT_EQ(other->box, format.box);
    EXPECT_EQ(other->line, format.line);
    EXPECT_EQ(other->fill, format.fill);
    EXPECT_EQ(other->halfSize, format.halfSize);
    EXPECT_EQ(other->fillFlag, format.fillFlag);
  }
}

TEST(ObjectFormat, DiffOfTwoCopiesLeavesEverythingUnchanged) {
  TestShape shape(0, {0, 0, 20, 10});
  ObjectFormat a;
  ObjectFormat b;
  ASSERT_EQ(a.CopyFrom(&shape), &a);
  b.CopyFrom(&shape);
  // Two equal copies already give 2, so a result above zero is no sign of a change. The fill flag
  // ends at 0 because the fills agree.
  EXPECT_EQ(a.Diff(b), 2);
  EXPECT_TRUE(AllUnchanged(a.style));
  EXPECT_TRUE(AllUnchanged(a.box));
  EXPECT_TRUE(AllUnchanged(a.line));
  EXPECT_EQ(a.text, (TextStyleMix{0, kUnchanged, kUnchanged, kUnchanged, kUnchanged}));
  EXPECT_EQ(a.halfSize, Size(kUnchanged, kUnchanged));
  EXPECT_EQ(a.fillFlag, 0);
  EXPECT_EQ(a.CopyFrom(nullptr), nullptr);
  EXPECT_EQ(a.halfSize, Size(kUnchanged, kUnchanged)) << "a null object leaves the snapshot";
}

TEST(ObjectFormat, AChangedFillIsTheOnlyChangeApplied) {
  TestShape shape(0, {0, 0, 20, 10});
  ObjectFormat a;
  ObjectFormat b;
  a.CopyFrom(&shape);
  b.CopyFrom(&shape);
  b.fill.colour1 = 17;
  b.fill.angle = 90;
  // A changed fill is told by the fill flag and not by the count, which stays at the 2 of equal
  // copies.
  EXPECT_EQ(a.Diff(b), 2);
  EXPECT_EQ(a.fillFlag, 1);
  EXPECT_EQ(a.fill, b.fill);

  const StyleAttributes style = shape.GetStyle();
  const TextStyle text = shape.GetTextStyle();
  const Rect rect = shape.GetRect();
  shape.ApplyFormat(a);
  EXPECT_EQ(shape.GetFill(), b.fill);
  EXPECT_EQ(shape.GetStyle(), style);
  EXPECT_EQ(shape.GetTextStyle(), text);
  EXPECT_EQ(shape.GetRect(), rect);
}

TEST(ObjectFormat, DiffTakesTheChangedValuesFontAndSize) {
  TestShape shape(0, {0, 0, 20, 10});
  ObjectFormat a;
  ObjectFormat b;
  a.CopyFrom(&shape);
  b.CopyFrom(&shape);
  b.logFont.faceName = QStringLiteral("Courier New");
  EXPECT_EQ(a.Diff(b), 3) << "a changed face counts once";
  EXPECT_EQ(a.logFont.faceName, QStringLiteral("Courier New"));

  // Both are copied afresh: the Diff above left unchanged marks in a, and b still carries the
  // other face.
  a.CopyFrom(&shape);
  b.CopyFrom(&shape);
  b.style[5] = 3;
  b.text.margin = 8;
  b.halfSize = {30, 10};
  // Three differences, in one style value, the margin and the size, raise the base of 2 to 5; the
  // size counts once although it holds two numbers.
  EXPECT_EQ(a.Diff(b), 5);
  EXPECT_EQ(a.style[5], 3);
  EXPECT_EQ(a.style[4], kUnchanged);
  EXPECT_EQ(a.text.margin, 8);
  EXPECT_EQ(a.halfSize, Size(30, 10));
}

TEST(ObjectFormat, ApplyingTheStyleWritesOnlyValuesThatAreNotUnchanged) {
  ObjectFormat format;
  format.style.fill(kUnchanged);
  format.style[2] = 8;     // line colour
  format.style[6] = 0x13;  // frame depth: low nibble only
  format.style[8] = 3;     // stacked frames: low bit only
  format.style[12] = 0;    // bottom frame side off
  format.style[ObjectFormat::kFirstRgbValue + 3] = 200;
  StyleAttributes style;
  style.frameDepth = 0x51;
  format.ApplyStyleTo(style);
  EXPECT_EQ(style.lineColor, 8);
  // 0x51 keeps its high nibble 5 and takes the low nibble 3 of 0x13, which gives 0x53.
  EXPECT_EQ(style.frameDepth, 0x53);
  // The low bit of 3 sets the stacked frames flag and the 0 clears the bottom side; the right side
  // and the shadow keep the state of a new style.
  EXPECT_EQ(style.flags, StyleAttributes::kFrameRight | StyleAttributes::kShadow | StyleAttributes::kStackedFrames);
  // Colours lie in threes, so three past the first RGB value is the first component of the next
  // colour, the line colour.
  EXPECT_EQ(style.rgb[StyleAttributes::kLineRgb][0], 200);
  EXPECT_EQ(style.fillColor, 1);

  TextStyle text;
  format.text = {kUnchanged, 8, kUnchanged, kUnchanged, kUnchanged};
  EXPECT_FALSE(format.ApplyTextTo(text)) << "a colour alone needs no new layout";
  EXPECT_EQ(text.colourIndex, 8);
  format.text.margin = 2;
  EXPECT_TRUE(format.ApplyTextTo(text));
}

TEST(ObjectFormat, StoredFormRoundTripsAndUnchangedStylesStoreTheDefaults) {
  ObjectFormat format;
  format.style.fill(kUnchanged);
  Archive out;
  format.Write(out);
  // The parts add up to 30 + 12 + 14 + 12 + 14 + 8 + 4 = 94 bytes.
  ASSERT_EQ(out.Data().size(), kStoredFormatSize);
  // The style bytes begin after the 4 bytes that open the record. They equal those of a new style,
  // so the unchanged mark itself does not reach the stream.
  const auto defaults = StyleAttributes{}.ToBytes();
  EXPECT_EQ(out.Data().mid(4, StyleAttributes::kSize),
            QByteArray(reinterpret_cast<const char*>(defaults.data()), StyleAttributes::kSize));

  ObjectFormat changed;
  changed.style[0] = 8;
  changed.text.alignment = 2;
  changed.box[0] = 12;
  changed.box[3] = 1;
  changed.line[17] = 4;
  changed.fill.opacity = 40;
  changed.halfSize = {60, 30};
  changed.fillFlag = 0;
  Archive store;
  changed.Write(store);
  ObjectFormat read;
  read.logFont.faceName = QStringLiteral("Kept");
  Archive in(store.Data());
  read.Read(in);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(read.style, changed.style);
  EXPECT_EQ(read.text, changed.text);
  EXPECT_EQ(read.box, changed.box);
  EXPECT_EQ(read.line, changed.line);
  EXPECT_EQ(read.fill, changed.fill);
  EXPECT_EQ(read.halfSize, changed.halfSize);
  EXPECT_EQ(read.fillFlag, 0);
  EXPECT_EQ(read.logFont.faceName, QStringLiteral("Kept")) << "the font is not stored";

  // Of the 94 bytes, 50 cover the style record and text style, 42 together, and 8 bytes of the box
  // format, so the stream ends inside a part.
  Archive truncated(store.Data().left(50));
  ObjectFormat untouched;
  EXPECT_THROW(untouched.Read(truncated), ArchiveError);
  EXPECT_EQ(untouched.halfSize, Size(48, 24)) << "a damaged record changes nothing";
}

TEST(ObjectFormat, ApplyToSelectedResolvesTheFontInTheLayersTable) {
  Selection selection;
  DiagramModel model;
  model.SetSelection(&selection);
  ObjectList* list = model.SetObjectList(DiagramModel::kFreeShapeSlot, std::make_unique<ObjectList>());
  auto* shape = test::AddNew<TestShape>(*list, 0, Rect(0, 0, 10, 10));
  shape->GetTextFormat()->fontIndex = 1;
  shape->SetSelected(1);

  ObjectFormat format;
  format.CopyFrom(shape);
  // The call rewrites the format it is given: a font left as copied turns the index into the
  // unchanged mark, while another face gets its index in the table, 2 in the second call.
  list->ApplyFormatToSelected(format);
  EXPECT_EQ(format.text.fontIndex, kUnchanged) << "the object's own font stays";
  EXPECT_EQ(shape->GetTextStyle().fontIndex, 1);

  format.CopyFrom(shape);
  format.logFont.faceName = QStringLiteral("Courier New");
  list->ApplyFormatToSelected(format);
  EXPECT_EQ(format.text.fontIndex, 2);
  EXPECT_EQ(shape->GetTextStyle().fontIndex, 2);
  model.SetSelection(nullptr);
}

TEST(DefaultFormats, TablesAsBuiltAndTheirFallbacks) {
  const DefaultFormats formats;
  EXPECT_EQ(formats.GetShapeEntry(7), formats.GetShapeEntry(2));
  EXPECT_EQ(formats.GetShapeEntry(4), (DefaultFormats::ShapeEntry{39, 4}));
  struct Case { int boxType; int shape; int record; };
  // Types 0 and 1 cross over, taking records 1 and 0, and types 3 and 5 also get record 0; the
  // others use the record of their own number.
  for (const Case c : {Case{0, 9, 1}, Case{1, 0, 0}, Case{2, 21, 2}, Case{3, 0, 0}, Case{4, 0, 4}, Case{5, 0, 0},
                       Case{6, 33, 6}, Case{7, 0, 7}}) {
    EXPECT_EQ(formats.GetDefaultShape(c.boxType), c.shape) << "type " << c.boxType;
    EXPECT_EQ(DefaultFormats::GetFormatIndex(c.boxType), c.record) << "type " << c.boxType;
  }
  DefaultFormats editable;
  const qint32 shapeCodes[] = {1, 2, 7, 4, 1, 3, 3, 12, 5, 6};
  for (int i = 0; i < kDefaultFormatCount; ++i) EXPECT_EQ(editable.GetFormat(i).box[0], shapeCodes[i]) << i;
  // Comparing addresses shows that an index out of range yields format 0 itself and not a copy, so
  // an edit made through it changes format 0.
  EXPECT_EQ(&editable.GetFormat(12), &editable.GetFormat(0));
  EXPECT_EQ(&editable.GetFormat(-1), &editable.GetFormat(0));
  const ObjectFormat& stop = editable.GetFormat(kStopBoxFormat);
  EXPECT_EQ(stop.halfSize, Size(48, 24));
  EXPECT_EQ(stop.logFont.faceName, QStringLiteral("Arial"));
  EXPECT_EQ(stop.text.verticalAlignment, 1);
  EXPECT_EQ(stop.text.margin, 4);
}

TEST(DefaultFormats, StoredTableRoundTrips) {
  DefaultFormats formats;
  formats.GetFormat(kLoopHeadFormat).box[0] = 40;
  formats.GetFormat(kStartBoxFormat).halfSize = {10, 12};
  Archive out;
  formats.Write(out);
  EXPECT_EQ(out.Data().size(), DefaultFormats::kShapeEntryCount * 8 + kDefaultFormatCount * kStoredFormatSize);
  // The first shape entry is two 32-bit numbers with the low byte first, 9 and 1; the 9 is also
  // the default shape of box type 0 above.
  EXPECT_EQ(out.Data().left(8), QByteArray::fromHex("0900000001000000"));
  DefaultFormats read;
  Archive in(out.Data());
  read.Read(in);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(read.GetFormat(kLoopHeadFormat).box[0], 40);
  EXPECT_EQ(read.GetFormat(kStartBoxFormat).halfSize, Size(10, 12));
  // Both calls return the same table, so a change made through one is seen by later callers.
  EXPECT_EQ(&GetDefaultFormats(), &GetDefaultFormats());
}
