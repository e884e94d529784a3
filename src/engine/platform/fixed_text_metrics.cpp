/*
 * Answers each measurement by arithmetic on four numbers fixed at construction, leaving the font
 * out of account.
 */
#include "engine/platform/fixed_text_metrics.h"

#include <QString>

namespace vorrel {

FixedTextMetrics::FixedTextMetrics(int charWidth, int height, int ascent, int externalLeading)
    : m_charWidth(charWidth), m_height(height), m_ascent(ascent), m_externalLeading(externalLeading) {}

Size FixedTextMetrics::GetTextExtent(const Font&, const QString& text) const {
  // Three characters at the default width give 24; empty text is 0 wide but keeps the full height.
  return {static_cast<int>(text.size()) * m_charWidth, m_height};
}

TextMetric FixedTextMetrics::GetTextMetrics(const Font&) const {
  TextMetric tm;
  tm.height = m_height;
  tm.ascent = m_ascent;
  tm.descent = m_height - m_ascent;
  tm.externalLeading = m_externalLeading;
  tm.aveCharWidth = m_charWidth;
  tm.maxCharWidth = m_charWidth;
  return tm;
}

}  // namespace vorrel
