// The totals and the average branch probability of a path.

#include "engine/model/analysis_path.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/branch_record.h"
#include "engine/model/data_value_list.h"
#include "engine/model/diagram_model.h"

#include <algorithm>
#include <unordered_map>

namespace vorrel {

namespace {

// How often each box of an analysis path is passed beyond the first time:
// the steps inside a LOOP body repeat with the loop.
std::unordered_map<const Box*, int> LoopRepeats(const std::vector<Box*>& steps) {
  std::unordered_map<const Box*, int> repeats;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Box* loop = steps[i];
    if (!loop->IsLoop()) continue;
    const BranchRecord* record = loop->GetBranchRecord();
    const Box* until = loop->GetFirstChild();
    while (until && until->GetBoxType() != kBoxTypeLoopUntil) until = until->GetNextSibling();
    const int count = record ? record->GetLoopCount() : 0;
    // A count below 2 adds no repeats, and without an UNTIL box the end of the body is unknown.
    if (count < 2 || !until) continue;
    // The body is the run of steps after the loop box up to its UNTIL, or up to the end of the
    // path if the UNTIL is not on it.
    for (std::size_t j = i + 1; j < steps.size() && steps[j] != until; ++j) {
      int& repeat = repeats[steps[j]];
      // The walk itself is the first pass, so a step in a single loop of count 3 stores 2, and
      // ComputeTotals weighs it 1 + 2 = 3.
      repeat += repeat < 2 ? count - 1 : count;
    }
  }
  return repeats;
}

}  // namespace

void AnalysisPath::ComputeTotals() {
  if (m_steps.empty()) return;
  m_totals.clear();
  QList<double> values;
  // The first step fixes the number of fields for the whole path.
  const int fields = m_steps.front()->GetDataValues().GetNumbers(values);
  if (fields == 0) return;
  // A second step without data values also leaves the totals empty, whatever later steps hold.
  if (m_steps.size() > 1 && m_steps[1]->GetDataValues().IsEmpty()) return;
  const std::unordered_map<const Box*, int> repeats =
      m_kind == kAnalysisKind ? LoopRepeats(m_steps) : std::unordered_map<const Box*, int>{};
  // Visit counts take precedence over loop repeats; the two are never combined.
  const bool counted = !m_visitCounts.empty();
  m_totals.assign(static_cast<std::size_t>(fields), 0.0);
  for (std::size_t i = 0; i < m_steps.size(); ++i) {
    double weight = 1;
    if (counted) {
      // Steps beyond the end of the counts weigh 0.
      weight = i < m_visitCounts.size() ? m_visitCounts[i] : 0;
    } else if (const auto it = repeats.find(m_steps[i]); it != repeats.end()) {
      weight += it->second;
    }
    m_steps[i]->GetDataValues().GetNumbers(values);
    // A step with fewer values adds to the leading fields only, and surplus values are ignored.
    const qsizetype n = std::min<qsizetype>(fields, values.size());
    for (qsizetype k = 0; k < n; ++k) m_totals[static_cast<std::size_t>(k)] += weight * values[k];
  }
}

std::vector<double> AnalysisPath::ComputeWhatIfTotals() const {
  std::vector<double> totals;
  for (std::size_t i = 0; i < m_steps.size(); ++i) {
    const DiagramModel* layer = m_steps[i]->GetModel();
    const BoxList* boxes = layer ? layer->GetBoxList() : nullptr;
    const std::vector<double>* values = boxes ? boxes->GetVariations(m_steps[i]) : nullptr;
    if (!values) continue;
    const double weight = m_visitCounts.empty() ? 1 : (i < m_visitCounts.size() ? m_visitCounts[i] : 0);
    // Grows to the longest list met, unlike ComputeTotals. Values {1, 2} at weight 1, then {10,
    // 20, 30} at weight 2, give {21, 42, 60}.
    if (totals.size() < values->size()) totals.resize(values->size(), 0.0);
    for (std::size_t k = 0; k < values->size(); ++k) totals[k] += weight * (*values)[k];
  }
  return totals;
}

void AnalysisPath::ComputeAverageProbability() {
  int sum = 0;
  int count = 0;
  for (std::size_t i = 1; i < m_steps.size(); ++i) {
    const int p = m_steps[i - 1]->GetProbabilityOf(m_steps[i]);
    // Skipped branches do not count in the divisor either: 50, 0 and 25 give 75 / 2 = 37, the
    // fraction being dropped.
    if (p <= 0) continue;
    sum += p;
    ++count;
  }
  m_averageProbability = count > 0 ? sum / count : 0;
}

}  // namespace vorrel
