#pragma once

// Reads the text of one PROMPT macro into a CParsedFunction.

#include "querywizard/parsed_function.h"

#include <QString>

#include <memory>

namespace vorrel {

// A parse failure; its message is the text of the string id.
class CPromptParserException {
 public:
  explicit CPromptParserException(int messageId) : m_messageId(messageId) {}
  int GetMessageId() const { return m_messageId; }

 private:
  int m_messageId;
};

[[noreturn]] void ThrowPromptParserError(int messageId);

// Token kinds of CPromptParser::NextToken.
enum PromptToken { kPromptTokenEnd = 0, kPromptTokenWord = 1, kPromptTokenOpen = 2, kPromptTokenClose = 3 };

class CPromptParser {
 public:
  CPromptParser() = default;
  CPromptParser(QString text, bool interactive) : m_text(std::move(text)), m_interactive(interactive) {}

  // The call the text holds, or null when it holds none.
  std::unique_ptr<CParsedFunction> Parse();
  // Reads the calls from text, which is consumed as it is read.
  std::unique_ptr<CParsedFunction> ParseFunction(QString& text);
  // The next token of text: a word or quoted string (a doubled quote
  // standing for one), "(" or ")"; commas separate and are skipped. With
  // consume, the token's characters are taken off text.
  static int NextToken(QString& text, QString& token, bool consume);

 private:
  // Reads the arguments of an opened call through its closing parenthesis.
  std::unique_ptr<CParsedFunction> ParseArguments(std::unique_ptr<CParsedFunction> call, QString& text, int depth);

  QString m_text;
  bool m_interactive = true;
};

}  // namespace vorrel
