#pragma once

// Colours as the diagrams store them: 32-bit values laid out 0x00BBGGRR.

#include <cstdint>

class QColor;

namespace vorrel {

using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

// The top byte is ignored: it carries flags such as "automatic" elsewhere.
QColor ToQColor(COLORREF c);
COLORREF FromQColor(const QColor& c);

}  // namespace vorrel
