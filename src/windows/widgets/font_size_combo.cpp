/*
 * Lets the user pick or type a size in points and keeps it in the bound record as a negative
 * height. Fill lists the standard sizes and ends in ShowSize, which carries the record's size to
 * the text. ApplyText goes the other way and falls back on ShowSize when the number is out of
 * range. Without a bound record neither does anything.
 */
#include "windows/widgets/font_size_combo.h"

#include "engine/platform/geometry.h"
#include "engine/platform/log_font.h"
#include "engine/platform/string_table.h"

namespace vorrel {

namespace {

constexpr int kStandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr int kSizeTextLimit = 3;
constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;

// The leading decimal digits of the text, 0 when it does not begin with one.
int LeadingNumber(const QString& text) {
  // For "12pt" the loop stops at the p and gives 12.
  qint64 value = 0;
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') break;
    value = value * 10 + (c.unicode() - u'0');
    if (value > 1'000'000) break;  // far outside any range already
  }
  return static_cast<int>(value);
}

}  // namespace

int PointsFromLogHeight(int height) { return -MulDiv(height, kPointsPerInch, kScreenDpi); }

// 12 points give 12 * 96 / 72 = 16, stored as -16; PointsFromLogHeight(-16) gives 12 again.
int LogHeightFromPoints(int points) { return -MulDiv(points, kScreenDpi, kPointsPerInch); }

FontSizeCombo::FontSizeCombo(QWidget* parent) : FontComboBase(parent) {}

void FontSizeCombo::SetRange(int minimum, int maximum) {
  m_minimum = minimum;
  m_maximum = maximum;
}

void FontSizeCombo::Fill() {
  clear();
  LimitText(kSizeTextLimit);
  for (int points : kStandardSizes) addItem(QString::number(points));
  ShowSize();
}

void FontSizeCombo::ShowSize() {
  LogFont* font = GetLogFont();
  if (!font) return;
  int points = kDefaultPoints;
  if (font->height < 0) {
    points = PointsFromLogHeight(font->height);
  } else {
    font->height = LogHeightFromPoints(kDefaultPoints);
  }
  SetTheText(QString::number(points), true);
}

void FontSizeCombo::ApplyText() {
  LogFont* font = GetLogFont();
  if (!font) return;
  const int points = LeadingNumber(GetTheText());
  // Empty text reads as 0 and so is refused under the initial minimum of 1. The old size is put
  // back before the warning appears.
  if (points < m_minimum || points > m_maximum) {
    ShowSize();
    ShowWarning(LoadResourceString(kRangeMessageId).arg(m_minimum).arg(m_maximum));
    return;
  }
  font->height = LogHeightFromPoints(points);
}

void FontSizeCombo::OnKey(int key) {
  // Escape restores the bound size first, so the ApplyText that follows reads this size and not
  // the typed text.
  if (key == kEscapeKey) ShowSize();
  if (key == kEscapeKey || key == kEnterKey) ApplyText();
}

}  // namespace vorrel
