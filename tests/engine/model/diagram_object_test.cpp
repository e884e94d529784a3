/*
 * Checks diagram objects from their stored bytes up to their behaviour in a layer. The record
 * tests write to an archive, compare the bytes and read them back, including records of other
 * sizes and fields taken over from older formats. The drawing tests send strokes to a recording
 * device context and compare its dump. The layer tests put shapes into a model wired to a
 * selection and a view, so that selecting, deleting, font lookup and colour updates run through
 * the same links. Palette, render mode and monochrome output are shared state, which the colour
 * tests put back when they finish.
 */
#include "engine/model/box_format_values.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_attributes.h"
#include "engine/model/object_colors.h"
#include "engine/model/object_list.h"
#include "engine/model/selection.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/recording_dc.h"
#include "engine/util/drawing_globals.h"
#include "engine/util/palette.h"
#include "engine/util/rich_text_conversion.h"
#include "engine/view/view_controller.h"
#include "support/file_version_guard.h"
#include "test_objects.h"

#include <gtest/gtest.h>

#include <QPainterPath>

using namespace vorrel;
using vorrel::test::TestShape;

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the literals can be spaced into
// groups.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// Takes a record with a const Write(Archive&) and returns all it writes, including any size or
// count in front.
template <typename Record>
QByteArray Stored(const Record& record) {
  Archive out;
  record.Write(out);
  return out.Data();
}

// A layer with one list of free shapes, its selection and a view.
class LayerTest : public ::testing::Test {
 protected:
  LayerTest() {
    model.SetSelection(&selection);
    controller.SetViewWnd(&view);
    list = model.SetObjectList(DiagramModel::kFreeShapeSlot, std::make_unique<ObjectList>());
  }
  // The body runs before any member is destroyed, so the slot is emptied while the model,
  // selection and view are all still whole.
  ~LayerTest() override { model.SetObjectList(DiagramModel::kFreeShapeSlot, nullptr); }

  TestShape* Add(int id, Rect r = {0, 0, 10, 10}) {
    return test::AddNew<TestShape>(*list, id, r);
  }

  test::RecordingView view;
  ViewController controller;
  // Bound to the controller's own selection, so it has to be declared after the controller:
  // members are initialised in order of declaration.
  Selection& selection = controller.GetSelection();
  DiagramModel model;
  ObjectList* list = nullptr;
};

}  // namespace

TEST(PackedRecords, DefaultsHaveTheirStoredBytes) {
  const auto style = StyleAttributes{}.ToBytes();
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(style.data()), StyleAttributes::kSize),
            Hex("0100282b00012c01" "ffff80" "000000" "808080" "ff0000" "ffff80" "000000"));
  // A stored style begins with its size as a 32-bit number, low byte first: 8 bytes and six
  // colours of 3 bytes make 26, which is 1a.
  EXPECT_EQ(Stored(StyleAttributes{}).left(4), Hex("1a000000"));
  EXPECT_EQ(Stored(FillInfo{}), Hex("080164010500000000323200" "0000"));
  EXPECT_EQ(Stored(TextStyle{}), Hex("00000000" "28010104" "00000000"));
  TextStyle withLines;
  withLines.lines = {0, 2, 1};
  // Each entry of lines adds one byte to the 12 of an empty text style: 12 + 3 = 15.
  EXPECT_EQ(Stored(withLines).size(), 15);
}

TEST(PackedRecords, FillAngleIsLittleEndianAndRoundTrips) {
  FillInfo fill;
  fill.angle = 0x1234;
  fill.colour1 = 40;
  const QByteArray bytes = Stored(fill);
  // The angle fills the last two bytes, low byte first, so 0x1234 ends the record as 34 12.
  EXPECT_EQ(bytes.right(2), Hex("3412"));
  Archive in(bytes);
  FillInfo read;
  read.Read(in);
  EXPECT_EQ(read, fill);
}

TEST(PackedRecords, StyleRecordsOfOtherSizesFillWhatTheyHold) {
  StyleAttributes style;
  style.SetRgb(StyleAttributes::kSecondFillRgb, RGB(9, 9, 9));
  const auto original = style.ToBytes();
  Archive out;
  // Three records follow one another in the archive: one shorter than the 26 bytes of a style, one
  // longer, and one with a negative size.
  out.WriteInt32(20);
  for (int i = 0; i < 20; ++i) out.WriteUInt8(static_cast<quint8>(100 + i));
  out.WriteInt32(30);
  for (int i = 0; i < 30; ++i) out.WriteUInt8(static_cast<quint8>(i));
  out.WriteInt32(-1);
  Archive in(out.Data());
  style.Read(in);
  const auto bytes = style.ToBytes();
  // The short record counts up from 100, so its twentieth and last byte is 119.
  EXPECT_EQ(bytes[19], 119);
  EXPECT_TRUE(std::equal(bytes.begin() + 20, bytes.end(), original.begin() + 20))
      << "bytes past a short record keep their values";
  style.Read(in);
  // Each byte of the long record holds its own index, so the last byte of the style must read 25.
  EXPECT_EQ(style.ToBytes()[25], 25);
  // Skipping the four surplus bytes leaves the archive exactly on the next size; stopping after 26
  // would make the next read take record bytes for a size.
  EXPECT_EQ(in.GetPosition(), 4 + 20 + 4 + 30) << "the rest of a long record is skipped";
  // This read meets the size of -1.
  EXPECT_THROW(style.Read(in), ArchiveError);
}

TEST(PackedRecords, StyleTakesTheFieldsOfThePreviousVersionRecord) {
  BoxFormatValues legacy;
  legacy.Set(BoxFormatValues::Field::FillColor, 5);
  legacy.Set(BoxFormatValues::Field::LineColor, 6);
  legacy.Set(BoxFormatValues::Field::ShadowColor, 7);
  // SetWord takes a byte offset, so the 16-bit words lie at 10, 12, 14 and 16, and several fields
  // share one word by bit position.
  legacy.SetWord(10, 3 | (2 << 4) | (1 << 9) | (1 << 10) | (1 << 13) | (1 << 14));  // width, pen, stacked, left, bottom
  legacy.SetWord(12, 4 << 6);                                                        // pattern
  legacy.SetWord(14, 0x0002);                                                        // frame depth
  legacy.SetWord(16, 1 << 7);                                                        // gradient
  StyleAttributes style;
  style.SetRgb(StyleAttributes::kLineRgb, RGB(1, 2, 3));
  // The old record has no say over this flag, so it must still be set after the conversion.
  style.flags |= StyleAttributes::kTopLevelCopy;
  // Only the low nibble is replaced: 0x35 with an old depth of 2 becomes 0x32.
  style.frameDepth = 0x35;
  style.FromLegacy(legacy);
  EXPECT_EQ(style.fillColor, 5);
  EXPECT_EQ(style.lineColor, 6);
  EXPECT_EQ(style.shadowColor, 7);
  EXPECT_EQ(style.fillPattern, 4);
  EXPECT_EQ(style.lineWidth, 3);
  EXPECT_EQ(style.penStyle, 2);
  EXPECT_EQ(style.frameDepth, 0x32) << "only the low nibble is the depth";
  EXPECT_EQ(style.flags, StyleAttributes::kFrameLeft | StyleAttributes::kFrameBottom | StyleAttributes::kGradient |
                             StyleAttributes::kStackedFrames | StyleAttributes::kTopLevelCopy);
  // The conversion sets the colour index to 6 but leaves the stored RGB copy alone; index and copy
  // can differ until UpdateStoredColors is called.
  EXPECT_EQ(style.GetRgb(StyleAttributes::kLineRgb), RGB(1, 2, 3));

  // The defaults of the old record give the defaults of the new one.
  StyleAttributes fromDefaults;
  fromDefaults.FromLegacy(BoxFormatValues());
  EXPECT_EQ(fromDefaults, StyleAttributes{});
}

TEST(PackedRecords, StyleTakesColoursPenAndWidthOfAPreviousVersionLine) {
  using L = LegacyLineAttributes::Field;
  LegacyLineAttributes legacy;
  legacy.Set(L::LineColor, 8);
  legacy.Set(L::FillColor, 12);
  legacy.Set(L::LineStyle, 2);
  legacy.Set(L::LineWidth, 6);
  // Kind has no place in a style. With all four low bits set, it would show if it spilled into a
  // neighbouring field.
  legacy.Set(L::Kind, 0xF);
  StyleAttributes style;
  style.shadowColor = 9;
  // Copied before the conversion, so comparing whole records also proves that the shadow colour of
  // 9 and all other fields stay untouched.
  StyleAttributes expected = style;
  style.FromLegacy(legacy);
  expected.lineColor = 8;
  expected.fillColor = 12;
  expected.penStyle = 2;
  expected.lineWidth = 6;
  EXPECT_EQ(style, expected);
}

TEST(AnchorInfo, RemapsAnIndexOnlyOnce) {
  AnchorInfo anchor;
  EXPECT_EQ(anchor.boxIndex, AnchorInfo::kDetached);
  anchor.Reset(4);
  anchor.RemapBoxIndex(4, 7);
  // The first remap marks the anchor as done, so this one is ignored. Without the mark,
  // renumbering 4 to 7 and then 7 to 9 in one pass would carry the anchor on to the wrong box.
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
  // Layer 3 takes one byte, then comes the length of the text, 9, as a 32-bit number.
  EXPECT_EQ(bytes.left(5), Hex("0309000000"));
  // The parts are the layer, the text length, 9 text bytes, the fill, a text style of 12 + 2 bytes
  // for two lines, the style's size and the style itself.
  EXPECT_EQ(bytes.size(), 1 + 4 + 9 + FillInfo::kSize + 14 + 4 + StyleAttributes::kSize);
  // The style record comes last: 4 bytes of size and 26 of content are the final 30.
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
  test::FileVersionGuard version(6313);
  TestShape shape;
  Archive in(Hex("0102030405060708"));
  shape.ReadCommon(in);
  // For this file version ReadCommon must consume nothing, or everything read after it would start
  // at the wrong byte.
  EXPECT_EQ(in.GetPosition(), 0);
}

TEST(DiagramObject, SmoothStrokesUseTheStoredLineColourAndWidth) {
  TestShape shape;
  shape.GetStyle().lineWidth = 3;
  // The pen in the dump is #0a141e, which is 10, 20, 30, so strokes take the stored RGB and not
  // the palette index.
  shape.GetStyle().SetRgb(StyleAttributes::kLineRgb, RGB(10, 20, 30));  // the index stays black
  const std::vector<Point> points = {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {30, 30}};
  RecordingDC dc;

  shape.DrawPolylineAA2(&dc, std::span(points).first(3), DiagramObject::kSmoothSegments);
  // Bezier curves need 3n + 1 points, so the first four of the five make one curve and (30, 30) is
  // left over.
  shape.DrawPolylineAA2(&dc, points, DiagramObject::kSmoothCurve);
  shape.DrawLineAA(&dc, {Point(1, 2), Point(3, 4)}, DiagramObject::kSmoothSegments);
  EXPECT_EQ(dc.Dump(),
            "SmoothPolyline 0,0 10,0 pen(solid 3 #0a141e)\n"
            "SmoothPolyline 10,0 10,10 pen(solid 3 #0a141e)\n"
            "SmoothBezier 0,0 10,0 10,10 20,10 pen(solid 3 #0a141e)\n"
            "SmoothPolyline 1,2 3,4 pen(solid 3 #0a141e)");

  dc.Clear();
  // Three points are one short of a curve and a single point is one short of a segment; the two
  // points of a DrawLineAA call can never make a curve.
  shape.DrawPolylineAA2(&dc, std::span(points).first(3), DiagramObject::kSmoothCurve);
  shape.DrawPolylineAA2(&dc, std::span(points).first(1), DiagramObject::kSmoothSegments);
  shape.DrawPolylineAA2(&dc, points, 2);
  shape.DrawLineAA(&dc, {Point(1, 2), Point(3, 4)}, DiagramObject::kSmoothCurve);
  shape.DrawPolylineAA(&dc, points, 2, nullptr);
  EXPECT_TRUE(dc.Records().empty()) << "too few points or an unknown mode draw nothing";
}

TEST(DiagramObject, SmoothSegmentsAreAddedToTheCallersPath) {
  TestShape shape;
  const std::vector<Point> points = {{0, 0}, {10, 0}, {10, 10}};
  RecordingDC dc;
  QPainterPath path;
  path.moveTo(-5, -5);
  shape.DrawPolylineAA(&dc, points, DiagramObject::kSmoothSegments, &path);
  EXPECT_EQ(dc.Records().size(), 2u);
  // The path held one move, and the three points are added as lines: 1 + 3 = 4 elements.
  ASSERT_EQ(path.elementCount(), 4);
  EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(0, 0)) << "joined to what the path held";
  EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(10, 10));

  QPainterPath fresh;
  shape.DrawPolylineAA(&dc, points, DiagramObject::kSmoothSegments, &fresh);
  // An empty path has nothing to join to, so the first point becomes the move and the count stays
  // at three.
  EXPECT_EQ(fresh.elementCount(), 3);
  EXPECT_TRUE(fresh.elementAt(0).isMoveTo());

  dc.Clear();
  // The path is optional: with null the segment is still drawn.
  shape.DrawPolylineAA(&dc, std::span(points).first(2), DiagramObject::kSmoothSegments, nullptr);
  EXPECT_EQ(dc.Dump(), "SmoothPolyline 0,0 10,0 pen(solid 1 #000000)");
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
  EXPECT_EQ(shape.GetFontIndex(LogFont{}), -1);
  // An index of -1 asks for the shape's own font. With no layer there is no font table, so a
  // fallback font answers; a negative height is a character height, as in a Windows LOGFONT.
  EXPECT_EQ(shape.GetLogFont(-1).height, -11);
  // The grip reaches 3 units from the point on each side: 10 gives 7 to 13 and 20 gives 17 to 23.
  EXPECT_EQ(DiagramObject::GetPointGripRect(10, 20), Rect(7, 17, 13, 23));
}

TEST_F(LayerTest, DeletingTheCurrentObjectClearsTheSelectionFirst) {
  TestShape* current = Add(1);
  TestShape* other = Add(2);
  selection.SelectObject(current, 0);
  selection.SelectObject(other, Selection::kShiftHeld);
  ASSERT_EQ(selection.GetCurrentObject(), other);
  // Deleting the object directly, not through the selection, must still leave no pointer to it
  // there. The whole selection goes, so the count falls from 2 to 0 although the first shape lives
  // on.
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
  // Null with nothing selected returns 0; at the end of the test null clears a selected shape and
  // returns 1.
  EXPECT_EQ(selection.SelectObject(nullptr, 0), 0);
  EXPECT_EQ(selection.SelectObject(a, 0), 1);
  EXPECT_EQ(selection.SelectObject(b, Selection::kShiftHeld), 1);
  EXPECT_EQ(selection.GetCount(), 2);
  EXPECT_EQ(selection.SelectObject(a, 0), 1) << "clicking a selected object keeps the selection";
  EXPECT_EQ(selection.GetCount(), 2);
  // Shift toggles: it added b above, and here it takes the already selected a out again.
  EXPECT_EQ(selection.SelectObject(a, Selection::kShiftHeld), 1);
  EXPECT_EQ(selection.GetCurrentObject(), b) << "the first remaining selected object becomes current";
  EXPECT_FALSE(a->IsSelected());
  EXPECT_EQ(selection.SelectObject(c, 0), 1);
  EXPECT_FALSE(b->IsSelected()) << "an unselected object clears the old selection";
  EXPECT_EQ(selection.GetSelectedObjects(), std::vector<DiagramObject*>{c});
  // Emptied here so that any area found below comes from deselecting c.
  view.invalidated.clear();
  EXPECT_EQ(selection.SelectObject(nullptr, 0), 1);
  EXPECT_FALSE(c->IsSelected());
  EXPECT_FALSE(view.invalidated.empty());
}

TEST_F(LayerTest, SelectionTypeTellsConnectorAndGotoLinesApart) {
  ObjectList* connectors =
      model.SetObjectList(DiagramModel::kConnectorLineSlot, std::make_unique<ObjectList>());
  ObjectList* gotos = model.SetObjectList(DiagramModel::kGotoLineSlot, std::make_unique<ObjectList>());
  auto* connector = test::AddNew<TestShape>(*connectors, 1, Rect(), kConnectorLineKind);
  // Both shapes have the same kind, so only the slot of the list holding them can tell a goto line
  // from a connector.
  auto* gotoLine = test::AddNew<TestShape>(*gotos, 2, Rect(), kConnectorLineKind);
  EXPECT_EQ(connector->GetSelectionType(), kConnectorLineSelection);
  EXPECT_EQ(gotoLine->GetSelectionType(), kGotoLineSelection);
  struct Case { quint8 kind; int type; };
  for (const Case c : {Case{kBoxKind, 0}, Case{kFreeShapeKind, 3}, Case{kFreeLineKind, 4},
                       Case{kDeploymentTableKind, 5}, Case{kTitleBoxKind, -1}, Case{kOleObjectKind, -1}}) {
    // These shapes are in no list, so the type follows from the kind alone; -1 marks kinds without
    // a selection type.
    TestShape shape(0, {}, c.kind);
    EXPECT_EQ(shape.GetSelectionType(), c.type) << int(c.kind);
  }
}

TEST_F(LayerTest, FontsResolveThroughTheLayersFontTable) {
  TestShape* shape = Add(1);
  LogFont big = model.GetFontTable().GetLogFont(1);
  EXPECT_EQ(shape->GetLogFont(1), big);
  shape->GetTextFormat()->fontIndex = 1;
  EXPECT_EQ(shape->GetLogFont(-1), big);
  LogFont courier = big;
  courier.faceName = QStringLiteral("Courier New");
  // The layer's table starts with entries 0 and 1, so an unknown font is added as 2. The second
  // lookup must find that entry and not add another.
  EXPECT_EQ(shape->GetFontIndex(courier), 2);
  EXPECT_EQ(shape->GetFontIndex(courier), 2);
}

TEST_F(LayerTest, FontDescriptionsResolveOnTheDefaultFont) {
  TestShape* shape = Add(1);
  ImportedTextFormat arial18;
  arial18.fontName = QStringLiteral("Arial");
  arial18.size = 18;
  EXPECT_EQ(shape->GetFontIndexOf(arial18), 1) << "the second default entry";
  ImportedTextFormat bold = arial18;
  bold.bold = 1;
  EXPECT_EQ(shape->GetFontIndexOf(bold), 2);
  // In the Windows font weights 700 is bold and 400 is normal.
  EXPECT_EQ(model.GetFontTable().GetLogFont(2).weight, 700);
  // A shape outside a layer has no font table to search or extend.
  EXPECT_EQ(TestShape().GetFontIndexOf(arial18), -1);
}

TEST_F(LayerTest, StoredColoursFollowThePaletteAndChangeOnlyTheirObject) {
  TestShape* shape = Add(1);
  TestShape* bystander = Add(2);
  // Selecting the other shape shows that the update goes to the object it is called on and not to
  // the selection.
  selection.SelectObject(bystander, 0);
  shape->GetStyle().lineColor = kPaletteRed;  // its stored copy is still black
  shape->UpdateStoredColors();
  EXPECT_EQ(shape->GetStyle().GetRgb(StyleAttributes::kLineRgb), RGB(255, 0, 0));
  EXPECT_EQ(shape->GetStyle().GetRgb(StyleAttributes::kSecondFillRgb), GetPaletteColor(kPaletteLightYellow));
  EXPECT_EQ(bystander->GetStyle(), StyleAttributes{});

  const StyleAttributes updated = shape->GetStyle();
  // Once copies and indices agree, a repeated update must change nothing.
  shape->UpdateStoredColors();
  EXPECT_EQ(shape->GetStyle(), updated);
}

TEST(ObjectColors, PaletteLookupsAndMonochromeSubstitutes) {
  // An index off either end of the palette gives the colour of entry 0.
  EXPECT_EQ(GetPaletteColor(64), GetPaletteColor(0));
  EXPECT_EQ(GetPaletteColor(-1), GetPaletteColor(0));
  EXPECT_EQ(GetPaletteColor(kPaletteLightYellow), RGB(255, 255, 128));
  EXPECT_EQ(GetPaletteColor(kPaletteRed), RGB(255, 0, 0));
  EXPECT_EQ(GetPaletteColor(kPaletteGrey), RGB(128, 128, 128));
  EXPECT_EQ(GetPaletteColor(kPaletteWhite), RGB(255, 255, 255));
  // A colour that the palette lacks falls back to black, so going from RGB to index can lose the
  // colour.
  EXPECT_EQ(GetPaletteIndex(RGB(1, 2, 3)), kPaletteBlack);
  EXPECT_EQ(GetPaletteIndex(RGB(255, 0, 0)), kPaletteRed);
  // Alpha is the top byte, 128 being 0x80, followed by red, green and blue.
  EXPECT_EQ(GetPaletteArgb(kPaletteRed, 128), 0x80FF0000u);

  SetMonochromeOutput(true);
  EXPECT_EQ(GetDrawColor(kPaletteRed), RGB(255, 0, 0)) << "the screen is never monochrome";
  SetRenderMode(kRenderPrint);
  // Monochrome printing turns a red area white but a red line black, so outlines stay visible on
  // the page.
  EXPECT_EQ(GetDrawColor(kPaletteRed), RGB(255, 255, 255));
  EXPECT_EQ(GetLineDrawColor(kPaletteRed), RGB(0, 0, 0));
  // Both settings are global and would carry over into later tests if left changed.
  SetRenderMode(kRenderScreen);
  SetMonochromeOutput(false);
  EXPECT_EQ(GetLineDrawColor(kPaletteRed), RGB(255, 0, 0));
}

TEST(ObjectColors, PenStylesOfTheStoredCodes) {
  // The position in the array is the stored code; 0 and 1 both mean solid, as do codes outside 0
  // to 6.
  const int expected[] = {kPenSolid, kPenSolid, kPenDash, kPenDot, kPenDashDot, kPenDashDotDot, kPenNull};
  for (int code = 0; code < 7; ++code) EXPECT_EQ(GetPenStyle(code), expected[code]) << code;
  EXPECT_EQ(GetPenStyle(9), kPenSolid);
  EXPECT_EQ(GetPenStyle(-1), kPenSolid);
}

TEST(ObjectColors, CustomColoursRoundTripAndAStoredWhiteKeepsTheEntry) {
  // The palette is shared by the whole process, so the test starts from a known state and resets
  // it again at the end.
  ResetPalette();
  SetPaletteColor(kFirstCustomColor, RGB(1, 2, 3));
  SetPaletteColor(kFirstCustomColor + 15, RGB(4, 5, 6));
  Archive out;
  WriteCustomColours(out);
  // Sixteen custom entries of four bytes each make 64, with red first in each entry.
  EXPECT_EQ(out.Data().size(), 64);
  EXPECT_EQ(out.Data().left(4), Hex("01020300"));
  // Wipes the custom colours, so that the values checked below can only come from the archive.
  ResetPalette();
  // This entry was still white when the colours were written, so reading must leave the new colour
  // in place.
  SetPaletteColor(kFirstCustomColor + 1, RGB(7, 7, 7));
  Archive in(out.Data());
  ReadCustomColors(in);
  EXPECT_EQ(GetPaletteColor(kFirstCustomColor), RGB(1, 2, 3));
  EXPECT_EQ(GetPaletteColor(kFirstCustomColor + 1), RGB(7, 7, 7)) << "a stored white leaves the entry";
  EXPECT_EQ(GetPaletteColor(kFirstCustomColor + 15), RGB(4, 5, 6));
  ResetPalette();
}
