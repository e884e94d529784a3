/*
 * Parses each distinct colour text once and finds its palette index, keeping the first sixteen
 * results; later texts are worked out on every call.
 */
#include "engine/xml/xml_colour_memo.h"

#include "engine/util/color_functions.h"
#include "engine/util/palette.h"

namespace vorrel {

XmlColourMemo::Colour XmlColourMemo::Get(const QString& hex) {
  for (const Entry& entry : m_entries)
    if (entry.hex == hex) return entry.colour;
  const COLORREF rgb = ColorFromHexString(hex);
  const Colour colour{rgb, GetPaletteIndex(rgb)};
  if (m_entries.size() < kKept) m_entries.push_back({hex, colour});
  return colour;
}

}  // namespace vorrel
