#include "querywizard/prompt_macro.h"

#include "querywizard/prompt_parser.h"
#include "querywizard/query_strings.h"

namespace vorrel {

namespace {

constexpr QLatin1StringView kPromptKeyword("PROMPT");

bool IsPromptSpace(QChar c) { return c == u'\t' || c == u'\n' || c == u' '; }

// The keyword stands at the start or after a blank, and only blanks lie
// between it and its "(": a name that merely begins with the word (a
// column prompt_text) is no macro.
bool StartsPromptMacro(const QString& text, qsizetype at) {
  if (at > 0 && !IsPromptSpace(text.at(at - 1))) return false;
  qsizetype next = at + kPromptKeyword.size();
  while (next < text.size() && (IsPromptSpace(text.at(next)) || text.at(next) == u'\r')) ++next;
  return next < text.size() && text.at(next) == u'(';
}

}  // namespace

qsizetype FindPromptMacro(const QString& text, QString& macro, qsizetype from) {
  macro.clear();
  if (text.isEmpty()) return -1;
  qsizetype at = text.indexOf(kPromptKeyword, from, Qt::CaseInsensitive);
  while (at >= 0 && !StartsPromptMacro(text, at)) at = text.indexOf(kPromptKeyword, at + 1, Qt::CaseInsensitive);
  if (at < 0) return -1;
  const qsizetype open = text.indexOf(u'(', at);
  if (open >= 0) {
    const qsizetype close = FindMatchingParen(text, open);
    if (close >= 0) macro = text.mid(at, close - at + 1);
  }
  return at;
}

qsizetype FindMatchingParen(const QString& text, qsizetype open) {
  if (open < 0 || open >= text.size()) return -1;
  int depth = 0;
  QChar quote;
  for (qsizetype i = open; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'(') {
      ++depth;
    } else if (c == u')' && --depth == 0) {
      return i;
    }
  }
  return -1;
}

int ExpandPromptMacros(const QString& text, bool interactive, QString& result) {
  result = text;
  int status = kPromptsNone;
  qsizetype from = 0;
  for (;;) {
    QString macro;
    const qsizetype at = FindPromptMacro(result, macro, from);
    if (at < 0) break;
    status = kPromptsReplaced;
    // A keyword whose macro never closes leaves a statement that cannot be
    // sent.
    if (macro.isEmpty()) ThrowPromptParserError(qwstr::kPrematureEnd);
    std::unique_ptr<CParsedFunction> call = CPromptParser(macro, interactive).Parse();
    std::unique_ptr<FunctionParam> value = call ? call->Evaluate() : nullptr;
    if (!value) return kPromptsCancelled;
    result = result.left(at) + value->text + result.mid(at + macro.size());
    from = at + value->text.size();
  }
  return status;
}

}  // namespace vorrel
