#pragma once

// Bullets stay codes of the symbol character set in the script text, as the
// stored rich text and the boxes keep them, but no font here draws those
// codes as bullets. On screen each code is hidden and widened to its
// bullet's width, and the Editor paints the bullet in that place; a printed
// copy of the text gets the bullet characters themselves.

#include <QSyntaxHighlighter>

class QPainter;
class QTextEdit;

namespace vorrel {

class BulletGlyphHighlighter : public QSyntaxHighlighter {
 public:
  explicit BulletGlyphHighlighter(QTextDocument* document);

  // The bullet a character shows on screen; null when it is no bullet code
  // or not in the symbol character set.
  static QChar ShownBullet(const QTextCharFormat& format, QChar code);
  // Paints the bullets of the lines shown in the editor's viewport.
  static void PaintBullets(const QTextEdit& editor, QPainter& painter);
  // Every bullet code of the copy becomes its bullet character.
  static void ReplaceBulletCodes(QTextDocument& copy);

 protected:
  void highlightBlock(const QString& text) override;
};

}  // namespace vorrel
