#pragma once

// A box list's boxes in the order of their first script lines (list order
// among equal lines), for the look-ups of the box a LABEL statement stands
// before. The order is kept from one look-up to the next while the list
// holds the same boxes in the same order and no box's first line has
// changed, so that a caller asking once per GOTO line sorts the boxes once.

#include <QtGlobal>

#include <vector>

namespace vorrel {

class Box;
class BoxList;
class ListElement;

class BoxesByFirstLine {
 public:
  // The order of the list's boxes, made again unless the order made last
  // still holds them; once before a pass of look-ups, since telling costs
  // a walk over the list.
  void Update(BoxList& boxes);
  // The first box in that order whose first line is at least line; null
  // when there is none. The list must not have changed since Update.
  const Box* FirstFrom(int line) const;

 private:

  // The index the order was made from, compared, never followed.
  std::vector<ListElement*> m_index;
  quint64 m_version = 0;
  bool m_valid = false;
  std::vector<const Box*> m_order;
};

}  // namespace vorrel
