/*
 * Prefills the shared data field dialog from an existing field, so that the base class's editing,
 * checking and accepting work on that field's values. The starting name is kept aside because the
 * name check must let it pass.
 */
#include "windows/dialogs/change_data_field_dlg.h"

#include "engine/model/data_field.h"

#include <QLineEdit>

namespace vorrel {

namespace {

constexpr int kChangeDataFieldTitle = 6115;

}  // namespace

CHANGE_DATA_FIELD_DLG::CHANGE_DATA_FIELD_DLG(const QStringList& names, const DataField& field, QWidget* parent)
    : DataFieldDialog(kChangeDataFieldTitle, names, false, parent), m_startName(field.GetName()) {
  setObjectName(QStringLiteral("dialog%1").arg(kDialogId));
  m_formulaMode = 1;
  m_name->setText(field.GetName());
  m_formatKind = field.GetFormatKind();
  m_value = field.GetValue();
  m_textValue = field.GetTextValue();
  m_formulaValid = field.GetFormulaValid();
  m_formula->setText(field.GetFormula());
  // Rendered from the three members copied above, so those copies must come first.
  m_initialValue->setText(m_formats.FormatValueOrText(m_formatKind, m_value, m_textValue));
  ShowFormat();
  UpdateStates();
  m_name->setFocus();
}

bool CHANGE_DATA_FIELD_DLG::IsNameTaken(const QString& name) const {
  // The field's own name, in any case, stays its own.
  if (name.compare(m_startName, Qt::CaseInsensitive) == 0) return false;
  return DataFieldDialog::IsNameTaken(name);
}

}  // namespace vorrel
