#include "engine/model/locked_ancestor_lookup.h"

#include "engine/model/box.h"

namespace vorrel {

bool LockedAncestorLookup::IsHeld(const Box* box) {
  // Every ancestor passed on the way carries the mark and no lock, so the
  // walk from it ends where this one ends.
  m_path.clear();
  bool held = false;
  for (const Box* p = box->GetParent(); p; p = p->GetParent()) {
    if (!p->GetSubtreeFlag()) break;
    if (p->GetPositionLock() == kLockAbsolute) {
      held = true;
      break;
    }
    if (const auto known = m_holdsChildren.find(p); known != m_holdsChildren.end()) {
      held = known->second;
      break;
    }
    m_path.push_back(p);
  }
  for (const Box* p : m_path) m_holdsChildren.emplace(p, held);
  return held;
}

}  // namespace vorrel
