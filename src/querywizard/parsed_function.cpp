/*
 * Turns one parsed PROMPT call into the text that takes its place in the statement. Arguments are
 * kept in source order, and Evaluate reads them by position, lets the process-wide asker change
 * the default when the call is interactive, and has FormatPromptValue write the value by its type.
 * A null result covers a cancel, a refused value and a call of another name, and makes
 * ExpandPromptMacros give up the whole expansion; wrong arguments are thrown instead.
 */
#include "querywizard/parsed_function.h"

#include "querywizard/prompt_parser.h"
#include "querywizard/query_strings.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

namespace vorrel {

namespace {

// Returning a reference to the static pointer lets SetPromptValueAsker assign through it. The slot
// does not own the asker, so it must be reset before the asker is destroyed.
PromptValueAsker*& CurrentPromptAsker() {
  static PromptValueAsker* asker = nullptr;
  return asker;
}

const QString& TextParam(const FunctionParam& param) {
  if (param.kind != FunctionParam::kText) ThrowPromptParserError(qwstr::kParseFunction);
  return param.text;
}

QDate ParsePromptDate(const QString& text) {
  const QLocale locale = QLocale::system();
  for (const QLocale::FormatType format : {QLocale::ShortFormat, QLocale::LongFormat, QLocale::NarrowFormat}) {
    QDate date = locale.toDate(text, format);
    if (date.isValid()) return date;
  }
  return QDate::fromString(text, Qt::ISODate);
}

}  // namespace

void SetPromptValueAsker(PromptValueAsker* asker) { CurrentPromptAsker() = asker; }

std::optional<QString> FormatPromptValue(const QString& type, const QString& value) {
  if (type.compare(QLatin1StringView("String"), Qt::CaseInsensitive) == 0) {
    QString quoted = value;
    // O'Brien becomes 'O''Brien'; an empty value becomes '' and so still counts as a value in
    // Evaluate.
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
  }
  if (type.compare(QLatin1StringView("Date"), Qt::CaseInsensitive) == 0) {
    const QDate date = ParsePromptDate(value.trimmed());
    // The escape has room for a four-digit year only.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) return std::nullopt;
    return QStringLiteral("{d '%1'}").arg(date.toString(QStringLiteral("yyyy-MM-dd")));
  }
  // A number goes into the statement as it stands, so nothing but a
  // numeric literal is let through.
  static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
  const QString trimmed = value.trimmed();
  // Lets -3.5, .5 and 1e6 through; refuses 1,5, a lone sign and empty text.
  if (!number.match(trimmed).hasMatch()) return std::nullopt;
  return trimmed;
}

int CParsedFunction::AddStringParam(const QString& text) {
  auto param = std::make_unique<FunctionParam>();
  param->kind = FunctionParam::kText;
  param->text = text;
  m_params.push_back(std::move(param));
  return 1;
}

int CParsedFunction::AddFunctionParam(std::unique_ptr<CParsedFunction> function) {
  auto param = std::make_unique<FunctionParam>();
  param->kind = FunctionParam::kFunction;
  param->function = std::move(function);
  m_params.push_back(std::move(param));
  return 1;
}

std::unique_ptr<FunctionParam> CParsedFunction::Evaluate() {
  if (m_name.compare(QLatin1StringView("PROMPT"), Qt::CaseInsensitive) != 0) return nullptr;
  if (m_params.size() < 3 || m_params.size() > 4) ThrowPromptParserError(qwstr::kArgumentCount);
  const QString prompt = TextParam(*m_params[0]);
  QString value = TextParam(*m_params[1]);
  QStringList choices;
  QString type;
  if (m_params.size() == 3) {
    // With three arguments the type is third; a fourth means the choices stand before it.
    type = TextParam(*m_params[2]);
  } else {
    const FunctionParam& list = *m_params[2];
    if (list.kind != FunctionParam::kFunction) ThrowPromptParserError(qwstr::kParseFunction);
    for (const auto& choice : list.function->GetParams()) choices.append(TextParam(*choice));
    type = TextParam(*m_params[3]);
  }
  PromptValueAsker* asker = CurrentPromptAsker();
  // value goes in holding the default and comes back as the answer; without an asker the default
  // is used unchanged.
  if (m_interactive && asker && !asker->AskValue(prompt, type, choices, value)) return nullptr;
  const std::optional<QString> formatted = FormatPromptValue(type, value);
  if (!formatted || formatted->isEmpty()) return nullptr;
  auto result = std::make_unique<FunctionParam>();
  result->kind = FunctionParam::kText;
  result->text = *formatted;
  return result;
}

}  // namespace vorrel
