#pragma once

// One fuzz input as a statement text with PROMPT macros: every macro found
// is tokenized, parsed and evaluated without dialogs, and the whole text is
// expanded. Nothing may crash, hang or loop; parse errors are the expected
// refusals. Shared by the fuzz target and the test that replays its seeds.

#include "querywizard/prompt_macro.h"
#include "querywizard/prompt_parser.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace vorrel::fuzz {

// Returns the expansion's status, or 99 when it raised a parse error.
inline int RunPromptMacroInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  QString macro;
  qsizetype from = 0;
  for (qsizetype at = FindPromptMacro(text, macro, from); at >= 0; at = FindPromptMacro(text, macro, from)) {
    from = at + 1;
    QString rest = macro;
    QString token;
    while (CPromptParser::NextToken(rest, token, true) != kPromptTokenEnd) {
    }
    try {
      if (auto call = CPromptParser(macro, false).Parse()) call->Evaluate();
    } catch (const CPromptParserException&) {
    }
  }
  QString result;
  try {
    return ExpandPromptMacros(text, false, result);
  } catch (const CPromptParserException&) {
    return 99;
  }
}

}  // namespace vorrel::fuzz
