/*
 * Checks what the objects of a diagram share: the packed records they are stored in, and how they
 * work with the selection, fonts and colours of their layer. The record tests write to an archive
 * and compare bytes or read them back, since stored documents depend on the exact layout. The
 * LayerTest cases need a model, a selection and a view wired together, while the plain tests use
 * shapes that belong to no layer. Output mode and palette are shared state, so tests that change
 * them put them back at the end.
 */
#include "document/diagram_model.h"
#include "document/file_version.h"
#include "support/file_version_guard.h"
#include "model/object_colors.h"
#include "model/object_list.h"
#include "model/selection.h"
#include "view/view_controller.h"
#include "platform/archive.h"
#include "test_objects.h"
#include "util/palette.h"
#include "view/drawing_globals.h"

#include <gtest/gtest.h>

using namespace vorrel;
using vorrel::test::TestShape;

namespace {

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// Works for any record with a Write to an archive that can be called on a const object.
template <typename Record>
QByteArray Stored(const Record& record) {
  Archive out;
  record.Write(out);
  return out.Data();
}

// A layer with one list of free shapes, its selection and a view.
class LayerTest : public ::testing::Test {
 protected:
  // The selection and the view must be attached before a test selects anything. The model takes
  // over the list, and the fixture keeps only a plain pointer to it.
  LayerTest() {
    model.SetSelection(&selection);
    controller.SetViewWnd(&view);
    list = model.SetObjectList(DiagramModel::kFreeShapeSlot, std::make_unique<ObjectList>());
  }
  // The body runs before any member is destroyed, so the slot is emptied while the selection, the
  // controller and the view still exist.
  ~LayerTest() override { model.SetObjectList(DiagramModel::kFreeShapeSlot, nullptr); }

  TestShape* Add(int id, Rect r = {0, 0, 10, 10}) {
    return test::AddNew<TestShape>(*list, id, r);
  }

  test::RecordingView view;
  ViewController controller;
  // Refers into controller, which therefore has to be declared before it.
  Selection& selection = controller.GetSelection();
  DiagramModel model;
  ObjectList* list = nullptr;
};

}  // namespace

TEST(PackedRecords, DefaultsHaveTheirStoredBytes) {
  const auto style = StyleAttributes{}.ToBytes();
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(style.data()), StyleAttributes::kSize),
            Hex("0100282b00012c01" "ffff80" "000000" "808080" "ff0000" "ffff80" "000000"));
  // The record is preceded by its size as a little-endian 32-bit number: 0x1a is 26, the size of
  // the style.
  EXPECT_EQ(Stored(StyleAttributes{}).left(4), Hex("1a000000"));
  EXPECT_EQ(Stored(FillInfo{}), Hex("080164010500000000323200" "0000"));
  EXPECT_EQ(Stored(TextStyle{}), Hex("00000000" "28010104" "00000000"));
  TextStyle withLines;
  withLines.lines = {0, 2, 1};
  // The default record takes 12 bytes, and each of the three line entries adds one.
  EXPECT_EQ(Stored(withLines).size(), 15);
}

TEST(PackedRecords, FillAngleIsLittleEndianAndRoundTrips) {
  FillInfo fill;
  fill.angle = 0x1234;
  fill.colour1 = 40;
  const QByteArray bytes = Stored(fill);
  EXPECT_EQ(bytes.right(2), Hex("3412"));
  Archive in(bytes);
  FillInfo read;
  read.Read(in);
  EXPECT_EQ(read, fill);
}

// The archive holds three records that are read in turn into the same style: one of 20 bytes,
// shorter than the 26 a style has, one of 30, which is longer, and one with a size of -1.
TEST(PackedRecords, StyleRecordsOfOtherSizesFillWhatTheyHold) {
  StyleAttributes style;
  style.SetRgb(StyleAttributes::kSecondFillRgb, RGB(9, 9, 9));
  const auto original = style.ToBytes();
  Archive out;
  out.WriteInt32(20);
  for (int i = 0; i < 20; ++i) out.WriteUInt8(static_cast<quint8>(100 + i));
  out.WriteInt32(30);
  for (int i = 0; i < 30; ++i) out.WriteUInt8(static_cast<quint8>(i));
  out.WriteInt32(-1);
  Archive in(out.Data());
  style.Read(in);
  const auto bytes = style.ToBytes();
  // Byte 19 is the last one the short record holds, written as 100 + 19.
  EXPECT_EQ(bytes[19], 119);
  EXPECT_TRUE(std::equal(bytes.begin() + 20, bytes.end(), original.begin() + 20))
      << "bytes past a short record keep their values";
  style.Read(in);
  EXPECT_EQ(style.ToBytes()[25], 25);
  EXPECT_EQ(in.GetPosition(), 4 + 20 + 4 + 30) << "the rest of a long record is skipped";
  // A negative size must throw and not pass for an empty record.
  EXPECT_THROW(style.Read(in), ArchiveError);
}

// The older record is 18 bytes long: single bytes for the colours and, from offset 10, four
// little-endian words of packed bits. The first word comes to 0x2623 here, so byte 10 holds 0x23
// and byte 11 holds 0x26.
TEST(PackedRecords, StyleTakesTheFieldsOfThePreviousVersionRecord) {
  std::array<quint8, 18> legacy{};
  legacy[2] = 5;                                  // fill colour
  legacy[3] = 6;                                  // line colour
  legacy[4] = 7;                                  // shadow colour
  const quint16 w10 = 3 | (2 << 4) | (1 << 9) | (1 << 10) | (1 << 13);  // width, pen, stacked, left, bottom
  const quint16 w12 = 4 << 6;                     // pattern
  const quint16 w14 = 0x0002;                     // frame depth
  const quint16 w16 = 1 << 7;                     // gradient
  for (auto [offset, word] : {std::pair{10, w10}, {12, w12}, {14, w14}, {16, w16}}) {
    legacy[offset] = static_cast<quint8>(word & 0xFF);
    legacy[offset + 1] = static_cast<quint8>(word >> 8);
  }
  StyleAttributes style;
  // Set beforehand to show that FromLegacy replaces the colour numbers but leaves the RGB copies
  // alone.
  style.SetRgb(StyleAttributes::kLineRgb, RGB(1, 2, 3));
  style.FromLegacy(legacy);
  EXPECT_EQ(style.fillColor, 5);
  EXPECT_EQ(style.lineColor, 6);
  EXPECT_EQ(style.shadowColor, 7);
  EXPECT_EQ(style.fillPattern, 4);
  EXPECT_EQ(style.lineWidth, 3);
  EXPECT_EQ(style.penStyle, 2);
  EXPECT_EQ(style.frameDepth & 0x0F, 2);
  EXPECT_EQ(style.flags, StyleAttributes::kFrameLeft | StyleAttributes::kFrameBottom | StyleAttributes::kGradient |
                             StyleAttributes::kStackedFrames);
  EXPECT_EQ(style.GetRgb(StyleAttributes::kLineRgb), RGB(1, 2, 3));
}

// The second call names the index the anchor has by then, yet changes nothing. Without the
// remapped mark, going through a table of old and new indices could move an anchor twice, here
// from 4 to 7 and on to 9.
TEST(AnchorInfo, RemapsAnIndexOnlyOnce) {
  AnchorInfo anchor;
  EXPECT_EQ(anchor.boxIndex, AnchorInfo::kDetached);
  anchor.Reset(4);
  anchor.RemapBoxIndex(4, 7);
  anchor.RemapBoxIndex(7, 9);
  EXPECT_EQ(anchor.boxIndex, 7);
  EXPECT_EQ(anchor.remapped, 1);
}

TEST(DiagramObject, CommonPartRoundTripsByteForByte) {
  TestShape shape;
  shape.SetLayer(3);
  shape.GetRichText()->SetBytes("{\\rtf1 x}");
  shape.GetFill().colour2 = 12;
  shape.GetTextFormat()->lines = {2, 0};
  shape.GetStyle().lineWidth = 4;
  Archive out;
  shape.WriteCommon(out);
  const QByteArray& bytes = out.Data();
  // Layer 3 in one byte, then the length of the rich text, 9, in four.
  EXPECT_EQ(bytes.left(5), Hex("0309000000"));
  // In order: layer, text length, text, fill, the text style of 12 bytes plus 2 line entries, the
  // size of the style record, and the style itself.
  EXPECT_EQ(bytes.size(), 1 + 4 + 9 + FillInfo::kSize + 14 + 4 + StyleAttributes::kSize);
  // The style comes last, so its size stands 4 + 26 = 30 bytes before the end.
  EXPECT_EQ(bytes.mid(bytes.size() - 30, 4), Hex("1a000000"));

  TestShape copy;
  Archive in(bytes);
  copy.ReadCommon(in);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(copy.GetLayer(), 3);
  EXPECT_EQ(*copy.GetRichText(), *shape.GetRichText());
  EXPECT_EQ(copy.GetFill(), shape.GetFill());
  EXPECT_EQ(copy.GetTextStyle(), shape.GetTextStyle());
  EXPECT_EQ(copy.GetStyle(), shape.GetStyle());
}

TEST(DiagramObject, OlderDocumentsHaveNoCommonPart) {
  // For this file version ReadCommon must not take a single byte, or whatever is stored next would
  // be read from the wrong place.
  test::FileVersionGuard version(6313);
  TestShape shape;
  Archive in(Hex("0102030405060708"));
  shape.ReadCommon(in);
  EXPECT_EQ(in.GetPosition(), 0);
}

TEST(DiagramObject, HiddenObjectsCannotBeSelected) {
  TestShape shape;
  shape.hidden = true;
  shape.SetSelected(1);
  EXPECT_FALSE(shape.IsSelected());
  shape.hidden = false;
  shape.SetSelected(1);
  EXPECT_TRUE(shape.IsSelected());
}

TEST(DiagramObject, OutsideALayerNavigationAnswersNothing) {
  TestShape shape;
  EXPECT_EQ(shape.GetModel(), nullptr);
  EXPECT_EQ(shape.GetFont(0), nullptr);
  // Without a layer there is no font table to add to, so an unknown font answers -1; in a layer it
  // gets an index.
  EXPECT_EQ(shape.GetFontIndex(LogFont{}), -1);
  EXPECT_EQ(shape.GetLogFont(-1).height, -11);
  // A grip reaches 3 units from its point to each side.
  EXPECT_EQ(DiagramObject::GetPointGripRect(10, 20), Rect(7, 17, 13, 23));
}

TEST_F(LayerTest, DeletingTheCurrentObjectClearsTheSelectionFirst) {
  TestShape* current = Add(1);
  TestShape* other = Add(2);
  selection.SelectObject(current, 0);
  selection.SelectObject(other, Selection::kShiftHeld);
  ASSERT_EQ(selection.GetCurrentObject(), other);
  // Although another object is still selected, deleting the current one empties the whole
  // selection, so the count drops from 2 to 0.
  delete other;
  EXPECT_EQ(selection.GetCurrentObject(), nullptr);
  EXPECT_EQ(selection.GetCount(), 0);
  // The previous current object is still safe to select again.
  EXPECT_EQ(selection.SelectObject(current, 0), 1);
}

TEST_F(LayerTest, SelectObjectClearsExtendsAndReducesTheSelection) {
  TestShape* a = Add(1);
  TestShape* b = Add(2);
  TestShape* c = Add(3);
  // Null clears the selection. With nothing selected the answer is 0; the same call near the end,
  // with c selected, answers 1.
  EXPECT_EQ(selection.SelectObject(nullptr, 0), 0);
  EXPECT_EQ(selection.SelectObject(a, 0), 1);
  EXPECT_EQ(selection.SelectObject(b, Selection::kShiftHeld), 1);
  EXPECT_EQ(selection.GetCount(), 2);
  EXPECT_EQ(selection.SelectObject(a, 0), 1) << "clicking a selected object keeps the selection";
  EXPECT_EQ(selection.GetCount(), 2);
  // With Shift held, a click on a selected object takes it out of the selection.
  EXPECT_EQ(selection.SelectObject(a, Selection::kShiftHeld), 1);
  EXPECT_EQ(selection.GetCurrentObject(), b) << "the first remaining selected object becomes current";
  EXPECT_FALSE(a->IsSelected());
  EXPECT_EQ(selection.SelectObject(c, 0), 1);
  EXPECT_FALSE(b->IsSelected()) << "an unselected object clears the old selection";
  EXPECT_EQ(selection.GetSelectedObjects(), std::vector<DiagramObject*>{c});
  // The earlier selections have left entries here, so they are dropped to make sure that what
  // follows comes from deselecting c.
  view.invalidated.clear();
  EXPECT_EQ(selection.SelectObject(nullptr, 0), 1);
  EXPECT_FALSE(c->IsSelected());
  EXPECT_FALSE(view.invalidated.empty());
}

// Both lines are of the same kind, so it is the list they are in that decides between the two
// selection types. The other kinds are tested on shapes without a layer; -1 stands for no type.
TEST_F(LayerTest, SelectionTypeTellsConnectorAndGotoLinesApart) {
  ObjectList* connectors =
      model.SetObjectList(DiagramModel::kConnectorLineSlot, std::make_unique<ObjectList>());
  ObjectList* gotos = model.SetObjectList(DiagramModel::kGotoLineSlot, std::make_unique<ObjectList>());
  auto* connector = test::AddNew<TestShape>(*connectors, 1, Rect(), kConnectorLineKind);
  auto* gotoLine = test::AddNew<TestShape>(*gotos, 2, Rect(), kConnectorLineKind);
  EXPECT_EQ(connector->GetSelectionType(), kConnectorLineSelection);
  EXPECT_EQ(gotoLine->GetSelectionType(), kGotoLineSelection);
  struct Case { quint8 kind; int type; };
  for (const Case c : {Case{kBoxKind, 0}, Case{kFreeShapeKind, 3}, Case{kFreeLineKind, 4},
                       Case{kDeploymentTableKind, 5}, Case{kTitleBoxKind, -1}, Case{kOleObjectKind, -1}}) {
    TestShape shape(0, {}, c.kind);
    // The cast makes the kind print as a number, as a quint8 would come out as a character.
    EXPECT_EQ(shape.GetSelectionType(), c.type) << int(c.kind);
  }
}

TEST_F(LayerTest, FontsResolveThroughTheLayersFontTable) {
  TestShape* shape = Add(1);
  LogFont big = model.GetFontTable().GetLogFont(1);
  EXPECT_EQ(shape->GetLogFont(1), big);
  shape->GetTextFormat()->fontIndex = 1;
  // Index -1 asks for the font of the object's own text format, which is 1 here.
  EXPECT_EQ(shape->GetLogFont(-1), big);
  LogFont courier = big;
  courier.faceName = QStringLiteral("Courier New");
  // An unknown font is added to the table and gets the next index; asking again must find that
  // entry and not add another.
  EXPECT_EQ(shape->GetFontIndex(courier), 2);
  EXPECT_EQ(shape->GetFontIndex(courier), 2);
}

TEST_F(LayerTest, StoredColoursFollowThePaletteAndChangeOnlyTheirObject) {
  TestShape* shape = Add(1);
  TestShape* bystander = Add(2);
  // The other shape is selected on purpose: the update must go to the object it is called on, not
  // to the selection.
  selection.SelectObject(bystander, 0);
  shape->GetStyle().lineColor = kPaletteRed;  // its stored copy is still black
  shape->UpdateStoredColors();
  EXPECT_EQ(shape->GetStyle().GetRgb(StyleAttributes::kLineRgb), RGB(255, 0, 0));
  EXPECT_EQ(shape->GetStyle().GetRgb(StyleAttributes::kSecondFillRgb), GetPaletteColor(kPaletteLightYellow));
  EXPECT_EQ(bystander->GetStyle(), StyleAttributes{});

  // A second update with unchanged colour numbers must change nothing.
  const StyleAttributes updated = shape->GetStyle();
  shape->UpdateStoredColors();
  EXPECT_EQ(shape->GetStyle(), updated);
}

TEST(ObjectColors, PaletteLookupsAndMonochromeSubstitutes) {
  // Indices 64 and -1 both answer with entry 0 instead of reading outside the table.
  EXPECT_EQ(GetPaletteColor(64), GetPaletteColor(0));
  EXPECT_EQ(GetPaletteColor(-1), GetPaletteColor(0));
  EXPECT_EQ(GetPaletteColor(kPaletteLightYellow), RGB(255, 255, 128));
  EXPECT_EQ(GetPaletteColor(kPaletteRed), RGB(255, 0, 0));
  EXPECT_EQ(GetPaletteColor(kPaletteGrey), RGB(128, 128, 128));
  EXPECT_EQ(GetPaletteColor(kPaletteWhite), RGB(255, 255, 255));
  // A colour that is not in the palette gives black.
  EXPECT_EQ(GetPaletteIndex(RGB(1, 2, 3)), kPaletteBlack);
  EXPECT_EQ(GetPaletteIndex(RGB(255, 0, 0)), kPaletteRed);
  // The alpha goes into the top byte: 128 is 0x80.
  EXPECT_EQ(GetPaletteArgb(kPaletteRed, 128), 0x80FF0000u);

  SetMonochromeOutput(true);
  EXPECT_EQ(GetDrawColor(kPaletteRed), RGB(255, 0, 0)) << "the screen is never monochrome";
  // Monochrome needs both the setting and a render mode other than the screen. Then a red fill
  // turns white while a red line turns black, so that outlines stay visible.
  SetRenderMode(kRenderPrint);
  EXPECT_EQ(GetDrawColor(kPaletteRed), RGB(255, 255, 255));
  EXPECT_EQ(GetLineDrawColor(kPaletteRed), RGB(0, 0, 0));
  SetRenderMode(kRenderScreen);
  SetMonochromeOutput(false);
  EXPECT_EQ(GetLineDrawColor(kPaletteRed), RGB(255, 0, 0));
}

TEST(ObjectColors, PenStylesOfTheStoredCodes) {
  // Indexed by the stored code. 0 and 1 both mean solid, as do codes outside the table.
  const int expected[] = {kPenSolid, kPenSolid, kPenDash, kPenDot, kPenDashDot, kPenDashDotDot, kPenNull};
  for (int code = 0; code < 7; ++code) EXPECT_EQ(GetPenStyle(code), expected[code]) << code;
  EXPECT_EQ(GetPenStyle(9), kPenSolid);
  EXPECT_EQ(GetPenStyle(-1), kPenSolid);
}

TEST(ObjectColors, CustomColoursRoundTripAndAStoredWhiteKeepsTheEntry) {
  ResetPalette();
  SetPaletteColor(kFirstCustomColor, RGB(1, 2, 3));
  SetPaletteColor(kFirstCustomColor + 15, RGB(4, 5, 6));
  Archive out;
  WriteCustomColours(out);
  // 16 custom entries of 4 bytes each: red, green, blue and a zero.
  EXPECT_EQ(out.Data().size(), 64);
  EXPECT_EQ(out.Data().left(4), Hex("01020300"));
  // Clears the colours set above, so that the ones checked below can only come from the archive.
  // The next entry then gets a colour of its own, which the white stored for it must not replace.
  ResetPalette();
  SetPaletteColor(kFirstCustomColor + 1, RGB(7, 7, 7));
  Archive in(out.Data());
  ReadCustomColors(in);
  EXPECT_EQ(GetPaletteColor(kFirstCustomColor), RGB(1, 2, 3));
  EXPECT_EQ(GetPaletteColor(kFirstCustomColor + 1), RGB(7, 7, 7)) << "a stored white leaves the entry";
  EXPECT_EQ(GetPaletteColor(kFirstCustomColor + 15), RGB(4, 5, 6));
  ResetPalette();
}
