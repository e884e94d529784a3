#pragma once

// Finding the next box with branches along a layer's box list: the one
// after (or before) a box that has more than one branch and, when asked,
// whose percentages do not add up. The Probabilities window walks a layer
// with it.

#include <vector>

namespace vorrel {

class Box;
class BoxList;

// Null when no other box qualifies, or when from is not in the list. With
// wrap the search goes on from the other end of the list up to from.
Box* FindBranchingBox(BoxList& boxes, const Box* from, bool forward, bool unbalancedOnly, bool wrap);

}  // namespace vorrel
