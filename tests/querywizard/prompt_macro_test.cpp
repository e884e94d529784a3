/*
 * Follows PROMPT macros in SQL text through their stages: finding the macro, splitting it into
 * tokens, parsing its arguments and replacing it with a value written as an SQL literal. The early
 * tests check the stages alone, the later ones run the whole expansion, with defaults or with
 * answers from a PromptValueAsker. Broken syntax is thrown as CPromptParserException, while a
 * refused value or a cancelled question comes back as a status. The asker is registered globally,
 * so the test that sets it must also clear it.
 */
#include "../../fuzz/prompt_macro_fuzz_input.h"
#include "engine/platform/string_table.h"
#include "querywizard/parsed_function.h"
#include "querywizard/prompt_macro.h"
#include "querywizard/prompt_parser.h"
#include "support/temp_config.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

TEST(PromptMacros, AreFoundAtTheirOwnKeyword) {
  // A position with an empty macro means the macro starts there but is never closed; -1 means
  // there is none. In the fourth case xPROMPT at 4 is passed over because a letter stands before
  // the word, and the search goes on to 23.
  const struct {
    const char* text;
    qsizetype position;
    const char* macro;
  } cases[] = {
      {"", -1, ""},
      {"SELECT a FROM t", -1, ""},
      {"PROMPT(\"a\", \"b\", String)", 0, "PROMPT(\"a\", \"b\", String)"},
      {"x = xPROMPT(1) AND y = PROMPT(2)", 23, "PROMPT(2)"},
      {"x =\tprompt (\"v\")", 4, "prompt (\"v\")"},
      {"x = PROMPT(\"a\", \"b\"", 4, ""},
      // Parentheses inside quoted arguments do not close the macro.
      {"x = PROMPT(\"Pick (one\", \"it's ) here\", String) + 1", 4,
       "PROMPT(\"Pick (one\", \"it's ) here\", String)"},
      // A name that merely begins with the word is no macro.
      {"SELECT prompt_text FROM t WHERE f(x) = 1", -1, ""},
      {"SELECT prompt FROM t", -1, ""},
  };
  for (const auto& c : cases) {
    // Filled beforehand to show that the search overwrites the text even when it finds nothing.
    QString macro = QStringLiteral("stale");
    EXPECT_EQ(FindPromptMacro(QString::fromUtf8(c.text), macro), c.position) << c.text;
    EXPECT_EQ(macro, QString::fromUtf8(c.macro)) << c.text;
  }
  // The parenthesis at 2 opens a second level that closes at 4, so the one at 0 is matched at 6.
  EXPECT_EQ(FindMatchingParen(QStringLiteral("(a(b)c)d"), 0), 6);
  EXPECT_EQ(FindMatchingParen(QStringLiteral("(a(b"), 0), -1);
}

TEST(PromptMacros, TokensAreWordsQuotedTextsAndParentheses) {
  // With true as its last argument NextToken removes what it read from the front of the text,
  // which is what moves the loop on to the end.
  QString text = QStringLiteral("PROMPT ( \"Say \"\"hi\"\" (now)\", 'it''s', LIST(a b, c), Date)");
  QStringList tokens;
  QString token;
  for (int kind = CPromptParser::NextToken(text, token, true); kind != kPromptTokenEnd;
       kind = CPromptParser::NextToken(text, token, true))
    tokens << QString::number(kind) + u':' + token;
  // The number is the token's kind: 1 for words and quoted texts alike, 2 and 3 for the
  // parentheses. Quotes are stripped and doubled ones become one, commas vanish, and blanks inside
  // an unquoted argument are dropped, so a b becomes ab. The parentheses in "(now)" stay part of
  // their text.
  EXPECT_EQ(tokens, (QStringList{"1:PROMPT", "2:(", "1:Say \"hi\" (now)", "1:it's", "1:LIST", "2:(", "1:ab", "1:c",
                                 "3:)", "1:Date", "3:)"}));
  // Looking ahead leaves the text alone.
  QString ahead = QStringLiteral("word(");
  EXPECT_EQ(CPromptParser::NextToken(ahead, token, false), kPromptTokenWord);
  EXPECT_EQ(ahead, QStringLiteral("word("));
  // A text that ends inside a word or a quote gives the end.
  QString open = QStringLiteral("\"never closed");
  EXPECT_EQ(CPromptParser::NextToken(open, token, true), kPromptTokenEnd);
}

TEST(PromptMacros, ParseErrorsCarryTheirMessages) {
  // An empty default is a parse error, a missing closing parenthesis a premature end, and both
  // five and two arguments are a wrong number. The messages are compared letter by letter, uneven
  // spacing included.
  const struct {
    const char* text;
    int id;
    const char* message;
  } cases[] = {
      {"PROMPT(\"a\", \"\", String)", 5022, "Error parsing  function %1"},
      {"PROMPT(\"a\", \"b\", String", 5023, "Encountered premature end of command."},
      {"PROMPT(\"a\", \"b\"", 5023, "Encountered premature end of command."},
      {"PROMPT(\"a\", \"b\", String, x, y)", 5024, "Invalid number of arguments ."},
      {"PROMPT(\"a\", \"b\")", 5024, "Invalid number of arguments ."},
  };
  for (const auto& c : cases) {
    try {
      // Parse and Evaluate stand in one try block, so it does not matter which of them reports the
      // error; reaching the line after both is the failure.
      auto call = CPromptParser(QString::fromUtf8(c.text), false).Parse();
      ASSERT_TRUE(call) << c.text;
      call->Evaluate();
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const CPromptParserException& error) {
      EXPECT_EQ(error.GetMessageId(), c.id) << c.text;
      EXPECT_EQ(LoadResourceString(error.GetMessageId()), QString::fromUtf8(c.message)) << c.text;
    }
  }
  // Nesting deeper than any macro needs is refused, not followed.
  QString deep = QStringLiteral("PROMPT(") + QString(QStringLiteral("a(")).repeated(100);
  EXPECT_THROW(CPromptParser(deep, false).Parse(), CPromptParserException);
}

TEST(PromptMacros, ExpansionTakesDefaultsFormattedForSql) {
  // The type decides the literal: a String is quoted with inner quotes doubled, a Date becomes the
  // ODBC escape {d '...'}, and a Number goes in bare. Being bare, a Number must really be one: "1
  // OR 1=1" would otherwise become part of the condition. A LIST may stand before the type, while
  // another word in its place cancels.
  const struct {
    const char* text;
    int status;
    const char* result;
  } cases[] = {
      {"SELECT a FROM t", kPromptsNone, "SELECT a FROM t"},
      {"x = PROMPT(\"Name\", \"Smith\", String)", kPromptsReplaced, "x = 'Smith'"},
      {"x = PROMPT(\"Name\", \"O'Brien\", String)", kPromptsReplaced, "x = 'O''Brien'"},
      {"x = PROMPT(\"Day\", \"1999-03-05\", Date)", kPromptsReplaced, "x = {d '1999-03-05'}"},
      {"x = prompt(\"N\", \"42\", Number) AND y < PROMPT(\"M\", \"-1.5e3\", Whatever)", kPromptsReplaced,
       "x = 42 AND y < -1.5e3"},
      {"x = PROMPT(\"Pick\", \"b\", LIST(\"a\", \"b\"), String)", kPromptsReplaced, "x = 'b'"},
      // A value holding a macro is not expanded again.
      {"x = PROMPT(\"a\", \"PROMPT(\"\"p\"\", \"\"1\"\", Number)\", String)", kPromptsReplaced,
       "x = 'PROMPT(\"p\", \"1\", Number)'"},
      // Values that would change the statement are refused.
      {"x = PROMPT(\"N\", \"1 OR 1=1\", Number)", kPromptsCancelled, ""},
      {"x = PROMPT(\"D\", \"not a date\", Date)", kPromptsCancelled, ""},
      {"x = PROMPT(\"a\", \"b\", OTHER(\"c\"), Number)", kPromptsCancelled, ""},
      {"x = NOTPROMPT(1) AND PROMPT(\"D\", \"1999-03-05\", Date)", kPromptsReplaced,
       "x = NOTPROMPT(1) AND {d '1999-03-05'}"},
  };
  for (const auto& c : cases) {
    QString result;
    EXPECT_EQ(ExpandPromptMacros(QString::fromUtf8(c.text), false, result), c.status) << c.text;
    // After a cancel the result text is not specified here, so it is left unchecked.
    if (c.status != kPromptsCancelled) {
      EXPECT_EQ(result, QString::fromUtf8(c.result)) << c.text;
    }
  }
  QString result;
  // An unclosed macro is a syntax error and throws; it does not count as cancelled.
  EXPECT_THROW(ExpandPromptMacros(QStringLiteral("x = PROMPT(\"a\", \"b\""), false, result), CPromptParserException);
}

TEST(PromptMacros, InteractiveExpansionAsksForEachValue) {
  struct Asker : PromptValueAsker {
    // The value comes in holding the default and goes out holding the answer. Each question is
    // noted as prompt/type/choices/default before the answers are looked at, so a cancelled
    // question is recorded as well.
    bool AskValue(const QString& prompt, const QString& type, const QStringList& choices, QString& value) override {
      asked << prompt + u'/' + type + u'/' + choices.join(u',') + u'/' + value;
      if (answers.isEmpty()) return false;
      value = answers.takeFirst();
      return true;
    }
    QStringList asked;
    QStringList answers;
  } asker;
  SetPromptValueAsker(&asker);
  // Exactly two answers, used up by the first expansion. The next interactive one finds the list
  // empty and is cancelled.
  asker.answers = {QStringLiteral("7"), QStringLiteral("c")};
  QString result;
  EXPECT_EQ(ExpandPromptMacros(QStringLiteral("a = PROMPT(\"N\", \"1\", Number) AND b = "
                                               "PROMPT(\"L\", \"a\", LIST(\"a\", \"c\"), String)"),
                               true, result),
            kPromptsReplaced);
  EXPECT_EQ(result, QStringLiteral("a = 7 AND b = 'c'"));
  // The first macro has no list, hence the empty place between the slashes in N/Number//1.
  EXPECT_EQ(asker.asked, (QStringList{"N/Number//1", "L/String/a,c/a"}));
  // Cancel stops the expansion.
  EXPECT_EQ(ExpandPromptMacros(QStringLiteral("a = PROMPT(\"N\", \"1\", Number)"), true, result), kPromptsCancelled);
  // Without dialogs the defaults are taken and nobody is asked.
  EXPECT_EQ(ExpandPromptMacros(QStringLiteral("a = PROMPT(\"N\", \"1\", Number)"), false, result), kPromptsReplaced);
  // Two answered questions and the cancelled one; the expansion without dialogs added none.
  EXPECT_EQ(asker.asked.size(), 3);
  // The asker is a local object, so the registered pointer must not outlive this test.
  SetPromptValueAsker(nullptr);
}

TEST(PromptMacros, FuzzSeedsRunToTheirEnd) {
  const QDir corpus(test::FixturePath(QStringLiteral("../../fuzz/corpus/prompt_macro")));
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  // A wrong folder would give an empty list and a loop that passes without running anything.
  ASSERT_GE(files.size(), 5) << corpus.absolutePath().toStdString();
  for (const QString& name : files) {
    QFile file(corpus.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const QByteArray data = file.readAll();
    // The length is passed along because a seed may hold zero bytes.
    const int status = fuzz::RunPromptMacroInput(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                                 std::size_t(data.size()));
    EXPECT_TRUE(status == kPromptsReplaced || status == kPromptsNone || status == kPromptsCancelled || status == 99)
        << name.toStdString();
  }
}

}  // namespace
}  // namespace vorrel
