#pragma once

// Where the lines of a formatted text block go inside a rectangle: line
// breaks, word wrapping, tab stops, the "&" prefix and the alignment flags of
// the text-drawing call. Both drawing back ends place text through it.

#include "engine/platform/draw_text_format.h"
#include "engine/platform/geometry.h"

#include <QString>

#include <vector>

namespace vorrel {

struct Font;
class TextMetrics;

// A stretch of text and the top-left corner of its cell, in logical units.
struct TextPiece {
  QString text;
  Point origin;
  friend bool operator==(const TextPiece&, const TextPiece&) = default;
};

class DrawTextLayout {
 public:
  DrawTextLayout(const TextMetrics& metrics, const Font& font, const QString& text, const Rect& rect, unsigned format);

  const std::vector<TextPiece>& Pieces() const { return m_pieces; }
  // The rectangle as measuring gives it: the left and top kept, as wide as
  // the widest line and as high as all lines.
  const Rect& Bounds() const { return m_bounds; }
  // What the drawing call returns: the text's height, or for a single line
  // centred or at the bottom, the distance from the top to its foot.
  int Height() const { return m_height; }

 private:
  int LineWidth(const QString& line) const;
  std::vector<QString> Wrap(const QString& line, int width) const;
  void PlaceLine(const QString& line, int x, int y);

  const TextMetrics& m_metrics;
  const Font& m_font;
  unsigned m_format;
  int m_tabWidth = 0;
  std::vector<TextPiece> m_pieces;
  Rect m_bounds;
  int m_height = 0;
};

}  // namespace vorrel
