// The start of a walk by hand: a manual path filed and named the way the
// engines file theirs.

#include "engine/model/analysis_data.h"

#include "engine/analyzer/path_group_text.h"
#include "engine/platform/message_beep.h"

#include <memory>

namespace vorrel {

AnalysisPath* AnalysisData::StartManualPath() {
  // The walk follows the lines as the layers have them now.
  BuildBranchRecords();
  m_candidates.clear();
  m_nextCandidate = nullptr;
  m_previousCandidate = nullptr;
  PathGroup* group = nullptr;
  if (GetCurrentGroupKind() == AnalysisPath::kManualKind && m_selectedList != AnalysisPath::kManualKind) {
    GroupList& manual = GetGroupList(AnalysisPath::kManualKind);
    const AnalysisPath* current = GetCurrentPath();
    for (const auto& each : manual) {
      if (m_selectedGroup >= 0 ? each->GetId() == m_selectedGroup : each->Contains(current)) group = each.get();
    }
    if (!group) MessageBeep();
  }
  if (!group) group = AddGroup(AnalysisPath::kManualKind, std::make_unique<PathGroup>());
  WritePathGroupText(*group, *this, AnalysisPath::kManualKind, 0, false, 0, 0);
  AnalysisPath* path = AddNewPath();
  if (!path) return nullptr;
  path->SetRecording(1);
  path->SetKind(AnalysisPath::kManualKind);
  FilePathInGroup(*group, *path);
  Renumber();
  m_selectedPath = m_currentPath;
  return path;
}

}  // namespace vorrel
