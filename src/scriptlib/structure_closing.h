#pragma once

// Closing structures at their end markers, and the checks of a parsed
// diagram that tie, repair or report what the script left open.

#include <cstdio>

namespace scrib {

struct StructureFrame;

// 0, or -1 when the diagram type does not allow the structure (or an error
// was reported before, after which no structure opens or closes).
int CheckDiagramType(int kind);

// Closes the innermost frame (frameIndex -2) or the frames sealed at the
// index; kind is the end marker's StatementKind, 23 when an if's no-part
// begins, -1 for no marker. The number of frames closed, or -1 on a mismatch.
int CloseStructure(int frameIndex, int kind);

// The frame that CloseStructure closed last in this run; null before any.
const StructureFrame* LastClosedFrame();

// Reports the frames still open (or, for the pre-pass, writes their end
// markers into its output); 0, or -1 after the report.
int ReportOpenStructures(std::FILE* prePassOutput = nullptr);

// 0 to go on, 1 to stop the conversion.
int CloseOpenStructures();

// Points gotos at their labels' boxes; 1 when a box had to be added.
int ResolveGotos();

// Forgets the frame closed last; at the start of a pass.
void ResetStructureClosing();

}  // namespace scrib
