#pragma once

// The small pictures of the font and colour controls, drawn by the program
// itself at the sizes the controls lay out: the font-type glyphs, the style
// buttons, the colour buttons' pictures and the swatch arrow.

#include <QColor>
#include <QImage>

class QPainter;
class QRect;

namespace vorrel {

// Resource numbers the controls load their pictures by.
inline constexpr int kFontTypeGlyphsId = 122;     // 32 x 15: device glyph at x 0, TrueType at x 16
inline constexpr int kBoldPictureId = 123;        // 16 x 15, also 124 italic, 125 underline, 126 strikeout
inline constexpr int kTextColourPictureId = 384;  // 13 x 13, the disabled form one number up
inline constexpr int kFillColourPictureId = 404;
inline constexpr int kLineColourPictureId = 406;
inline constexpr int kSwatchArrowsId = 130;  // 16 x 8: enabled arrow at x 0, disabled at x 8

// A null image for a number that has no picture.
QImage LoadControlPicture(int id);

// A one-pixel frame, one colour along the top and left, the other along the
// bottom and right: raised or sunken by the order of the two.
void DrawEdge(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight);

// The 16 x 15 button image of a tool-bar command; null for one without.
QImage ToolBarButtonPicture(int command);

}  // namespace vorrel
