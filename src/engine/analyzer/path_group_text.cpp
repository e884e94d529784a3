/*
 * Builds the name and report text of a finished path group, shares step descriptions between
 * paths, and files the group in the analysis data. The report is collected in one string and
 * handed to the group at the end. Filing runs in a fixed order: the group goes in before paths are
 * renumbered and one is selected, and the observer hears of it last.
 */
#include "engine/analyzer/path_group_text.h"

#include "engine/analyzer/analyzer_idle.h"
#include "engine/analyzer/analyzer_observer.h"
#include "engine/model/analysis_data.h"
#include "engine/model/analysis_path.h"
#include "engine/model/path_group.h"
#include "engine/util/file_functions.h"

namespace vorrel {

namespace {
constexpr int kMostLikelyMode = 3;
const QString kGroupLineEnd = QStringLiteral("\r\n");

// Each pair holds the box first but prints the layer first, so box 7 on layer 2 becomes "L2:B7".
// An empty list leaves out its heading too.
void AppendPairLines(QString& text, int headingId, const std::vector<BoxLayerPair>& pairs) {
  if (pairs.empty()) return;
  text += AnalyzerText(headingId) + u' ' + kGroupLineEnd;
  for (const auto& [box, layer] : pairs) text += QStringLiteral("L%1:B%2").arg(layer).arg(box) + kGroupLineEnd;
}
}  // namespace

void WritePathGroupText(PathGroup& group, const AnalysisData& data, int kind, int mode, bool useStartAndEndBoxes,
                        int runs, int cycles) {
  // With three groups in the list, a manual group is already the third and becomes 3, while
  // another kind is still unfiled and becomes 4.
  int number = static_cast<int>(data.GetGroupList(kind).size());
  if (kind != AnalysisPath::kManualKind) ++number;
  group.SetName(AnalyzerText(kGroupWordTextId) + QStringLiteral(" %1").arg(number));
  QString text = AnalyzerText(kCreatedTextId) + FormatCurrentDateTime() + kGroupLineEnd;
  if (mode == kMostLikelyMode) text += AnalyzerText(kMostLikelyTextId) + kGroupLineEnd;
  if (kind == AnalysisPath::kSimulationKind)
    text += AnalyzerText(kRunsCyclesTextId).arg(runs).arg(cycles) + kGroupLineEnd;
  if (useStartAndEndBoxes) {
    AppendPairLines(text, kStartPairsTextId, data.GetStartPairs());
    AppendPairLines(text, kEndPairsTextId, data.GetEndPairs());
  }
  group.SetDescription(text);
}

void FiledPathDescriptions::Describe(AnalysisPath& path) {
  const std::pair<int, int> key(path.GetTermination(), path.GetStepCount());
  auto it = m_texts.find(key);
  // The text is composed only for the first path with this termination and step count; later ones
  // find it in the map.
  if (it == m_texts.end()) it = m_texts.emplace(key, AnalysisPath::DescribeSteps(key.first, key.second)).first;
  path.SetDescription(it->second);
}

void FileEngineGroup(AnalysisData& data, AnalysisPath& scratch, std::unique_ptr<PathGroup> group, int kind,
                     AnalyzerObserver& observer) {
  scratch.ClearSteps();
  // A null or empty group is not filed and is destroyed on return; the steps below run all the
  // same.
  if (group && group->GetPathCount() > 0) data.AddGroup(kind, std::move(group));
  data.Renumber();
  // Selects by index, so with no paths at all the selection becomes -1.
  data.SetSelectedPath(data.GetPathCount() - 1);
  SetAnalyzerIdle(1);
  data.ResolveStartBoxes(nullptr);
  data.ResolveEndBoxes(false);
  data.SetTreeDirty(1);
  observer.End();
}

}  // namespace vorrel
