#pragma once

// The General page of the Preferences sheet: the user, the company, the
// e-mail address, the units and whether the welcome screen shows.

#include "engine/util/preferences.h"
#include "windows/app/preference_page.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vorrel {

class PREF_PAGE_GENERAL_DLG : public PreferencePage {
  Q_OBJECT

 public:
  static constexpr int kUserNameEdit = 2229;
  static constexpr int kCompanyEdit = 2230;
  static constexpr int kEmailEdit = 2231;
  static constexpr int kUnitsCombo = 2228;
  static constexpr int kShowWelcomeBox = 2292;

  explicit PREF_PAGE_GENERAL_DLG(QWidget* parent = nullptr);

  // The page's copy; the splitter ratio travels through it unchanged.
  void SetValues(const GeneralPreferences& values);
  const GeneralPreferences& GetValues() const { return m_values; }

 private:
  GeneralPreferences m_values;
  QLineEdit* m_userName;
  QLineEdit* m_company;
  QLineEdit* m_email;
  QComboBox* m_units;
  QCheckBox* m_showWelcome;
};

}  // namespace vorrel
