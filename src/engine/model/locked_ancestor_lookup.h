#pragma once

// Whether boxes are held in place by an absolutely locked ancestor, as
// Box::IsHeldByLockedAncestor answers, for a pass that asks it of many
// boxes of one marked subtree: each chain of parents is walked once for all
// of them rather than once per box, which for a long procedure is the
// difference between a walk of the boxes and a walk per box.

#include <unordered_map>
#include <vector>

namespace vorrel {

class Box;

class LockedAncestorLookup {
 public:
  // Valid while no subtree mark, lock or parent changes.
  bool IsHeld(const Box* box);

 private:
  // Whether the walk up from an ancestor finds a locked box before it
  // leaves the marked subtree: what IsHeld answers for its children.
  std::unordered_map<const Box*, bool> m_holdsChildren;
  std::vector<const Box*> m_path;
};

}  // namespace vorrel
