#pragma once

// One parsed call of a PROMPT macro (PROMPT("text", "default", LIST(...),
// Type)) with its arguments, and its evaluation into the value that takes
// the macro's place in the statement.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace vorrel {

class CParsedFunction;

// One argument: a text, or a nested call.
struct FunctionParam {
  enum Kind { kText = 1, kFunction = 5 };
  Kind kind = kText;
  QString text;
  std::unique_ptr<CParsedFunction> function;
};

// Asks the user for a macro's value; the wizard's prompt dialogs answer.
class PromptValueAsker {
 public:
  virtual ~PromptValueAsker() = default;
  // choices is empty for a free value. False when the user cancels.
  virtual bool AskValue(const QString& prompt, const QString& type, const QStringList& choices, QString& value) = 0;
};

// The one asker of the process, or none (values then take their defaults).
void SetPromptValueAsker(PromptValueAsker* asker);

// A value written for SQL by its type: a String quoted with its single
// quotes doubled, a Date parsed (the user's locale, then ISO) and written as
// the date escape, a Number (and any other type) only as a numeric literal.
// Nothing for a value that cannot be written so.
std::optional<QString> FormatPromptValue(const QString& type, const QString& value);

class CParsedFunction {
 public:
  CParsedFunction(QString name, bool interactive) : m_name(std::move(name)), m_interactive(interactive) {}
  virtual ~CParsedFunction() = default;

  int AddStringParam(const QString& text);
  int AddFunctionParam(std::unique_ptr<CParsedFunction> function);

  // The value for a PROMPT call, or nothing when the user cancelled, the
  // value was refused or the call is not PROMPT. Raises a
  // CPromptParserException for a wrong number or kind of arguments.
  virtual std::unique_ptr<FunctionParam> Evaluate();

  const QString& GetName() const { return m_name; }
  const std::vector<std::unique_ptr<FunctionParam>>& GetParams() const { return m_params; }
  bool IsInteractive() const { return m_interactive; }

 private:
  QString m_name;
  std::vector<std::unique_ptr<FunctionParam>> m_params;
  bool m_interactive = true;
};

}  // namespace vorrel
