/*
 * Checks the search for misspelled words against the installed English dictionary, and that
 * missing dictionary files give a null checker.
 */
#include "engine/util/spell_checker.h"

#include <gtest/gtest.h>

using namespace vorrel;

TEST(SpellChecker, FindsUnknownWordsAndPassesOverNumbersAndApostrophes) {
  const auto checker = SpellChecker::OpenSystemDictionary();
  ASSERT_NE(checker, nullptr) << "the setup script installs hunspell-en-us";
  struct Case {
    QString text;
    int from;
    int start;
    int length;
  };
  const Case cases[] = {
      {"all words known", 0, -1, 0},
      {"one tset here", 0, 4, 4},
      {"tset tset", 1, 5, 4},
      {"'quoted' isn't 3rd x2y wrod", 0, 23, 4},
      {"", 0, -1, 0},
      {"tset", 50, -1, 0},
  };
  // A start of -1 means nothing was found, also when the search begins past the end, as with 50 in
  // a text of four characters. The length is compared only for a real hit.
  for (const Case& c : cases) {
    const SpellChecker::Misspelling m = checker->FindNextMisspelling(c.text, c.from);
    EXPECT_EQ(m.start, c.start) << c.text.toStdString();
    if (m.IsValid()) {
      EXPECT_EQ(m.length, c.length) << c.text.toStdString();
    }
  }
  EXPECT_TRUE(checker->Suggest("tset").contains("test"));
}

TEST(SpellChecker, MissingDictionaryFilesOpenNothing) {
  EXPECT_EQ(SpellChecker::Open("/nonexistent/xx.aff", "/nonexistent/xx.dic"), nullptr);
}
