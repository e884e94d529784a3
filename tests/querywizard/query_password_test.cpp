/*
 * Covers scrambling, which runs in place and undoes itself when repeated with the same key, and
 * the cutting of a connect string around its password value.
 */
#include "querywizard/query_password.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

TEST(QueryPassword, ScramblingTwiceGivesTheTextBackAndAKeyByteBecomesZero) {
  const QByteArray key = QueryFileKey();
  ASSERT_EQ(key.size(), 79);
  // The second byte repeats the key's byte 1, so the byte at index 1 meets its own value and turns
  // to zero.
  QByteArray text = QByteArray("x") + key.mid(1, 1) + "secret";
  ScramblePassword(text, key);
  EXPECT_EQ(text[1], '\0');
  EXPECT_NE(text.mid(2), QByteArray("secret"));
  ScramblePassword(text, key);
  EXPECT_EQ(text, QByteArray("x") + key.mid(1, 1) + "secret");
  // Past the key the bytes stay as they are.
  QByteArray longText(100, 'a');
  ScramblePassword(longText, key);
  EXPECT_EQ(longText.mid(79), QByteArray(21, 'a'));
}

// The head keeps the "PWD=" and the tail begins at the next semicolon. The name counts only at the
// start of an item and in either case, so "DSN=PWD=x" is passed over and "pwd=real" is taken.
TEST(QueryPassword, TheConnectStringIsSplitAtItsPasswordItemOnly) {
  struct Case {
    const char* connect;
    const char* head;
    const char* password;
    const char* tail;
  } cases[] = {
      {"DSN=a;UID=u;PWD=p1;DB=x", "DSN=a;UID=u;PWD=", "p1", ";DB=x"},
      {"DSN=a;PWD=last", "DSN=a;PWD=", "last", ""},
      {"DSN=a;UID=u", "DSN=a;UID=u", "", ""},
      {"DSN=PWD=x;UID=u;pwd=real", "DSN=PWD=x;UID=u;pwd=", "real", ""},
      {"DSN=a;PWD=;UID=u", "DSN=a;PWD=", "", ";UID=u"},
  };
  for (const Case& c : cases) {
    const ConnectStringParts parts = SplitConnectString(c.connect);
    EXPECT_EQ(parts.head, c.head) << c.connect;
    EXPECT_EQ(parts.password, c.password) << c.connect;
    EXPECT_EQ(parts.tail, c.tail) << c.connect;
  }
  EXPECT_EQ(ConnectStringWithoutPassword("DSN=a;PWD=p1;DB=x"), "DSN=a;PWD=;DB=x");
}

}  // namespace
}  // namespace vorrel
