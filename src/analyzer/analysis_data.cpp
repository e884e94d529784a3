/*
 * Keeps a document's paths and group names in lists, with an index for what is current in each. An
 * index of -1 means none, and GetPath turns it, like any index outside the list, into null, so
 * callers test the pointer. Steps point at boxes owned elsewhere: invalidation must run before a
 * box goes, and ResolveAfterLoad needs the layer list set first.
 */
#include "analyzer/analysis_data.h"

#include "model/box.h"
#include "model/box_list.h"
#include "model/layer_list.h"
#include "platform/archive.h"

namespace vorrel {

AnalysisPath* AnalysisData::GetPath(int index) const {
  if (index < 0 || index >= GetPathCount()) return nullptr;
  return m_paths[static_cast<std::size_t>(index)].get();
}

AnalysisPath* AnalysisData::AddNewPath() {
  m_paths.push_back(std::make_unique<AnalysisPath>());
  m_currentPath = GetPathCount() - 1;
  return m_paths.back().get();
}

int AnalysisData::SetCurrentPath(int index) {
  if (!GetPath(index)) return 0;
  m_currentPath = index;
  return 1;
}

void AnalysisData::DeleteCurrentPath() {
  if (!GetPath(m_currentPath)) return;
  m_paths.erase(m_paths.begin() + m_currentPath);
  // With three paths and index 1 current, path 1 goes and 0 becomes current. When path 0 goes, the
  // result is -1, so no path is current even if others remain.
  --m_currentPath;
}

void AnalysisData::DeleteAllPaths() {
  m_paths.clear();
  m_candidates.clear();
  ClearCurrent();
}

int AnalysisData::AddGroup(const QString& name) {
  m_groups.append(name);
  m_currentGroup = GetGroupCount() - 1;
  m_currentItem = -1;
  return m_currentGroup;
}

void AnalysisData::SetCurrentGroup(int index) {
  m_currentGroup = index >= 0 && index < GetGroupCount() ? index : -1;
  m_currentItem = -1;
}

void AnalysisData::DeleteCurrentGroup() {
  if (m_currentGroup < 0 || m_currentGroup >= GetGroupCount()) return;
  m_groups.removeAt(m_currentGroup);
  m_currentGroup = -1;
  m_currentItem = -1;
}

void AnalysisData::ClearCurrent() {
  m_currentPath = -1;
  m_currentGroup = -1;
  m_currentItem = -1;
}

void AnalysisData::Reset() {
  m_paths.clear();
  m_groups.clear();
  m_currentGroup = -1;
  m_currentItem = -1;
  m_terminationCondition.clear();
  m_currentPath = -1;
  m_recording = 0;
  m_walkActive = 0;
  m_playing = 0;
  m_candidates.clear();
}

void AnalysisData::SetCandidates() {
  m_candidates.clear();
  const AnalysisPath* path = GetCurrentPath();
  if (Box* last = path ? path->GetLastBox() : nullptr) last->CollectLineTargets(m_candidates);
}

void AnalysisData::ResolveAfterLoad() {
  if (!m_layerList) return;
  for (const auto& path : m_paths) {
    // Paths that already have steps are left alone, so a second call does not add them twice. A
    // pair whose box is not found is left out.
    if (!path->GetSteps().empty()) continue;
    for (const auto& [boxNumber, layerNumber] : path->GetStoredPairs()) {
      if (Box* box = m_layerList->GetBoxAt(boxNumber, layerNumber)) path->AddStep(box, layerNumber);
    }
  }
}

void AnalysisData::InvalidatePathsWithBoxes(BoxList& list) {
  for (Box* box : list.GetBoxes()) {
    if (box->IsMarked()) InvalidatePathsWithBox(box);
  }
}

void AnalysisData::InvalidatePathsWithBox(const Box* box) {
  for (const auto& path : m_paths) {
    // The emptied path stays in the list, so path indexes keep their meaning.
    if (path->Contains(box)) path->ClearSteps();
  }
}

void AnalysisData::Write(Archive& ar) const { ar.WriteInt32(0); }

void AnalysisData::Read(Archive& ar) {
  if (ar.ReadInt32() != 0) throw ArchiveError("analysis block without a stored form");
}

}  // namespace vorrel
