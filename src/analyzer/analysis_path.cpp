#include "analyzer/analysis_path.h"

#include <algorithm>

namespace vorrel {

bool AnalysisPath::Contains(const Box* box) const {
  return std::find(m_steps.begin(), m_steps.end(), box) != m_steps.end();
}

void AnalysisPath::ClearSteps() {
  m_steps.clear();
  m_storedPairs.clear();
  m_visitCounts.clear();
}

}  // namespace vorrel
