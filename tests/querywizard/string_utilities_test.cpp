/*
 * Checks the text helpers of the query wizard and the settings it keeps in the registry. The
 * helpers are driven by tables of inputs and results. The settings test works on the real registry
 * key, so its steps build on each other and must stay in order.
 */
#include "engine/platform/registry_key.h"
#include "querywizard/string_utilities.h"
#include "querywizard/vesk_profile.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Length is counted in bytes, so five two-byte letters are too many while "Größe" fits with seven.
// Reserved words match in either case but only as the whole name: "with" is refused, "WITHIN" is
// not. A bad final character has its own result, so "ab-" differs from "a-b".
TEST(VariableNames, EveryRuleHasItsResult) {
  const struct {
    const char* name;
    int expected;
  } cases[] = {
      {"A", kVariableNameValid},
      {"x.y", kVariableNameValid},
      {"WITHIN", kVariableNameValid},
      {"@a_9", kVariableNameValid},
      {"Größe", kVariableNameValid},
      {"", kVariableNameBadLength},
      {"ABCDEFGHI", kVariableNameBadLength},
      {"ÄÄÄÄÄ", kVariableNameBadLength},  // ten bytes
      {"#a", kVariableNameStartsWithHash},
      {"$a", kVariableNameStartsWithDollar},
      {"1a", kVariableNameBadFirst},
      {"_a", kVariableNameBadFirst},
      {"a-b", kVariableNameBadMiddle},
      {"a b", kVariableNameBadMiddle},
      {"ab.", kVariableNameBadLast},
      {"ab-", kVariableNameBadLast},
      {"with", kVariableNameReserved},
      {"Not", kVariableNameReserved},
      {"BY", kVariableNameReserved},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckVariableName(QString::fromUtf8(c.name)), c.expected) << c.name;
}

TEST(TextRewriting, ReplaceAllAndEscapeChars) {
  const struct {
    const char* text;
    const char* find;
    const char* replacement;
    const char* expected;
    int count;
    int length;
  } cases[] = {
      {"aaa", "aa", "b", "ba", 1, 1},
      {"T.x = T.x + 1", "T.x", "[T: x]", "[T: x] = [T: x] + 1", 2, 6},
      {"abc", "z", "y", "abc", 0, 0},
      {"aXa", "a", "aa", "aaXaa", 2, 2},
      {"abc", "b", "", "ac", 1, 0},
  };
  for (const auto& c : cases) {
    // Starting at -1 shows that both results are written even when nothing is found. The length is
    // that of the replacement, or 0 without a match. The search goes on behind the inserted text,
    // so "a" to "aa" ends after two replacements.
    int length = -1, count = -1;
    EXPECT_EQ(ReplaceAll(QString::fromUtf8(c.text), QString::fromUtf8(c.find), QString::fromUtf8(c.replacement),
                         length, count),
              QString::fromUtf8(c.expected))
        << c.text;
    EXPECT_EQ(count, c.count) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
  }

  QString name = QStringLiteral("my_table%1\\x");
  // The escape character is in the set itself, so a backslash in the name is doubled, while those
  // just inserted are not escaped again.
  EscapeChars(name, QStringLiteral("_%\\"), QStringLiteral("\\"));
  EXPECT_EQ(name, QStringLiteral("my\\_table\\%1\\\\x"));
  QString unchanged = QStringLiteral("a_b");
  EscapeChars(unchanged, QStringLiteral("_%"), QString());
  EXPECT_EQ(unchanged, QStringLiteral("a_b"));
}

TEST(VeskSettings, MissingTooLongAndNonNumericValues) {
  const QString key = QStringLiteral("Software\\Vesk\\Vesk for Windows\\8.0\\ODBC");
  RegistryKey cleaner;
  // Values left by an earlier run would hide the defaults checked next, so the whole branch is
  // removed first.
  if (cleaner.Open(QStringLiteral("Software\\Vesk"))) cleaner.DeleteSubKey(QStringLiteral("Vesk for Windows"));
  EXPECT_EQ(GetAutoJoinSetting(), 1);
  EXPECT_EQ(GetSortFieldsSetting(), 1);

  SetAutoJoinSetting(0);
  EXPECT_EQ(GetAutoJoinSetting(), 0);
  EXPECT_EQ(GetSortFieldsSetting(), 1);
  SetSortFieldsSetting(10);  // too long for the setting: the default
  EXPECT_EQ(GetSortFieldsSetting(), 1);
  EXPECT_TRUE(WriteVeskProfileStr(QStringLiteral("ODBC"), QStringLiteral("AutoJoin"), QStringLiteral("x")));
  // A stored text that is not a number reads as 0, not as the default 1.
  EXPECT_EQ(GetAutoJoinSetting(), 0);
  // Writing a null string fails and leaves the stored "x" in place, as the direct read below
  // confirms.
  EXPECT_FALSE(WriteVeskProfileStr(QStringLiteral("ODBC"), QStringLiteral("AutoJoin"), QString()));
  EXPECT_EQ(GetAutoJoinSetting(), 0);

  RegistryKey stored;
  ASSERT_TRUE(stored.Open(key));
  QString text;
  EXPECT_TRUE(stored.ReadString(QStringLiteral("AutoJoin"), text));
  EXPECT_EQ(text, QStringLiteral("x"));

  // A default longer than the buffer is cut; without one nothing comes back.
  EXPECT_EQ(GetProfileStr(QStringLiteral("ODBC"), QStringLiteral("Missing"), 3, QStringLiteral("abcdef")),
            QStringLiteral("ab"));
  EXPECT_EQ(GetProfileStr(QStringLiteral("ODBC"), QStringLiteral("Missing"), 3, std::nullopt), std::nullopt);
}

TEST(VeskPath, IsTheFolderTheLibraryWasLoadedFrom) {
  const QString folder = GetVeskPath();
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_TRUE(folder.endsWith(u'/'));
  EXPECT_TRUE(QFileInfo(folder).isDir());
}

}  // namespace
}  // namespace vorrel
