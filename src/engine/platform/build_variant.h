#pragma once

// Which program this process is: the main program or the read-only viewer.
// The viewer runs the same engine and windows; the few routines that must
// behave differently for it (writing no work spreadsheet, drawing no lock
// icons or grid lines, generating no paths, ...) ask here. The program's
// main sets the variant once, before anything else runs.

namespace vorrel {

enum class BuildVariant { kMain, kViewer };

BuildVariant GetBuildVariant();
void SetBuildVariant(BuildVariant variant);

inline bool IsViewerBuild() { return GetBuildVariant() == BuildVariant::kViewer; }

}  // namespace vorrel
