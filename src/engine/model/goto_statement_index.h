#pragma once

// The GOTO and LABEL statements of a script by the boxes they stand for,
// so that a pass over every GOTO line (writing the layer's XML, formatting
// the Editor's GOTO arguments) walks the statements once instead of once
// per line. It holds while the statements, the list's boxes and their
// script lines stay as they were: their change counts tell.

#include <QtGlobal>

#include <unordered_map>
#include <vector>

namespace vorrel {

class Box;
class BoxList;
class BoxesByFirstLine;
class ScriptStatementList;

class GotoStatementIndex {
 public:
  // Indexes statements against boxes; order must be up to date for boxes.
  void Build(BoxList& boxes, const ScriptStatementList& statements, const BoxesByFirstLine& order);
  // Whether the index was built from these statements and boxes as they
  // are now, and the boxes' script lines are those it saw.
  bool Holds(const ScriptStatementList& statements, const BoxList& boxes) const;
  void Clear();

  // The last GOTO statement in start's script line, else -1.
  int LastGotoAt(const Box* start) const;
  // The last LABEL statement whose next box is end, else -1.
  int LastLabelBefore(BoxList& boxes, const Box* end) const;

 private:
  const ScriptStatementList* m_statements = nullptr;
  quint64 m_statementChanges = 0;
  quint64 m_lineVersion = 0;
  const BoxList* m_boxes = nullptr;
  quint64 m_boxChanges = 0;
  std::unordered_map<const Box*, int> m_lastGoto;
  // The LABEL statements, in statement order, by the first box from their
  // line on; each is confirmed at look-up, since the nearest box after a
  // line looks no further than a range of lines.
  std::unordered_map<const Box*, std::vector<int>> m_labels;
  std::vector<int> m_labelLines;
};

}  // namespace vorrel
