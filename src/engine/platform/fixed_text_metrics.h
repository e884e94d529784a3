#pragma once

// Metrics for tests: every character has the same width and every font the
// same height, whatever its face or size, so layouts come out exactly.

#include "engine/platform/text_metrics.h"

namespace vorrel {

class FixedTextMetrics : public TextMetrics {
 public:
  FixedTextMetrics(int charWidth = 8, int height = 16, int ascent = 13, int externalLeading = 0);

  Size GetTextExtent(const Font& font, const QString& text) const override;
  TextMetric GetTextMetrics(const Font& font) const override;

 private:
  int m_charWidth;
  int m_height;
  int m_ascent;
  int m_externalLeading;
};

}  // namespace vorrel
