/*
 * Tests two colour buttons and the palette popup they open, by mouse and keyboard, against a
 * dialog that records the messages it gets. A button opens the popup, the popup previews and then
 * ends the choice, and the button stores the colour, remembers it for its kind and tells its
 * parent. The palette, the last chosen colours and the colour dialog's runner are global, so the
 * fixture puts them back around each test. Popup placement is also checked on plain rectangles.
 */
#include "engine/platform/window_messages.h"
#include "engine/util/palette.h"
#include "windows/widgets/color_button.h"
#include "windows/widgets/colour_dialog.h"
#include "windows/widgets/colour_palette_popup.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/control_test_support.h"
#include "windows/widgets/page_color_button.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace vorrel;
using namespace vorrel::test;

namespace {

constexpr int kButtonId = 1234;

// Runs the same set-up for either button class, so the two can be compared under the same id, size
// and parent.
template <typename Button>
class ColourButtonFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPalette();
    m_button = new Button(&m_dialog);
    SetControlId(m_button, kButtonId);
    m_button->setGeometry(20, 20, 40, 22);
    m_dialog.show();
  }
  void TearDown() override {
    // A runner set by a test may hold references to that test's locals, so it must not outlast the
    // test.
    SetColourDialogRunner(nullptr);
    ResetPalette();
    // The last choice of a kind is kept outside the button and would otherwise become visible to
    // the next test.
    for (int kind = 0; kind < 3; ++kind) SetLastChosenColor(kind, kAutomaticColor);
  }

  ColourPalettePopup* OpenWithArrow() {
    // Three pixels from the right edge falls on the arrow: (37, 11) on the 40 by 22 button. The
    // result is null when the click opened no popup.
    QTest::mouseClick(m_button, Qt::LeftButton, {}, QPoint(m_button->width() - 3, m_button->height() / 2));
    return m_button->GetPopup();
  }

  RecordingDialog m_dialog;
  Button* m_button = nullptr;
};

using ColourButtonTest = ColourButtonFixture<CColorButton>;
using PageColourButtonTest = ColourButtonFixture<PageColorButton>;

// Renders the whole widget for one pixel, so the point is in the widget's own coordinates and the
// colour is what is painted now.
QRgb PixelAt(QWidget& widget, QPoint point) { return widget.grab().toImage().pixel(point); }

}  // namespace

TEST_F(ColourButtonTest, AutomaticDrawsTheButtonsOwnDefaultColour) {
  m_button->SetDefaultColor(RGB(0, 128, 0));
  // Valid until a picture is loaded; after that the swatch lies elsewhere and its rectangle is
  // asked for again.
  const QPoint swatch = m_button->SwatchRect().center();
  EXPECT_EQ(QColor(PixelAt(*m_button, swatch)), QColor(0, 128, 0));
  m_button->SetColor(RGB(255, 0, 0));
  EXPECT_EQ(QColor(PixelAt(*m_button, swatch)), QColor(255, 0, 0));
  KeepRender(*m_button, QStringLiteral("colour_button"));
  // Automatic as its own default (a tool bar before any choice) draws as is.
  m_button->SetColor(kAutomaticColor);
  m_button->SetDefaultColor(kAutomaticColor);
  // With no real colour to fall back on, the automatic value paints as black.
  EXPECT_EQ(QColor(PixelAt(*m_button, swatch)), QColor(0, 0, 0));
  // With a picture the swatch is the bar under it; disabled it is grey.
  ASSERT_TRUE(m_button->LoadBitmaps(404));
  m_button->SetColor(RGB(0, 0, 255));
  EXPECT_EQ(QColor(PixelAt(*m_button, m_button->SwatchRect().center())), QColor(0, 0, 255));
  m_button->setEnabled(false);
  EXPECT_NE(QColor(PixelAt(*m_button, m_button->SwatchRect().center())), QColor(0, 0, 255));
  KeepRender(*m_button, QStringLiteral("colour_button_picture_disabled"));
  // A failed load returns false and keeps the earlier picture.
  EXPECT_FALSE(m_button->LoadBitmaps(9999));
  EXPECT_EQ(m_button->GetPictureId(), 404);
}

TEST_F(ColourButtonTest, SwatchClickSendsTheCommandAndArrowClickOpensThePopup) {
  QTest::mouseClick(m_button, Qt::LeftButton, {}, m_button->SwatchRect().center());
  ProcessPosted();
  EXPECT_EQ(m_button->GetPopup(), nullptr);
  EXPECT_FALSE(m_button->IsPopupOpen());
  // The command carries the button's id and no colour.
  EXPECT_EQ(m_dialog.messages, (std::vector<RecordedMessage>{{kMsgCommand, kButtonId, 0}}));
  ColourPalettePopup* popup = OpenWithArrow();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->GetCellCount(), 48);
  // No colour has been set, so the popup opens with the Automatic box as the current choice.
  EXPECT_EQ(popup->GetChosenCell(), ColourPalettePopup::kAutomaticBox);
  KeepRender(*popup, QStringLiteral("colour_palette_popup"));
  QTest::keyClick(popup, Qt::Key_Escape);
}

TEST_F(ColourButtonTest, KeyboardWalksThroughCellsAndBothBoxes) {
  m_button->SetColor(GetPaletteColor(44));
  ColourPalettePopup* popup = OpenWithArrow();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetHotCell(), 44);
  const int a = ColourPalettePopup::kAutomaticBox;
  const int c = ColourPalettePopup::kCustomBox;
  // The stops form a ring: Automatic, cells 0 to 47, More Colors, and round again. Left and Right
  // go one stop, while Up and Down go eight cells and leave the grid where no row follows. So 47
  // goes up to 39, 40 goes down past 47 to More Colors, and 1 goes up to Automatic.
  const std::pair<Qt::Key, int> walk[] = {
      {Qt::Key_Down, c},  {Qt::Key_Down, a},  {Qt::Key_Down, 0},   {Qt::Key_Up, a},    {Qt::Key_Up, c},
      {Qt::Key_Up, 47},   {Qt::Key_Up, 39},   {Qt::Key_Right, 40}, {Qt::Key_Left, 39}, {Qt::Key_Right, 40},
      {Qt::Key_Down, c},  {Qt::Key_Right, a}, {Qt::Key_Right, 0},  {Qt::Key_Left, a},  {Qt::Key_Left, c},
      {Qt::Key_Left, 47}, {Qt::Key_Right, c}, {Qt::Key_Up, 47},    {Qt::Key_Down, c},  {Qt::Key_Down, a},
      {Qt::Key_Right, 0}, {Qt::Key_Right, 1}, {Qt::Key_Left, 0},   {Qt::Key_Left, a},  {Qt::Key_Down, 0},
      {Qt::Key_Right, 1}, {Qt::Key_Up, a}};
  for (const auto& [key, hot] : walk) {
    QTest::keyClick(popup, key);
    EXPECT_EQ(popup->GetHotCell(), hot) << key;
  }
  // Each move previewed its colour to the parent, Automatic included.
  EXPECT_EQ(m_dialog.messages.size(), std::size(walk));
  EXPECT_EQ(m_dialog.messages.front(), (RecordedMessage{kMsgColorHot, GetPaletteColor(44), kButtonId}))
      << "the More Colors box previews the initial colour";
  EXPECT_EQ(m_dialog.messages.back(), (RecordedMessage{kMsgColorHot, kAutomaticColor, kButtonId}));
  QTest::keyClick(popup, Qt::Key_Escape);
}

TEST_F(ColourButtonTest, EscapeRestoresTheColourWithTheCancelPair) {
  m_button->SetColor(RGB(255, 0, 0));
  ColourPalettePopup* popup = OpenWithArrow();
  ASSERT_NE(popup, nullptr);
  // Moves off the initial cell first, so that Escape has a previewed colour to undo.
  QTest::keyClick(popup, Qt::Key_Right);
  m_dialog.messages.clear();
  QTest::keyClick(popup, Qt::Key_Escape);
  ProcessPosted();
  EXPECT_EQ(m_button->GetColor(), RGB(255, 0, 0));
  EXPECT_FALSE(m_button->IsPopupOpen());
  // Both messages carry the colour from before the popup opened, first the end of the choice and
  // then the cancellation.
  EXPECT_EQ(m_dialog.messages, (std::vector<RecordedMessage>{{kMsgColorChoiceEnded, RGB(255, 0, 0), kButtonId},
                                                             {kMsgColorCancelled, RGB(255, 0, 0), kButtonId}}));
  // A cancelled choice is not remembered.
  EXPECT_EQ(GetLastChosenColor(kTextColorKind), kAutomaticColor);
}

TEST_F(ColourButtonTest, AChoiceIsRememberedForTheButtonsKind) {
  for (int kind : {kFillColorKind, kLineColorKind}) {
    m_button->SetKind(kind);
    m_button->SetColor(GetPaletteColor(kind));
    ColourPalettePopup* popup = OpenWithArrow();
    ASSERT_NE(popup, nullptr);
    // Moves the pointer onto the cell before the click, as a user's mouse would.
    QTest::mouseMove(popup, popup->CellRect(9).center());
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->CellRect(9).center());
    ProcessPosted();
    EXPECT_EQ(GetLastChosenColor(kind), GetPaletteColor(9)) << kind;
  }
  // The choices made for fill and line leave the text kind untouched.
  EXPECT_EQ(GetLastChosenColor(kTextColorKind), kAutomaticColor);
  // A click outside the popup cancels.
  m_button->SetKind(kTextColorKind);
  ColourPalettePopup* popup = OpenWithArrow();
  ASSERT_NE(popup, nullptr);
  // The point is in the popup's coordinates, so negative values lie above and to the left of it.
  QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(-5, -5));
  ProcessPosted();
  EXPECT_EQ(GetLastChosenColor(kTextColorKind), kAutomaticColor);
}

TEST_F(ColourButtonTest, CustomColoursComeIntoThePaletteOnlyWhenOneIsChosen) {
  CustomColours edited{};
  for (int i = 0; i < 16; ++i) edited[i] = RGB(i, 2 * i, 3 * i);
  COLORREF answer = edited[5];
  CustomColours offered{};
  // Stands in for the colour dialog. It captures by reference, so changing answer later changes
  // what the next run returns, and offered shows which custom colours the popup passed in.
  SetColourDialogRunner([&](QWidget*, COLORREF, const CustomColours& custom) {
    offered = custom;
    return ColourDialogAnswer{true, answer, edited};
  });
  // A failed assertion in here leaves the lambda, not the test. The mouse makes the More Colors
  // box current, and Return then opens the dialog.
  const auto chooseMoreColours = [&] {
    ColourPalettePopup* popup = OpenWithArrow();
    ASSERT_NE(popup, nullptr);
    QTest::mouseMove(popup, popup->CustomBoxRect().center());
    QTest::keyClick(popup, Qt::Key_Return);
    ProcessPosted();
  };
  answer = RGB(200, 100, 50);  // a basic colour of the dialog
  chooseMoreColours();
  EXPECT_EQ(m_button->GetColor(), RGB(200, 100, 50));
  // Entry 53 is 48 + 5, where edited[5] would have gone. It is still white because the answer was
  // not one of the custom colours.
  EXPECT_EQ(GetPaletteColor(53), RGB(255, 255, 255));
  EXPECT_EQ(offered[0], RGB(255, 255, 255));
  answer = edited[5];
  chooseMoreColours();
  EXPECT_EQ(m_button->GetColor(), edited[5]);
  // Choosing one edited colour brings in the whole set of sixteen, at entries 48 to 63.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(GetPaletteColor(48 + i), edited[i]) << i;

  // Cancelling the dialog cancels the popup.
  SetColourDialogRunner([](QWidget*, COLORREF initial, const CustomColours& custom) {
    return ColourDialogAnswer{false, initial, custom};
  });
  m_dialog.messages.clear();
  chooseMoreColours();
  EXPECT_EQ(m_button->GetColor(), edited[5]);
  // The dialog's refusal ends as Escape does, with the colour unchanged.
  EXPECT_EQ(m_dialog.Ids().back(), kMsgColorCancelled);
}

TEST(ColourPalettePopup, StaysOnTheScreenAndGoesAboveTheButtonAtTheBottom) {
  const QRect screen(0, 0, 800, 600);
  struct Case {
    QRect window;
    QPoint place;
  };
  // The third argument is the button's height. The window starts just below the button, so going
  // above it subtracts both heights: 500 - 22 - 200 = 278. Sideways it is pushed in just far
  // enough: 800 - 150 = 650.
  const Case cases[] = {{{100, 100, 150, 200}, {100, 100}},
                        {{700, 100, 150, 200}, {650, 100}},
                        {{-20, 100, 150, 200}, {0, 100}},
                        {{100, 500, 150, 200}, {100, 500 - 22 - 200}},
                        {{790, 590, 150, 200}, {650, 590 - 22 - 200}}};
  for (const Case& c : cases) {
    EXPECT_EQ(ColourPalettePopup::KeepOnScreen(c.window, screen, 22), c.place) << c.window.x() << "," << c.window.y();
  }
}

TEST_F(ColourButtonTest, PopupOverAButtonInTheScreensCornerStaysOnTheScreen) {
  const QRect screen = m_dialog.screen()->geometry();
  // QRect's right() and bottom() are the last pixels inside, hence the + 1 that puts the dialog
  // flush with the corner.
  m_dialog.move(screen.right() - m_dialog.width() + 1, screen.bottom() - m_dialog.height() + 1);
  m_button->move(m_dialog.width() - m_button->width(), m_dialog.height() - m_button->height());
  ColourPalettePopup* popup = OpenWithArrow();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(screen.contains(popup->geometry())) << popup->geometry().x() << "," << popup->geometry().y();
  // The popup has to end at or above the button's top edge, since there is no room below.
  EXPECT_LE(popup->geometry().bottom(), m_button->mapToGlobal(QPoint(0, 0)).y());
  QTest::keyClick(popup, Qt::Key_Escape);
}

TEST_F(PageColourButtonTest, TellsThePageOfEachStepInOrder) {
  m_button->SetKind(kFillColorKind);
  m_button->SetColor(RGB(255, 0, 0));
  // Even a click on the swatch opens the popup.
  QTest::mouseClick(m_button, Qt::LeftButton, {}, m_button->SwatchRect().center());
  ColourPalettePopup* popup = m_button->GetPopup();
  ASSERT_NE(popup, nullptr);
  // Opening is announced with the current colour, and the swatch click sends no command as it does
  // on the other button.
  EXPECT_EQ(m_dialog.messages, (std::vector<RecordedMessage>{{kMsgColorPopupOpened, RGB(255, 0, 0), kButtonId}}));
  QTest::keyClick(popup, Qt::Key_Right);  // from red (8) to 9
  m_dialog.messages.clear();
  QTest::keyClick(popup, Qt::Key_Return);
  ProcessPosted();
  const COLORREF yellow = GetPaletteColor(9);
  // The end of the choice comes first, then the chosen colour, and the hot message last because
  // the colour really changed.
  EXPECT_EQ(m_dialog.messages, (std::vector<RecordedMessage>{{kMsgColorChoiceEnded, yellow, kButtonId},
                                                             {kMsgColorChosen, yellow, kButtonId},
                                                             {kMsgColorHot, yellow, kButtonId}}));
  EXPECT_EQ(GetLastChosenColor(kFillColorKind), yellow);
  // The same colour again: no change to report.
  popup = OpenWithArrow();
  ASSERT_NE(popup, nullptr);
  // Cleared after the popup is open, so its opening message does not count.
  m_dialog.messages.clear();
  QTest::keyClick(popup, Qt::Key_Space);
  ProcessPosted();
  // Space chooses like Return, but the colour is the one already set, so the closing hot message
  // is absent.
  EXPECT_EQ(m_dialog.Ids(), (std::vector<MessageId>{kMsgColorChoiceEnded, kMsgColorChosen}));
}
