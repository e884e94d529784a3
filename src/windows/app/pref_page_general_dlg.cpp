/*
 * Keeps one GeneralPreferences copy in step with five controls. SetValues fills the copy and then
 * the controls; after that, each user edit writes its own field at once. GetValues is therefore
 * current at any moment, and the page needs no SaveControls of its own.
 */
#include "windows/app/pref_page_general_dlg.h"

#include "engine/platform/string_table.h"
#include "windows/widgets/control_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace vorrel {

namespace {
constexpr int kGeneralHelpTopicId = 92415;  // "generalpreferences.htm"
constexpr int kUserNameLabel = 92418;
constexpr int kCompanyLabel = 92419;
constexpr int kEmailLabel = 92420;
constexpr int kUnitsLabel = 92421;
constexpr int kShowWelcomeText = 92422;
// "Inches", "Centimeters", "Points", in the order of the units values.
constexpr int kUnitTexts[] = {92423, 92424, 92425};
}  // namespace

PREF_PAGE_GENERAL_DLG::PREF_PAGE_GENERAL_DLG(QWidget* parent)
    : PreferencePage(kGeneralHelpTopicId, parent),
      m_userName(new QLineEdit(this)),
      m_company(new QLineEdit(this)),
      m_email(new QLineEdit(this)),
      m_units(new QComboBox(this)),
      m_showWelcome(new QCheckBox(LoadResourceString(kShowWelcomeText), this)) {
  SetControlId(m_userName, kUserNameEdit);
  SetControlId(m_company, kCompanyEdit);
  SetControlId(m_email, kEmailEdit);
  SetControlId(m_units, kUnitsCombo);
  SetControlId(m_showWelcome, kShowWelcomeBox);
  // The item index doubles as the stored units value, so the order of kUnitTexts must not change:
  // picking the second entry stores 1.
  for (const int id : kUnitTexts) m_units->addItem(LoadResourceString(id));
  auto* form = new QFormLayout(this);
  form->addRow(LoadResourceString(kUserNameLabel), m_userName);
  form->addRow(LoadResourceString(kCompanyLabel), m_company);
  form->addRow(LoadResourceString(kEmailLabel), m_email);
  form->addRow(LoadResourceString(kUnitsLabel), m_units);
  form->addRow(m_showWelcome);
  // textEdited comes only from typing, not from setText, so filling the controls in SetValues does
  // not write back into the copy.
  connect(m_userName, &QLineEdit::textEdited, this, [this](const QString& text) { m_values.userName = text; });
  connect(m_company, &QLineEdit::textEdited, this, [this](const QString& text) { m_values.companyName = text; });
  connect(m_email, &QLineEdit::textEdited, this, [this](const QString& text) { m_values.email = text; });
  // A chosen unit is stored at once.
  connect(m_units, &QComboBox::activated, this, [this](int index) {
    if (IsValidUnits(index)) m_values.units = static_cast<qint16>(index);
  });
  // Any nonzero stored value shows as checked and stays as it was until the user clicks; a click
  // stores exactly 1 or 0.
  connect(m_showWelcome, &QCheckBox::clicked, this, [this](bool on) { m_values.showWelcomeDialog = on ? 1 : 0; });
}

void PREF_PAGE_GENERAL_DLG::SetValues(const GeneralPreferences& values) {
  m_values = values;
  m_userName->setText(values.userName);
  m_company->setText(values.companyName);
  m_email->setText(values.email);
  // A units value out of range leaves the combo blank (-1), while m_values keeps the number, so it
  // goes back unchanged unless the user picks a unit.
  m_units->setCurrentIndex(IsValidUnits(values.units) ? values.units : -1);
  m_showWelcome->setChecked(values.showWelcomeDialog != 0);
}

}  // namespace vorrel
