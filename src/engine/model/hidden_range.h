#pragma once

#include "engine/util/list_element.h"

namespace vorrel {

// A run of invisible boxes of a box list: the position of the last visible
// box before it (0 at the top of the list) and of its last box. The Editor
// folds the script lines of such runs.
class HiddenRange : public ListElement {
 public:
  HiddenRange(int before, int last) : m_before(before), m_last(last) {}

  int GetBefore() const { return m_before; }
  int GetLast() const { return m_last; }

 private:
  int m_before;
  int m_last;
};

}  // namespace vorrel
