/*
 * Keeps boxes and their layer numbers as two parallel lists, which AddStep extends together and
 * ClearSteps empties together, so one step index serves both.
 */
#include "analyzer/analysis_path.h"

#include "model/box.h"

#include <algorithm>

namespace vorrel {

bool AnalysisPath::Contains(const Box* box) const {
  return std::find(m_steps.begin(), m_steps.end(), box) != m_steps.end();
}

void AnalysisPath::AddBox(Box* box, int layerNumber) {
  // A null box adds no step and leaves the path unmodified.
  if (!box) return;
  AddStep(box, layerNumber);
  box->SetState(Box::kPathHighlight, true);
  m_modified = true;
}

int AnalysisPath::GetStepLayer(int step) const {
  if (step < 0 || static_cast<std::size_t>(step) >= m_stepLayers.size()) return -1;
  return m_stepLayers[static_cast<std::size_t>(step)];
}

void AnalysisPath::ClearSteps() {
  m_steps.clear();
  m_stepLayers.clear();
  m_storedPairs.clear();
  m_visitCounts.clear();
}

}  // namespace vorrel
