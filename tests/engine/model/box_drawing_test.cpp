/*
 * Draws boxes into a context that records the calls, then compares kind, order, place and colours
 * of the records with what the box's state asks for. The tests change style, format, layer options
 * or render mode and draw again, clearing the recorder where earlier records would be in the way.
 * Text has to be laid out before it is drawn, which the fixture does once with fixed metrics.
 * Render mode and export flag live outside the fixture, so its destructor sets them back.
 */
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/box_test_support.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/fixed_text_metrics.h"
#include "engine/platform/recording_dc.h"
#include "engine/util/drawing_globals.h"
#include "engine/util/palette.h"
#include "engine/util/preferences.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Reduces the records to their operation names, so that one list comparison covers both what was
// drawn and in which order.
QStringList Ops(const RecordingDC& dc) {
  QStringList ops;
  for (const DrawRecord& r : dc.Records()) ops << QLatin1String(DrawOpName(r.op));
  return ops;
}

// A 96 by 48 box at 52,76 with a one-word text, laid out with fixed metrics
// (8 per character, 16 per line). The shape library holds no shapes here,
// so shapes are drawn as their rectangles.
class BoxDrawing : public test::BoxLayerTest {
 protected:
  BoxDrawing() {
    // New layers show number labels; the tests of the label switch it on.
    model.GetProperties().breakCharacters.flags[LayerDisplayOptions::kBoxNumbersFlag] = 0;
    // Drawing goes by the display options, so the flag cleared above has no effect until it is
    // carried over here.
    model.ApplyExtrasToDisplay();
    dc.SetTextMeasure(&metrics);
    box = Add(QStringLiteral("go"));
    box->SetCenter({100, 100});
    box->GetFormat().SetShapeCode(1);
    box->LayoutText(&dc);
  }
  // Runs after a failed assertion too; otherwise print or export mode would stay on for the tests
  // that follow.
  ~BoxDrawing() override {
    SetRenderMode(kRenderScreen);
    SetExporting(false);
  }

  Box* box = nullptr;
  FixedTextMetrics metrics;
  RecordingDC dc;
};

TEST_F(BoxDrawing, DrawsShapeTextAndMarkers) {
  box->GetAttachments().Insert(QStringLiteral("a.doc"), QString(), QString());
  box->SetNotes(QStringLiteral("n"));
  box->Draw(&dc);
  ASSERT_EQ(Ops(dc), (QStringList{"Rectangle", "TextOut", "Ellipse", "Polygon"}));
  EXPECT_EQ(dc.Records()[0].rect, Rect(52, 76, 148, 124));
  // Line width 1 is the thinnest pen; the fill is the palette's light yellow.
  EXPECT_EQ(dc.Records()[0].pen, (Pen{PenStyle::Solid, 0, GetPaletteColor(kPaletteBlack)}));
  EXPECT_EQ(dc.Records()[0].brush, Brush::Solid(GetPaletteColor(kPaletteLightYellow)));
  // Two characters are 16 wide, so the text starts (96 - 16) / 2 = 40 from the left; one line is
  // 16 high, so it starts (48 - 16) / 2 = 16 from the top.
  EXPECT_EQ(dc.Records()[1].points.at(0), Point(52 + 40, 76 + 16));
  EXPECT_EQ(dc.Records()[1].text, "go");
  EXPECT_EQ(dc.Records()[1].bkMode, BkMode::Transparent);
  // The attachment marker is 12 square and begins 2 to the right of the box's edge at 148, level
  // with its top.
  EXPECT_EQ(dc.Records()[2].rect, Rect(150, 76, 162, 88));
  // The context gets its state back.
  EXPECT_EQ(dc.GetBkMode(), BkMode::Opaque);
  EXPECT_EQ(dc.GetCurrentPen(), Pen());
}

TEST_F(BoxDrawing, ZeroWidthHiddenAndInvisibleBoxesDrawNothing) {
  // With an attachment present, an empty recording also proves that the marker goes away with the
  // box.
  box->GetAttachments().Insert(QStringLiteral("a.doc"), QString(), QString());
  box->SetHalfSize({0, 24});
  box->Draw(&dc);
  // Each cause is undone before the next is set, so a single reason is left for the box not to be
  // drawn.
  box->SetHalfSize({48, 24});
  box->GetFormat().SetVisible(false);
  box->Draw(&dc);
  box->GetFormat().SetVisible(true);
  box->GetFormat().Set(BoxFormat::Field::Hidden, 1);
  box->Draw(&dc);
  EXPECT_TRUE(dc.Records().empty());
}

TEST_F(BoxDrawing, ScreenAndPaperSkipBoxesOutsideTheClipAMetafileTakesAll) {
  // The clip ends at 50 and the box begins at 52, so no part of the box lies inside.
  RecordingDC small({96, 96}, Rect(0, 0, 50, 50));
  box->Draw(&small);
  EXPECT_TRUE(small.Records().empty());
  // A printed page is clipped to its tile: boxes of other tiles cost nothing.
  SetRenderMode(kRenderPrint);
  box->Draw(&small);
  EXPECT_TRUE(small.Records().empty());
  SetRenderMode(kRenderMetafile);
  box->Draw(&small);
  EXPECT_FALSE(small.Records().empty());
}

TEST_F(BoxDrawing, PictureBoxDrawsItsTextButNoShapeOutline) {
  box->SetPictureIndex(1);
  box->GetTextFormat()->verticalAlignment = kAlignTop;
  // The alignment changed after the fixture's layout, so the text must be placed again before it
  // is drawn.
  box->LayoutText(&dc);
  box->Draw(&dc);
  // Looks through all records, since an outline would be wrong at any position in the list.
  for (const DrawRecord& r : dc.Records()) EXPECT_NE(r.rect, Rect(52, 76, 148, 124)) << r.ToString().toStdString();
  ASSERT_EQ(dc.Records().back().op, DrawOp::TextOut);
  // Top-aligned text of a picture box keeps to the box's top edge.
  EXPECT_EQ(dc.Records().back().points.at(0), Point(92, 76));
}

TEST_F(BoxDrawing, PathColoursFillOnlyWhileThePathDisplayIsOn) {
  AnalysisPreferences& path = GetPreferences().analysis;
  const COLORREF normal = GetPaletteColor(box->GetStyle().fillColor);
  const COLORREF pathBox = GetPaletteColor(path.boxColor);
  const COLORREF pathLine = GetPaletteColor(path.pathColor);
  struct Case {
    bool display;
    bool mark;
    bool highlight;
    bool selectedWithPathSelection;
    COLORREF fill;
  };
  // With the display off, neither mark, highlight nor selection changes the fill. With it on, the
  // mark alone gives the box colour, and a highlight or a selection gives the path colour. The
  // fifth row has mark and highlight together: the highlight wins.
  const Case cases[] = {
      {false, true, true, true, normal},   {true, false, false, false, normal},
      {true, true, false, false, pathBox}, {true, false, true, false, pathLine},
      {true, true, true, false, pathLine}, {true, false, false, true, pathLine},
  };
  for (const Case& c : cases) {
    model.GetDisplayOptions().pathDisplay = c.display;
    model.GetDisplayOptions().pathSelection = c.selectedWithPathSelection;
    box->GetStyle().flags = c.mark ? (box->GetStyle().flags | StyleAttributes::kTopLevelCopy)
                                   : (box->GetStyle().flags & ~StyleAttributes::kTopLevelCopy);
    box->SetState(Box::kPathHighlight, c.highlight);
    box->SetSelected(c.selectedWithPathSelection);
    dc.Clear();
    box->Draw(&dc);
    ASSERT_FALSE(dc.Records().empty());
    EXPECT_EQ(dc.Records()[0].brush.color, c.fill);
    // The outline keeps its colour.
    EXPECT_EQ(dc.Records()[0].pen.color, GetPaletteColor(kPaletteBlack));
  }
}

TEST_F(BoxDrawing, PenAndBrushFollowTheStyle) {
  StyleAttributes& style = box->GetStyle();
  style.lineWidth = 3;
  style.penStyle = 1;
  style.fillPattern = 4;
  style.fillColor = kPaletteRed;
  box->Draw(&dc);
  // Pen style 1 gives dashes and fill pattern 4 the backward diagonal hatch, while width 3 reaches
  // the pen unchanged.
  EXPECT_EQ(dc.Records()[0].pen, (Pen{PenStyle::Dash, 3, GetPaletteColor(kPaletteBlack)}));
  EXPECT_EQ(dc.Records()[0].brush, Brush::Hatch(HatchStyle::BDiagonal, GetPaletteColor(kPaletteRed)));

  // Index 40 fills with the style's own fill colour.
  style.fillPattern = 0;
  style.fillColor = kPaletteBlack;
  style.SetRgb(StyleAttributes::kFillRgb, RGB(1, 2, 3));
  style.lineWidth = 0;
  dc.Clear();
  box->Draw(&dc);
  EXPECT_EQ(dc.Records()[0].brush, Brush::Solid(RGB(1, 2, 3)));
  EXPECT_EQ(dc.Records()[0].pen.width, 0);
}

TEST_F(BoxDrawing, GradientFillsThroughTheFillPainter) {
  box->GetStyle().flags |= StyleAttributes::kGradient;
  box->Draw(&dc);
  // Without library shapes the shape is a plain rectangle on the selected
  // pen and brush; the painter's gradient waits for the next shape polygon.
  EXPECT_EQ(Ops(dc).first(), "Rectangle");
}

TEST_F(BoxDrawing, ShadowAndStackedFramesLieBesideTheBox) {
  StyleAttributes& style = box->GetStyle();
  style.flags = StyleAttributes::kFrameRight | StyleAttributes::kFrameBottom | StyleAttributes::kShadow;
  style.frameDepth = 2;
  box->DrawFrames(&dc);
  ASSERT_EQ(Ops(dc), QStringList{"Rectangle"});
  // The shadow is one rectangle moved by 3 for each step of depth: depth 2 shifts it by 6, from
  // 52,76 to 58,82.
  EXPECT_EQ(dc.Records()[0].rect, Rect(58, 82, 154, 130));
  EXPECT_EQ(dc.Records()[0].brush, Brush::Solid(GetPaletteColor(style.shadowColor)));
  EXPECT_EQ(dc.Records()[0].pen.width, 1);

  dc.Clear();
  style.flags = StyleAttributes::kFrameLeft | StyleAttributes::kFrameTop | StyleAttributes::kStackedFrames;
  box->DrawFrames(&dc);
  ASSERT_EQ(Ops(dc), (QStringList{"Rectangle", "Rectangle"}));
  // Stacked frames give one rectangle for each step of depth. The farthest, shifted by -6, comes
  // first, so that the nearer one at -3 covers part of it.
  EXPECT_EQ(dc.Records()[0].rect, Rect(46, 70, 142, 118));
  EXPECT_EQ(dc.Records()[1].rect, Rect(49, 73, 145, 121));
  EXPECT_EQ(dc.Records()[0].brush, Brush::Solid(GetPaletteColor(style.fillColor)));

  struct Case {
    quint8 depth;
    int shape;
  };
  // Depth 0 gives no frame, and neither do shape codes 0 and 1000 at depth 2. The flags of the
  // stacked case are still set, so the missing frames come from depth or shape.
  for (const Case c : {Case{0, 1}, Case{2, 0}, Case{2, 1000}}) {
    dc.Clear();
    style.frameDepth = c.depth;
    box->GetFormat().SetShapeCode(c.shape);
    box->DrawFrames(&dc);
    EXPECT_TRUE(dc.Records().empty()) << c.depth << " " << c.shape;
  }
}

TEST_F(BoxDrawing, LockIconNeedsALockModeAndTheLayersOption) {
  box->Draw(&dc);
  EXPECT_FALSE(Ops(dc).contains("Image"));

  box->SetPositionLock(kLockAbsolute);
  dc.Clear();
  box->Draw(&dc);
  ASSERT_EQ(Ops(dc).last(), "Image");
  // The icon is 16 square, begins at the box's right edge and is centred on its height: 100 - 8 =
  // 92.
  EXPECT_EQ(dc.Records().back().rect, Rect(148, 92, 164, 108));

  // The box stays locked; the option just hides the icon.
  model.GetDisplayOptions().lockIcons = 0;
  dc.Clear();
  box->Draw(&dc);
  EXPECT_FALSE(Ops(dc).contains("Image"));
}

TEST_F(BoxDrawing, MarkersOnPaperOnlyWhenTheLayerPrintsThem) {
  box->GetAttachments().Insert(QStringLiteral("a.doc"), QString(), QString());
  // Attachment and link have different markers, an ellipse and a second rectangle, so the recorded
  // names tell which one was left out.
  box->GetFormat().Set(BoxFormat::Field::LinkTo, 1);
  SetRenderMode(kRenderPrint);
  box->Draw(&dc);
  EXPECT_EQ(Ops(dc), (QStringList{"Rectangle", "TextOut"}));

  // Exports show the link markers alone.
  SetExporting(true);
  dc.Clear();
  box->Draw(&dc);
  EXPECT_EQ(Ops(dc), (QStringList{"Rectangle", "TextOut", "Rectangle"}));

  // Exporting is still on here, so the ellipse that comes back is the effect of the layer's
  // option.
  model.GetDisplayOptions().printMarkers = true;
  dc.Clear();
  box->Draw(&dc);
  EXPECT_EQ(Ops(dc), (QStringList{"Rectangle", "TextOut", "Ellipse", "Rectangle"}));
}

TEST_F(BoxDrawing, NumberLabelFollowsTheText) {
  model.SetName(QStringLiteral("L"));
  box->SetNumber(3);
  // Set directly in the display options, so the extras flag cleared by the fixture does not matter
  // as long as it is not applied again.
  model.GetDisplayOptions().boxNumbers = 1;
  model.GetProperties().boxNumbering.prefixKind = BoxNumberingFormat::kLayerNamePrefix;
  model.GetProperties().boxNumbering.colourIndex = kPaletteRed;
  box->Draw(&dc);
  ASSERT_EQ(Ops(dc), (QStringList{"Rectangle", "TextOut", "TextOut"}));
  const DrawRecord& label = dc.Records()[2];
  // Layer name, dot and number make the label: "L" and 3 give "L.3".
  EXPECT_EQ(label.text, "L.3");
  EXPECT_EQ(label.textColor, GetPaletteColor(kPaletteRed));
  // Above the box at its left: the box grown by a "W", one in from its edge.
  EXPECT_EQ(label.points.at(0), Point(52 - 8 + 1 + 1, 76 - 16));
  // The label's red must not carry over to whatever is drawn next.
  EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
}

TEST_F(BoxDrawing, TheLayersExtrasDecideNumberLabelAndIcons) {
  box->SetNumber(3);
  box->GetAttachments().Insert(QStringLiteral("a.doc"), QString(), QString());
  box->SetNotes(QStringLiteral("n"));
  // Flag cleared in the extras record (-1 none), then what is drawn.
  const struct {
    int cleared;
    QStringList ops;
  } cases[] = {
      {-1, {"Rectangle", "TextOut", "TextOut", "Ellipse", "Polygon"}},
      {7, {"Rectangle", "TextOut", "TextOut", "Polygon"}},
      {8, {"Rectangle", "TextOut", "Ellipse", "Polygon"}},
      {11, {"Rectangle", "TextOut", "TextOut", "Ellipse"}},
  };
  for (const auto& c : cases) {
    BreakCharacterFlags& extras = model.GetProperties().breakCharacters;
    // Starting from a fresh record, each row differs from the first by one cleared flag: 7 takes
    // away the attachment's ellipse, 8 the number label and 11 the polygon of the notes.
    extras = BreakCharacterFlags();
    if (c.cleared >= 0) extras.flags[static_cast<size_t>(c.cleared)] = 0;
    model.ApplyExtrasToDisplay();
    dc.Clear();
    box->Draw(&dc);
    EXPECT_EQ(Ops(dc), c.ops) << c.cleared;
  }
}

TEST_F(BoxDrawing, BoxOutsideALayerDrawsItsShapeOnly) {
  // The text is laid out and an attachment is present, so their absence from the drawing comes
  // from the box having no layer.
  Box loose(QStringLiteral("go"));
  loose.SetCenter({100, 100});
  loose.LayoutText(&dc);
  loose.GetAttachments().Insert(QStringLiteral("a.doc"), QString(), QString());
  loose.Draw(&dc);
  EXPECT_EQ(Ops(dc), QStringList{"Rectangle"});
}

TEST_F(BoxDrawing, ListDrawsFramesOfEveryBox) {
  Box* second = Add(QStringLiteral("x"));
  second->SetCenter({300, 100});
  // This call draws frames and not the boxes, so the two rectangles are one shadow for each box.
  list.DrawFrames(&dc);
  // Both boxes carry the default shadow.
  EXPECT_EQ(Ops(dc), (QStringList{"Rectangle", "Rectangle"}));
}

}  // namespace
}  // namespace vorrel
