#pragma once

// The colour texts of many XML records read once each: an import gives
// thousands of lines the same few colours, and each reading parses the text
// and searches the palette.

#include "engine/platform/colorref.h"

#include <QString>

#include <vector>

namespace vorrel {

class XmlColourMemo {
 public:
  struct Colour {
    COLORREF rgb = 0;
    int paletteIndex = 0;
  };
  // ColorFromHexString of the text and GetPaletteIndex of that colour, as
  // the palette stood when the text was first asked for: a memo lives no
  // longer than a pass that leaves the palette as it is.
  Colour Get(const QString& hex);

 private:
  // A document has a few colours: the texts are compared in turn, and a
  // colour past the last kept one is read every time.
  static constexpr std::size_t kKept = 16;
  struct Entry {
    QString hex;
    Colour colour;
  };
  std::vector<Entry> m_entries;
};

}  // namespace vorrel
