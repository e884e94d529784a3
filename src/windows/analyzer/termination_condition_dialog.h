#pragma once

// Condition for Termination: the user composes the condition that ends a
// simulation run from the layer's data fields, an operator and a value,
// appends the operand to the formula, joins operands with AND or OR and
// brackets the whole, without typing the syntax. OK is refused, with the
// evaluator's reason, until the formula reads as a condition.

#include <QDialog>
#include <QStringList>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vorrel {

class UserNotice;

class TerminationConditionDialog : public QDialog {
  Q_OBJECT

 public:
  // The field names in the layer's order; the formula as it is stored.
  TerminationConditionDialog(const QStringList& fields, const QString& formula, QWidget* parent = nullptr,
                             UserNotice* notice = nullptr);
  ~TerminationConditionDialog() override;

  QString GetFormula() const;
  QString GetOperand() const;

  QComboBox* GetFieldList() const { return m_fields; }
  QComboBox* GetOperatorList() const { return m_operators; }
  QComboBox* GetLogicList() const { return m_logic; }
  QComboBox* GetBracketsList() const { return m_brackets; }
  QLineEdit* GetValueEdit() const { return m_value; }
  QLineEdit* GetFormulaEdit() const { return m_formula; }
  QPushButton* GetAddButton() const { return m_add; }
  QPushButton* GetAppendButton() const { return m_append; }
  QPushButton* GetClearButton() const { return m_clear; }

  void AddToOperand();
  void AppendToFormula();
  void Clear();
  void accept() override;

 private:
  // The value as a number; false after telling the user it is none.
  bool ReadValue(double& value);
  void OnLogicChosen(int index);
  void OnBracketsChosen(int index);

  int m_fieldCount;
  QComboBox* m_fields;
  QComboBox* m_operators;
  QLineEdit* m_value;
  QLineEdit* m_operand;
  QComboBox* m_logic;
  QComboBox* m_brackets;
  QLineEdit* m_formula;
  QPushButton* m_add;
  QPushButton* m_append;
  QPushButton* m_clear;
  std::unique_ptr<UserNotice> m_ownNotice;
  UserNotice* m_notice;
};

}  // namespace vorrel
