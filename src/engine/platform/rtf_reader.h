#pragma once

// Reads the rich text that box and line texts are stored in into a
// QTextDocument: character runs (face, size, bold, italic, underline,
// strike-out, colour), paragraphs with their alignment, tabs, line breaks and
// 8-bit and Unicode characters. Everything else is skipped without losing the
// text around it. Damaged or hostile streams never crash or hang the reader:
// it takes what it could read up to the damage.

#include <QTextFormat>

class QByteArray;
class QTextDocument;

namespace vorrel {

// Character property holding the character set of the run's font (the font
// table's \fcharset); absent when the font names none.
constexpr int kRtfCharSetProperty = QTextFormat::UserProperty + 0x5201;

class RtfReader {
 public:
  // Groups nested deeper than this still read their text, but in the
  // character state of the deepest kept group.
  static constexpr int kMaxGroupDepth = 256;
  // Font sizes in half points: 1 to 1638 points.
  static constexpr int kMinHalfPoints = 2;
  static constexpr int kMaxHalfPoints = 3276;

  // Replaces the document's content. Bytes that do not start a rich-text
  // stream are taken as plain text in the Western code page, and the result
  // is false.
  static bool Read(const QByteArray& rtf, QTextDocument* document);
};

}  // namespace vorrel
