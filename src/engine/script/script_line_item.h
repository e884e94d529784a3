#pragma once

// One line of a script as an element of a ScriptLineList.

#include "engine/script/script_line.h"

#include <QStringList>

#include <optional>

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

  // --- Older line forms rewritten into the current language
  // (script_line_item_conversions.cpp). Where a conversion splits the line,
  // the returned item belongs directly after this one in the same list
  // (ScriptLineList::InsertAt).
  enum class GotoArrowVariant {
    kMarkFollowingGoto,  // the split-off arrow line gets the GOTO start code
    kKeepFollowingCode,
  };
  // "Ship order > L2 L3" becomes "Ship order [GOTO = L2;L3]"; after a
  // "(label)" the arrow and its labels become a line of their own.
  std::optional<ScriptLineItem> ConvertGotoArrow(GotoArrowVariant variant);
  // A comment line "{*SHAPE n} rest" becomes a SHAPE directive; the rest,
  // when there is one, is returned as a line of its own. True when converted.
  bool ConvertShapeComment(std::optional<ScriptLineItem>* following);
  // "(Yes) Ship" becomes "()Yes." with "Ship" on a physical line of its own
  // at the line's level.
  void ConvertLabelPrefix();
  // Appends "\\" to a line that ends with "." or with no end marker.
  void AppendBackslash();
  // Appends the end marker that gives the box type (0 to 4).
  void SetEndMarkerForType(int boxType);
  // Puts "!" before the box text. A "(label)" line without text after its
  // label stays as it is and returns false: the mark belongs on the next line.
  bool MarkExclamation();

 private:
  ScriptLine m_line;
  int m_lineNumber = 0;
  int m_blockIndex = -1;
  quint8 m_mark = 0;
  quint8 m_byline = 0;
};

// 0, 1 or 2 for a line that is only "?END", ":END" or "\\END" (the text is
// then emptied); 5 otherwise.
int EndMarkerWordIndex(ScriptLineItem& item);

namespace ScriptText {
// "-L7" becomes "[LABEL = L7]"; 1 when converted, else 0.
int FormatLabelLine(ScriptLineItem& item);
}  // namespace ScriptText

}  // namespace vorrel
