#include "engine/script/syntax_warning_list.h"

#include "engine/platform/string_table.h"

#include <algorithm>

namespace vorrel {

namespace {
constexpr int kLineFormatId = 6033;     // "line=%4d :"
constexpr int kWarningFormatId = 6039;  // "syntax warning %d: "
}  // namespace

SyntaxWarningList& SyntaxWarningList::Global() {
  static SyntaxWarningList list;
  return list;
}

void SyntaxWarningList::SortByLine() {
  // A stable sort keeps the text in a reproducible order; equal lines may come
  // in any order, and a compiled script can carry many warnings.
  std::stable_sort(m_warnings.begin(), m_warnings.end(),
                   [](const SyntaxWarning& a, const SyntaxWarning& b) { return a.line < b.line; });
  // A layer's tree may be rebuilt more than once after one compile, and the
  // rebuild warns again of what it warned of before: a warning says its line
  // and message once. Warnings of one line are few, so each looks back only
  // over its own line's.
  auto kept = m_warnings.begin();
  auto lineStart = m_warnings.begin();
  for (auto it = m_warnings.begin(); it != m_warnings.end(); ++it) {
    if (it == m_warnings.begin() || it->line != lineStart->line) lineStart = kept;
    const bool seen = std::any_of(lineStart, kept, [&](const SyntaxWarning& w) { return w.code == it->code; });
    if (!seen) *kept++ = *it;
  }
  m_warnings.erase(kept, m_warnings.end());
}

void SyntaxWarningList::FormatText(QString& out) {
  out.clear();
  SortByLine();
  if (m_warnings.empty()) return;
  // The formats are the program's own texts, never the user's.
  const QByteArray lineFormat = LoadResourceString(kLineFormatId).toUtf8();
  const QByteArray warningFormat = LoadResourceString(kWarningFormatId).toUtf8();
  bool first = true;
  for (const SyntaxWarning& w : m_warnings) {
    if (!first) out += QStringLiteral("\r\n");
    first = false;
    out += QString::asprintf(lineFormat.constData(), w.line + 1);
    out += QString::asprintf(warningFormat.constData(), w.code);
    out += LoadResourceString(w.code);
  }
}

}  // namespace vorrel
