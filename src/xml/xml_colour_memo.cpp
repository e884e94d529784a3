/*
 * Parses each distinct colour text once and keeps the result; the returned reference points into
 * the hash, so copy it before asking for another text.
 */
#include "xml/xml_colour_memo.h"

#include "util/color_functions.h"
#include "util/palette.h"

namespace vorrel {

const XmlColourMemo::Colour& XmlColourMemo::Get(const QString& hex) {
  auto found = m_byText.find(hex);
  if (found == m_byText.end()) {
    const COLORREF rgb = ColorFromHexString(hex);
    found = m_byText.insert(hex, Colour{rgb, GetPaletteIndex(rgb)});
  }
  return *found;
}

}  // namespace vorrel
