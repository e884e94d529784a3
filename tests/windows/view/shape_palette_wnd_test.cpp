/*
 * Drives a shape palette through its layout, hit testing, mouse clicks, painting and context menu,
 * with a page and a dialog around it that log the messages they hear. The palette is bound to two
 * integers of the fixture, so a click shows up as a changed shape code and a changed integer shows
 * up in the next picture. Cells run row by row, so a cell's index is (scroll row + row) * columns
 * + column, and the group decides which code sits at that index.
 */
#include "windows/view/shape_palette_wnd.h"

#include "engine/platform/message_beep.h"
#include "engine/platform/window_messages.h"
#include "engine/util/palette.h"
#include "windows/view/shape_palette_fixture.h"

#include <QMenu>
#include <QScrollBar>
#include <QTest>

using namespace vorrel;
using namespace vorrel::test;

namespace {

constexpr int kRed = 8;

class ShapePaletteTest : public SmallLibraryTest {
 protected:
  // A palette whose cell area (left of the scroll bar) is the given width,
  // inside a page inside a dialog.
  ShapePaletteWnd* Make(int cellAreaWidth, int height = 4 * ShapePaletteWnd::kCellHeight) {
    // The palette gets the addresses of m_code and m_fill, so it writes a selection straight into
    // the fixture and the tests can set either value behind its back.
    auto* palette = new ShapePaletteWnd(&m_code, &m_fill, nullptr, &m_page);
    // The scroll bar takes its room out of the palette's width, so its size hint is added to leave
    // exactly the requested width for cells.
    palette->resize(cellAreaWidth + palette->GetScrollBar()->sizeHint().width(), height);
    m_dialog.resize(400, 300);
    m_dialog.show();
    palette->show();
    QCoreApplication::processEvents();
    return palette;
  }
  static QPoint CellCentre(int column, int row) {
    return QPoint(column * ShapePaletteWnd::kCellWidth + 23, row * ShapePaletteWnd::kCellHeight + 14);
  }

  // Declared before m_page, which takes its address as parent, so the page is also destroyed
  // first.
  PaletteMessageLog m_dialog;
  PaletteMessageLog m_page{&m_dialog};
  int m_code = 0;
  int m_fill = kRed;
};

}  // namespace

TEST_F(ShapePaletteTest, ColumnsAndScrollRowsFollowTheWidthAndTheCount) {
  const struct {
    // The last scroll row is the index of the last row in use, whatever the height: 5 shapes in 3
    // columns end in row (5 - 1) / 3 = 1.
    int width, group, columns, lastRow;
  } cases[] = {
      {100, kFiveGroup, 2, 2},  // 5 shapes in rows 0 to 2
      {100, kFourGroup, 2, 1},  // 4 shapes fill rows 0 and 1
      {30, kFourGroup, 1, 3},   // never fewer than one column
      {252, 0, 6, 0},           // every shape in one row
      {126, kFiveGroup, 3, 1},
  };
  for (const auto& c : cases) {
    ShapePaletteWnd* palette = Make(c.width);
    palette->SetGroup(c.group);
    EXPECT_EQ(palette->GetColumns(), c.columns) << c.width;
    EXPECT_EQ(palette->GetLastScrollRow(), c.lastRow) << c.width << " " << c.group;
    EXPECT_EQ(palette->GetScrollBar()->maximum(), c.lastRow);
    // Removing the palette leaves the page empty for the next case's palette.
    delete palette;
  }
}

TEST_F(ShapePaletteTest, HitsGiveTheCodesOfGroupsAndUserShapesAfterTheBuiltInOnes) {
  ReadSmallLibrary(2);
  ShapePaletteWnd* palette = Make(100);
  ASSERT_EQ(palette->GetColumns(), 2);
  // All shapes: six built-in ones, then codes 1000 and 1001.
  EXPECT_EQ(palette->HitTest(CellCentre(1, 0)), 1);
  // With two columns the built-in codes 0 to 5 fill rows 0 to 2, so row 3 starts at index 6, the
  // first user shape.
  EXPECT_EQ(palette->HitTest(CellCentre(0, 3)), 1000);
  EXPECT_EQ(palette->HitTest(CellCentre(1, 3)), 1001);
  EXPECT_EQ(palette->HitTest(CellCentre(0, 4)), -1);                                // past the last shape
  EXPECT_EQ(palette->HitTest(QPoint(2 * ShapePaletteWnd::kCellWidth + 2, 5)), -1);  // right of the cells
  // Hits count from the scrolled row: cell (1, 0) is now index 3 * 2 + 1 = 7, the second user
  // shape.
  palette->SetScrollRow(3);
  EXPECT_EQ(palette->HitTest(CellCentre(1, 0)), 1001);

  QTest::mouseClick(palette, Qt::LeftButton, {}, CellCentre(0, 0));
  EXPECT_EQ(m_code, 1000);
  palette->PrepareContextMenu(CellCentre(1, 0));  // the right button selects too
  EXPECT_EQ(m_code, 1001);

  palette->SetGroup(kFiveGroup);
  // Changing the group goes back to the top row, without which the next hit would land past the
  // five shapes.
  EXPECT_EQ(palette->GetScrollRow(), 0);
  // Index 4 of this group is code 5, so a group's codes need not equal its cell indexes.
  EXPECT_EQ(palette->HitTest(CellCentre(0, 2)), 5);
  palette->SetGroup(kUserGroup);
  EXPECT_EQ(palette->HitTest(CellCentre(1, 0)), 1001);
}

TEST_F(ShapePaletteTest, AClickSelectsAndTellsThePageAndItsDialog) {
  ShapePaletteWnd* palette = Make(100);
  palette->SetGroup(kFiveGroup);
  QTest::mouseClick(palette, Qt::LeftButton, {}, CellCentre(1, 1));
  EXPECT_EQ(m_code, 4);
  // The messages are looked for after the event loop has run, while the code above is set by the
  // time the click returns.
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_page.Heard(kMsgDragStarted));
  // An assertion, because back() on an empty log would be undefined.
  ASSERT_TRUE(m_dialog.Heard(kMsgSetModified));
  EXPECT_EQ(m_dialog.heard.back().wParam, 1u);
  // Outside the cells nothing changes.
  QTest::mouseClick(palette, Qt::LeftButton, {}, CellCentre(1, 3));
  EXPECT_EQ(m_code, 4);
}

TEST_F(ShapePaletteTest, PaintsSelectionNoneShapeIdsAndTheDisabledLook) {
  ShapePaletteWnd* palette = Make(100);
  // Set directly instead of by a click; the grab below paints from the bound value.
  m_code = 1;
  const QImage enabled = palette->grab().toImage();
  Keep(enabled, QStringLiteral("shape_palette_enabled"));
  // Cell 0 is "None": an outline and a word, no fill.
  EXPECT_EQ(QColor(enabled.pixel(4, 14)), QColor(Qt::black));
  // Cell 1 holds shape 1 in the bound fill colour, framed as the selection.
  EXPECT_EQ(QColor(enabled.pixel(CellCentre(1, 0))), ToQColor(GetPaletteColor(kRed)));
  EXPECT_EQ(QColor(enabled.pixel(60, 2)), QColor(Qt::black));
  // Shape 3 is not selected: no frame over it.
  EXPECT_EQ(QColor(enabled.pixel(60, 24 + 2)), QColor(Qt::white));

  palette->RunCommand(ShapePaletteWnd::kShowShapeIdCommand);
  EXPECT_TRUE(palette->IsShowingShapeIds());
  const QImage labelled = palette->grab().toImage();
  Keep(labelled, QStringLiteral("shape_palette_shape_ids"));
  EXPECT_NE(labelled.copy(46, 29, 38, 19), enabled.copy(46, 29, 38, 19));  // shape 3 shows "4"

  // The command toggles, so a second run takes the labels off before the disabled look is sampled
  // at a cell's centre.
  palette->RunCommand(ShapePaletteWnd::kShowShapeIdCommand);
  EXPECT_FALSE(palette->IsShowingShapeIds());
  palette->setEnabled(false);
  const QImage disabled = palette->grab().toImage();
  Keep(disabled, QStringLiteral("shape_palette_disabled"));
  EXPECT_EQ(QColor(disabled.pixel(1, 1)), QColor(192, 192, 192));
  EXPECT_EQ(QColor(disabled.pixel(CellCentre(1, 0))), ToQColor(GetPaletteColor(kPaletteGrey)));
}

TEST_F(ShapePaletteTest, DeleteIsOfferedWhereUserShapesShowAndRemovesOnlyThem) {
  ReadSmallLibrary(2);
  ShapePaletteWnd* palette = Make(100);
  int beeps = 0;
  // The handler refers to the local counter, so the old one has to be put back before the test
  // ends.
  const auto oldBeep = SetBeepHandler([&beeps](unsigned) { ++beeps; });

  QMenu* menu = palette->PrepareContextMenu(CellCentre(1, 0));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 2);
  menu->actions()[1]->trigger();  // a built-in shape: only a beep
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(palette->GetShapeCount(), 8);

  // Preparing the menu selects the shape under the point, here code 1001 at index 7, and the
  // delete command then acts on that selection.
  palette->PrepareContextMenu(CellCentre(1, 3));
  palette->RunCommand(ShapePaletteWnd::kDeleteShapeCommand);
  EXPECT_EQ(palette->GetShapeCount(), 7);
  // Seven shapes in two columns still reach row (7 - 1) / 2 = 3, but its right cell is now empty.
  EXPECT_EQ(palette->GetLastScrollRow(), 3);
  EXPECT_EQ(palette->HitTest(CellCentre(1, 3)), -1);

  palette->SetGroup(kUserGroup);
  EXPECT_EQ(palette->PrepareContextMenu(CellCentre(0, 0))->actions().size(), 2);
  palette->SetGroup(kFiveGroup);
  EXPECT_EQ(palette->PrepareContextMenu(CellCentre(0, 0))->actions().size(), 1);
  // Row 3 lies past the five shapes of the group, and a point without a shape gets no menu.
  EXPECT_EQ(palette->PrepareContextMenu(CellCentre(0, 3)), nullptr);
  SetBeepHandler(oldBeep);
}
