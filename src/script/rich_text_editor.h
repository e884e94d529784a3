#pragma once

// The editing operations of the rich-text editor on a text document with a
// caret: streaming rich text in, inserting and formatting text, line
// alignments, and the clean-ups that box text goes through before it is
// laid out. The Text Placer composes object texts with it without a window.
//
// Positions count characters from 0; every paragraph end is one character.
// Each paragraph is one line, since the editor never wraps; a line break
// inside a paragraph also ends a line.

#include "platform/colorref.h"

#include <QString>
#include <QTextCharFormat>
#include <QTextDocument>

#include <vector>

namespace vorrel {

class MemoryBlock;
struct LogFont;

// Paragraph alignment values of the editor and the system's alignment codes
// (0 left, 1 centre, 2 right).
enum ParaAlignment { kParaLeft = 1, kParaRight = 2, kParaCentre = 3 };
int AlignmentFromParaFormat(int value);
int ParaFormatFromAlignment(int code);

class RichTextEditor {
 public:
  RichTextEditor();

  QTextDocument& GetDocument() { return m_document; }
  const QTextDocument& GetDocument() const { return m_document; }

  // Removes all text and formats.
  void ClearAll();
  // The text without its final paragraph end; paragraph ends as "\r".
  QString GetText() const;
  int GetTextLength() const;
  int GetCaret() const { return m_caret; }
  void SetCaret(int position);
  void MoveCaretToEnd() { SetCaret(GetTextLength()); }

  // Replaces the whole text (selectionOnly 0) or inserts at the caret; an
  // empty block changes nothing. The caret ends after the new text.
  void StreamIn(const MemoryBlock& richText, int selectionOnly);
  // Inserts plain text at the caret in the format before it; CR LF, CR and
  // LF start new paragraphs.
  void InsertText(const QString& text);
  void ApplyCharFormat(int from, int to, const QTextCharFormat& format);

  // Lines.
  int GetLineCount() const;
  int LineFromPosition(int position) const;
  // The first position of a line, and the position of its end (the
  // paragraph or line break, or the end of the text).
  int GetLineStart(int line) const;
  int GetLineEnd(int line) const;
  // One line, or every line for -1; a line beyond the text changes nothing.
  void SetLineAlignment(int value, int line);
  // The system alignment code of every line.
  std::vector<quint8> GetLineAlignments() const;

  // The character at a position (a paragraph end reads as "\r", a line
  // break inside a paragraph as "\n") and its format; empty at the end.
  QString GetCharAt(int position) const;
  QTextCharFormat GetCharFormatAt(int position) const;

  // Clean-ups of box text.
  void RemoveLeadingTabs();
  // Deletes every "{" through the next "}", again and again.
  void RemoveBraceGroups();
  // When the object's plain text begins with "(", deletes from the first
  // "(" through the first ")" after it.
  void RemoveLeadingLabel(const QString& plainText);
  // Replaces every occurrence of each of the characters by a blank.
  void BlankCharacters(const QString& characters);

  // The character format of a font and colour, and the font of a format.
  static QTextCharFormat CharFormatFromLogFont(const LogFont& font, COLORREF colour);
  static LogFont LogFontFromCharFormat(const QTextCharFormat& format);

 private:
  // Positions of the line starts, recomputed from the text.
  std::vector<int> LineStarts() const;
  void Delete(int from, int to);

  QTextDocument m_document;
  int m_caret = 0;
};

}  // namespace vorrel
