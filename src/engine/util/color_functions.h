#pragma once

// Colours as text: the XML form, the rich-text runs and the HTML output
// write a colour as "#RRGGBB" with upper-case hexadecimal digits. Colour
// values are 32-bit RGB numbers with red in the low byte, then green, then
// blue.

#include <QString>
#include <QtGlobal>

namespace vorrel {

QString ColorToHexString(quint32 color);

// The first character is skipped whatever it is; then red, green and blue
// from consecutive pairs of hexadecimal digits. A pair that holds no number,
// or is missing, gives 0 for that component.
quint32 ColorFromHexString(const QString& text);

// 1 when the text reads as black (or as no colour at all), else 0.
int IsBlackColorString(const QString& text);

}  // namespace vorrel
