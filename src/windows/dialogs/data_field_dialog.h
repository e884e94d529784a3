#pragma once

// What "Insert Data Field" and "Change Data Field" share: one field's name,
// initial value, value format and formula, checked before OK lets them go.
// Nothing reaches the caller's list until OK succeeds.

#include "engine/model/number_format_list.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vorrel {

class DataField;
class UserNotice;

class DataFieldDialog : public QDialog {
  Q_OBJECT

 public:
  // Answers the Formula Wizard (formula, field names, the field's position
  // and whether it is inserted (0) or changed (1), as Define Formula takes
  // them) and the format Change button (kind); none for Cancel. The real
  // dialogs unless set.
  using FormulaAsker = std::function<std::optional<QString>(const QString& formula, const QStringList& names,
                                                            int position, int mode)>;
  using FormatAsker = std::function<std::optional<int>(int kind)>;

  // Runs a dialog and gives its result code; exec() unless replaced.
  using Runner = std::function<int(DataFieldDialog& dialog)>;

  static void SetFormulaAsker(FormulaAsker asker);
  static void SetFormatAsker(FormatAsker asker);
  static void SetRunner(Runner runner);

  // Shows the dialog modally through the runner.
  int Run();

  // Where the field stands for Define Formula: an inserted field's new list
  // position plus 1, a changed field's list position plus 2.
  void SetFieldPosition(int position) { m_fieldPosition = position; }

  // Copies what the dialog holds into the field after OK.
  void ApplyTo(DataField& field) const;

  QString GetName() const;
  int GetFormatKind() const { return m_formatKind; }
  double GetValue() const { return m_value; }
  const QString& GetTextValue() const { return m_textValue; }
  QString GetFormula() const;
  int GetFormulaValid() const { return m_formulaValid; }

  QLineEdit& GetNameEdit() { return *m_name; }
  QLineEdit& GetInitialValueEdit() { return *m_initialValue; }
  QLineEdit& GetFormulaEdit() { return *m_formula; }
  QLabel& GetFormatLabel() { return *m_formatName; }
  QPushButton& GetOkButton() { return *m_ok; }
  QPushButton& GetWizardButton() { return *m_wizard; }
  QPushButton* GetCheckButton() { return m_check; }
  void SetUserNotice(UserNotice* notice) { m_notice = notice; }

  void OnFormulaWizard();
  void OnCheckValidity();
  void OnChangeFormat();
  void accept() override;

 protected:
  // names are those of every row of the caller's list; the Check Validity
  // button exists only when asked for.
  DataFieldDialog(int titleId, const QStringList& names, bool withCheckButton, QWidget* parent);

  // Whether another field has the name, without regard to case.
  virtual bool IsNameTaken(const QString& name) const;
  // How many fields a formula may name.
  virtual int GetFieldCountForFormula() const = 0;
  // Whether there are fields other than this one for a formula to name.
  virtual bool HasOtherFields() const = 0;

  void ShowFormat();
  void ShowMessage(const QString& text);
  void UpdateStates();
  // Reads the initial value with the kind; a word in the General kind is
  // kept as the value's text.
  void ParseInitialValue();

  QStringList m_names;
  int m_fieldPosition = 0;
  // 0 for a field being inserted, 1 for one being changed.
  int m_formulaMode = 0;
  NumberFormatList m_formats;
  int m_formatKind = 0;
  double m_value = 0;
  QString m_textValue;
  int m_formulaValid = 0;
  QLineEdit* m_name;
  QLineEdit* m_initialValue;
  QLineEdit* m_formula;
  QLabel* m_formatName;
  QPushButton* m_changeFormat;
  QPushButton* m_wizard;
  QPushButton* m_check = nullptr;
  QPushButton* m_ok;
  UserNotice* m_notice = nullptr;
};

}  // namespace vorrel
