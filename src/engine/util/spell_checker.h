#pragma once

// Spelling over Hunspell with a dictionary of the system's dictionary
// folders: the words of a text are checked one after another, and a word
// that the dictionary does not know gets suggestions.

#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

namespace vorrel {

class SpellChecker {
 public:
  // A word the dictionary does not know: where it stands in the text.
  struct Misspelling {
    int start = -1;
    int length = 0;
    bool IsValid() const { return start >= 0; }
  };

  // The folders searched for "<language>.aff" and "<language>.dic".
  static QStringList DictionaryFolders();
  // The dictionary of the user's language, else the United States English
  // one; null when neither is installed.
  static std::unique_ptr<SpellChecker> OpenSystemDictionary();
  // The dictionary of one language ("en_US") from those folders; null when
  // it is not installed.
  static std::unique_ptr<SpellChecker> OpenDictionary(const QString& language);
  // Null when the two files cannot be read.
  static std::unique_ptr<SpellChecker> Open(const QString& affixPath, const QString& dictionaryPath);

  ~SpellChecker();
  SpellChecker(const SpellChecker&) = delete;
  SpellChecker& operator=(const SpellChecker&) = delete;

  bool IsCorrect(const QString& word) const;
  QStringList Suggest(const QString& word) const;
  // The first unknown word at or after from. Words are runs of letters with
  // inner apostrophes; runs that hold digits are passed over.
  Misspelling FindNextMisspelling(const QString& text, int from) const;

 private:
  explicit SpellChecker(std::unique_ptr<Hunspell> engine);
  std::string Encode(const QString& word) const;
  QString Decode(const std::string& word) const;

  std::unique_ptr<Hunspell> m_engine;
  bool m_utf8 = true;
};

}  // namespace vorrel
