/*
 * Tests a button that is bound to a palette index rather than to a colour, together with the grid
 * popup it opens. A pick in the grid, or in the dialog behind the Other button, is turned into a
 * palette index, written into the bound integer and reported to the parent dialog. A colour the
 * palette lacks takes a free custom entry, or the nearest entry once those are used up. The
 * palette and the dialog runner are global and are reset around each test.
 */
#include "engine/platform/window_messages.h"
#include "engine/util/palette.h"
#include "windows/widgets/color_swatch_button.h"
#include "windows/widgets/colour_dialog.h"
#include "windows/widgets/colour_grid_popup.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/control_test_support.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

using namespace vorrel;
using namespace vorrel::test;

namespace {

constexpr int kSwatchId = 2500;

class SwatchButtonTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetPalette(); }
  void TearDown() override {
    SetColourDialogRunner(nullptr);
    ResetPalette();
  }

  COLOR_BUTTON* MakeButton() {
    // The button keeps the address of m_index, so a test can change the index without telling the
    // button. The value present at this moment is checked at once.
    auto* button = new COLOR_BUTTON(&m_index, &m_dialog);
    SetControlId(button, kSwatchId);
    button->LoadBitmaps();
    button->setGeometry(10, 10, 60, 22);
    m_dialog.show();
    return button;
  }

  // A click in the middle is enough here to open the popup, which may come back null.
  ColourGridPopup* Open(COLOR_BUTTON* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    return button->GetPopup();
  }

  RecordingDialog m_dialog;
  int m_index = 0;
};

}  // namespace

TEST_F(SwatchButtonTest, AnIndexOutsideThePaletteIsResetWhenBoundOrDrawn) {
  // Out of range: the palette's entries end at 63, with the custom ones at 48 to 63.
  m_index = 70;
  COLOR_BUTTON* button = MakeButton();
  EXPECT_EQ(m_index, 0);
  m_index = -4;
  // Painting checks the index again and writes the correction back into the bound integer.
  KeepRender(*button, QStringLiteral("swatch_button"));
  EXPECT_EQ(m_index, 0);
  m_index = 8;
  EXPECT_EQ(QColor(button->grab().toImage().pixel(20, 11)), QColor(255, 0, 0));
}

TEST_F(SwatchButtonTest, GridColoursStoreTheirPaletteIndex) {
  COLOR_BUTTON* button = MakeButton();
  struct Case {
    int cell;
    int index;
  };
  // The grid has its own order, so a cell number is not a palette index: cell 0 holds the colour
  // of entry 47.
  for (const Case& c : {Case{18, 23}, Case{0, 47}, Case{3, 43}, Case{1, 40}}) {
    ColourGridPopup* popup = Open(button);
    ASSERT_NE(popup, nullptr);
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->CellRect(c.cell).center());
    ProcessPosted();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(m_index, c.index) << c.cell;
  }
  // Four picks give four equal messages with the button's id and no colour; the parent finds the
  // result in the bound index.
  EXPECT_EQ(m_dialog.messages,
            (std::vector<RecordedMessage>(4, RecordedMessage{kMsgPaletteColorPicked, kSwatchId, 0})));
  // The grid's colours outside the palette take a custom entry each.
  for (int cell : {16, 17}) {
    ColourGridPopup* popup = Open(button);
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->CellRect(cell).center());
    ProcessPosted();
  }
  // Cell 16 took entry 48, the first custom one, and cell 17 the next, so the index ends at 49.
  EXPECT_EQ(m_index, 49);
  EXPECT_EQ(GetPaletteColor(48), RGB(52, 0, 52));
  EXPECT_EQ(GetPaletteColor(49), RGB(52, 128, 128));
}

TEST_F(SwatchButtonTest, ColourOutsideTheGridShowsTheExtraSwatchAndShortensOther) {
  m_index = 47;
  COLOR_BUTTON* button = MakeButton();
  ColourGridPopup* popup = Open(button);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->HasExtraSwatch());
  EXPECT_EQ(popup->GetHotCell(), 0);
  // Measured while the extra swatch is absent, to compare with the narrower button below.
  const int fullWidth = popup->GetOtherButton()->width();
  EXPECT_EQ(popup->GetOtherButton()->text(), "Other");
  QTest::keyClick(popup, Qt::Key_Escape);
  EXPECT_FALSE(popup->isVisible());

  m_index = 1;  // ffff80, none of the twenty
  // Paints at once, so the button has read the new index before the popup opens.
  button->repaint();
  popup = Open(button);
  EXPECT_TRUE(popup->HasExtraSwatch());
  EXPECT_EQ(popup->GetHotCell(), ColourGridPopup::kExtraSwatch);
  EXPECT_LT(popup->GetOtherButton()->width(), fullWidth);
  EXPECT_LE(popup->GetOtherButton()->geometry().right(), popup->ExtraSwatchRect().left());
  QTest::mouseMove(popup, popup->CellRect(5).center());
  EXPECT_EQ(popup->GetHotCell(), 5);
  KeepRender(*popup, QStringLiteral("colour_grid_popup"));
  QTest::keyClick(popup, Qt::Key_A);
  // A widget in an inactive window never reports focus, so the check also passes where the
  // platform did not activate the popup.
  EXPECT_TRUE(popup->GetOtherButton()->hasFocus() || !popup->isActiveWindow());
  QTest::keyClick(popup, Qt::Key_Escape);
}

TEST_F(SwatchButtonTest, OtherAlwaysReportsAndStoresADialogColourInACustomEntry) {
  m_index = 8;
  COLOR_BUTTON* button = MakeButton();
  SetColourDialogRunner([](QWidget*, COLORREF initial, const CustomColours& custom) {
    return ColourDialogAnswer{false, initial, custom};
  });
  ColourGridPopup* popup = Open(button);
  QTest::mouseClick(popup->GetOtherButton(), Qt::LeftButton);
  ProcessPosted();
  // The pick is reported even though the dialog was cancelled, and the index stays as it was.
  EXPECT_EQ(m_dialog.Ids(), std::vector<MessageId>{kMsgPaletteColorPicked});
  EXPECT_EQ(m_index, 8);
  m_index = 46;  // the same colour as entry 38
  popup = Open(button);
  QTest::mouseClick(popup->GetOtherButton(), Qt::LeftButton);
  ProcessPosted();
  // Looking the colour up afresh could have given 38, so an unchanged colour must leave the index
  // alone.
  EXPECT_EQ(m_index, 46);

  SetColourDialogRunner([](QWidget*, COLORREF, const CustomColours& custom) {
    return ColourDialogAnswer{true, RGB(10, 20, 30), custom};
  });
  popup = Open(button);
  QTest::mouseClick(popup->GetOtherButton(), Qt::LeftButton);
  ProcessPosted();
  EXPECT_EQ(m_index, 48) << "a free custom entry, not entry 0";
  EXPECT_EQ(GetPaletteColor(48), RGB(10, 20, 30));
  EXPECT_EQ(button->GetColor(), RGB(10, 20, 30));

  // With every custom entry in use the nearest entry stands in.
  for (int i = 48; i < 64; ++i) SetPaletteColor(i, RGB(1, 1, i));
  SetColourDialogRunner([](QWidget*, COLORREF, const CustomColours& custom) {
    return ColourDialogAnswer{true, RGB(250, 5, 5), custom};
  });
  popup = Open(button);
  QTest::mouseClick(popup->GetOtherButton(), Qt::LeftButton);
  ProcessPosted();
  // RGB(250, 5, 5) is closest to the pure red of entry 8; the custom entries are all dark blues
  // and far from it.
  EXPECT_EQ(m_index, 8);
}
