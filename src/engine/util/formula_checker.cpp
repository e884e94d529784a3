/*
 * Scans a formula character by character and moves stand-alone letters by at most one place,
 * leaving the text's length and all else as they were.
 */
#include "engine/util/formula_checker.h"

#include "engine/platform/user_notice.h"
#include "engine/util/formula_tables.h"

namespace vorrel {

namespace {

bool SplitsTokens(QChar c) { return c == u' ' || IsFormulaOperatorChar(c.unicode()); }

}  // namespace

QString FormulaChecker::ShiftReferences(const QString& formula, int n, int mode) const {
  const int r = kFirstFieldLetter + n;
  QString out = formula;
  for (qsizetype i = 0; i < out.size(); ++i) {
    // Both neighbours must be blanks, operators or the ends of the text, so the letters of SUM
    // stay put.
    const bool single = !SplitsTokens(out[i]) && (i == 0 || SplitsTokens(out[i - 1])) &&
                        (i + 1 == out.size() || SplitsTokens(out[i + 1]));
    if (!single || !IsAsciiLetter(out[i])) continue;
    const int letter = out[i].toUpper().unicode();
    int shift = 0;
    switch (mode) {
      case kSwapWithNext:
        if (letter == r)
          shift = 1;
        else if (letter == r + 1)
          shift = -1;
        break;
      case kRemove:
        if (letter == r) {
          if (m_notice != nullptr) m_notice->Beep();
          return kInvalid;
        }
        // The fields behind the gap move up: with n = 1, r is C, and B+D becomes B+C.
        if (letter > r) shift = -1;
        break;
      case kInsertAfter:
        if (letter > r) shift = 1;
        break;
      default:
        break;
    }
    out[i] = QChar(out[i].unicode() + shift);
  }
  return out;
}

}  // namespace vorrel
