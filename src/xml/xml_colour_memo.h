#pragma once

// The colour texts of many XML records read once each: an import gives
// thousands of lines the same few colours, and each reading parses the text
// and searches the palette.

#include "platform/colorref.h"

#include <QHash>
#include <QString>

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
  const Colour& Get(const QString& hex);

 private:
  QHash<QString, Colour> m_byText;
};

}  // namespace vorrel
