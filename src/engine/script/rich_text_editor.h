#pragma once

// The editing operations of the rich-text editor on a text document with a
// selection: streaming rich text in and out through its buffer, inserting
// and formatting text, line edits and alignments, searches, and the
// clean-ups that box text goes through before it is laid out. The Text
// Placer composes object texts with it without a window; the editor control
// of the Text Editor dialogs is a window on the same document.
//
// Positions count characters from 0; every paragraph end is one character.
// Each paragraph is one line, since the editor never wraps; a line break
// inside a paragraph also ends a line.

#include "engine/platform/colorref.h"
#include "engine/platform/memory_block.h"
#include "engine/util/rich_text_conversion.h"

#include <QString>
#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace vorrel {

struct LogFont;

// Paragraph alignment values of the editor and the system's alignment codes
// (0 left, 1 centre, 2 right).
enum ParaAlignment { kParaLeft = 1, kParaRight = 2, kParaCentre = 3 };
int AlignmentFromParaFormat(int value);
int ParaFormatFromAlignment(int code);

class RichTextEditor {
 public:
  // Effect bits of SetSelectionEffects.
  static constexpr int kEffectBold = 1;
  static constexpr int kEffectItalic = 2;
  static constexpr int kEffectUnderline = 4;
  static constexpr int kEffectStrikeOut = 8;
  // Tab stops that SetTabStops places.
  static constexpr int kTabStopCount = 31;

  RichTextEditor();

  QTextDocument& GetDocument() { return m_document; }
  const QTextDocument& GetDocument() const { return m_document; }

  // Removes all text and formats and frees the buffer.
  void ClearAll();
  // The text without its final paragraph end; paragraph ends as "\r".
  QString GetText() const;
  int GetTextLength() const;

  // --- Selection: from the anchor to the caret, either way round.
  int GetCaret() const { return m_caret; }
  int GetAnchor() const { return m_anchor; }
  int GetSelectionStart() const { return std::min(m_anchor, m_caret); }
  int GetSelectionEnd() const { return std::max(m_anchor, m_caret); }
  bool HasSelection() const { return m_anchor != m_caret; }
  // Collapses the selection at position.
  void SetCaret(int position);
  void SetSelection(int anchor, int caret);
  void SelectAll() { SetSelection(0, GetTextLength()); }
  void MoveCaretToEnd() { SetCaret(GetTextLength()); }
  // The selected text, paragraph ends as "\r"; empty for an empty selection.
  QString GetSelectedText() const;

  // --- Buffer, tab width, single-line typing and the modified flag.
  MemoryBlock& GetBuffer() { return m_buffer; }
  const MemoryBlock& GetBuffer() const { return m_buffer; }
  int GetTabWidth() const { return m_tabWidth; }
  void SetTabWidth(int twips) { m_tabWidth = twips; }
  bool IsSingleLine() const { return m_singleLine; }
  void SetSingleLine(bool on) { m_singleLine = on; }
  bool IsModified() const { return m_document.isModified(); }
  void SetModified(bool modified) { m_document.setModified(modified); }
  COLORREF GetBackgroundColor() const { return m_background; }
  void SetBackgroundColor(COLORREF colour) { m_background = colour; }

  // --- Streaming rich text.
  // Frees out and writes the whole text, or the selection only, as rich
  // text into it.
  void StreamOutToBuffer(MemoryBlock& out, int selectionOnly) const;
  // Replaces the whole text, or the selection only, by the rich text; an
  // empty block changes nothing. The caret ends after the new text. Bytes
  // that are not rich text arrive as plain text and the result is false.
  bool StreamInFromBuffer(const MemoryBlock& in, int selectionOnly);

  // Replaces the selection by plain text in the format before it; CR LF, CR
  // and LF start new paragraphs.
  void InsertText(const QString& text);
  void ApplyCharFormat(int from, int to, const QTextCharFormat& format);

  // --- Lines.
  int GetLineCount() const;
  int LineFromPosition(int position) const;
  // The first position of a line, and the position of its end (the
  // paragraph or line break, or the end of the text).
  int GetLineStart(int line) const;
  int GetLineEnd(int line) const;
  QString GetLineText(int line) const;
  // One line, or every line for -1; a line beyond the text changes nothing.
  // Places the caret at 0. A value that is no paragraph alignment (0) is
  // taken as left.
  void SetLineAlignment(int value, int line);
  // The system alignment code of every line.
  std::vector<quint8> GetLineAlignments() const;
  // The paragraph alignment value of the line at a position.
  int GetParaAlignmentAt(int position) const;
  // Inserts n tabs at the start of every line; nothing for n <= 0.
  void IndentLines(int n);
  // Deletes the lines that are blank, from the last upwards; with all 0 the
  // walk stops at the first line that is not blank.
  void RemoveEmptyLines(int all);
  // Tab stops at 1, 2, ... 31 times the tab width.
  void SetTabStops();

  // The character at a position (a paragraph end reads as "\r", a line
  // break inside a paragraph as "\n") and its format; empty at the end.
  QString GetCharAt(int position) const;
  QTextCharFormat GetCharFormatAt(int position) const;

  // --- Searches: forwards, without case, not whole words.
  // The position of text at or after from; -1 when it is not found.
  int Find(const QString& text, int from) const;
  // From the selection on, selects from open through the close after it;
  // 1 when both were found, else 0 and the selection stays.
  int SelectPair(const QString& open, const QString& close);
  // Replaces every occurrence, without regard to case unless asked; the
  // search goes on after each replacement, so a replacement that holds the
  // search text ends.
  void ReplaceAll(const QString& find, const QString& replace, bool matchCase = false);

  // --- Clean-ups of box text.
  void RemoveLeadingTabs();
  // Deletes every "{" through the next "}" again and again; a "}" without a
  // "{" before it stays. The result goes to the buffer.
  void RemoveBraceGroups();
  // When text, trimmed, begins with "(", cuts from the first "(" through
  // the first ")" after it into the buffer.
  void CutLabelPrefix(const QString& text);
  // Every line left-aligned, then the buffer (a cut label) back in at 0.
  void RestoreLabelPrefix();
  // The rich text from the first "(" to the first ")" after it; out stays
  // empty when there is no such pair.
  void StreamOutMarkedText(MemoryBlock& out);
  // Replaces every occurrence of each of the characters by a blank.
  void BlankCharacters(const QString& characters);

  // --- Character formats; each marks the text modified.
  // The effect bits under mask on the selection.
  void SetSelectionEffects(int mask, int effects);
  void SetSelectionColor(COLORREF colour);
  // Removes the selection's own colour, so that it shows the default.
  void ClearSelectionColor();
  void ApplyToSelection(const MaskedCharFormat& format);
  // The font's size, face, character set and effects on the whole text,
  // and as the default for new text; the caret goes to 0.
  void ApplyFont(const LogFont& font);
  // The format of the selection: the fields that are the same for all of
  // it under the mask; the format before the caret for an empty selection.
  MaskedCharFormat GetSelectionFormat() const;

  // The display scale of the font sizes (a view's zoom): the document holds
  // every size times the scale, while the rich text streamed out and the
  // selection's format give them at 100 %.
  void SetFontScale(double scale);
  double GetFontScale() const { return m_fontScale; }
  // Multiplies every font size of the document by factor.
  static void ScaleFontSizes(QTextDocument& document, double factor);

  // The character format of a font and colour, and the font of a format.
  static QTextCharFormat CharFormatFromLogFont(const LogFont& font, COLORREF colour);
  static LogFont LogFontFromCharFormat(const QTextCharFormat& format);

 private:
  // Positions of the line starts, recomputed from the text.
  std::vector<int> LineStarts() const;
  void Delete(int from, int to);
  // Moves a position past an edit of [from, to) that became length long.
  static int Shifted(int position, int from, int to, int length);

  QTextDocument m_document;
  int m_anchor = 0;
  int m_caret = 0;
  MemoryBlock m_buffer;
  int m_tabWidth = 0;
  bool m_singleLine = false;
  COLORREF m_background = 0xFFFFFF;
  double m_fontScale = 1.0;
};

}  // namespace vorrel
