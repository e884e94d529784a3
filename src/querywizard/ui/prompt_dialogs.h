#pragma once

// The dialogs that ask for the value of a PROMPT macro while a command is
// expanded: a free value, or one picked from the macro's list. The value
// is written into the statement by its data type.

#include "querywizard/parsed_function.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vorrel {

class CPromptDialogBase : public QDialog {
  Q_OBJECT

 public:
  CPromptDialogBase(int templateId, QWidget* parent, const QString& value, const QString& dataType);

  // The value as the statement takes it (a quoted string, a date escape,
  // a number); empty when it cannot be written so.
  virtual void GetValue(QString& out) const;
  const QString& GetRawValue() const { return m_value; }
  void accept() override;

 protected:
  // The text of the value control.
  virtual QString ControlValue() const = 0;

  QString m_value;
  QString m_dataType;
};

class CPromptForStringValue : public CPromptDialogBase {
  Q_OBJECT

 public:
  CPromptForStringValue(QWidget* parent, const QString& prompt, const QString& defaultValue, const QString& dataType);
  QLineEdit* GetValueBox() const { return m_edit; }

 protected:
  QString ControlValue() const override;

 private:
  QLineEdit* m_edit = nullptr;
};

class CPromptForListValue : public CPromptDialogBase {
  Q_OBJECT

 public:
  CPromptForListValue(QWidget* parent, const QString& prompt, const QString& defaultValue, const QStringList& choices,
                      const QString& dataType);
  QComboBox* GetChoiceBox() const { return m_combo; }

 protected:
  QString ControlValue() const override;

 private:
  QComboBox* m_combo = nullptr;
};

// Answers the macros of an expansion with the dialogs above.
class CPromptDialogAsker : public PromptValueAsker {
 public:
  explicit CPromptDialogAsker(QWidget* parent = nullptr) : m_parent(parent) {}
  bool AskValue(const QString& prompt, const QString& type, const QStringList& choices, QString& value) override;

 private:
  QWidget* m_parent;
};

// Installs the dialog asker for the life of the object.
class ScopedPromptDialogs {
 public:
  explicit ScopedPromptDialogs(QWidget* parent);
  ~ScopedPromptDialogs();
  ScopedPromptDialogs(const ScopedPromptDialogs&) = delete;
  ScopedPromptDialogs& operator=(const ScopedPromptDialogs&) = delete;

 private:
  CPromptDialogAsker m_asker;
};

}  // namespace vorrel
