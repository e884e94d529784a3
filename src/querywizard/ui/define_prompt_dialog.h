#pragma once

// Builds the text of a PROMPT macro for a criteria cell: the prompt, the
// default value, the data type and, when the user may only pick, the list
// of values. Opened on a cell that holds a macro, it starts from its values.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vorrel {

class CDefinePromptDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CDefinePromptDialog(QWidget* parent = nullptr);

  // Fills the dialog from an existing macro; 0 when the text is no usable
  // macro (the values read so far stay).
  int LoadFromMacro(const QString& text);
  // The macro built by OK.
  const QString& GetMacroText() const { return m_strMacro; }

  void accept() override;

  QLineEdit* GetPromptBox() const { return m_promptBox; }
  QLineEdit* GetDefaultBox() const { return m_defaultBox; }
  QCheckBox* GetAllowListBox() const { return m_allowListBox; }
  QPlainTextEdit* GetListBox() const { return m_listBox; }
  QComboBox* GetTypeBox() const { return m_typeBox; }
  QPushButton* GetOkButton() const { return m_okButton; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void TransferToControls();
  void OnDefaultChanged();
  void ShowMessage(const QString& text);
  // The values of the list text up to its first empty line, trimmed.
  QStringList ListValues() const;

  bool m_bAllowList = false;
  QString m_strDataType;
  QString m_strDefault;
  QString m_strPrompt;
  QString m_strList;
  QString m_strMacro;
  bool m_loaded = false;
  bool m_shown = false;
  QLineEdit* m_promptBox = nullptr;
  QLineEdit* m_defaultBox = nullptr;
  QCheckBox* m_allowListBox = nullptr;
  QPlainTextEdit* m_listBox = nullptr;
  QComboBox* m_typeBox = nullptr;
  QPushButton* m_okButton = nullptr;
};

}  // namespace vorrel
