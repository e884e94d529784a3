#include "engine/platform/qt_text_metrics.h"

#include "engine/platform/bullet_symbols.h"
#include "engine/platform/font.h"
#include "engine/platform/text_hash.h"
#include "engine/platform/text_width_table.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <memory>
#include <vector>

namespace vorrel {

namespace {

// Resolving a font and shaping a text are far dearer than looking them up,
// and layouts ask for the same few fonts, and mostly the same words, again
// and again: the fonts last used are kept per thread, each with its
// measures and the widths of the texts measured in it.
constexpr std::size_t kCachedFonts = 16;
constexpr std::size_t kCachedWidths = 8192;


struct CachedMetrics {
  CachedMetrics(const Font& f, QFont q) : font(f), qfont(std::move(q)), metrics(qfont), height(metrics.height()) {
    tm.ascent = metrics.ascent();
    tm.descent = metrics.descent();
    tm.height = tm.ascent + tm.descent;
    tm.internalLeading = qMax(0, tm.height - qfont.pixelSize());
    tm.externalLeading = qMax(0, metrics.leading());
    tm.aveCharWidth = metrics.averageCharWidth();
    tm.maxCharWidth = metrics.maxWidth();
  }

  int Width(const QString& text) {
    if (text.isEmpty()) return 0;
    const std::size_t hash = TextHash{}(text);
    if (const int* kept = widths.Find(text, hash)) return *kept;
    const int width = metrics.horizontalAdvance(text);
    widths.Insert(text, hash, width);
    return width;
  }

  Font font;
  QFont qfont;
  QFontMetrics metrics;
  // Asked for with every width; the font's engine works it out anew each time.
  int height;
  TextMetric tm;
  TextWidthTable widths{kCachedWidths};
};

bool SameFont(const Font& a, const Font& b) {
  // The cheap fields first: most fonts differ in size or weight.
  return a.height == b.height && a.weight == b.weight && a.italic == b.italic && a.underline == b.underline &&
         a.strikeOut == b.strikeOut && a.charSet == b.charSet && a.escapement == b.escapement &&
         a.faceName == b.faceName;
}

thread_local std::vector<std::unique_ptr<CachedMetrics>> g_cachedFonts;
thread_local CachedMetrics* g_lastFont = nullptr;

CachedMetrics& MetricsOf(const Font& font) {
  if (g_lastFont && SameFont(g_lastFont->font, font)) return *g_lastFont;
  for (const auto& cached : g_cachedFonts) {
    if (SameFont(cached->font, font)) return *(g_lastFont = cached.get());
  }
  if (g_cachedFonts.size() >= kCachedFonts) g_cachedFonts.erase(g_cachedFonts.begin());
  g_cachedFonts.push_back(std::make_unique<CachedMetrics>(font, font.toQFont()));
  return *(g_lastFont = g_cachedFonts.back().get());
}

}  // namespace

Size QtTextMetrics::GetTextExtent(const Font& font, const QString& text) const {
  CachedMetrics& cached = MetricsOf(font);
  return {cached.Width(ShowBulletSymbols(text, font.charSet)), cached.height};
}

TextMetric QtTextMetrics::GetTextMetrics(const Font& font) const { return MetricsOf(font).tm; }

void QtTextMetrics::ForgetCachedFonts() {
  g_lastFont = nullptr;
  g_cachedFonts.clear();
}

const QtTextMetrics& QtTextMetrics::Instance() {
  static const QtTextMetrics metrics;
  return metrics;
}

}  // namespace vorrel
