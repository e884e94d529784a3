#pragma once

// The compiled statements of one layer in script order, with the pairing,
// scope and label checks over them and their stored form.

#include "engine/script/script_statement.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace vorrel {

class Archive;
class ScriptLineList;

class ScriptStatementList {
 public:
  ScriptStatementList() = default;
  ScriptStatementList(const ScriptStatementList&) = delete;
  ScriptStatementList& operator=(const ScriptStatementList&) = delete;

  int GetCount() const { return static_cast<int>(m_statements.size()); }
  // Grows with every statement added or removed and with every change of
  // statements in place that its maker reports, so that an index made
  // over the statements knows whether it still holds.
  quint64 GetChangeCount() const { return m_changeCount; }
  void NoteChanged() { ++m_changeCount; }
  bool IsEmpty() const { return m_statements.empty(); }
  // The statement at a position; null outside the list.
  ScriptStatement* GetAt(int index) const;
  // Appends a statement with its creation values and the kind and line.
  ScriptStatement& Append(int kind, int firstLine);
  void RemoveAll() {
    m_statements.clear();
    NoteChanged();
  }
  // Nothing for an index outside the list.
  void RemoveAt(int index);

  void ClearMarks();
  // Pairs BEGIN with END and LOOP with UNTIL; every statement left without
  // its partner gets its warning.
  void CheckPairs();
  // Each opener, from the last backwards, takes the first unmarked closer
  // after it: both are marked and the opener's scope ends at the closer.
  void PairBlocks(int opener, int closer);
  // Pairs, extends the scope of a directive to the block that follows it, and
  // warns on BYLINE directives inside the scope of an earlier one.
  void ResolveScopes(const ScriptLineList& lines);
  void CheckNestedScopes(int kind);

  void CheckDuplicateLabels();
  // After the GOTO lines were built and the matched statements marked.
  void CheckGotoLabels();
  bool HasGotoLogic() const;
  void CollectLabels(QStringList& out) const;
  void CollectGotoTargets(QStringList& out) const;

  // The last statement of the kind at or before the line whose scope ends on
  // that line; null otherwise.
  ScriptStatement* FindEnclosing(int kind, int line) const;
  ScriptStatement* FindForBox(int kind, int boxPosition) const;
  bool HasUnboundFishbone(int line) const;
  // First line of the last statement of the kind at or before the line; -1 when none.
  int FindLastAtOrBefore(int line, int kind) const;
  int FindBlockEnd(int line, int limit) const;
  // Appends a statement on one line; nothing for an empty text.
  void AddStatement(int kind, const QString& text, int line);
  // Marks the statements of the box at that list position; its HEAD statement
  // only when the whole subtree of the box is marked.
  void MarkForBox(int boxPosition, bool allMarked);

  // Directory entry 32: nothing for an empty list, else a count and the
  // statements. Reading replaces the list only when the whole body was read.
  void Write(Archive& ar) const;
  void Read(Archive& ar);

 private:
  std::vector<std::unique_ptr<ScriptStatement>> m_statements;
  quint64 m_changeCount = 0;
};

Archive& operator<<(Archive& ar, const ScriptStatementList& list);
Archive& operator>>(Archive& ar, ScriptStatementList& list);

}  // namespace vorrel
