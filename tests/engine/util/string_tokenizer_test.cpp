/*
 * Checks a tokenizer that is started with FirstToken and continued with NextToken. The object
 * keeps the text, the delimiters and its place between the calls, and an empty token tells the
 * caller that the end is reached. This works as an end mark because neighbouring delimiters are
 * passed over together and give no empty token of their own.
 */
#include "engine/util/string_tokenizer.h"

#include <gtest/gtest.h>

using vorrel::StringTokenizer;

namespace {

QStringList AllTokens(StringTokenizer& tokenizer, const QString& text, const QString& delimiters) {
  QStringList tokens;
  for (QString t = tokenizer.FirstToken(text, delimiters); !t.isEmpty(); t = tokenizer.NextToken()) tokens << t;
  return tokens;
}

}  // namespace

TEST(StringTokenizer, GivesMaximalRunsOfNonDelimiters) {
  // The delimiters are a set of single characters and not one separator: with ": " the text "x: y
  // :z" is cut at colons and blanks alike. An empty set gives the whole text as one token.
  const struct {
    const char* text;
    const char* delimiters;
    QStringList tokens;
  } cases[] = {
      {"a,,b,", ",", {"a", "b"}},
      {";;a;b", ";", {"a", "b"}},
      {",,,", ",", {}},
      {"", ",", {}},
      {"plain", "", {"plain"}},
      {"x: y :z", ": ", {"x", "y", "z"}},
      {"name,\" Cost \",x", ",\"", {"name", " Cost ", "x"}},
  };
  for (const auto& c : cases) {
    StringTokenizer tokenizer;
    EXPECT_EQ(AllTokens(tokenizer, QString::fromLatin1(c.text), QString::fromLatin1(c.delimiters)), c.tokens) << c.text;
  }
}

TEST(StringTokenizer, KeepsGivingEmptyTokensAtTheEnd) {
  StringTokenizer tokenizer;
  EXPECT_EQ(tokenizer.FirstToken(QStringLiteral("a,,b,"), QStringLiteral(",")), QStringLiteral("a"));
  EXPECT_EQ(tokenizer.NextToken(), QStringLiteral("b"));
  EXPECT_TRUE(tokenizer.NextToken().isEmpty());
  EXPECT_TRUE(tokenizer.NextToken().isEmpty());

  StringTokenizer unstarted;
  EXPECT_TRUE(unstarted.NextToken().isEmpty());
}

TEST(StringTokenizer, NestedTokenizersDoNotDisturbEachOther) {
  // Each tokenizer owns its text, so a tokenizer made, run and destroyed
  // inside the loop of another leaves the outer loop where it was.
  StringTokenizer outer;
  QStringList seen;
  for (QString line = outer.FirstToken(QStringLiteral("a:1;b:2"), QStringLiteral(";")); !line.isEmpty();
       line = outer.NextToken()) {
    StringTokenizer inner;
    // The key is taken in a statement of its own, because FirstToken has to run before NextToken
    // and the operands of + have no fixed order.
    const QString key = inner.FirstToken(line, QStringLiteral(":"));
    seen << key + inner.NextToken();
  }
  EXPECT_EQ(seen, (QStringList{"a1", "b2"}));
}

TEST(StringTokenizer, StartingAgainRestartsOnTheNewText) {
  StringTokenizer tokenizer;
  // The tokens b and c are still waiting here; the second FirstToken discards them along with the
  // old delimiter.
  tokenizer.FirstToken(QStringLiteral("a b c"), QStringLiteral(" "));
  EXPECT_EQ(tokenizer.FirstToken(QStringLiteral("x-y"), QStringLiteral("-")), QStringLiteral("x"));
  EXPECT_EQ(tokenizer.NextToken(), QStringLiteral("y"));
  EXPECT_TRUE(tokenizer.NextToken().isEmpty());
}
