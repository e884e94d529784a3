#pragma once

// One line of a script as an element of a ScriptLineList.

#include "script/script_line.h"

#include <QStringList>

namespace vorrel {

class ScriptLineItem {
 public:
  ScriptLineItem() { Reset(); }
  // Resets, then sets the text without classifying it.
  explicit ScriptLineItem(const QString& text);
  // Takes the codes, level, text and block index of the other line; the rest
  // starts as after Reset.
  ScriptLineItem(const ScriptLineItem& other);
  ScriptLineItem& operator=(const ScriptLineItem&) = delete;
  ScriptLineItem(ScriptLineItem&&) noexcept = default;
  ScriptLineItem& operator=(ScriptLineItem&&) noexcept = default;

  void Reset();

  ScriptLine& Line() { return m_line; }
  const ScriptLine& Line() const { return m_line; }
  const QString& GetText() const { return m_line.GetText(); }
  void SetText(const QString& text) { m_line.SetText(text); }

  int GetLineNumber() const { return m_lineNumber; }
  void SetLineNumber(int number) { m_lineNumber = number; }
  // The box the line belongs to in a converted previous-version layer; -1 when none.
  int GetBlockIndex() const { return m_blockIndex; }
  void SetBlockIndex(int index) { m_blockIndex = index; }
  // Set on a line in which a brace comment stays open.
  bool IsOpenComment() const { return m_mark != 0; }
  void SetOpenComment(bool open) { m_mark = open ? 1 : 0; }
  // Set while the line lies in the scope of a BYLINE directive.
  bool IsByline() const { return m_byline != 0; }
  void SetByline(bool byline) { m_byline = byline ? 1 : 0; }

  // Splits a text of several lines as a script is split: the item keeps the
  // first line and the further lines are returned.
  QStringList ExpandMultiLineText();

  // --- Forms the box list gives box lines (script_line_item_forms.cpp).
  // A box whose text closes with "!" gets the mark on its first line too:
  // a line without an end marker takes "!". Nothing for an empty line.
  void ToClosingForm();
  // A branch box line starts with its "(label)"; a line without one gets an
  // empty "() " after its tabs.
  void ToBranchForm();

  // --- The older forms of the plain-text export.
  // "[GOTO = L1;L2]" becomes ">L1 L2"; lines that are no GOTO stay.
  void GotoToArrowForm();
  // "[LABEL = L1]" becomes "-L1"; lines that are no LABEL stay.
  void LabelToDashForm();

 private:
  ScriptLine m_line;
  int m_lineNumber = 0;
  int m_blockIndex = -1;
  quint8 m_mark = 0;
  quint8 m_byline = 0;
};

}  // namespace vorrel
