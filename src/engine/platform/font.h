#pragma once

// A font as the diagrams describe it (the fields of a stored font record that
// drawing needs). Heights are in logical units: negative gives the character
// height, positive the cell height (character plus internal leading), 0 the
// default size.

#include <QString>

class QFont;

namespace vorrel {

struct LogFont;

struct Font {
  QString faceName = QStringLiteral("Arial");
  int height = -13;
  int weight = 400;  // 400 normal, 700 bold; 0 means normal
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charSet = 1;  // 2 marks a symbol font
  int escapement = 0;  // tenths of a degree, counter-clockwise

  friend bool operator==(const Font&, const Font&) = default;

  // The drawing font of a stored font record; an empty face name keeps the
  // default face.
  static Font FromLogFont(const LogFont& logFont);

  // The Qt font for this description with its height multiplied by scale
  // (the y scale of the mapping when drawing, 1 when measuring).
  QFont toQFont(double scale = 1.0) const;
};

}  // namespace vorrel
