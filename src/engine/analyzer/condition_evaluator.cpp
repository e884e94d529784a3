/*
 * Adds up the data values of the boxes a run visits and tells from the sums whether its condition
 * is met. Evaluate adds one box and then reads the whole text again: logical words become marks,
 * the text is split at them, and each remaining comparison goes to FormulaEvaluator. CheckSyntax
 * takes the same path without computing. The field count must be known before SetCondition, which
 * sizes the sums by it.
 */
#include "engine/analyzer/condition_evaluator.h"

#include "engine/model/box.h"
#include "engine/model/data_value_list.h"
#include "engine/util/formula_evaluator.h"

#include <QRegularExpression>

#include <algorithm>

namespace vorrel {

namespace {

constexpr QChar kAndMark = u'&';
constexpr QChar kOrMark = u'|';

// The words as marks; a word inside a longer name (FLOOR) stays.
QString MarkLogicalWords(const QString& upper) {
  // Only letters block a match, so a word directly after a digit, as in B>1AND(C<2), still becomes
  // a mark. The text must already be upper case.
  static const QRegularExpression andWord(QStringLiteral("(?<![A-Z])AND(?![A-Z])"));
  static const QRegularExpression orWord(QStringLiteral("(?<![A-Z])OR(?![A-Z])"));
  QString text = upper;
  text.replace(andWord, QString(kAndMark));
  text.replace(orWord, QString(kOrMark));
  // Spaces go last: without them "A AND B" would read AANDB and the word would no longer be found.
  text.remove(u' ');
  return text;
}

// Whether the brackets at both ends enclose the whole text.
bool IsWrapped(QStringView text) {
  if (text.size() < 2 || text.front() != u'(' || text.back() != u')') return false;
  int depth = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'(') ++depth;
    // In (A)|(B) the depth falls to 0 before the end, so the outer brackets are not a pair.
    if (text[i] == u')' && --depth == 0 && i + 1 < text.size()) return false;
  }
  return depth == 0;
}

// The parts of the text between the marks that stand outside brackets.
QList<QStringView> SplitOutside(QStringView text, QChar mark) {
  QList<QStringView> parts;
  int depth = 0;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'(') ++depth;
    if (text[i] == u')') --depth;
    if (depth == 0 && text[i] == mark) {
      parts.append(text.mid(start, i - start));
      start = i + 1;
    }
  }
  // The rest is added even without a mark, so a single part means there was nothing to split.
  parts.append(text.mid(start));
  return parts;
}

class ConditionParser {
 public:
  ConditionParser(const QList<double>& sums, QString* error, bool syntaxOnly = false)
      : m_sums(sums), m_error(error), m_syntaxOnly(syntaxOnly) {}

  // 1, 0, or -1 for a text that cannot be computed.
  int Holds(QStringView text, int depth) {
    if (depth > FormulaEvaluator::kMaxDepth) return Fail(FormulaEvaluator::kTooComplex);
    while (IsWrapped(text)) {
      const QStringView inner = text.mid(1, text.size() - 2);
      // "(B>1)" is a comparison of its own; only a wrapped join unwraps.
      if (SplitOutside(inner, kOrMark).size() == 1 && SplitOutside(inner, kAndMark).size() == 1) break;
      if (++depth > FormulaEvaluator::kMaxDepth) return Fail(FormulaEvaluator::kTooComplex);
      text = inner;
    }
    // Splitting at OR first makes AND bind tighter: A|B&C becomes A and B&C.
    for (QChar mark : {kOrMark, kAndMark}) {
      const QList<QStringView> parts = SplitOutside(text, mark);
      if (parts.size() == 1) continue;
      int result = mark == kAndMark ? 1 : 0;
      for (QStringView part : parts) {
        // Parts are read even once the result is settled, so an unreadable later part still gives
        // -1.
        const int holds = Holds(part, depth + 1);
        if (holds < 0) return holds;
        result = mark == kAndMark ? (result && holds) : (result || holds);
      }
      return result;
    }
    return Compare(text);
  }

 private:
  int Compare(QStringView text) {
    FormulaEvaluator formula;
    if (m_syntaxOnly) {
      formula.CheckSyntax(text.toString(), static_cast<int>(m_sums.size()));
      // 0 here only means readable; CheckSyntax looks at nothing but the sign.
      return formula.GetError() ? Fail(formula.GetErrorText()) : 0;
    }
    formula.Parse(text.toString(), m_sums);
    if (formula.GetError() || !formula.Evaluate()) return Fail(formula.GetErrorText());
    // A result between 0 and 1, such as 0.5, does not hold.
    return formula.GetResult() >= 1.0 ? 1 : 0;
  }
  int Fail(const QString& text) {
    if (m_error) *m_error = text;
    return -1;
  }

  const QList<double>& m_sums;
  QString* m_error;
  bool m_syntaxOnly;
};

}  // namespace

void ConditionEvaluator::SetCondition(const QString& text) {
  m_condition = text;
  const bool prepared = !text.isEmpty() && m_fieldCount >= 0;
  m_disabled = prepared ? 0 : 1;
  if (prepared) m_sums.fill(0.0, m_fieldCount);
}

void ConditionEvaluator::Reset() { m_sums.fill(0.0, m_sums.size()); }

// 1 lets the run go on, 0 ends it. The box is added before the test, so a sum of 8 that gains 3
// meets a limit of 10 at this very box. A condition that cannot be computed gives -1 and so ends
// the run too.
int ConditionEvaluator::Evaluate(const Box* box) {
  if (!box) return 0;
  const DataValueList& values = box->GetDataValues();
  QList<double> numbers;
  values.GetNumbers(numbers);
  // Numbers beyond the field count are ignored.
  for (qsizetype i = 0; i < numbers.size() && i < m_sums.size(); ++i) m_sums[i] += numbers[i];
  if (m_condition.isEmpty()) return 0;
  return Holds(m_condition, m_sums) == 0 ? 1 : 0;
}

namespace {
int RunConditionParser(const QString& text, const QList<double>& sums, QString* error, bool syntaxOnly) {
  const QString marked = MarkLogicalWords(text.toUpper());
  if (marked.isEmpty()) {
    if (error) *error = FormulaEvaluator::kEmptyFormula;
    return -1;
  }
  return ConditionParser(sums, error, syntaxOnly).Holds(marked, 0);
}
}  // namespace

int ConditionEvaluator::Holds(const QString& text, const QList<double>& sums, QString* error) {
  return RunConditionParser(text, sums, error, false);
}

bool ConditionEvaluator::CheckSyntax(const QString& text, int fieldCount, QString* error) {
  const QList<double> sums(std::max(fieldCount, 0), 0.0);
  return RunConditionParser(text, sums, error, true) >= 0;
}

}  // namespace vorrel
