/*
 * Reads a number from the start of a text and ignores whatever follows it. Both readers skip white
 * space and take one optional sign themselves, then gather the magnitude and apply the sign last.
 * The floating-point reader hands the digits to std::from_chars, while the integer reader builds
 * its value digit by digit.
 */
#include "engine/util/number_text.h"

#include <charconv>
#include <limits>
#include <string>

namespace vorrel {

namespace {

qsizetype SkipSpace(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  return i;
}

int DigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'z') return u - u'a' + 10;
  if (u >= u'A' && u <= u'Z') return u - u'A' + 10;
  // 99 lies above either base, so the digit loop stops at such a character.
  return 99;
}

}  // namespace

double ReadLeadingDouble(QStringView text) {
  qsizetype i = SkipSpace(text);
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  // from_chars takes no sign of its own here, so a second sign ends the number.
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) return 0.0;

  std::string ascii;
  // from_chars works on char, so the text is copied up to the first character outside ASCII, which
  // could not belong to a number anyway.
  for (; i < text.size() && text[i].unicode() < 0x80; ++i) ascii += static_cast<char>(text[i].unicode());
  double value = 0.0;
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (result.ec == std::errc::invalid_argument) return 0.0;
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone; the runtime gives infinity on overflow
    // and 0 on underflow, told apart by the sign of the exponent.
    const std::string number(ascii.data(), static_cast<std::size_t>(result.ptr - ascii.data()));
    const auto e = number.find_first_of("eE");
    const bool underflow = e != std::string::npos && e + 1 < number.size() && number[e + 1] == '-';
    value = underflow ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

int ReadLeadingInt(QStringView text, int base) {
  qsizetype i = SkipSpace(text);
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  // The prefix is skipped only when a hex digit follows: "0x1F" gives 31, while "0xg" stops at the
  // "x" and gives 0.
  if (base == 16 && i + 2 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
      DigitValue(text[i + 2]) < 16) {
    i += 2;
  }
  // The limit is 2147483648, one above the largest int, because its negative is the smallest int.
  constexpr qint64 kLimit = qint64(std::numeric_limits<int>::max()) + 1;
  qint64 value = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i]);
    if (digit >= base) break;
    // Capping at every digit keeps the 64-bit product in range however long the text is.
    // "2147483648" ends as 2147483647, and with a minus sign as -2147483648.
    value = qMin(value * base + digit, kLimit);
  }
  if (negative) return static_cast<int>(-value);
  return static_cast<int>(qMin(value, kLimit - 1));
}

}  // namespace vorrel
