#pragma once

// The line and character arithmetic of the Editor over its text document:
// lines count from 0, each line is one block of the document, and every
// line end counts as one character, so positions are those of the document.
// The script comes out with the script's line ends (carriage return, line
// feed) between the lines; a range of characters comes out position for
// position, each line end as one carriage return. Every look-up is
// logarithmic in the number of lines, so a long script stays quick.

#include <QString>

class QTextDocument;

namespace vorrel {

class ScriptTextLines {
 public:
  explicit ScriptTextLines(const QTextDocument& document) : m_document(document) {}

  // At least 1: an empty text is one empty line.
  int GetLineCount() const;
  // Without the end of the last line.
  int GetTextLength() const;
  // The line that holds a position; a position past the end gives the last
  // line, a negative one line 0.
  int LineFromPosition(int position) const;
  // The first position of a line; -1 for a line that does not exist.
  int GetLineStart(int line) const;
  // The position of the line's end: its line end, or the end of the text for
  // the last line; -1 for a line that does not exist.
  int GetLineEnd(int line) const;
  int GetLineLength(int line) const;
  // The line without its line end, cut to maxLength characters when that is
  // not negative; empty for a line that does not exist.
  QString GetLineText(int line, int maxLength = -1) const;
  bool IsLastLine(int line) const { return line == GetLineCount() - 1; }
  // The whole text as script: lines joined by "\r\n".
  QString GetScriptText() const;
  // The characters from..to, line ends as "\r".
  QString GetText(int from, int to) const;

  // A line break inside a line (the Unicode line separator that rich text and
  // pasted text may bring) becomes a line end of its own, so that every line
  // of the script is a block; the number of breaks turned. With a range,
  // only the lines that hold a position from..to are looked at: a stream-in
  // of a few lines does not read every line of a long script.
  static int SplitLineSeparators(QTextDocument& document);
  static int SplitLineSeparators(QTextDocument& document, int from, int to);

 private:
  const QTextDocument& m_document;
};

}  // namespace vorrel
