#pragma once

// The bullets of the Bullets commands and of laid-out text: characters of
// the symbol character set, by bullet style 0 to 7, and the Unicode
// characters they show, which the program draws in place of the codes in
// every face that has them.

#include <QChar>
#include <QString>
#include <QtGlobal>

namespace vorrel {

inline constexpr int kBulletStyleCount = 8;

// The codes of the bullet styles 0 to 7, ended by 0 (the box text layout
// names it too).
extern const quint32 BulletSymbolTable[kBulletStyleCount + 1];

// The code of a bullet style; a style out of range takes the nearest one.
quint32 GetBulletSymbolCode(int style);
// Whether a character of a symbol font is one of the bullets.
bool IsBulletSymbol(quint32 code);
// What a bullet code shows; any other character unchanged.
QChar GetBulletGlyph(quint32 code);
// A text as a font of the character set shows it: in the symbol set, every
// bullet code as its glyph; in any other set, unchanged.
QString ShowBulletSymbols(const QString& text, int charSet);

}  // namespace vorrel
