#include "engine/util/numeric_functions.h"

#include "engine/util/number_text.h"

#include <cmath>
#include <limits>

namespace vorrel {

namespace {

// Truncation toward zero that stays defined for values outside the int range.
int TruncateToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace

QString FormatAsFraction(double value, int maxDenominator) {
  // Below 1 no convergent fits; the whole part alone is the sound answer.
  if (maxDenominator < 1) maxDenominator = 1;
  const int whole = TruncateToInt(value);
  double fraction = std::fabs(value - whole);
  // Outside the int range the whole part is cut off and the "fraction" is no
  // fraction; expanding it would never reach the limit.
  if (!(fraction < 1.0)) fraction = 0.0;
  if ((maxDenominator == 10 && fraction < 0.1) || (maxDenominator == 100 && fraction < 0.01)) fraction = 0.0;

  // Continued-fraction expansion in single precision: its rounding decides
  // cases such as 0.7 (2/3 below the limit 10), and shown fractions must not
  // change. The convergent before the last is the last one whose denominator
  // stayed below the limit.
  float y = static_cast<float>(fraction + 1e-10);
  qint64 p0 = 1, q0 = 0, p1 = 0, q1 = 1;
  qint64 d = 0;
  while (d < maxDenominator) {
    const double quotient = 1.0 / static_cast<double>(y);
    y = static_cast<float>(quotient);
    // A quotient at the limit ends the expansion whatever its exact size, so
    // clamping it keeps the products in range without changing the result.
    const qint64 a = quotient >= maxDenominator ? maxDenominator : static_cast<qint64>(quotient);
    y = y - static_cast<float>(a);
    const qint64 n = a * p1 + p0;
    d = a * q1 + q0;
    p0 = p1;
    p1 = n;
    q0 = q1;
    q1 = d;
    if (y == 0.0f) y = 0.0001f;
  }

  if (whole != 0 && p0 != 0) return QStringLiteral("%1 %2/%3").arg(whole).arg(p0).arg(q0);
  if (whole != 0) return QString::number(whole);
  if (p0 != 0) return QStringLiteral("%1/%2").arg(p0).arg(q0);
  return QStringLiteral("0");
}

int ParseFraction(const QString& input, double& value) {
  const auto ratio = [](QStringView t, qsizetype slash) {
    return ReadLeadingDouble(t.left(slash)) / ReadLeadingDouble(t.mid(slash + 1));
  };
  // A leading blank would otherwise split " 1/8" into a whole part 1 and 1/8.
  qsizetype first = 0;
  while (first < input.size() && (input[first] == u' ' || input[first] == u'\t')) ++first;
  const QStringView text = QStringView(input).mid(first);

  qsizetype blank = text.indexOf(u' ');
  const qsizetype tab = text.indexOf(u'\t');
  if (blank < 0 || (tab >= 0 && tab < blank)) blank = tab;

  if (blank < 0) {
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0) return 0;
    value = ratio(text, slash);
    return 1;
  }
  const double whole = ReadLeadingDouble(text);
  const QStringView rest = text.mid(blank + 1).trimmed();
  const qsizetype slash = rest.indexOf(u'/');
  value = slash >= 0 ? whole + ratio(rest, slash) : whole;
  return 1;
}

int ParseNumberList(const QString& text, QList<int>& list) {
  for (const QChar c : text) {
    if ((c < u'0' || c > u'9') && c != u'-' && c != u',') return 1;
  }

  // Each "-" stands between the number before it and the number after it.
  struct Token {
    int number = 0;
    bool rangeMarker = false;
  };
  QList<Token> tokens;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u',' || c == u'-') {
      tokens.append({ReadLeadingInt(QStringView(text).mid(start, i - start)), false});
      if (c == u'-') tokens.append({0, true});
      start = i + 1;
    } else if (i == text.size() - 1) {
      tokens.append({ReadLeadingInt(QStringView(text).mid(start)), false});
    }
  }

  // An empty item reads as 0 like a written 0; neither names a one-based
  // number. A range at the end of the text has no upper end.
  qint64 count = 0;
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    if (!tokens[i].rangeMarker) {
      if (tokens[i].number <= 0) return 1;
      ++count;
    } else {
      if (i + 1 >= tokens.size()) return 1;
      count += qMax<qint64>(0, qint64(tokens[i + 1].number) - tokens[i - 1].number - 1);
    }
    if (count > kMaxNumberListSize) return 1;
  }

  list.clear();
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    if (!tokens[i].rangeMarker) {
      list.append(tokens[i].number - 1);
    } else {
      for (int n = tokens[i - 1].number + 1; n <= tokens[i + 1].number - 1; ++n) list.append(n - 1);
    }
  }
  return 0;
}

Point GetCenterOffset(const Rect* a, const Rect* b) {
  if (a == nullptr || b == nullptr || a->IsRectEmpty() || b->IsRectEmpty()) return {};
  return a->CenterPoint() - b->CenterPoint();
}

Rect& ZeroRect(Rect& rect) {
  rect.SetRectEmpty();
  return rect;
}

}  // namespace vorrel
