/*
 * Shows symbol bullet codes as bullets without changing the edited text. highlightBlock lays a
 * transparent format with extra letter spacing over such codes; PaintBullets then finds those
 * ranges in the block layouts and draws the glyphs there, so painting depends on highlighting
 * having run. ShownBullet decides what counts as a bullet for both, and for ReplaceBulletCodes,
 * which rewrites the characters themselves and so is meant for a copy of the document.
 */
#include "windows/script/bullet_glyph_highlighter.h"

#include "engine/platform/bullet_symbols.h"
#include "engine/platform/rtf_reader.h"
#include "windows/script/edit_view_base.h"
#include "windows/widgets/font_description.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <vector>

namespace vorrel {

namespace {

// Attributes the format leaves unset come from the document's default font, so measuring and
// painting use the same font.
QFont ShownFont(const QTextCharFormat& format, const QTextDocument& document) {
  return format.font().resolve(document.defaultFont());
}

// The character format in effect at a position of the block.
QTextCharFormat FormatAt(const QTextBlock& block, int positionInBlock) {
  // The fragments are searched, not the layout's ranges: the overlay holds only transparency and
  // spacing, while the fragment keeps the character set and the real colour.
  const int position = block.position() + positionInBlock;
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    if (position >= fragment.position() && position < fragment.position() + fragment.length())
      return fragment.charFormat();
  }
  return block.charFormat();
}

}  // namespace

BulletGlyphHighlighter::BulletGlyphHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

QChar BulletGlyphHighlighter::ShownBullet(const QTextCharFormat& format, QChar code) {
  if (format.property(kRtfCharSetProperty).toInt() != kSymbolCharSet) return {};
  const QChar glyph = GetBulletGlyph(code.unicode());
  // A code that comes back unchanged has no bullet; the null QChar tells the callers to skip it.
  return glyph == code ? QChar() : glyph;
}

void BulletGlyphHighlighter::highlightBlock(const QString& text) {
  const QTextBlock block = currentBlock();
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    const QTextCharFormat format = fragment.charFormat();
    if (format.property(kRtfCharSetProperty).toInt() != kSymbolCharSet) continue;
    // Fragment positions count from the start of the document, those of setFormat from the start
    // of the block.
    const int start = fragment.position() - block.position();
    const QFontMetricsF metrics(ShownFont(format, *document()));
    for (int i = start; i < start + fragment.length() && i < text.size(); ++i) {
      const QChar bullet = ShownBullet(format, text[i]);
      if (bullet.isNull()) continue;
      // The code keeps its place in the text but takes the bullet's width
      // and is not drawn itself.
      QTextCharFormat hidden;
      hidden.setForeground(Qt::transparent);
      hidden.setFontLetterSpacingType(QFont::AbsoluteSpacing);
      // A code 5 wide whose bullet is 8 wide gets a spacing of 3; for a narrower bullet it is 0
      // and the code's own width stays.
      hidden.setFontLetterSpacing(
          std::max<qreal>(0, metrics.horizontalAdvance(bullet) - metrics.horizontalAdvance(text[i])));
      setFormat(i, 1, hidden);
    }
  }
}

void BulletGlyphHighlighter::PaintBullets(const QTextEdit& editor, QPainter& painter) {
  const QTextDocument& document = *editor.document();
  QAbstractTextDocumentLayout* layout = document.documentLayout();
  const QPointF scroll(editor.horizontalScrollBar()->value(), editor.verticalScrollBar()->value());
  const qreal bottom = scroll.y() + editor.viewport()->height();
  const QTextCursor selection = editor.textCursor();
  // Starting at the block in the viewport's top left corner and stopping below its bottom keeps
  // the cost to the blocks on screen, however long the script.
  for (QTextBlock block = editor.cursorForPosition(QPoint(0, 0)).block(); block.isValid(); block = block.next()) {
    const QRectF bounds = layout->blockBoundingRect(block);
    if (bounds.top() > bottom) break;
    QTextLayout* text = block.layout();
    if (!block.isVisible() || !text) continue;
    for (const QTextLayout::FormatRange& range : text->formats()) {
      const QTextCharFormat format = FormatAt(block, range.start);
      const QChar bullet = ShownBullet(format, block.text().at(range.start));
      const QTextLine line = text->lineForTextPosition(range.start);
      if (bullet.isNull() || !line.isValid()) continue;
      const int position = block.position() + range.start;
      // The end is exclusive, so an empty selection marks nothing as selected.
      const bool selected = position >= selection.selectionStart() && position < selection.selectionEnd();
      QColor color = editor.palette().text().color();
      if (selected)
        color = editor.palette().highlightedText().color();
      else if (format.foreground().style() != Qt::NoBrush)
        color = format.foreground().color();
      painter.setPen(color);
      painter.setFont(ShownFont(format, document));
      // drawText takes the baseline, hence the ascent. The sum is in document coordinates; less
      // the scroll, a baseline at 340 with a scroll of 300 lands at 40 in the viewport.
      const QPointF baseline(bounds.left() + line.cursorToX(range.start), bounds.top() + line.y() + line.ascent());
      painter.drawText(baseline - scroll, QString(bullet));
    }
  }
}

void BulletGlyphHighlighter::ReplaceBulletCodes(QTextDocument& copy) {
  // Positions first: replacing characters splits the fragments being read.
  std::vector<int> positions;
  for (QTextBlock block = copy.begin(); block.isValid(); block = block.next())
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QString text = fragment.text();
      for (int i = 0; i < text.size(); ++i)
        if (!ShownBullet(fragment.charFormat(), text[i]).isNull()) positions.push_back(fragment.position() + i);
    }
  QTextCursor cursor(&copy);
  // One character replaces one, so the positions collected above stay right throughout the loop.
  for (const int position : positions) {
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    // With the cursor at position + 1, charFormat reads the character just before it, which is the
    // code itself. Format and bullet must both be taken before insertText replaces the selection.
    QTextCharFormat format = cursor.charFormat();
    const QChar bullet = ShownBullet(format, cursor.selectedText().at(0));
    // Without the symbol character set the new character is no longer taken for a code; the rest
    // of its format stays.
    format.clearProperty(kRtfCharSetProperty);
    cursor.insertText(QString(bullet), format);
  }
}

}  // namespace vorrel
