/*
 * Checks which SQL texts IsSingleQuery accepts: one statement that begins with SELECT or WITH,
 * with semicolons allowed at its end and inside quotes or brackets.
 */
#include "engine/platform/single_query.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

TEST(SingleQuery, OnlyOneReadingStatementPasses) {
  // An unclosed quote runs to the end of the text, so the DELETE after it is part of the literal.
  const struct {
    const char* text;
    bool single;
  } cases[] = {
      {"SELECT a FROM t", true},
      {"  select a from t ;; ", true},
      {"WITH x AS (SELECT 1) SELECT * FROM x", true},
      {"SELECT 'a;b', \"c;d\", [e;f], `g;h` FROM t", true},
      {"SELECT a FROM t; DELETE FROM t", false},
      {"SELECT 'unclosed; DELETE FROM t", true},
      {"DELETE FROM t", false},
      {"SELECTa FROM t", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSingleQuery(QString::fromUtf8(c.text)), c.single) << c.text;
}

}  // namespace
}  // namespace vorrel
