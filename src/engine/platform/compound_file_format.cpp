/*
 * Orders and checks the entry names of a compound file.
 */
#include "engine/platform/compound_file_format.h"

namespace vorrel::cfb {

int CompareEntryNames(const QString& a, const QString& b) {
  // Length decides before letters, so "b" sorts before "AA"; 0 means equal apart from case, which
  // makes name lookups case-insensitive.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (qsizetype i = 0; i < a.size(); ++i) {
    const char16_t ua = a.at(i).toUpper().unicode();
    const char16_t ub = b.at(i).toUpper().unicode();
    if (ua != ub) return ua < ub ? -1 : 1;
  }
  return 0;
}

bool IsValidEntryName(const QString& name) {
  if (name.isEmpty() || name.size() > kMaxNameUnits) return false;
  for (QChar c : name) {
    if (c.unicode() == 0 || c == u'/' || c == u'\\' || c == u':' || c == u'!') return false;
  }
  return true;
}

}  // namespace vorrel::cfb
