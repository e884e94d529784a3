#pragma once

// A plain grid for dialogs: a header row and column of texts and cells the
// dialog fills; the selection can be read back as numbers.

#include "windows/widgets/grid_ctrl.h"

#include <QList>
#include <QStringList>

namespace vorrel {

class DialogGrid : public GridCtrl {
  Q_OBJECT

 public:
  explicit DialogGrid(QWidget* parent = nullptr);

  // Editable, with drag and drop, columns sized to their texts.
  void Setup();
  void Clear();
  // Puts text i into row 0, column i; gives the number of texts, 0 for none.
  int SetHeaderRow(const QStringList& texts);
  // Puts text i into row i, column 0.
  void SetHeaderColumn(const QStringList& texts);
  // Appends the selection's row and column counts and then, row by row,
  // every selected cell read as a number; appends the header texts of the
  // selected columns. Gives 1.
  int CopySelectionToNumbers(QList<double>& numbers, QStringList& headers) const;
  void SetStateRange(int firstRow, int firstCol, int lastRow, int lastCol, unsigned state);
  void SetFormatRange(int firstRow, int firstCol, int lastRow, int lastCol, unsigned format);
  // Opens the cell's editor.
  bool EditCell(int row, int col, const QPoint& point);
};

}  // namespace vorrel
