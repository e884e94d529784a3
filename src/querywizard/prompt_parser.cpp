/*
 * Reads the text of one PROMPT macro by recursive descent into a tree of CParsedFunction objects.
 * NextToken cuts tokens off the front of a string passed by reference, so ParseFunction,
 * ParseArguments and nested calls each carry on where the last one stopped. Text that ends too
 * early raises a CPromptParserException, while a closing parenthesis before the first opening one
 * gives null.
 */
#include "querywizard/prompt_parser.h"

#include "querywizard/query_strings.h"

namespace vorrel {

namespace {

// Calls nested deeper than this are refused rather than followed.
constexpr int kMaxPromptNesting = 32;

bool IsPromptBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

}  // namespace

void ThrowPromptParserError(int messageId) { throw CPromptParserException(messageId); }

// Without consume the text stays untouched, which allows a look ahead. Unquoted New York comes out
// as NewYork; quoted, it keeps its blank.
int CPromptParser::NextToken(QString& text, QString& token, bool consume) {
  token.clear();
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = text.at(i);
    if (c.isLetterOrNumber()) {
      token += c;
    } else if (IsPromptBlank(c)) {
      // Blanks outside quotes neither count nor end a word.
    } else if (c == u'"' || c == u'\'') {
      qsizetype j = i + 1;
      for (; j < size; ++j) {
        if (text.at(j) == c) {
          // A doubled quote stands for one: 'it''s' gives it's.
          if (j + 1 < size && text.at(j + 1) == c) {
            token += c;
            ++j;
            continue;
          }
          break;
        }
        token += text.at(j);
      }
      if (j >= size) return kPromptTokenEnd;
      if (consume) text.remove(0, j + 1);
      return kPromptTokenWord;
    } else if (c == u'(' || c == u')' || c == u',') {
      if (!token.isEmpty()) {
        // The delimiter stays in the text, so LIST( gives the word LIST now and the parenthesis on
        // the next call.
        if (consume) text.remove(0, i);
        return kPromptTokenWord;
      }
      // No word is pending, as after a quoted text, so the comma is passed over.
      if (c == u',') continue;
      if (consume) text.remove(0, i + 1);
      token = c;
      return c == u'(' ? kPromptTokenOpen : kPromptTokenClose;
    } else {
      token += c;
    }
  }
  return kPromptTokenEnd;
}

std::unique_ptr<CParsedFunction> CPromptParser::Parse() {
  // Parsing eats its text, so it works on a copy and m_text stays whole.
  QString text = m_text;
  return ParseFunction(text);
}

std::unique_ptr<CParsedFunction> CPromptParser::ParseFunction(QString& text) {
  QString name;
  int lastKind = kPromptTokenEnd;
  while (!text.isEmpty()) {
    QString token;
    const int kind = NextToken(text, token, true);
    if (kind == kPromptTokenEnd) ThrowPromptParserError(qwstr::kPrematureEnd);
    if (kind == kPromptTokenClose) return nullptr;
    if (kind == kPromptTokenOpen) {
      if (lastKind != kPromptTokenWord) ThrowPromptParserError(qwstr::kParseFunction);
      return ParseArguments(std::make_unique<CParsedFunction>(name, m_interactive), text, 0);
    }
    name = token;
    lastKind = kind;
  }
  return nullptr;
}

std::unique_ptr<CParsedFunction> CPromptParser::ParseArguments(std::unique_ptr<CParsedFunction> call, QString& text,
                                                              int depth) {
  // The outer call has depth 0; the limit bounds the recursion.
  if (depth > kMaxPromptNesting) ThrowPromptParserError(qwstr::kParseFunction);
  QString name;
  int lastKind = kPromptTokenOpen;
  for (;;) {
    if (text.isEmpty()) ThrowPromptParserError(qwstr::kPrematureEnd);
    QString token;
    const int kind = NextToken(text, token, true);
    switch (kind) {
      case kPromptTokenEnd:
        ThrowPromptParserError(qwstr::kPrematureEnd);
      case kPromptTokenWord: {
        QString ahead = text;
        QString next;
        // A word before an opening parenthesis names a nested call and is no text argument. In
        // LIST("Oslo", "Rome") the word LIST is only kept in name, and the next round opens the
        // call with it.
        if (NextToken(ahead, next, false) != kPromptTokenOpen && token != QLatin1StringView("\r\n ")) {
          if (token.isEmpty()) ThrowPromptParserError(qwstr::kParseFunction);
          call->AddStringParam(token);
        }
        name = token;
        break;
      }
      case kPromptTokenOpen:
        if (lastKind != kPromptTokenWord) ThrowPromptParserError(qwstr::kParseFunction);
        // The nested call takes its own closing parenthesis, so this loop resumes right behind it.
        call->AddFunctionParam(
            ParseArguments(std::make_unique<CParsedFunction>(name, m_interactive), text, depth + 1));
        break;
      default:
        // Only a closing parenthesis gets here; what follows it is left in text for the caller.
        return call;
    }
    lastKind = kind;
  }
}

}  // namespace vorrel
