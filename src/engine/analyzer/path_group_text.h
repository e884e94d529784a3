#pragma once

// The name, creation report and filing of a group that an engine makes.

#include <QString>

#include <map>
#include <memory>
#include <utility>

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
// The descriptions of the paths an engine files. They depend only on how a
// path ended and on its number of steps, so the many paths of one run of an
// engine share a few texts instead of each keeping its own copy.
class FiledPathDescriptions {
 public:
  void Describe(AnalysisPath& path);

 private:
  std::map<std::pair<int, int>, QString> m_texts;
};

// The end of a generation or simulation: the work path emptied, the group
// filed in the kind's list when it holds a path, the paths renumbered with
// the last one selected, the Analyzer idle again, the start and end boxes
// looked up again, and the observer told.
void FileEngineGroup(AnalysisData& data, AnalysisPath& scratch, std::unique_ptr<PathGroup> group, int kind,
                     AnalyzerObserver& observer);

}  // namespace vorrel
