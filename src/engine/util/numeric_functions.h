#pragma once

// Numeric helpers of the utility module: mixed fractions for the value
// formats of data fields, page and item lists such as "1,3-5" for printing
// and exporting selected layers, and two small rectangle helpers.

#include "engine/platform/geometry.h"

#include <QList>
#include <QString>

namespace vorrel {

// The value as a whole number and a proper fraction whose denominator stays
// below maxDenominator ("2 1/2" for 2.5). The callers pass 10 or 100; with
// those a fraction below 1/10 or 1/100 counts as none. Only the whole part
// carries a minus sign, so a negative value above -1 prints as a positive
// fraction.
QString FormatAsFraction(double value, int maxDenominator);

// Reads "3/4", "2 1/2" or "2 " into value and gives 1; gives 0 and leaves
// value alone for a text with neither a blank nor a slash. Blanks before the
// number are passed over. The fraction of a mixed number is added to the
// whole part, so "-1 1/2" reads as -0.5.
int ParseFraction(const QString& text, double& value);

// Most numbers one list may expand to; a longer range is refused rather than
// filling memory.
inline constexpr int kMaxNumberListSize = 1 << 20;

// Reads a list of one-based numbers and ranges ("1,3-5") into zero-based
// numbers (0, 2, 3, 4) and gives 0. Gives 1 and leaves the list alone when
// the text holds anything but digits, "-" and ",", when an item is empty or
// the number 0, when a range lacks its second number, or when the list would
// exceed kMaxNumberListSize. A falling range ("5-3") gives only its ends.
int ParseNumberList(const QString& text, QList<int>& list);

// Centre of a minus centre of b; (0, 0) when either is absent or empty.
Point GetCenterOffset(const Rect* a, const Rect* b);

Rect& ZeroRect(Rect& rect);

}  // namespace vorrel
