/*
 * Checks that a formula token starts empty, returns to that state on Reset, and can be held in an
 * object list that disposes of it.
 */
#include "engine/util/formula_token.h"
#include "engine/util/object_list_base.h"

#include <gtest/gtest.h>

using namespace vorrel;

TEST(FormulaToken, NewAndResetTokensHoldNothing) {
  const FormulaToken fresh;
  FormulaToken used(QStringLiteral("SUM"));
  EXPECT_EQ(used.text, QStringLiteral("SUM"));
  used.kind = kFunctionToken;
  used.functionCode = kFunctionSum;
  used.operatorCode = kOperatorPower;
  used.value = 2.5;
  used.precedence = 4;
  used.mark = 1;
  // Linked to itself, so a link that Reset missed would show up as non-null.
  used.parent = used.left = used.right = used.partner = &used;
  used.Reset();
  // The cast gives both pointers one type, which the braced list needs.
  for (const FormulaToken* token : {&fresh, static_cast<const FormulaToken*>(&used)}) {
    EXPECT_EQ(token->kind, kUnclassifiedToken);
    EXPECT_EQ(token->functionCode, kNoFunction);
    EXPECT_EQ(token->operatorCode, kNoOperator);
    EXPECT_EQ(token->precedence, 0);
    EXPECT_EQ(token->mark, 0);
    EXPECT_EQ(token->value, 0.0);
    EXPECT_TRUE(token->text.isEmpty());
    EXPECT_EQ(token->parent, nullptr);
    EXPECT_EQ(token->left, nullptr);
    EXPECT_EQ(token->right, nullptr);
    EXPECT_EQ(token->partner, nullptr);
  }
}

TEST(FormulaToken, ATokenListDestroysItsTokens) {
  ObjectListBase tokens;
  // Nothing here deletes the tokens: from Add on they belong to the list.
  tokens.Add(new FormulaToken(QStringLiteral("1")));
  tokens.Add(new FormulaToken(QStringLiteral("+")));
  EXPECT_EQ(tokens.GetCount(), 2);
  tokens.RemoveAll();
  EXPECT_EQ(tokens.GetFirst(), nullptr);
}
