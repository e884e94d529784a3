#pragma once

// The script depths of a layer read as GOTO logic. Such a layer hangs a box
// under the box whose GOTO line reaches it (a join); the script that builds
// it again lists the boxes in their order, and a join stands where its
// LABEL line stood, at a depth the tree does not give. Each join takes the
// outermost depth at which the script builds the same tree again, the
// depth of the step it follows as the script reads without GOTO logic.

namespace vorrel {

class BoxList;
class LineList;

// The boxes in list order, each parent before its children, with the depths
// of their tree; the joins and the boxes under them are given their script
// depths.
void SetGotoJoinDepths(BoxList& boxes, LineList& gotoLines);

}  // namespace vorrel
