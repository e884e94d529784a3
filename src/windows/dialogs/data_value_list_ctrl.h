#pragma once

// The data values of one box as "Data Field Name" and "Value" rows; the
// values are edited in place, read with their field's value format and
// shown formatted again. Calculated values cannot be typed over.

#include "windows/widgets/editable_grid.h"

namespace vorrel {

class Box;
class DataField;

class DATA_VALUE_LIST_CTRL : public EditableGrid {
  Q_OBJECT

 public:
  static constexpr int kValueColumn = 1;

  explicit DATA_VALUE_LIST_CTRL(QWidget* parent = nullptr);

  void SetupColumns();
  // Both columns half the client width; the page calls it when resized.
  void FitColumns();
  // The box whose values the rows show: row n is the n-th field of its layer.
  void SetBox(vorrel::Box* box) { m_box = box; }
  vorrel::Box* GetBox() const { return m_box; }
  void AddRow(const QString& name, const QString& value);
  int HitTestCell(const QPoint& point, int* column) const { return HitTestEx(point, column); }
  // Opens the editor; none on the value of a calculated field.
  InPlaceEdit* EditCell(int row, int column);

 protected:
  bool CanEditCell(int row, int column) const override;
  void OnEndLabelEdit(int row, int column, const QString& text, bool hasText) override;

 private:
  const DataField* FieldOfRow(int row) const;

  vorrel::Box* m_box = nullptr;
};

}  // namespace vorrel
