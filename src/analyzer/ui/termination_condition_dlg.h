#pragma once

// Condition for Termination: the condition that ends a simulation run,
// written over the data fields listed beside it (a double click puts a
// field's name in at the cursor).

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;

namespace vorrel {

class TERMINATION_CONDITION_DLG : public QDialog {
  Q_OBJECT

 public:
  TERMINATION_CONDITION_DLG(const QStringList& fields, const QString& condition, QWidget* parent = nullptr);

  QString GetCondition() const;
  QListWidget* FieldList() const { return m_fields; }
  QLineEdit* ConditionEdit() const { return m_condition; }

 private:
  QListWidget* m_fields;
  QLineEdit* m_condition;
};

}  // namespace vorrel
