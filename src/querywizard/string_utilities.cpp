/*
 * Checks variable names and rewrites text by replacing or escaping parts of it. CheckVariableName
 * works on UTF-8 bytes and reports the first rule that fails, in a fixed order: length,
 * characters, leading "#" or "$", reserved word. ReplaceOutsideLiterals cuts the text at single
 * quotes and hands the stretches between literals to ReplaceAll. The routines keep no state
 * between calls.
 */
#include "querywizard/string_utilities.h"

#include <QByteArray>

#include <array>
#include <cstring>
#include <string_view>

namespace vorrel {

namespace {

// The order of the characters carries the rules. Letters take positions 0 to 51, "@", "#" and "$"
// 52 to 54, "_" 55, the digits 56 to 65 and "." 66. So a name cannot start with "_", a digit or
// ".", and cannot end with "."; moving a character means adjusting the limits below.
constexpr char kVariableNameCharacters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz@#$_0123456789.";
// Positions in the table: below kFirstLimit a name may start with it, below
// kLastLimit end with it.
constexpr int kVariableFirstLimit = 55;
constexpr int kVariableLastLimit = 66;

constexpr std::array<std::string_view, 13> kReservedVariableNames = {"ALL", "AND", "BY", "EQ", "GE", "GT", "LE",
                                                                      "LT",  "NE",  "NOT", "OR", "TO", "WITH"};

enum class NamePosition { First, Middle, Last };

bool VariableCharacterAccepted(const QByteArray& name, qsizetype offset, NamePosition position) {
  const unsigned char byte = static_cast<unsigned char>(name[offset]);
  // strchr would also find the table's closing zero byte, so a zero byte in the name is kept out
  // of the search.
  const char* found = byte != 0 ? std::strchr(kVariableNameCharacters, byte) : nullptr;
  if (found != nullptr) {
    const int index = int(found - kVariableNameCharacters);
    if (position == NamePosition::Middle) return true;
    if (position == NamePosition::First && index < kVariableFirstLimit) return true;
    if (position == NamePosition::Last && index < kVariableLastLimit) return true;
  }
  // Characters beyond ASCII are letters of some script.
  return byte >= 128;
}

bool EqualIgnoringAsciiCase(const QByteArray& a, std::string_view b) {
  if (a.size() != qsizetype(b.size())) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[size_t(i)])) return false;
  }
  return true;
}

}  // namespace

int CheckVariableName(const QString& text) {
  const QByteArray name = text.toUtf8();
  const qsizetype length = name.size();
  if (length < 1 || length > kMaxVariableNameBytes) return kVariableNameBadLength;
  for (qsizetype i = 0; i < length; ++i) {
    // The only byte of a one-byte name counts as First, so the rule for the last place is not
    // applied to it.
    const NamePosition position = i == 0                ? NamePosition::First
                                  : i == length - 1 ? NamePosition::Last
                                                        : NamePosition::Middle;
    if (!VariableCharacterAccepted(name, i, position)) {
      return position == NamePosition::First  ? kVariableNameBadFirst
             : position == NamePosition::Last ? kVariableNameBadLast
                                              : kVariableNameBadMiddle;
    }
  }
  // Both characters pass the table as a first character and get their own result only here, after
  // the other bytes were checked: "#a" gives kVariableNameStartsWithHash, but "#a." gives
  // kVariableNameBadLast.
  if (name[0] == '#') return kVariableNameStartsWithHash;
  if (name[0] == '$') return kVariableNameStartsWithDollar;
  for (std::string_view word : kReservedVariableNames)
    if (EqualIgnoringAsciiCase(name, word)) return kVariableNameReserved;
  return kVariableNameValid;
}

QString ReplaceAll(const QString& text, const QString& find, const QString& replacement, int& replacementLength,
                   int& count) {
  replacementLength = 0;
  count = 0;
  if (find.isEmpty()) return text;
  QString result;
  qsizetype from = 0;
  for (qsizetype at = text.indexOf(find); at >= 0; at = text.indexOf(find, from)) {
    result += QStringView(text).mid(from, at - from);
    result += replacement;
    // The search goes on behind the match in the source text, so inserted text is not searched.
    // Replacing "aa" by "b" in "aaa" gives "ba" with a count of 1.
    from = at + find.size();
    ++count;
    replacementLength = int(replacement.size());
  }
  result += QStringView(text).mid(from);
  return result;
}

QString ReplaceOutsideLiterals(const QString& text, const QString& find, const QString& replacement,
                               int& replacementLength, int& count) {
  replacementLength = 0;
  count = 0;
  if (find.isEmpty()) return text;
  QString result;
  qsizetype from = 0;
  while (from < text.size()) {
    // The stretch up to the next literal is replaced; the literal (to its
    // closing quote, or to the end when it is not closed) is copied.
    qsizetype quote = text.indexOf(u'\'', from);
    if (quote < 0) quote = text.size();
    int length = 0, found = 0;
    // A stretch holds no quote, so a find text that contains one never matches here. For x='x''x'
    // x with x replaced by y, the stretches "x=" and " x" change, giving y='x''x' y and a count of
    // 2.
    result += ReplaceAll(text.mid(from, quote - from), find, replacement, length, found);
    // ReplaceAll sets its length to 0 when it finds nothing, so a stretch without a match must not
    // overwrite the length kept from an earlier one.
    if (found) {
      count += found;
      replacementLength = length;
    }
    if (quote >= text.size()) break;
    qsizetype close = quote + 1;
    for (;;) {
      close = text.indexOf(u'\'', close);
      if (close < 0 || close + 1 >= text.size() || text[close + 1] != u'\'') break;
      close += 2;  // past a doubled quote inside the literal
    }
    const qsizetype end = close < 0 ? text.size() : close + 1;
    result += QStringView(text).mid(quote, end - quote);
    from = end;
  }
  return result;
}

void EscapeChars(QString& text, const QString& set, const QString& escape) {
  if (escape.isEmpty() || set.isEmpty()) return;
  QString result;
  result.reserve(text.size());
  for (const QChar c : std::as_const(text)) {
    // The text is rebuilt in a second string, so the escapes put in are not examined themselves.
    // With the set "_%" and the escape "\", a_b% becomes a\_b\%.
    if (set.contains(c)) result += escape;
    result += c;
  }
  text = result;
}

}  // namespace vorrel
