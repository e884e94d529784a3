/*
 * Keeps field names and values in two columns and uses the row number as the index of the field in
 * the box's model. That field decides whether a value can be edited and how typed text is read and
 * shown. Editing changes only the cell, not the box, so the owner must read the cells back. SetBox
 * has to come before editing, since without a box no field is found and the format kind falls back
 * to 0.
 */
#include "windows/dialogs/data_value_list_ctrl.h"

#include "engine/model/box.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/number_format_list.h"
#include "engine/platform/string_table.h"
#include "engine/util/string_functions.h"

namespace vorrel {

namespace {

constexpr int kNameHeading = 6118;
constexpr int kValueHeading = 6119;
constexpr int kErrorText = 6141;

}  // namespace

DATA_VALUE_LIST_CTRL::DATA_VALUE_LIST_CTRL(QWidget* parent) : EditableGrid(parent) {}

void DATA_VALUE_LIST_CTRL::SetupColumns() {
  setColumnCount(2);
  // The labels create the header items that the loop then aligns; before this call
  // horizontalHeaderItem would give null.
  setHorizontalHeaderLabels({LoadResourceString(kNameHeading), LoadResourceString(kValueHeading)});
  for (int column = 0; column < 2; ++column) {
    horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setColumnWidth(column, width() / 2);
  }
}

void DATA_VALUE_LIST_CTRL::FitColumns() {
  // The viewport excludes frame and scroll bar, so both halves fit. An odd width leaves one pixel
  // over: 301 gives 150 and 150.
  const int half = viewport()->width() / 2;
  setColumnWidth(0, half);
  setColumnWidth(1, half);
}

void DATA_VALUE_LIST_CTRL::AddRow(const QString& name, const QString& value) { AppendRow({name, value}); }

const DataField* DATA_VALUE_LIST_CTRL::FieldOfRow(int row) const {
  const DiagramModel* model = m_box ? m_box->GetModel() : nullptr;
  return model ? model->GetDataFields().GetField(row) : nullptr;
}

bool DATA_VALUE_LIST_CTRL::CanEditCell(int row, int column) const {
  const DataField* field = FieldOfRow(row);
  return !(column == kValueColumn && field && field->HasFormula());
}

InPlaceEdit* DATA_VALUE_LIST_CTRL::EditCell(int row, int column) {
  return CanEditCell(row, column) ? EditSubLabel(row, column) : nullptr;
}

void DATA_VALUE_LIST_CTRL::OnEndLabelEdit(int row, int column, const QString& text, bool hasText) {
  if (!hasText) return;
  const DataField* field = FieldOfRow(row);
  const int kind = field ? field->GetFormatKind() : 0;
  const NumberFormatList formats;
  const double number = formats.ParseValue(kind, text);
  QString shown;
  // A kind other than 0, or a nonzero number, is shown formatted. In kind 0 a zero result keeps
  // text with letters, such as "red", and blanks the rest, such as "0".
  if (kind != 0 || number != 0)
    shown = formats.FormatValue(kind, number, text);
  else
    shown = ContainsLetter(text) ? text : QString();
  if (QTableWidgetItem* cell = item(row, column)) cell->setText(shown);
  // An entry that ends up as the error text is shown but not reported as a change.
  if (shown != LoadResourceString(kErrorText)) NotifyModified();
}

}  // namespace vorrel
