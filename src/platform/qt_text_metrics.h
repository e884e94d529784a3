#pragma once

// Text measured with the fonts of the machine, at the logical size of the font.

#include "platform/text_metrics.h"

namespace vorrel {

class QtTextMetrics : public TextMetrics {
 public:
  Size GetTextExtent(const Font& font, const QString& text) const override;
  TextMetric GetTextMetrics(const Font& font) const override;

  // One shared instance; it keeps no state.
  static const QtTextMetrics& Instance();
};

}  // namespace vorrel
