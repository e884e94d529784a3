#pragma once

// "Insert Deployment Table": the number of rows and columns of a new table
// and one of nine header styles, each a picture of the bands it shows. The
// counts are stepped by their arrows only (1 to 99); a style without row
// headers fixes the table to one row, one without column headers to one
// column, and the arrows of the fixed count stay off until a style with
// both kinds of header is pressed again.

#include "windows/widgets/placed_dialog.h"

class QAbstractButton;
class QButtonGroup;
class QSpinBox;

namespace vorrel {

class InsertDeploymentTableDialog : public PlacedDialog {
  Q_OBJECT

 public:
  static constexpr int kStyleCount = 9;
  // The style given when no style button is pressed: no header band.
  static constexpr int kNoStyle = 9;
  static constexpr int kMinimumCount = 1;
  static constexpr int kMaximumCount = 99;
  static constexpr int kDefaultCount = 3;
  static constexpr int kRectKey = 13;
  static constexpr int kFirstStyleButton = 2260;

  explicit InsertDeploymentTableDialog(QWidget* parent = nullptr);

  // The style pressed when the dialog opens; set before the modal run.
  void SetStyle(int style);
  // After OK: the first pressed style (kNoStyle for none), the rows and the
  // columns; -1 before.
  int GetStyle() const { return m_style; }
  int GetRows() const { return m_resultRows; }
  int GetColumns() const { return m_resultColumns; }

  QSpinBox& Rows() { return *m_rows; }
  QSpinBox& Columns() { return *m_columns; }
  QAbstractButton* StyleButton(int style) const;

  void accept() override;

 private:
  void OnStyleClicked(int style);

  int m_style = -1;
  int m_resultRows = -1;
  int m_resultColumns = -1;
  QSpinBox* m_rows;
  QSpinBox* m_columns;
  QButtonGroup* m_styles;
};

}  // namespace vorrel
