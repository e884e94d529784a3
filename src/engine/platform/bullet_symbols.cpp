#include "engine/platform/bullet_symbols.h"

#include <algorithm>

namespace vorrel {

namespace {

constexpr int kSymbolCharSetCode = 2;

// By style: a black circle, a white circle, a black square, a white square,
// a black diamond, a check mark, a ballot cross and an arrowhead.
constexpr char16_t kBulletGlyphs[kBulletStyleCount] = {u'\u25CF', u'\u25CB', u'\u25A0', u'\u25A1',
                                                       u'\u25C6', u'\u2713', u'\u2717', u'\u27A2'};

int StyleOf(quint32 code) {
  const auto* end = BulletSymbolTable + kBulletStyleCount;
  const auto* found = std::find(BulletSymbolTable, end, code);
  return found == end ? -1 : static_cast<int>(found - BulletSymbolTable);
}

}  // namespace

const quint32 BulletSymbolTable[kBulletStyleCount + 1] = {0x6C, 0xA1, 0x6E, 0x70, 0x75, 0xFC, 0xFB, 0xD8, 0};

quint32 GetBulletSymbolCode(int style) { return BulletSymbolTable[std::clamp(style, 0, kBulletStyleCount - 1)]; }

bool IsBulletSymbol(quint32 code) { return StyleOf(code) >= 0; }

QChar GetBulletGlyph(quint32 code) {
  const int style = StyleOf(code);
  return style >= 0 ? QChar(kBulletGlyphs[style]) : QChar(static_cast<char16_t>(code));
}

QString ShowBulletSymbols(const QString& text, int charSet) {
  if (charSet != kSymbolCharSetCode) return text;
  QString shown = text;
  for (QChar& c : shown) c = GetBulletGlyph(c.unicode());
  return shown;
}

}  // namespace vorrel
