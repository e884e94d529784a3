/*
 * Copies a line's points to and from a list of pairs, replacing what the receiver held; an empty
 * list leaves the line without points.
 */
#include "engine/model/line_base.h"

#include "engine/model/object_ref_list.h"

namespace vorrel {

void LineBase::CopyPointsToList(ObjectRefList& list) const {
  list.RemoveAll();
  for (const Point& p : m_points) list.Add(p.x, p.y);
}

void LineBase::SetPointsFromList(ObjectRefList& list) {
  m_points.clear();
  for (ObjectRefEntry* e = list.FirstEntry(); e; e = list.NextEntry()) {
    const auto [x, y] = e->GetPair();
    m_points.push_back({x, y});
  }
}

}  // namespace vorrel
