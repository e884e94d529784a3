#pragma once

// Where the flow can go from one box: its branches in order, each a
// connector or GOTO line (the first ones) or a LINKTO reference into a layer
// (the rest), with the probability and group that the analyzer picks by.
// The box list builds one per box on request; a record holds plain pointers
// to lines and link entries, so it is only good until those change.

#include "engine/model/box_array.h"

#include <QString>

#include <vector>

namespace vorrel {

class Box;
class ConnectorLine;
class LinkEntry;
class ViewWindow;

class BranchRecord {
 public:
  // A probability of 100 means that none is set.
  static constexpr int kNoProbability = 100;

  int GetCount() const { return static_cast<int>(m_targets.size()); }
  bool IsEmpty() const { return m_targets.empty(); }
  Box* GetTarget(int i) const;
  int GetLineCount() const { return static_cast<int>(m_lines.size()); }
  // Line branches come before the link branches: add them first.
  void AddLineBranch(Box* target, ConnectorLine* line);
  void AddLinkBranch(Box* target, LinkEntry* entry);

  int GetLoopCount() const { return m_loopCount; }
  void SetLoopCount(int count) { m_loopCount = count; }
  int IsInconsistent() const { return m_inconsistent; }
  // The Probabilities window marks a record whose percentages it stored
  // do not add up.
  void SetInconsistent(int flag) { m_inconsistent = flag; }

  // The target at the cursor, which moves on; null at the end.
  Box* NextTarget();
  // One back, not below the first target.
  void PreviousTarget();
  bool HasMoreTargets() const { return m_cursor < GetCount(); }
  void ResetCursor() { m_cursor = 0; }

  // A target drawn by probability; the only one of a single branch; null
  // when there is none.
  Box* PickRandom();
  // The branch that a number from 1 to 100 draws: the first whose running
  // sum of probabilities reaches it, else the last branch that has a
  // probability. A branch of probability 0 is never drawn; -1 when no
  // branch has a probability.
  int ChooseByDraw(int draw) const;
  Box* PickMostProbable() const;
  // At most 100; 0 for a null or unknown target and for fewer than two
  // branches.
  int GetProbabilityOf(const Box* target) const;
  Box* FirstNonUntilTarget() const;
  Box* FirstUntilTarget() const;
  // Draws like PickRandom; a drawn branch of a group brings every target
  // of that group into out, any other only its own target. Returns the
  // drawn target.
  Box* PickRandomGroup(BoxArray& out);
  // Line branches in the list order of their targets.
  void SortByTarget();

  // -1 outside the branches.
  int GetProbability(int i) const;
  int GetGroup(int i) const;
  // Written through to the line or link entry; nothing outside the branches.
  void SetProbability(int i, int value);
  void SetGroup(int i, int value);
  // A line branch names its end box's text, a link branch its entry.
  QString GetBranchText(int i) const;
  QString GetTargetText(int i) const;
  // The text of a line branch's line; empty for a link branch.
  QString GetLineText(int i) const;
  // Null when no line branch leads to the target.
  ConnectorLine* FindLineTo(const Box* target) const;
  // Sets the path mark of that line and returns it.
  ConnectorLine* MarkLineTo(const Box* target);
  ConnectorLine* MarkAndRedrawLineTo(ViewWindow* view, const Box* target);

  // Unset probabilities share what the set ones leave, equal ones are made
  // to add up to 100; anything else marks the record inconsistent. Returns
  // 0 for an inconsistent record, else 1.
  int Normalize();

 private:
  bool IsLineBranch(int i) const { return i >= 0 && i < GetLineCount(); }
  LinkEntry* LinkAt(int i) const;
  int FirstBranchTo(const Box* target) const;
  static int DrawPercent();

  std::vector<Box*> m_targets;
  int m_cursor = 0;
  int m_loopCount = 0;
  int m_inconsistent = 0;
  std::vector<ConnectorLine*> m_lines;
  std::vector<LinkEntry*> m_links;
};

}  // namespace vorrel
