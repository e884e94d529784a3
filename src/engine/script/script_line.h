#pragma once

// One line of a script, classified by its first and last characters.

#include "engine/script/script_language.h"

#include <QString>

namespace vorrel {

class ScriptLine {
 public:
  void Reset();
  // Replaces the text; the codes stay as they were until Classify.
  void SetText(const QString& text) { m_text = text; }
  const QString& GetText() const { return m_text; }

  // Takes the level from the leading tabs, trims the text and recomputes the
  // codes; a start code of kStartComment stays, so lines that a conversion
  // marked as comments keep that mark. Returns the end code.
  int Classify();

  int GetStartCode() const;
  // The end code of the current text; position receives length - 1 when a
  // marker matched, else -1.
  int GetEndCode(int* position = nullptr) const;
  int GetBoxTypeOfEnd() const;
  bool IsBoxLine() const;
  // The end code of the structure head that a closing line of the older
  // scripts ends: 0 for "?end", 1 for ":end", 2 for "\end" (any case);
  // kEndNone for every other line.
  int GetClosingKind() const;
  // True for a line that belongs to the box after it: an older label
  // definition ("-" and a name) or a directive that governs the next box.
  // Between a choice label and the text it opens, such a line keeps the two
  // apart, so it is moved in front of the label.
  bool IsJoinLine() const;

  // Directive readers; warnings are raised at lineNumber.
  int GetKeywordCode(int lineNumber) const;
  QString GetArgument() const;
  int GetNumberArgument() const;
  int GetColourArgument(int lineNumber) const;

  // The stored codes and level, as the last Classify (or a caller) left them.
  int StartCode() const { return m_startCode; }
  void SetStartCode(int code) { m_startCode = code; }
  int EndCode() const { return m_endCode; }
  void SetEndCode(int code) { m_endCode = code; }
  int Level() const { return m_level; }
  void SetLevel(int level) { m_level = level; }

 private:
  int m_startCode = kStartPlain;
  int m_endCode = kEndNone;
  int m_level = 0;
  QString m_text;
};

// Start and end codes of a text, as a line would get them.
int GetStartCodeOfText(QStringView text);
int GetEndCodeOfText(QStringView text);
// The end code of a trimmed copy, with a lone "(" (a label still being typed)
// counted as open and any other text starting with "(" as plain.
int ClassifyScriptText(const QString& text);
int CountLeadingTabs(QStringView text);
int CountLeadingBlanks(const QString& text);

// Argument of a directive text: between the first "=" and the first "]" when
// the "=" comes first, trimmed; empty otherwise.
QString GetDirectiveArgument(QStringView text);

}  // namespace vorrel
