#pragma once

// Routines with which the diagram checks add end boxes, test connectivity and
// trim the link list.

namespace scrib {

// Once per run (types 3 and 4 count as done): an "END OF SCRIPT" end box.
void AddEndOfScriptBox(const char* detail);
void AddStopBox(const char* detail);

// A box that a check adds, at the given line (not the pending statement's);
// its index, or -1 when none could be made.
int AddRepairBox(const char* text, int line, int kind, int frame);

// Marks every box reachable from start over enabled links, in either
// direction: bit 2 for the boxes reached, bit 1 for neighbours not yet swept.
void MarkReachableFrom(int start, unsigned char* marks);

// 0 when the first box-count + 1 marks agree, else the index of the first difference + 1.
int FirstDifference(const unsigned char* a, const unsigned char* b);

void DropLinksBeyond(int box);
void ClampLinkCount(int count);
void CheckChoicePlacement();

}  // namespace scrib
