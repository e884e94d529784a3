/*
 * Checks that a grid cell's own colours and font override the grid's defaults, in the roles its
 * model returns and in the pixels drawn, and that clearing them brings the defaults back.
 */
#include "windows/widgets/grid_ctrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <optional>

using namespace vorrel;

namespace {

// Reads through the model, the same way the view asks for a cell's look.
QVariant CellRole(const GridCtrl& grid, int row, int col, int role) { return grid.model()->index(row, col).data(role); }

TEST(GridCtrl, ACellsOwnColoursAndFontReachTheViewUntilTheyAreTakenBack) {
  GridCtrl grid;
  grid.SetGridSize(3, 3);
  grid.SetFixedRowCount(1);
  grid.SetDefaultCellColours(Qt::white, Qt::black);
  const QColor grey(0xEE, 0xEE, 0xEE);
  QFont bold = grid.font();
  bold.setWeight(QFont::Bold);
  grid.SetItemBackground(1, 1, grey);
  grid.SetItemForeground(1, 1, Qt::darkRed);
  grid.SetItemFont(1, 1, bold);

  EXPECT_EQ(CellRole(grid, 1, 1, Qt::BackgroundRole).value<QColor>(), grey);
  EXPECT_EQ(CellRole(grid, 1, 1, Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkRed));
  EXPECT_EQ(CellRole(grid, 1, 1, Qt::FontRole).value<QFont>().weight(), QFont::Bold);
  EXPECT_EQ(CellRole(grid, 1, 2, Qt::BackgroundRole).value<QColor>(), QColor(Qt::white)) << "a neighbour keeps the grid's";
  EXPECT_FALSE(CellRole(grid, 1, 2, Qt::FontRole).isValid());

  // The title row keeps its header look whatever is asked of its cells.
  grid.SetItemForeground(0, 1, Qt::darkRed);
  // Row 0 is fixed, so it answers with the palette's button text colour and not the dark red just
  // set.
  EXPECT_EQ(CellRole(grid, 0, 1, Qt::ForegroundRole).value<QColor>(), QApplication::palette().buttonText().color());

  // Drawn, not only stored.
  grid.resize(400, 200);
  grid.show();
  QImage shot(grid.viewport()->size(), QImage::Format_ARGB32);
  grid.viewport()->render(&shot);
  const QRect cell = grid.visualRect(grid.model()->index(1, 1));
  // Two pixels in from the left and bottom edges, to sample the background and not the border.
  EXPECT_EQ(QColor(shot.pixel(cell.left() + 2, cell.bottom() - 2)), grey);

  // An invalid colour takes the cell's own one away. A QFont has no such invalid value, so an
  // empty optional does that job for the font.
  grid.SetItemBackground(1, 1, QColor());
  grid.SetItemForeground(1, 1, QColor());
  grid.SetItemFont(1, 1, std::nullopt);
  EXPECT_EQ(CellRole(grid, 1, 1, Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
  EXPECT_EQ(CellRole(grid, 1, 1, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
  EXPECT_FALSE(CellRole(grid, 1, 1, Qt::FontRole).isValid());
  EXPECT_FALSE(grid.SetItemFont(5, 5, bold)) << "no such cell";
}

}  // namespace
