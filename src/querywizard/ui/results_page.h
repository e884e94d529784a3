#pragma once

// The wizard's last step: the command text built from the earlier steps,
// which the user may edit, and the query file it may be saved to before
// the wizard finishes. The text the box holds at Finish is the text the
// library hands back.

#include "querywizard/ui/data_source_property_base.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vorrel {

// The output modes: the command as it stands, or with the password
// comment before it and the run command after it.
inline constexpr int kOutputCommand = 1053;
inline constexpr int kOutputRun = 1054;

class CResultsPage : public CDataSourcePropertyBase {
  Q_OBJECT

 public:
  explicit CResultsPage(QWidget* parent = nullptr);

  void ResetPage() override;
  void OnSetActive() override;
  void OnWizardBack() override;
  bool OnWizardFinish() override;
  void OnWizardNotify(int code, qintptr argument) override;

  bool IsCommandMode() const { return m_nOutputMode == kOutputCommand; }
  const QString& GetSyntax() const { return m_strSyntax; }
  void SetSyntax(const QString& syntax) { m_strSyntax = syntax; }
  const QString& GetFileName() const { return m_strFileName; }
  void SetFileName(const QString& name) { m_strFileName = name; }
  int GetOutputMode() const { return m_nOutputMode; }
  void SetOutputMode(int mode) { m_nOutputMode = mode; }
  // The file dialog of the Browse button; the name chosen, or empty.
  void OnBrowse();
  // Tests answer the file dialog in place of the user.
  void SetSaveNameQuestion(std::function<QString()> question) { m_saveNameQuestion = std::move(question); }

  QPlainTextEdit* GetSyntaxBox() const { return m_syntaxBox; }
  QLineEdit* GetFileNameBox() const { return m_fileNameBox; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void TransferToControls();
  void TransferFromControls();

  QString m_strSyntax;
  QString m_strFileName;
  int m_nOutputMode = kOutputCommand;
  QPlainTextEdit* m_syntaxBox = nullptr;
  QLineEdit* m_fileNameBox = nullptr;
  QPushButton* m_browseButton = nullptr;
  std::function<QString()> m_saveNameQuestion;
  bool m_initialised = false;
};

}  // namespace vorrel
