#pragma once

// The one way drawing and layout code measures text, so that a test can put
// fixed metrics in place of the fonts of the machine.

#include "engine/platform/geometry.h"

class QString;

namespace vorrel {

struct Font;

// Measures of a font, in the font's own logical units.
struct TextMetric {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;  // height less the character height
  int externalLeading = 0;  // recommended gap between lines
  int aveCharWidth = 0;
  int maxCharWidth = 0;

  friend constexpr bool operator==(const TextMetric&, const TextMetric&) = default;
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Width of the text and the font's height; an empty text is 0 wide.
  virtual Size GetTextExtent(const Font& font, const QString& text) const = 0;
  virtual TextMetric GetTextMetrics(const Font& font) const = 0;
};

}  // namespace vorrel
