#pragma once

// Text measured with the fonts of the machine, at the logical size of the font.

#include "engine/platform/text_metrics.h"

namespace vorrel {

class QtTextMetrics : public TextMetrics {
 public:
  Size GetTextExtent(const Font& font, const QString& text) const override;
  TextMetric GetTextMetrics(const Font& font) const override;

  // One shared instance; it keeps no state of its own.
  static const QtTextMetrics& Instance();
  // Forgets the fonts and widths this thread has kept (tests compare
  // measures taken with and without them).
  static void ForgetCachedFonts();
};

}  // namespace vorrel
