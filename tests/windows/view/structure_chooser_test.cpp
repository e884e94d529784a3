/*
 * Checks a page that joins a shape palette, a group list and a drag picture. A click in the
 * palette travels to the page, which redraws the picture and reports the drag to its owner, and
 * the picked variant can then be asked for by message. The group list drives the palette, and
 * enabling the page again refreshes that list from the shape library.
 */
#include "windows/view/structure_chooser.h"

#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "windows/view/shape_palette_fixture.h"
#include "windows/view/shape_palette_wnd.h"

#include <QComboBox>
#include <QTest>

using namespace vorrel;
using namespace vorrel::test;

namespace {

class StructureChooserTest : public SmallLibraryTest {
 protected:
  void SetUp() override {
    SmallLibraryTest::SetUp();
    m_page = new StructureChooser(&m_owner);
    m_owner.show();
    QCoreApplication::processEvents();
  }
  // Turns a cell index into a point by the palette's current column count, without regard to
  // scrolling, so it fits a palette that shows its top row.
  void ClickCell(int cell) {
    ShapePaletteWnd* palette = m_page->GetPalette();
    const int columns = palette->GetColumns();
    QTest::mouseClick(palette, Qt::LeftButton, {},
                      QPoint((cell % columns) * ShapePaletteWnd::kCellWidth + 20,
                             (cell / columns) * ShapePaletteWnd::kCellHeight + 12));
    // Several rounds, so that a message posted while another is being handled arrives as well.
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  }

  PaletteMessageLog m_owner;
  StructureChooser* m_page = nullptr;
};

}  // namespace

TEST_F(StructureChooserTest, AClickedShapeBecomesTheDragPictureAndTheVariant) {
  const QImage bare = m_page->GetDragImage().toImage();
  EXPECT_EQ(bare.size(), QSize(StructureChooser::kDragPictureWidth, StructureChooser::kDragPictureHeight));
  ClickCell(2);
  ASSERT_FALSE(m_owner.heard.empty());
  const PaletteMessageLog::Entry& drag = m_owner.heard.back();
  EXPECT_EQ(drag.id, kMsgDragStarted);
  EXPECT_EQ(drag.wParam, 0u);
  // The message carries the address of the page's own pixmap, so GetDragImage must return a
  // reference to the same object each time.
  EXPECT_EQ(reinterpret_cast<const QPixmap*>(drag.lParam), &m_page->GetDragImage());
  // Starts at -1 so that a message that is not answered cannot pass for a picked variant.
  int variant = -1;
  SendMessage(m_page, kMsgGetPickedVariant, 0, reinterpret_cast<LPARAM>(&variant));
  EXPECT_EQ(variant, 2);
  EXPECT_NE(m_page->GetDragImage().toImage(), bare);
  // A new group puts the choice back to no shape: the bare picture again.
  m_page->GetGroupCombo()->setCurrentIndex(kFiveGroup);
  // Setting the index from code does not emit activated in Qt, which reports user choices, so the
  // test emits it.
  emit m_page->GetGroupCombo()->activated(kFiveGroup);
  EXPECT_EQ(m_page->GetPalette()->GetGroup(), kFiveGroup);
  EXPECT_EQ(StructureChooser::GetCurrentShapeGroup(), kFiveGroup);
  m_page->RebuildDragImage();
  EXPECT_EQ(m_page->GetDragImage().toImage(), bare);
}

TEST_F(StructureChooserTest, AGroupAddedMeanwhileAppearsWhenThePageIsEnabledAgain) {
  QComboBox* groups = m_page->GetGroupCombo();
  ASSERT_EQ(groups->count(), 3);
  EXPECT_EQ(groups->itemText(0), QStringLiteral("All Shapes"));
  groups->setCurrentIndex(kFourGroup);
  emit groups->activated(kFourGroup);
  // A wParam of 0 disables the page and 1 enables it.
  SendMessage(m_page, kMsgEnablePage, 0);
  EXPECT_FALSE(m_page->GetPalette()->isEnabled());
  GetShapeLibrary().AddGroup({1, 2}, QStringLiteral("Mine"), -1);
  SendMessage(m_page, kMsgEnablePage, 1);
  EXPECT_TRUE(m_page->GetPalette()->isEnabled());
  ASSERT_EQ(groups->count(), 4);
  EXPECT_EQ(groups->itemText(3), QStringLiteral("Mine"));
  // Refilling the list must not lose the user's choice, so the group picked before the page was
  // disabled is still current.
  EXPECT_EQ(groups->currentIndex(), kFourGroup);
}
