/*
 * Edits a list of data fields and a grid that mirrors it, with row n standing for field n. Insert,
 * delete and move each change the list, have the formulas adjusted to the new letters, redraw the
 * rows with formulas and then set selection and buttons. These changes go straight into the list
 * passed in, and Cancel does not take them back, so the caller must drop that list unless the
 * dialog was accepted. OK also numbers the positions.
 */
#include "windows/dialogs/edit_data_fields_dialog.h"

#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/number_format_list.h"
#include "engine/platform/string_table.h"
#include "engine/util/formula_checker.h"
#include "windows/dialogs/change_data_field_dlg.h"
#include "windows/dialogs/insert_data_field_dlg.h"
#include "windows/widgets/format_grid.h"
#include "windows/widgets/picture_button.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace vorrel {

namespace {

// The same number as DataFieldsPage::kEditDataFieldsCommand.
constexpr int kTitleId = 32924;
constexpr int kInsertTip = 6114;
constexpr int kChangeTip = 6115;
constexpr int kDeleteTip = 6116;
constexpr int kDownTip = 6122;
constexpr int kUpTip = 6123;

}  // namespace

EditDataFieldsDialog::EditDataFieldsDialog(DataFieldList& fields, QWidget* parent)
    : QDialog(parent),
      m_fields(fields),
      m_list(new FormatGrid(this)),
      m_insert(MakePictureButton(this, 2224, QStringLiteral("Ins"), kInsertTip)),
      m_change(MakePictureButton(this, 2225, QStringLiteral("Ch"), kChangeTip)),
      m_delete(MakePictureButton(this, 2226, QStringLiteral("Del"), kDeleteTip)),
      m_up(MakePictureButton(this, 2247, QStringLiteral("Up"), kUpTip)),
      m_down(MakePictureButton(this, 2248, QStringLiteral("Dn"), kDownTip)) {
  setObjectName(QStringLiteral("dialog%1").arg(kDialogId));
  setWindowTitle(LoadResourceString(kTitleId));
  m_list->setObjectName(QStringLiteral("control2227"));
  // Rows stand in list order: their order is the fields' order.
  m_list->SetHeaderSorting(false);
  auto* side = new QVBoxLayout;
  for (QToolButton* button : {m_insert, m_change, m_delete, m_up, m_down}) side->addWidget(button);
  side->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(m_list, 1);
  top->addLayout(side);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);
  resize(460, 320);
  connect(buttons, &QDialogButtonBox::accepted, this, &EditDataFieldsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_insert, &QToolButton::clicked, this, &EditDataFieldsDialog::OnInsert);
  connect(m_change, &QToolButton::clicked, this, &EditDataFieldsDialog::OnChange);
  connect(m_delete, &QToolButton::clicked, this, &EditDataFieldsDialog::OnDelete);
  connect(m_up, &QToolButton::clicked, this, &EditDataFieldsDialog::OnMoveUp);
  connect(m_down, &QToolButton::clicked, this, &EditDataFieldsDialog::OnMoveDown);
  connect(m_list, &QTreeWidget::itemSelectionChanged, this, &EditDataFieldsDialog::UpdateButtons);
  connect(m_list, &QTreeWidget::itemDoubleClicked, this, &EditDataFieldsDialog::OnChange);
  // The columns must exist before FillList puts text into them.
  m_list->SetupDefinitionColumns();
  FillList();
}

EditDataFieldsDialog::~EditDataFieldsDialog() = default;

int EditDataFieldsDialog::GetButtonBitmap(const QToolButton& button) { return GetPictureButtonBitmap(button); }

void EditDataFieldsDialog::FillList() {
  m_list->clear();
  int row = 0;
  for (const DataField* f = m_fields.GetFirstField(); f; f = DataFieldList::GetNextField(f)) ShowRow(row++, *f, true);
  // With no selection set, m_selection is -1 and row 0 is taken.
  m_list->SelectRow(m_selection < 0 ? 0 : m_selection);
  UpdateButtons();
}

void EditDataFieldsDialog::SetSelection(int row) {
  m_selection = row;
  m_list->SelectRow(row < 0 ? 0 : row);
  UpdateButtons();
}

// Adds a row or overwrites the three cells of an existing one. Column 0 must hold the exact field
// name, because OnChange and OnDelete look the field up by it.
void EditDataFieldsDialog::ShowRow(int row, const DataField& field, bool insert) {
  const NumberFormatList formats;
  const int kind = field.GetFormatKind();
  QString format = formats.GetFormat(kind);
  // A kind without a format string shows its category name instead.
  if (format.isEmpty()) format = formats.GetCategoryName(kind);
  const QString value =
      field.HasFormula() ? field.GetFormula() : formats.FormatValueOrText(kind, field.GetValue(), field.GetTextValue());
  if (insert) {
    m_list->InsertRow(field.GetName(), format, value, row);
    return;
  }
  m_list->SetText(row, 0, field.GetName());
  m_list->SetText(row, 1, format);
  m_list->SetText(row, 2, value);
}

// The names come in row order, which is the field order, and Define Formula derives its letters
// from that order.
QStringList EditDataFieldsDialog::RowNames() const {
  QStringList names;
  for (int row = 0; row < m_list->GetRowCount(); ++row) names.append(m_list->GetText(row, 0));
  return names;
}

// With no selection the row is negative and all four buttons go off. With four rows, row 0 allows
// only Down of the two moves and row 3 only Up.
void EditDataFieldsDialog::UpdateButtons() {
  const int row = m_list->GetSelectedRow();
  const int last = m_list->GetRowCount() - 1;
  SetPictureButtonState(*m_up, row > 0, kUpBitmap);
  SetPictureButtonState(*m_down, row >= 0 && row < last, kDownBitmap);
  m_change->setEnabled(row >= 0);
  m_delete->setEnabled(row >= 0);
}

void EditDataFieldsDialog::OnInsert() {
  const int selected = m_list->GetSelectedRow();
  // The new field goes behind the selected row, or at the end without a selection: of three
  // fields, row 0 selected gives 1 and no selection gives 3.
  const int position = selected < 0 ? m_fields.GetFieldCount() : selected + 1;
  INSERT_DATA_FIELD_DLG dialog(RowNames(), this);
  dialog.SetFieldPosition(position + 1);
  dialog.SetUserNotice(m_notice);
  if (dialog.Run() != QDialog::Accepted) {
    m_list->setFocus();
    return;
  }
  auto field = std::make_unique<DataField>();
  dialog.ApplyTo(*field);
  // Taken before the pointer is moved away: the list takes over the same object, so the reference
  // still serves ShowRow.
  const DataField& added = *field;
  // The other fields' formulas were written for the list without the new
  // field; the new one's with the letters Define Formula showed, those of
  // the list with it.
  m_fields.AdjustFormulas(position - 1, FormulaChecker::kInsertAfter, m_notice);
  m_fields.InsertAt(std::move(field), position);
  ShowRow(position, added, true);
  // Adjusting may have rewritten any formula, so each row with one is drawn again. After an insert
  // at index 1, for example, the field that was C is D.
  for (int row = 0; row < m_list->GetRowCount(); ++row) {
    if (const DataField* f = m_fields.GetField(row); f && f->HasFormula()) ShowRow(row, *f, false);
  }
  m_list->SelectRow(position);
  m_modified = true;
  UpdateButtons();
}

void EditDataFieldsDialog::OnChange() {
  const int row = m_list->GetSelectedRow();
  // No selection gives null here, and the change ends before a dialog opens.
  DataField* field = row < 0 ? nullptr : m_fields.GetField(m_fields.IndexOfName(m_list->GetText(row, 0)));
  if (!field) return;
  CHANGE_DATA_FIELD_DLG dialog(RowNames(), *field, this);
  dialog.SetFieldPosition(m_fields.IndexOfName(field->GetName()) + 2);
  dialog.SetUserNotice(m_notice);
  if (dialog.Run() != QDialog::Accepted) return;
  // The field is changed in place and keeps its position, so the letters in other formulas still
  // hold and only this row needs drawing.
  dialog.ApplyTo(*field);
  ShowRow(row, *field, false);
  m_modified = true;
}

void EditDataFieldsDialog::OnDelete() {
  const int row = m_list->GetSelectedRow();
  const int position = row < 0 ? -1 : m_fields.IndexOfName(m_list->GetText(row, 0));
  if (position < 0) return;
  // Removed before the adjustment, so the formulas adjusted are those of the remaining fields;
  // position is still the index the field had.
  m_fields.RemoveAt(position);
  m_fields.AdjustFormulas(position, FormulaChecker::kRemove, m_notice);
  // takeTopLevelItem hands the item over to the caller, who has to delete it.
  delete m_list->takeTopLevelItem(row);
  for (int r = 0; r < m_list->GetRowCount(); ++r) {
    if (const DataField* f = m_fields.GetField(r); f && f->HasFormula()) ShowRow(r, *f, false);
  }
  // The row above is selected next; after deleting row 0 it is the new row 0.
  m_list->SelectRow(row > 0 ? row - 1 : 0);
  m_modified = true;
  UpdateButtons();
}

void EditDataFieldsDialog::OnMoveUp() { Move(-1); }
void EditDataFieldsDialog::OnMoveDown() { Move(1); }

void EditDataFieldsDialog::Move(int step) {
  const int row = m_list->GetSelectedRow();
  const int target = row + step;
  // The row needs its own test: without a selection, -1 plus a step down would give the valid
  // target 0.
  if (row < 0 || target < 0 || target >= m_fields.GetFieldCount()) return;
  DataField* field = m_fields.GetField(row);
  m_fields.Unlink(field);
  // The unlinked field is owned again from here on. The target counts in the list without it: in
  // A, B, C, moving B down leaves A, C, and inserting at 2 gives A, C, B.
  m_fields.InsertAt(std::unique_ptr<DataField>(field), target);
  // The upper index of the pair describes the swap in both directions: 1 to 2 and 2 to 1 both pass
  // 1.
  m_fields.AdjustFormulas(std::min(row, target), FormulaChecker::kSwapWithNext, m_notice);
  // The grid counts the destination with the row still in place, so moving row 1 down passes 3 and
  // moving row 2 up passes 1.
  m_list->MoveRow(row, step > 0 ? target + 1 : target);
  for (int r = 0; r < m_list->GetRowCount(); ++r) {
    if (const DataField* f = m_fields.GetField(r); f && f->HasFormula()) ShowRow(r, *f, false);
  }
  m_list->SelectRow(target);
  m_modified = true;
  UpdateButtons();
}

void EditDataFieldsDialog::accept() {
  // Done before closing, so the numbers are there when the caller gets the accepted result.
  m_fields.NumberPositions();
  QDialog::accept();
}

}  // namespace vorrel
