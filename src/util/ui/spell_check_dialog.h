#pragma once

// The spelling check over the text of an editor control: every word that
// the dictionary does not know is selected in the control and offered in a
// small dialog with suggestions, to change or to ignore.

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace vorrel {

class UserNotice;

// Results of RunSpellCheckDialog.
inline constexpr int kSpellCheckDone = 0;
inline constexpr int kSpellCheckCancelled = -17;
inline constexpr int kSpellCheckNoDictionary = -1;
// "No spelling dictionary is installed..."
inline constexpr int kNoDictionaryMessageId = 40601;

// One unknown word: the word, the suggestions, the text to change it to.
class SpellCheckDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogTitleId = 40602;
  static constexpr int kNotInDictionaryId = 40603;
  static constexpr int kChangeToId = 40604;
  static constexpr int kSuggestionsId = 40605;
  static constexpr int kChangeId = 40606;
  static constexpr int kIgnoreId = 40607;
  // exec() answers: Change, Ignore; Cancel is QDialog::Rejected.
  static constexpr int kChange = 2;
  static constexpr int kIgnore = 3;

  explicit SpellCheckDialog(QWidget* parent = nullptr);

  void SetWord(const QString& word, const QStringList& suggestions);
  QString GetReplacement() const;
  QListWidget* GetSuggestionList() const { return m_suggestions; }
  QPushButton* GetChangeButton() const { return m_change; }
  QPushButton* GetIgnoreButton() const { return m_ignore; }

 private:
  QLineEdit* m_word;
  QLineEdit* m_changeTo;
  QListWidget* m_suggestions;
  QPushButton* m_change;
  QPushButton* m_ignore;
};

// Checks the control's text from its start; Change replaces the word in
// place, keeping its format. kSpellCheckCancelled when the user cancelled;
// without a dictionary the notice says so and nothing changes.
int RunSpellCheckDialog(QWidget* parent, QTextEdit* control, UserNotice& notice);

}  // namespace vorrel
