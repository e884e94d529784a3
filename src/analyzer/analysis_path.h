#pragma once

// One path of the analyzer: the boxes it steps through, in walk order, with
// the box and layer numbers it keeps for the file and its visit counts.

#include <QtGlobal>

#include <utility>
#include <vector>

namespace vorrel {

class Box;

// A box number within its layer and the layer's number.
using BoxLayerPair = std::pair<qint32, qint32>;

class AnalysisPath {
 public:
  const std::vector<Box*>& GetSteps() const { return m_steps; }
  void AddStep(Box* box) { m_steps.push_back(box); }
  bool Contains(const Box* box) const;

  std::vector<BoxLayerPair>& GetStoredPairs() { return m_storedPairs; }
  std::vector<qint32>& GetVisitCounts() { return m_visitCounts; }

  // The path stays, but loses every step and what was derived from them.
  void ClearSteps();

 private:
  std::vector<Box*> m_steps;  // not owned
  std::vector<BoxLayerPair> m_storedPairs;
  std::vector<qint32> m_visitCounts;
};

}  // namespace vorrel
