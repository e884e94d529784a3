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
// "Vorrel 7.0": the program's version key.
inline constexpr int kProductVersionId = 241;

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
  static constexpr int kChangeAllId = 40626;
  static constexpr int kIgnoreAllId = 40627;
  // exec() answers; Cancel is QDialog::Rejected.
  static constexpr int kChange = 2;
  static constexpr int kIgnore = 3;
  static constexpr int kChangeAll = 4;
  static constexpr int kIgnoreAll = 5;

  explicit SpellCheckDialog(QWidget* parent = nullptr);

  void SetWord(const QString& word, const QStringList& suggestions);
  QString GetReplacement() const;
  QString GetWord() const;
  QListWidget* GetSuggestionList() const { return m_suggestions; }
  QPushButton* GetChangeButton() const { return m_change; }
  QPushButton* GetIgnoreButton() const { return m_ignore; }
  QPushButton* GetChangeAllButton() const { return m_changeAll; }
  QPushButton* GetIgnoreAllButton() const { return m_ignoreAll; }

 private:
  QLineEdit* m_word;
  QLineEdit* m_changeTo;
  QListWidget* m_suggestions;
  QPushButton* m_change;
  QPushButton* m_ignore;
  QPushButton* m_changeAll;
  QPushButton* m_ignoreAll;
};

// The per-user settings group of the spelling check, below the program's
// key; its "Language" value names the dictionary ("en_US"). Without it the
// user's language is taken, else United States English.
QString SpellCheckSettingsKey();
inline constexpr char kSpellCheckLanguageValue[] = "Language";

// Checks the control's text from its start; Change replaces the word in
// place, keeping its format, and Change All and Ignore All hold for every
// later occurrence of the word. kSpellCheckCancelled when the user
// cancelled; without a dictionary the notice says so and nothing changes.
int RunSpellCheckDialog(QWidget* parent, QTextEdit* control, UserNotice& notice);

}  // namespace vorrel
