#pragma once

// An array of box pointers that owns nothing: the analyzer's runs and the
// group picks of the branch records fill it.

#include <algorithm>
#include <vector>

namespace vorrel {

class Box;

class BoxArray : public std::vector<Box*> {
 public:
  using std::vector<Box*>::vector;

  // False for null.
  bool Contains(const Box* box) const { return box && std::find(begin(), end(), box) != end(); }
};

}  // namespace vorrel
