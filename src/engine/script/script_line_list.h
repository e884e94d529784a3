#pragma once

// The lines of a script in order: the splitter, the comment remover and a
// few operations over all lines. The script compiler is one; the writers
// build their output as one.

#include "engine/script/script_line_item.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vorrel {

// Removes every closed "{...}" from the text. Returns 1 when a "{" stays
// open (a "}" before the first "{", or none after it), else 0; the open part
// is left in the text.
int RemoveBraceComments(QString& text);

// A "{" or "}" may open or close a comment around other lines: an edit of a
// text with one can reach beyond its own lines.
inline bool HoldsCommentMark(QStringView text) { return text.contains(u'{') || text.contains(u'}'); }

class ScriptLineList {
 protected:
  // One line as Split makes it from a piece of text between separators.
  ScriptLineItem MakeLineItem(QStringView piece) const;
  // Replaces the items from first up to (not including) end by the items
  // given, without counting a change.
  void SpliceItems(int first, int end, std::vector<ScriptLineItem> items);
  // The flags of a line that every rebuild sets afresh, without counting a change.
  ScriptLineItem* GetAtForFlags(int index);

 public:
  ScriptLineList() = default;
  virtual ~ScriptLineList();
  ScriptLineList(const ScriptLineList&) = delete;
  ScriptLineList& operator=(const ScriptLineList&) = delete;

  // Empties the list, splits the text and classifies every line.
  void SetText(const QString& text);
  // Appends one item per line of the text, numbered from 0; nothing for an
  // empty text. Comments are removed unless braces are kept.
  void Split(const QString& text);
  virtual void ReclassifyAll();
  void StripComments();

  // Joins the leading run of box lines, each followed by CR-LF. Returns the
  // line number of the last line taken, -1 when none, and leaves the current
  // position on the first line not taken.
  int GetTitleText(QString& out);
  // Adds delta to the level of the lines first..last when both lie in the list.
  void ShiftLevels(int first, int last, int delta);
  // Appends the text after the "#" of every line that starts with one;
  // returns how many were appended.
  int CollectHashLines(QStringList& out) const;
  // Replaces every line whose text holds several lines by one line per line.
  void ExpandMultiLineItems();

  int GetCount() const { return static_cast<int>(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  // The item at a position; null outside the list. Valid until the list
  // next grows or is emptied.
  ScriptLineItem* GetAt(int index);
  const ScriptLineItem* GetAt(int index) const;
  void Append(ScriptLineItem item);
  void RemoveAll();
  // What RemoveAll and an Append of each item do, with the items' list taken
  // over whole rather than each item moved into the list's own.
  void ReplaceAll(std::vector<ScriptLineItem> items);

  // Counts every change of the lines (and every hand-out of a line that may
  // be changed): a list whose count stands where it stood still holds what
  // it held then.
  quint64 GetRevision() const { return m_revision; }

  int GetPosition() const { return m_position; }
  void SetPosition(int position) { m_position = position; }

  void SetLineSeparator(const QString& separator) { m_lineSeparator = separator; }
  void SetRemovedCharacter(const QString& removed) { m_removedCharacter = removed; }
  void SetKeepBraces(bool keep) { m_keepBraces = keep; }
  // Lines split at carriage returns, line feeds dropped, comments removed.
  bool HasDefaultSplitting() const {
    return m_lineSeparator == QLatin1String("\r") && m_removedCharacter == QLatin1String("\n") && !m_keepBraces;
  }

  // --- Script writer: the lines joined into text, the export form, and
  // lines put in and taken out.
  // Each line indented by one tab per level, followed by CR-LF; an empty
  // line more than ten levels deeper than every line before it is dropped.
  QString GetText();
  // Turns the list into the form of the plain-text export (GOTO and LABEL
  // in their arrow and dash forms, other directives gone, branch labels
  // joined with their GOTO arrows) and returns its text.
  QString BuildExportText();
  // Puts "[GOTOLOGIC]" first, or behind the line that ends the title.
  void InsertGotoLogicHeader();
  // Before the item at index (at the end for index past it); nothing for a
  // negative index.
  void InsertAt(int index, ScriptLineItem item);
  void RemoveAt(int index);

  // The older-form conversions of one line, with the line they split off
  // inserted directly after it.
  void ConvertGotoArrowAt(int index, ScriptLineItem::GotoArrowVariant variant);
  bool ConvertShapeCommentAt(int index);
  // Marks the line, or the first line after it that has text after its label.
  void MarkExclamationAt(int index);

 private:
  // Removes the comments that open and close within the line; true when one
  // stays open.
  static bool RemoveLineComments(ScriptLineItem& item);
  // Cuts each open comment off its line and the lines up to its "}".
  void CloseOpenComments();

  void Touch() { ++m_revision; }

  // Held by value: a long script is one allocation for its lines, not one a line.
  std::vector<ScriptLineItem> m_items;
  quint64 m_revision = 0;
  int m_position = 0;
  QString m_lineSeparator = QStringLiteral("\r");
  QString m_removedCharacter = QStringLiteral("\n");
  bool m_keepBraces = false;
};

}  // namespace vorrel
