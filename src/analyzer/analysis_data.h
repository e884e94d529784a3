#pragma once

// Every path of a document that the analyzer generated, simulated or
// recorded, shared by all layers. Paths hold box pointers, so the box lists
// tell it before boxes go.

#include "analyzer/analysis_path.h"

#include <memory>
#include <vector>

namespace vorrel {

class Box;
class BoxList;

class AnalysisData {
 public:
  AnalysisData() = default;
  AnalysisData(const AnalysisData&) = delete;
  AnalysisData& operator=(const AnalysisData&) = delete;

  int GetPathCount() const { return static_cast<int>(m_paths.size()); }
  // Null outside the list.
  AnalysisPath* GetPath(int index) const;
  // Appends a new empty path and makes it the current one.
  AnalysisPath* AddNewPath();
  int GetCurrentPathIndex() const { return m_currentPath; }

  // Every path that steps through a marked box of the list loses its steps.
  void InvalidatePathsWithBoxes(BoxList& list);
  // The same for one box.
  void InvalidatePathsWithBox(const Box* box);

 private:
  std::vector<std::unique_ptr<AnalysisPath>> m_paths;
  int m_currentPath = -1;
};

}  // namespace vorrel
