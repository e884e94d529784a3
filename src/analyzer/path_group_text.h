#pragma once

// The name, creation report and filing of a group that an engine makes.

#include <memory>

namespace vorrel {

class AnalysisData;
class AnalysisPath;
class AnalyzerObserver;
class PathGroup;

// "Group n" with n one past the groups of the kind's list (manual groups
// are already in their list), and the report: when it was created, "Most
// Likely" for that mode, runs and cycles of a simulation, and with the
// start and end boxes in use their layer and box numbers.
void WritePathGroupText(PathGroup& group, const AnalysisData& data, int kind, int mode, bool useStartAndEndBoxes,
                        int runs, int cycles);
// The end of a generation or simulation: the work path emptied, the group
// filed in the kind's list when it holds a path, the paths renumbered with
// the last one selected, the Analyzer idle again, the start and end boxes
// looked up again, and the observer told.
void FileEngineGroup(AnalysisData& data, AnalysisPath& scratch, std::unique_ptr<PathGroup> group, int kind,
                     AnalyzerObserver& observer);

}  // namespace vorrel
