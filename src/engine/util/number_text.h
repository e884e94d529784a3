#pragma once

// Numbers read from the start of a text the way the C runtime's conversions
// read them: leading white space is skipped, reading stops at the first
// character that does not belong to the number, and a text without a number
// gives 0. Unlike the runtime these ignore the process locale (the decimal
// point is always ".") and integers saturate at the 32-bit limits, which is
// what the stored texts were written for.

#include <QStringView>

namespace vorrel {

// Decimal forms with optional sign, fraction and exponent, and "inf"/"nan".
double ReadLeadingDouble(QStringView text);

// Base 10 or 16; base 16 accepts a "0x" prefix.
int ReadLeadingInt(QStringView text, int base = 10);

}  // namespace vorrel
