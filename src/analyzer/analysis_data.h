#pragma once

// Every path of a document that the analyzer generated, simulated or
// recorded, shared by all layers. Paths hold box pointers, so the box lists
// tell it before boxes go.

#include "analyzer/analysis_path.h"
#include "model/box_array.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace vorrel {

class Archive;
class Box;
class BoxList;
class LayerList;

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
  // Null when no path is current.
  AnalysisPath* GetCurrentPath() const { return GetPath(m_currentPath); }
  // A new empty path, made current.
  AnalysisPath* StartPath() { return AddNewPath(); }
  // The index becomes current when it names a path; 1 then.
  int SetCurrentPath(int index);
  // The current path goes; the one before it becomes current.
  void DeleteCurrentPath();
  // Every path goes; no path, group item or candidate is current.
  void DeleteAllPaths();
  // No paths or groups, nothing current, no candidates, nothing recording
  // or playing, no termination condition.
  void Reset();

  // --- Groups of paths, by name, with the current group and the current
  // item of it (-1 for none). Their items and totals are the Analyzer
  // view's.
  int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
  const QString& GetGroupName(int index) const { return m_groups.at(index); }
  // Appends a group and makes it current; its index.
  int AddGroup(const QString& name);
  int GetCurrentGroupIndex() const { return m_currentGroup; }
  // The index becomes current when it names a group (-1 for none).
  void SetCurrentGroup(int index);
  int GetCurrentItemIndex() const { return m_currentItem; }
  void SetCurrentItem(int index) { m_currentItem = index; }
  // The current group goes; no group or item is current.
  void DeleteCurrentGroup();
  // Nothing current: no path, group or item.
  void ClearCurrent();
  // The condition that ends a simulation run, over the data fields.
  const QString& GetTerminationCondition() const { return m_terminationCondition; }
  void SetTerminationCondition(const QString& condition) { m_terminationCondition = condition; }
  // Set while clicks on boxes record the current path.
  bool IsRecording() const { return m_recording != 0; }
  void SetRecording(int recording) { m_recording = recording; }
  // The boxes the lines from the current path's last box lead to: where a
  // recorded path can go next.
  void SetCandidates();
  const BoxArray& GetCandidates() const { return m_candidates; }
  // Paths read from a file keep box and layer numbers; their steps become
  // the boxes of the owning layer list again.
  void ResolveAfterLoad();

  // Every path that steps through a marked box of the list loses its steps.
  void InvalidatePathsWithBoxes(BoxList& list);
  // The same for one box.
  void InvalidatePathsWithBox(const Box* box);

  // --- The stored block. Paths have no stored form yet: the block is an
  // empty path count, and reading refuses any other count.
  void Write(Archive& ar) const;
  // Raises ArchiveError for a block it cannot read. Callers Reset first.
  void Read(Archive& ar);

  // --- The state the layers ask about, and the owning layer list.
  // 1 while a manual path is being recorded, and while a path is played.
  bool IsWalkActive() const { return m_walkActive != 0; }
  void SetWalkActive(int active) { m_walkActive = active; }
  bool IsPlaying() const { return m_playing != 0; }
  void SetPlaying(int playing) { m_playing = playing; }
  LayerList* GetLayerList() const { return m_layerList; }
  void SetLayerList(LayerList* layers) { m_layerList = layers; }

 private:
  std::vector<std::unique_ptr<AnalysisPath>> m_paths;
  int m_currentPath = -1;
  int m_recording = 0;
  BoxArray m_candidates;
  int m_walkActive = 0;
  int m_playing = 0;
  LayerList* m_layerList = nullptr;
  QStringList m_groups;
  int m_currentGroup = -1;
  int m_currentItem = -1;
  QString m_terminationCondition;
};

}  // namespace vorrel
