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
  // The first box in that order whose first line is at least line; null
  // when there is none.
  const Box* FirstFrom(BoxList& boxes, int line);

 private:
  // The boxes of the list's index, sorted, unless the order made last
  // still holds them.
  void Update(const std::vector<ListElement*>& index, quint64 version);

  // The index the order was made from, compared, never followed.
  std::vector<ListElement*> m_index;
  quint64 m_version = 0;
  bool m_valid = false;
  std::vector<const Box*> m_order;
};

}  // namespace vorrel
