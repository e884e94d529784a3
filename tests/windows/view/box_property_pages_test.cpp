// The pages of the box property windows on their own: each edits a snapshot
// that its container owns, and tells the container when the user changed
// something.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/object_format.h"
#include "engine/model/shape_library.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/recording_dc.h"
#include "engine/util/palette.h"
#include "engine/view/view_controller.h"
#include "windows/view/box_border_page.h"
#include "windows/view/box_content_page.h"
#include "windows/view/box_fill_dlg.h"
#include "windows/view/box_shape_page.h"
#include "windows/view/gradient_wnd.h"
#include "windows/widgets/hatch_style_combo.h"
#include "windows/widgets/last_chosen_color.h"
#include "windows/widgets/page_color_button.h"
#include "windows/widgets/spin_edit.h"
#include "windows/widgets/spiner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// The container of a page: it keeps the snapshot and hears 0x816.
class PageHost : public QWidget, public MessageTarget {
 public:
  PageHost() { format.SetDefaults(); }
  ~PageHost() override { DetachMessages(); }
  // Answers 1 to whatever arrives and records the value of the change message: 1 when the user
  // edited something, 0 after a load.
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM) override {
    if (id == kMsgSetModified) modified.push_back(static_cast<int>(wParam));
    return 1;
  }
  // The 0x816 values posted since the last call.
  std::vector<int> TakeModified() {
    // The pages post this message, so it has to be delivered before the list is read.
    QApplication::sendPostedEvents();
    // Hands the values over and leaves the list empty, so a later call reports just what came
    // after this one.
    return std::exchange(modified, {});
  }
  ObjectFormat format;
  std::vector<int> modified;
};

// Types text into a spinner and leaves it, as the user does.
void Type(SPINER* spin, const QString& text) {
  // Setting the text does not count as leaving the edit, so the step that a loss of focus would
  // cause is called by hand. Only then is the value limited and passed on.
  spin->GetEdit()->setText(text);
  spin->GetEdit()->ApplyAndNotify();
  // The edit tells the spinner, which then tells the page.
  QApplication::sendPostedEvents();
  QApplication::sendPostedEvents();
}

// Returns the checked buttons in the order given; an empty result means that none is on.
std::vector<QAbstractButton*> Checked(const std::vector<QAbstractButton*>& buttons) {
  std::vector<QAbstractButton*> on;
  for (QAbstractButton* b : buttons)
    if (b->isChecked()) on.push_back(b);
  return on;
}

class FillPageTest : public ::testing::Test {
 protected:
  FillPageTest() {
    // The host is the parent widget and deletes the page, so the fixture just keeps a plain
    // pointer.
    page = new BOX_FILL_DLG(&host);
    // The page works directly in the host's snapshot and needs it before OnLoad(), which fills the
    // controls from it.
    page->SetFormat(&host.format);
    page->OnLoad(nullptr);
    // Throws away the messages caused by loading, so that a test counts only its own edits.
    host.TakeModified();
  }
  QWidget* Control(int id) { return page->GetControl(id); }
  PageHost host;
  BOX_FILL_DLG* page;
};

TEST_F(FillPageTest, SolidAndGradientShowAndEnableTheirOwnControls) {
  const int solidOnly[] = {BOX_FILL_DLG::kSolidColorButton, BOX_FILL_DLG::kPatternCombo, BOX_FILL_DLG::kColorLabel,
                           BOX_FILL_DLG::kPatternLabel};
  const int gradientOnly[] = {BOX_FILL_DLG::kStartColorButton, BOX_FILL_DLG::kEndColorButton,
                              BOX_FILL_DLG::kStartColorLabel, BOX_FILL_DLG::kEndColorLabel};
  const int gradientValues[] = {BOX_FILL_DLG::kAngleSpin,    BOX_FILL_DLG::kBlendSpin,    BOX_FILL_DLG::kOpacitySpin,
                                BOX_FILL_DLG::kFocusXSpin,   BOX_FILL_DLG::kFocusYSpin,   BOX_FILL_DLG::kNormalRadio,
                                BOX_FILL_DLG::kTriangleRadio, BOX_FILL_DLG::kBellRadio,   BOX_FILL_DLG::kLinearRadio,
                                BOX_FILL_DLG::kPathRadio,    BOX_FILL_DLG::kGammaCheck};
  const int always[] = {BOX_FILL_DLG::kSolidRadio, BOX_FILL_DLG::kGradientRadio, BOX_FILL_DLG::kSampleGroup,
                        BOX_FILL_DLG::kShapeFillGroup};
  // The third round goes back to the gradient, to see that controls hidden for the solid fill
  // return.
  for (const bool gradient : {true, false, true}) {
    SCOPED_TRACE(gradient);
    static_cast<QAbstractButton*>(Control(gradient ? BOX_FILL_DLG::kGradientRadio : BOX_FILL_DLG::kSolidRadio))
        ->click();
    // Entry 13 of the style holds the kind of fill: 1 for a gradient and 0 for a solid one.
    EXPECT_EQ(host.format.style[13], gradient ? 1 : 0);
    for (const int id : solidOnly) {
      // The host is never shown, so isVisible() would be false throughout; isHidden() tells what
      // the page itself decided.
      EXPECT_EQ(Control(id)->isHidden(), gradient) << id;
      EXPECT_EQ(Control(id)->isEnabled(), !gradient) << id;
    }
    for (const int id : gradientOnly) EXPECT_EQ(Control(id)->isHidden(), !gradient) << id;
    for (const int id : gradientValues) EXPECT_EQ(Control(id)->isEnabled(), gradient) << id;
    for (const int id : always) EXPECT_TRUE(Control(id)->isEnabled()) << id;
    // One click switches two radio buttons, but the container must hear of a single change.
    EXPECT_EQ(host.TakeModified(), std::vector<int>{1});
  }
}

TEST_F(FillPageTest, ColoursKeepTheirIndexAndTheirExactRedGreenBlue) {
  const COLORREF custom = RGB(12, 34, 56);
  // The colour is not in the palette and its index falls back to black, so the index alone could
  // not bring it back. That is why the exact parts are checked as well.
  ASSERT_EQ(GetPaletteIndex(custom), kPaletteBlack);
  const COLORREF red = GetPaletteColor(kPaletteRed);
  const struct {
    int button;
    COLORREF colour;
    int index;
    int firstRgb;
    COLORREF stored;
  } cases[] = {
      {BOX_FILL_DLG::kSolidColorButton, custom, kPaletteBlack, 14, custom},
      {BOX_FILL_DLG::kStartColorButton, custom, kPaletteBlack, 23, custom},
      {BOX_FILL_DLG::kEndColorButton, red, kPaletteRed, 26, red},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // The message is sent and not posted, so the snapshot already holds the colour when the call
    // returns.
    SendMessage(page, kMsgColorChosen, c.colour, c.button);
    // The index goes to a different place for each button: the style for the solid colour, the
    // fill record for the two gradient colours.
    const int index = c.button == BOX_FILL_DLG::kSolidColorButton ? host.format.style[0]
                      : c.button == BOX_FILL_DLG::kStartColorButton ? host.format.fill.colour1
                                                                    : host.format.fill.colour2;
    EXPECT_EQ(index, c.index);
    const auto& s = host.format.style;
    // The three parts lie next to each other in the style. For the solid button 12, 34 and 56 end
    // up in entries 14, 15 and 16.
    EXPECT_EQ(RGB(s[c.firstRgb], s[c.firstRgb + 1], s[c.firstRgb + 2]), c.stored);
    EXPECT_EQ(host.TakeModified(), std::vector<int>{1});
  }
  // A reload shows the custom colours again.
  page->GetColorButton(BOX_FILL_DLG::kSolidColorButton)->SetColor(RGB(0, 0, 0));
  page->GetColorButton(BOX_FILL_DLG::kStartColorButton)->SetColor(RGB(0, 0, 0));
  page->OnLoad(nullptr);
  // Both buttons were set to black before the load, so the custom colour can only have come from
  // the stored parts, as the stored index means black.
  EXPECT_EQ(page->GetColorButton(BOX_FILL_DLG::kSolidColorButton)->GetColor(), custom);
  EXPECT_EQ(page->GetColorButton(BOX_FILL_DLG::kStartColorButton)->GetColor(), custom);
  EXPECT_EQ(page->GetColorButton(BOX_FILL_DLG::kEndColorButton)->GetColor(), red);
}

TEST_F(FillPageTest, AutomaticStoresTheButtonsAutomaticColour) {
  PageColorButton* solid = page->GetColorButton(BOX_FILL_DLG::kSolidColorButton);
  solid->SetDefaultColor(GetPaletteColor(kPaletteRed));
  // The value sent is a marker and not a colour. The page has to replace it with the button's own
  // default, here red, before it stores the index and the parts.
  SendMessage(page, kMsgColorChosen, kAutomaticColor, BOX_FILL_DLG::kSolidColorButton);
  EXPECT_EQ(host.format.style[0], kPaletteRed);
  EXPECT_EQ(RGB(host.format.style[14], host.format.style[15], host.format.style[16]), GetPaletteColor(kPaletteRed));
}

TEST_F(FillPageTest, TypedSpinnerValuesAreClampedToTheirRange) {
  // The spinners work only for a gradient, so that kind is chosen first.
  static_cast<QAbstractButton*>(Control(BOX_FILL_DLG::kGradientRadio))->click();
  // Too large a value stops at the upper end, as 500 becomes 360, and too small a one at the lower
  // end, as an opacity of 0 becomes 1. Text that is no number gives 0 for the focus.
  const struct {
    int spin;
    QString typed;
    int stored;
  } cases[] = {
      {BOX_FILL_DLG::kAngleSpin, "500", 360}, {BOX_FILL_DLG::kAngleSpin, "45", 45},
      {BOX_FILL_DLG::kOpacitySpin, "0", 1},   {BOX_FILL_DLG::kOpacitySpin, "250", 100},
      {BOX_FILL_DLG::kBlendSpin, "11", 10},   {BOX_FILL_DLG::kFocusXSpin, "99", 10},
      {BOX_FILL_DLG::kFocusYSpin, "x", 0},
  };
  const FillInfo& fill = host.format.fill;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // Drops what earlier steps posted, such as the click on the gradient button.
    host.TakeModified();
    Type(page->GetSpin(c.spin), c.typed);
    const int stored = c.spin == BOX_FILL_DLG::kAngleSpin     ? fill.angle
                       : c.spin == BOX_FILL_DLG::kOpacitySpin ? fill.opacity
                       : c.spin == BOX_FILL_DLG::kBlendSpin   ? fill.blend
                       : c.spin == BOX_FILL_DLG::kFocusXSpin  ? fill.focusX
                                                              : fill.focusY;
    EXPECT_EQ(stored, c.stored);
    // The edit shows the limited value and not what was typed, so the screen and the snapshot
    // agree.
    EXPECT_EQ(page->GetSpin(c.spin)->GetEdit()->text(), QString::number(c.stored));
    EXPECT_EQ(host.TakeModified(), std::vector<int>{1});
  }
}

TEST_F(FillPageTest, CopyFromDefaultsTakesTheFillButNotTheCentreNorTheRgbCopies) {
  ObjectFormat defaults;
  defaults.Reset();
  // Every entry gets the same odd value, so an entry that is copied by mistake stands out.
  defaults.style.fill(7);
  defaults.style[13] = 1;
  defaults.fill = {3, 4, 60, 0, 2, 3, 4, 2, 1, 10, 90, 0, 135};
  const ObjectFormat before = host.format;
  // A null format is answered with 0 and changes nothing; a copy that was made is answered with 1.
  EXPECT_EQ(SendMessage(page, kMsgCopyFormatFrom, 0, 0), 0);
  EXPECT_EQ(host.format.style, before.style);
  EXPECT_EQ(SendMessage(page, kMsgCopyFormatFrom, 0, reinterpret_cast<LPARAM>(&defaults)), 1);

  ObjectFormat expected = before;
  // Only entries 0, 1 and 13 are taken over. The exact colour parts from entry 14 on keep the
  // page's values, although the defaults hold 7 there too.
  expected.style[0] = 7;
  expected.style[1] = 7;
  expected.style[13] = 1;
  FillInfo fill = defaults.fill;
  // The two percentages are the gradient's centre, which the user places in the preview, so the
  // page's own values stay.
  fill.extraPercent1 = before.fill.extraPercent1;
  fill.extraPercent2 = before.fill.extraPercent2;
  fill.reserved = before.fill.reserved;
  expected.fill = fill;
  EXPECT_EQ(host.format.style, expected.style);
  EXPECT_EQ(host.format.fill, expected.fill);
  EXPECT_EQ(host.format.halfSize, before.halfSize);
}

TEST(GradientPreview, PreviewAndShadowRectangles) {
  // The preview keeps 10 units free at the left and right, is half as high as it is wide, and sits
  // in the middle. A client of 220 by 150 gives a width of 200, a height of 100 and a top of 25.
  // In the last case the height of 20 exceeds the client's 10, and the preview sticks out above
  // and below.
  const struct {
    Rect client;
    Rect preview;
  } previews[] = {
      {{0, 0, 220, 150}, {10, 25, 210, 125}},
      {{0, 0, 100, 100}, {10, 30, 90, 70}},
      {{0, 0, 21, 11}, {10, 5, 11, 5}},
      {{5, 5, 65, 15}, {15, 0, 55, 20}},
  };
  for (const auto& p : previews) EXPECT_EQ(GRADIENT_WND::PreviewRectOf(p.client), p.preview);

  // With a depth of 6 a side lies 6 inside the preview unless its direction is on, and then 6
  // outside. The left edge at 10 thus becomes 16 or 4, and the right edge at 210 becomes 204 or
  // 216.
  const Rect preview(10, 25, 210, 125);
  const struct {
    bool directions[4];  // left, up, right, down
    Rect shadow;
  } shadows[] = {
      {{false, false, false, false}, {16, 31, 204, 119}},  // a smaller copy
      {{true, false, false, true}, {4, 31, 204, 131}},     // shifted left and down
      {{false, true, true, false}, {16, 19, 216, 119}},    // shifted up and right
      {{true, true, true, true}, {4, 19, 216, 131}},       // grown on every side
  };
  for (const auto& s : shadows) EXPECT_EQ(GRADIENT_WND::ShadowRectOf(preview, 6, s.directions), s.shadow);
}

class GradientPreviewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
  }
  GradientPreviewTest() {
    format.SetDefaults();
    // Makes the fill a gradient; the next line turns the shadow off.
    format.style[13] = 1;
    format.style[7] = 0;
    format.box[kBoxPartShapeCode] = 2;
    // Type 1 is the path brush, the kind for which the handle is drawn.
    format.fill.brushType = 1;
    format.fill.extraPercent1 = 25;
    format.fill.extraPercent2 = 50;
    preview = new GRADIENT_WND(&parent);
    // The preview keeps a pointer to the fixture's format, so a test can change the format and
    // paint again without telling it.
    preview->SetFormat(&format);
    preview->Create(QRect(0, 0, 200, 100));
    parent.show();
  }
  // Paints into a device that records each drawing call, so a test can count and inspect them
  // without a screen.
  std::vector<DrawRecord> Paint() {
    RecordingDC dc;
    preview->Paint(&dc);
    return dc.Records();
  }
  static int Count(const std::vector<DrawRecord>& records, DrawOp op) {
    return static_cast<int>(std::count_if(records.begin(), records.end(), [op](const DrawRecord& r) { return r.op == op; }));
  }
  QWidget parent;
  ObjectFormat format;
  GRADIENT_WND* preview;
};

TEST_F(GradientPreviewTest, TheHandleIsPlacedFromTheCentreAndDraggedWithinThePreview) {
  // The centre is a share of the whole window and not of the preview inside it: 25 percent of 200
  // and 50 percent of 100 give the point 50, 50, and the handle reaches 5 to each side of it.
  EXPECT_EQ(preview->GetHandleRect(), Rect(45, 45, 55, 55));
  QTest::mousePress(preview, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_TRUE(preview->IsDragging());
  // Each position is turned into percent of the 200 by 100 window, so 100, 20 gives 50 and 20.
  // Positions outside stop at 0 or 100, as -40 and 500 do.
  const struct {
    QPoint to;
    int x;
    int y;
  } moves[] = {{{100, 20}, 50, 20}, {{-40, 50}, 0, 50}, {{500, 300}, 100, 100}, {{150, 75}, 75, 75}};
  for (const auto& m : moves) {
    // The event is built by hand so that it says the left button is held, and it is delivered
    // directly, even for points outside the widget.
    QMouseEvent move(QEvent::MouseMove, m.to, preview->mapToGlobal(m.to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(preview, &move);
    // The drag writes to the format with every move and does not wait for the button to be
    // released.
    EXPECT_EQ(format.fill.extraPercent1, m.x);
    EXPECT_EQ(format.fill.extraPercent2, m.y);
  }
  QTest::mouseRelease(preview, Qt::LeftButton, {}, QPoint(150, 75));
  EXPECT_FALSE(preview->IsDragging());
  // A press outside the handle starts nothing.
  QTest::mousePress(preview, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_FALSE(preview->IsDragging());
}

TEST_F(GradientPreviewTest, TheHandleIsDrawnOnlyForAPathBrushAndNeverInModeOne) {
  // The focus rectangle is the handle, so counting that call tells whether it was drawn.
  EXPECT_EQ(Count(Paint(), DrawOp::FocusRect), 1);
  format.fill.brushType = 0;
  EXPECT_EQ(Count(Paint(), DrawOp::FocusRect), 0);
  format.fill.brushType = 1;
  preview->SetMode(GRADIENT_WND::kPagesAcrossMode);
  // This mode alone does not remove the handle, which matters for the last check.
  EXPECT_EQ(Count(Paint(), DrawOp::FocusRect), 1);
  preview->SetMode(GRADIENT_WND::kPagesEachMode);
  EXPECT_EQ(Count(Paint(), DrawOp::FocusRect), 0);
  // The mode is the same one that showed the handle above, but after a visit to kPagesEachMode it
  // stays away: passing through that mode has a lasting effect.
  preview->SetMode(GRADIENT_WND::kPagesAcrossMode);
  EXPECT_EQ(Count(Paint(), DrawOp::FocusRect), 0);
}

TEST_F(GradientPreviewTest, PageModesDrawThreeTilesOrOneGradientAndThePageBoundaries) {
  const Rect previewRect = preview->GetPreviewRect();
  // The division drops any remainder. A preview 180 wide gives tiles of 60, so with its left edge
  // at 10 they start at 10, 70 and 130.
  const int third = previewRect.Width() / 3;
  preview->SetMode(GRADIENT_WND::kPagesEachMode);
  std::vector<DrawRecord> records = Paint();
  std::vector<Point> corners;
  for (const DrawRecord& r : records)
    if (r.op == DrawOp::GradientPolygon) corners.push_back(r.points.front());
  ASSERT_EQ(corners.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(corners[static_cast<std::size_t>(i)], Point(previewRect.left + i * third, previewRect.top));
  // Two lines separate three pages. They are drawn in both modes, also when a single gradient runs
  // across.
  EXPECT_EQ(Count(records, DrawOp::LineTo), 2);
  preview->SetMode(GRADIENT_WND::kPagesAcrossMode);
  records = Paint();
  EXPECT_EQ(Count(records, DrawOp::GradientPolygon), 1);
  EXPECT_EQ(Count(records, DrawOp::LineTo), 2);
}

class ShapePageTest : public ::testing::Test {
 protected:
  ShapePageTest() {
    page = new BoxShapePage(&host);
    page->SetFormat(&host.format);
  }
  // The setting is shared by all shape pages and one test turns it off, so it is put back for the
  // next.
  ~ShapePageTest() override { BoxShapePage::SetMaintainProportions(true); }
  // Takes full lengths and stores halves. An odd length would lose its last unit in the division.
  void LoadSize(int width, int height) {
    host.format.halfSize = Size(width / 2, height / 2);
    page->OnLoad(nullptr);
  }
  PageHost host;
  BoxShapePage* page;
};

TEST_F(ShapePageTest, PresetsAreRecognisedAndOnlyCustomSizesCanBeTyped) {
  // A preset needs both sides to match. A size of 96 by 24 shares only the width, 98 by 48 is two
  // units off, and 240 by 120 has just the right proportions, so all of them count as custom.
  const struct {
    int width;
    int height;
    int preset;
  } cases[] = {
      {48, 24, 0}, {96, 48, 1}, {144, 72, 2}, {192, 96, 3}, {96, 24, 4}, {240, 120, 4}, {98, 48, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    LoadSize(c.width, c.height);
    EXPECT_EQ(page->GetPreset(), c.preset);
    EXPECT_TRUE(page->GetPresetRadio(c.preset)->isChecked());
    const bool custom = c.preset == 4;
    // With a preset the spinners only show the size; the user can type once the custom choice is
    // on.
    EXPECT_EQ(page->GetSpin(BoxShapePage::kWidthSpin)->IsEditReadOnly(), !custom);
    EXPECT_EQ(page->GetSpin(BoxShapePage::kHeightSpin)->IsEditReadOnly(), !custom);
    EXPECT_EQ(page->GetMaintainCheck()->isEnabled(), custom);
    // Loading must not write to the snapshot, or opening the window would already change a box.
    EXPECT_EQ(host.format.halfSize, Size(c.width / 2, c.height / 2));
    // A load leaves Apply off.
    EXPECT_EQ(host.TakeModified().back(), 0);
  }
  // Choosing Large takes its size and enables Apply.
  page->GetPresetRadio(3)->click();
  // Preset 3 is 192 by 96, stored as halves.
  EXPECT_EQ(host.format.halfSize, Size(96, 48));
  EXPECT_EQ(host.TakeModified(), std::vector<int>{1});
}

TEST_F(ShapePageTest, KeptProportionsRoundToTheNearestUnit) {
  // The other side follows from the loaded proportions. A width of 150 from 100 by 50 gives a
  // height of 75, and a height of 31 from 90 by 30 gives a width of 93.
  const struct {
    int width;
    int height;
    int spin;
    QString typed;
    Size result;
  } cases[] = {
      {100, 50, BoxShapePage::kWidthSpin, "150", {150, 75}},
      {100, 66, BoxShapePage::kWidthSpin, "75", {75, 50}},  // 49.5 goes up
      {100, 50, BoxShapePage::kHeightSpin, "75", {150, 75}},
      {90, 30, BoxShapePage::kHeightSpin, "31", {93, 31}},
  };
  SPINER* width = page->GetSpin(BoxShapePage::kWidthSpin);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    LoadSize(c.width, c.height);
    // The case relies on a custom size, because the size of a preset cannot be typed.
    ASSERT_EQ(page->GetPreset(), 4);
    // The spinners show lengths in the user's unit; the stored values are
    // what counts.
    SendMessage(page->GetSpin(c.spin), kMsgSpinSetValue, c.typed.toInt());
    // Tells the page which spinner changed, so it knows which side to keep and which to work out.
    SendMessage(page, kMsgSpinChanged, c.spin);
    EXPECT_EQ(Size(page->GetWidth(), page->GetHeight()), c.result);
    // The page shows 150 by 75, but the stored half of 75 is 37, as the division drops the rest.
    EXPECT_EQ(host.format.halfSize, Size(c.result.cx / 2, c.result.cy / 2));
  }
  // Without kept proportions the other side stays.
  BoxShapePage::SetMaintainProportions(false);
  LoadSize(100, 50);
  SendMessage(width, kMsgSpinSetValue, 150);
  // The height stays at 50 where kept proportions would have made it 75.
  SendMessage(page, kMsgSpinChanged, BoxShapePage::kWidthSpin);
  EXPECT_EQ(Size(page->GetWidth(), page->GetHeight()), Size(150, 50));
}

TEST_F(ShapePageTest, SizesStopAtFiveHundredAndGetDefaultsTakesOnlyShapeAndSize) {
  LoadSize(100, 50);
  SendMessage(page->GetSpin(BoxShapePage::kWidthSpin), kMsgSpinSetValue, 600);
  // The spinner itself stops at 500, before the page is told of a change.
  EXPECT_EQ(page->GetWidth(), 500);

  ObjectFormat defaults;
  defaults.Reset();
  // The defaults differ from the page in style, fill and the other box entries too, so a value
  // taken by mistake would show in the comparisons below.
  defaults.style.fill(9);
  defaults.box = {17, 3, 1, 1};
  defaults.halfSize = Size(40, 20);
  defaults.fill.angle = 77;
  // Starts from the snapshot as it is now and changes just the two things the page may take: the
  // shape code and the size.
  ObjectFormat expected = host.format;
  expected.box[kBoxPartShapeCode] = 17;
  expected.halfSize = Size(40, 20);
  ASSERT_EQ(SendMessage(page, kMsgCopyFormatFrom, 0, reinterpret_cast<LPARAM>(&defaults)), 1);
  EXPECT_EQ(host.format.box, expected.box);
  EXPECT_EQ(host.format.halfSize, expected.halfSize);
  EXPECT_EQ(host.format.style, expected.style);
  EXPECT_EQ(host.format.fill, expected.fill);
  page->OnLoad(nullptr);
  // The width shown is twice the stored half of 40.
  EXPECT_EQ(page->GetWidth(), 80);
}

TEST_F(ShapePageTest, ABoxBeyondTheRangeKeepsItsSizeUntilTheUserTypesOne) {
  LoadSize(800, 50);
  // The spinner can show no more than 500, but that limit must not reach the snapshot. The box
  // keeps its 800 until somebody edits the size.
  EXPECT_EQ(page->GetWidth(), 500);
  EXPECT_EQ(host.format.halfSize, Size(400, 25));
}

class BorderPageTest : public ::testing::Test {
 protected:
  BorderPageTest() {
    page = new BoxBorderPage(&host);
    // The snapshot has to be set before the load, which reads the controls' values from it.
    page->SetFormat(&host.format);
    page->OnLoad(nullptr);
  }
  PageHost host;
  BoxBorderPage* page;
};

TEST_F(BorderPageTest, CascadeWinsOverShadowAndDirectionsFollowEachBox) {
  // Turns on the shadow in entry 7, the cascade in entry 8 and the left direction in entry 9, so
  // that the page has to choose between the two effects.
  host.format.style[7] = 1;
  host.format.style[8] = 1;
  host.format.style[9] = 1;
  page->OnLoad(nullptr);
  EXPECT_EQ(page->GetEffect(), BoxBorderPage::kCascadeEffect);
  EXPECT_TRUE(page->GetButton(BoxBorderPage::kCascadeRadio)->isChecked());
  EXPECT_TRUE(page->GetButton(BoxBorderPage::kLeftCheck)->isChecked());
  host.TakeModified();
  // Choosing the shadow clears the cascade, because the page would otherwise show the cascade
  // again at the next load.
  page->GetButton(BoxBorderPage::kShadowRadio)->click();
  EXPECT_EQ(host.format.style[7], 1);
  EXPECT_EQ(host.format.style[8], 0);
  EXPECT_EQ(host.TakeModified(), std::vector<int>{1});

  // The next box has no direction: every direction button is off.
  for (int i = 9; i <= 12; ++i) host.format.style[static_cast<std::size_t>(i)] = 0;
  page->OnLoad(nullptr);
  // Left, up, right and down stand for the style entries 9 to 12 in this order.
  const std::vector<QAbstractButton*> directions = {
      page->GetButton(BoxBorderPage::kLeftCheck), page->GetButton(BoxBorderPage::kUpCheck),
      page->GetButton(BoxBorderPage::kRightCheck), page->GetButton(BoxBorderPage::kDownCheck)};
  // The left button was on for the box before, so this fails if a load only turns buttons on and
  // never off.
  EXPECT_TRUE(Checked(directions).empty());
  page->GetButton(BoxBorderPage::kDownCheck)->click();
  // The click writes the one entry that belongs to the button, here the last of the four.
  EXPECT_EQ(host.format.style[12], 1);
}

TEST_F(BorderPageTest, DepthAndWeightStopAtEight) {
  // Depth and weight share the upper limit of 8, so 9 and 12 both end there. The margin has a
  // lower limit instead, and 0 becomes 1.
  Type(page->GetSpin(BoxBorderPage::kDepthSpin), "9");
  EXPECT_EQ(host.format.style[6], 8);
  Type(page->GetSpin(BoxBorderPage::kWeightSpin), "12");
  EXPECT_EQ(host.format.style[5], 8);
  Type(page->GetSpin(BoxBorderPage::kMarginSpin), "0");
  EXPECT_EQ(host.format.text.margin, 1);
}

TEST_F(BorderPageTest, GetDefaultsTakesBorderEffectsAlignmentAndMarginOnly) {
  ObjectFormat defaults;
  defaults.Reset();
  // The same value everywhere makes it plain which entries were copied.
  defaults.style.fill(3);
  defaults.text = {5, 6, 2, 2, 9};
  defaults.halfSize = Size(1, 1);
  defaults.fill.angle = 99;
  ObjectFormat expected = host.format;
  // Entries 2 to 12 are the ones this page edits. Entries 0 and 1 and those from 13 on belong to
  // the fill page and stay.
  for (const int v : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) expected.style[static_cast<std::size_t>(v)] = 3;
  // Of the five text values only the vertical alignment and the margin are taken; the others keep
  // what the snapshot had.
  expected.text.verticalAlignment = 2;
  expected.text.margin = 9;
  ASSERT_EQ(SendMessage(page, kMsgCopyFormatFrom, 0, reinterpret_cast<LPARAM>(&defaults)), 1);
  EXPECT_EQ(host.format.style, expected.style);
  EXPECT_EQ(host.format.text, expected.text);
  EXPECT_EQ(host.format.fill, expected.fill);
  EXPECT_EQ(host.format.halfSize, expected.halfSize);
  EXPECT_EQ(host.format.box, expected.box);
}

class ContentPageTest : public ::testing::Test {
 protected:
  ContentPageTest() {
    // No layout is needed to fill the lists, so the runner does nothing. It is static and is reset
    // in the destructor.
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
    controller.SetScriptAndApply(QStringLiteral("Flow\r\n\r\nOne.\r\nTwo."));
    // The place in this list gives a field its code, counted from 10: Cost is 10, Time is 11 and
    // Owner is 12.
    DataFieldList& fields = controller.GetModel()->GetDataFields();
    for (const char* name : {"Cost", "Time", "Owner"}) {
      auto field = std::make_unique<DataField>();
      field->SetName(QString::fromLatin1(name));
      // The list takes over the field, so the pointer is empty after this line.
      fields.AddField(std::move(field));
    }
    box = controller.GetModel()->GetBoxList()->GetBoxes().front();
    // The only attachment of the box, so it gets the first attachment code, 50.
    box->GetAttachments().Insert("report.doc", "", "The report");
    page = new BoxContentPage(&host);
  }
  ~ContentPageTest() override { ViewController::SetLayoutRunner({}); }
  void LoadCodes(const std::vector<quint8>& codes) {
    BoxDisplayList list;
    // The list needs its size before the entries can be set by index.
    list.SetSize(static_cast<int>(codes.size()));
    for (std::size_t i = 0; i < codes.size(); ++i) list.SetAt(static_cast<int>(i), codes[i]);
    // The box comes before the load, because its fields and attachments decide which codes can be
    // shown.
    page->SetBox(box);
    page->SetDisplayList(list);
    page->OnLoad(nullptr);
  }
  // Selects by code, as the rows shift when items move. A code that is not in the list leaves the
  // selection as it was.
  void SelectAvailable(int code) {
    QListWidget* list = page->GetAvailableList();
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->data(Qt::UserRole).toInt() == code) list->setCurrentRow(i);
  }
  ViewController controller;
  PageHost host;
  Box* box = nullptr;
  BoxContentPage* page;
};

TEST_F(ContentPageTest, LoadingKeepsTheOrderAndDropsItemsThatAreGone) {
  LoadCodes({12, 3, 1, 44, 50, 51});
  // Codes 44 and 51 name a field and an attachment that do not exist, so they are dropped and the
  // others keep their order.
  EXPECT_EQ(BoxContentPage::CodesOf(page->GetShownList()), (QList<int>{12, 3, 1, 50}));
  // Codes 1, 12 and 50 are shown and so are missing here. Code 3 is shown as well but is a
  // separator, which can be used again.
  EXPECT_EQ(BoxContentPage::CodesOf(page->GetAvailableList()), (QList<int>{2, 10, 11, 3, 4, 5, 6}));
  // The letter in front tells the two kinds apart: D for a data field and A for an attachment.
  EXPECT_EQ(page->GetShownList()->item(0)->text(), "D:Owner");
  EXPECT_EQ(page->GetShownList()->item(3)->text(), "A:The report");
  BoxDisplayList written;
  page->WriteDisplayList(written);
  // Writing back gives the cleaned list, so the codes of missing items are gone from it too.
  EXPECT_EQ(written.GetCodes(), (std::vector<quint8>{12, 3, 1, 50}));
}

TEST_F(ContentPageTest, SeparatorsStayAvailableAndARemovedFieldGoesBackAfterTheSelection) {
  LoadCodes({1});
  page->GetShownList()->setCurrentRow(0);
  for (int i = 0; i < 3; ++i) {
    // The entry is selected again in each round, so the test does not rely on where a move leaves
    // the selection.
    SelectAvailable(BoxContentPage::kSolidSeparatorCode);
    page->MoveItem(true);
  }
  // Each separator lands behind the one before it, starting after the selected first row.
  EXPECT_EQ(BoxContentPage::CodesOf(page->GetShownList()), (QList<int>{1, 4, 4, 4}));
  EXPECT_TRUE(BoxContentPage::CodesOf(page->GetAvailableList()).contains(4));
  EXPECT_TRUE(page->IsChanged());

  SelectAvailable(11);
  page->MoveItem(true);
  EXPECT_FALSE(BoxContentPage::CodesOf(page->GetAvailableList()).contains(11));
  SelectAvailable(10);
  // Takes back the field just added, which is still the selected row of the shown list. The
  // available list had 10 selected, and that decides where it goes.
  page->MoveItem(false);
  const QList<int> available = BoxContentPage::CodesOf(page->GetAvailableList());
  EXPECT_EQ(available.indexOf(11), available.indexOf(10) + 1) << "after the selected item";
  // A removed separator just leaves.
  page->GetShownList()->setCurrentRow(1);
  page->MoveItem(false);
  EXPECT_EQ(BoxContentPage::CodesOf(page->GetShownList()), (QList<int>{1, 4, 4}));
  // The separator was available all along, so putting it back would have left two entries.
  EXPECT_EQ(BoxContentPage::CodesOf(page->GetAvailableList()).count(4), 1);
}

TEST_F(ContentPageTest, TextControlsAreOnOnlyWhileAFieldOrAttachmentIsShown) {
  // Only a data field or an attachment turns the controls on. Separators do not, as the second
  // case shows, and one such item next to plain text is enough.
  const struct {
    std::vector<quint8> codes;
    bool on;
  } cases[] = {{{1, 2}, false}, {{1, 3, 4}, false}, {{1, 10}, true}, {{50}, true}};
  for (const auto& c : cases) {
    LoadCodes(c.codes);
    for (QWidget* control : page->GetTextControls()) EXPECT_EQ(control->isEnabled(), c.on);
  }
}

}  // namespace
}  // namespace vorrel
