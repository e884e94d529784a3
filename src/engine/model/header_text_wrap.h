#pragma once

// Line breaking of header texts taken over from previous-version documents,
// whose cells were boxes of a given width.

#include <QString>

namespace vorrel {

struct Font;
struct LogFont;
class TextMetrics;

// The text unchanged without a font or when empty. Otherwise its non-empty
// lines (right-trimmed) that fit in width less 8, joined by "\r\n", and
// each line that does not fit broken at spaces by WrapHeaderLine.
QString WrapHeaderText(const QString& text, const LogFont* font, int width, const TextMetrics& metrics);

// The words of the line, each followed by a space, broken into lines of
// less than width by "\r\n"; a word too wide for a line of its own stands
// alone without its space.
QString WrapHeaderLine(const QString& line, const Font& font, int width, const TextMetrics& metrics);

}  // namespace vorrel
