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
  void AddStep(Box* box, int layerNumber = -1) {
    m_steps.push_back(box);
    m_stepLayers.push_back(layerNumber);
  }
  // A recorded step: the box joins the path on the layer at layerNumber, is
  // highlighted as part of it, and the path counts as modified.
  void AddBox(Box* box, int layerNumber);
  // The layer number of each step added with AddBox, in step order; -1 for
  // steps whose layer is not known.
  int GetStepLayer(int step) const;
  Box* GetLastBox() const { return m_steps.empty() ? nullptr : m_steps.back(); }
  bool IsModified() const { return m_modified; }
  void SetModified(bool modified) { m_modified = modified; }
  bool Contains(const Box* box) const;

  std::vector<BoxLayerPair>& GetStoredPairs() { return m_storedPairs; }
  std::vector<qint32>& GetVisitCounts() { return m_visitCounts; }

  // The path stays, but loses every step and what was derived from them.
  void ClearSteps();

 private:
  std::vector<Box*> m_steps;  // not owned
  std::vector<int> m_stepLayers;
  bool m_modified = false;
  std::vector<BoxLayerPair> m_storedPairs;
  std::vector<qint32> m_visitCounts;
};

}  // namespace vorrel
