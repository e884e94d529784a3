/*
 * Finds the last GOTO at a box and the last LABEL leading to a box without walking the script each
 * time. Build makes one pass and notes the change counts of what it saw. Holds compares them and
 * must be asked before a look-up, since the maps are keyed by box pointers and hold statement
 * positions that go stale with any change.
 */
#include "engine/model/goto_statement_index.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/boxes_by_first_line.h"
#include "engine/script/script_statement_list.h"

namespace vorrel {

void GotoStatementIndex::Build(BoxList& boxes, const ScriptStatementList& statements,
                               const BoxesByFirstLine& order) {
  Clear();
  m_statements = &statements;
  m_statementChanges = statements.GetChangeCount();
  m_lineVersion = Box::GetScriptLineVersion();
  m_boxes = &boxes;
  m_boxChanges = boxes.GetChangeCount();
  const int count = statements.GetCount();
  m_labelLines.assign(static_cast<std::size_t>(count), -1);
  for (int i = 0; i < count; ++i) {
    const ScriptStatement& s = *statements.GetAt(i);
    if (s.m_kind == kKeywordGoto) {
      // A later GOTO on the same box overwrites the earlier one, which leaves the last.
      m_lastGoto[boxes.FindBoxAtLine(s.m_firstLine)] = i;
    } else if (s.m_kind == kKeywordLabel) {
      if (const Box* next = order.FirstFrom(s.m_firstLine)) m_labels[next].push_back(i);
      m_labelLines[static_cast<std::size_t>(i)] = s.m_firstLine;
    }
  }
}

bool GotoStatementIndex::Holds(const ScriptStatementList& statements, const BoxList& boxes) const {
  return m_statements == &statements && m_statementChanges == statements.GetChangeCount() &&
         m_lineVersion == Box::GetScriptLineVersion() && m_boxes == &boxes && m_boxChanges == boxes.GetChangeCount();
}

void GotoStatementIndex::Clear() {
  // A null pointer here is enough to make Holds answer false, so the counts can stay as they are.
  m_statements = nullptr;
  m_boxes = nullptr;
  m_lastGoto.clear();
  m_labels.clear();
  m_labelLines.clear();
}

int GotoStatementIndex::LastGotoAt(const Box* start) const {
  const auto found = m_lastGoto.find(start);
  return found == m_lastGoto.end() ? -1 : found->second;
}

int GotoStatementIndex::LastLabelBefore(BoxList& boxes, const Box* end) const {
  const auto found = m_labels.find(end);
  if (found == m_labels.end()) return -1;
  // Going backwards gives the last match first: with labels 3 and 7 filed under end, 7 is
  // confirmed first and 3 is tried only if that fails.
  for (auto i = found->second.rbegin(); i != found->second.rend(); ++i) {
    if (boxes.FindNearestBoxAfter(m_labelLines[static_cast<std::size_t>(*i)]) == end) return *i;
  }
  return -1;
}

}  // namespace vorrel
