#pragma once

// The name and creation report of a group that an engine makes.

namespace vorrel {

class AnalysisData;
class PathGroup;

// "Group n" with n one past the groups of the kind's list (manual groups
// are already in their list), and the report: when it was created, "Most
// Likely" for that mode, runs and cycles of a simulation, and with the
// start and end boxes in use their layer and box numbers.
void WritePathGroupText(PathGroup& group, const AnalysisData& data, int kind, int mode, bool useStartAndEndBoxes,
                        int runs, int cycles);

}  // namespace vorrel
