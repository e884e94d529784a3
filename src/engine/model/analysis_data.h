#pragma once

// Every path of a document that the analyzer generated, simulated or
// recorded, filed in named groups of three lists (analysis, simulation,
// manual), with the document's analysis settings: the termination condition
// and the chosen start and end boxes. The layer list embeds one and shares
// it with all its layers. Paths hold box pointers, so the box lists tell it
// before boxes go. The engines that work on it (generation, simulation,
// play and the start of a walk by hand) are defined in analyzer/.

#include "engine/model/analysis_path.h"
#include "engine/model/box_array.h"
#include "engine/model/path_group.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace vorrel {

class AnalyzerObserver;
class Archive;
class Box;
class BoxList;
class DiagramModel;
class LayerList;
class PathPlayer;

// What a path generation is asked for.
struct GenerationRequest {
  enum Mode : int { kAllPaths = 0, kTerminatingOnly = 1, kRecursiveOnly = 2, kMostLikelyOnly = 3 };
  int mode = kAllPaths;
  bool useStartAndEndBoxes = false;
  bool allLayers = false;
};

// What a simulation is asked for.
struct SimulationRequest {
  enum TerminateOn : int { kLastCycle = 0, kCondition = 1, kCycleAndCondition = 2 };
  int runs = 1;
  int cycles = 1;
  int terminateOn = kLastCycle;
  bool useStartAndEndBoxes = false;
};

class AnalysisData {
 public:
  using GroupList = std::vector<std::unique_ptr<PathGroup>>;

  AnalysisData() = default;
  ~AnalysisData();
  AnalysisData(const AnalysisData&) = delete;
  AnalysisData& operator=(const AnalysisData&) = delete;

  // --- Paths, in creation order.
  int GetPathCount() const { return static_cast<int>(m_paths.size()); }
  // Null outside the list.
  AnalysisPath* GetPath(int index) const;
  // A new "New Path", appended and made current; null when memory runs out.
  AnalysisPath* AddNewPath();
  AnalysisPath* StartPath() { return AddNewPath(); }
  // A new manual path, recording, filed in a manual group: the selected
  // one or that of the current manual path, else a new one. It becomes
  // current and selected. See analyzer/analysis_data_manual.cpp.
  AnalysisPath* StartManualPath();
  int GetCurrentPathIndex() const { return m_currentPath; }
  // Null when no path is current.
  AnalysisPath* GetCurrentPath() const { return GetPath(m_currentPath); }
  // An index that names no path sets none; 1 when it names one.
  int SetCurrentPath(int index);
  // A new path with the steps and termination of the current one.
  AnalysisPath* DuplicateCurrentPath();
  // The path is kept as a new path (when it has steps); path 0 is current
  // meanwhile.
  void RecordCopyOf(AnalysisPath& path);
  // The path takes the next id of the group and its name, and joins it.
  static void FilePathInGroup(PathGroup& group, AnalysisPath& path);
  // The same with the id given: an engine filing into a group of its own
  // numbers its paths as it goes instead of reading every id per path.
  static void FilePathInGroup(PathGroup& group, AnalysisPath& path, int id);

  // --- What the explorer of paths has selected.
  int GetSelectedPath() const { return m_selectedPath; }
  void SetSelectedPath(int index) { m_selectedPath = index; }
  // A group id, -1 for none.
  int GetSelectedGroupId() const { return m_selectedGroup; }
  void SetSelectedGroupId(int id) { m_selectedGroup = id; }
  // 0 to 2 while a whole list is selected, -1 otherwise.
  int GetSelectedList() const { return m_selectedList; }
  void SetSelectedList(int list) { m_selectedList = list; }
  bool IsTreeDirty() const { return m_treeDirty != 0; }
  void SetTreeDirty(int dirty) { m_treeDirty = dirty; }
  void SetSelectedAll(int selected);
  void SetSelectedByIndexes(const std::vector<int>& indexes);
  bool HasSelectedPaths() const;
  // Appends the steps of every selected path.
  void CollectSelectedSteps(std::vector<Box*>& out) const;

  // --- Groups: list 0 analysis, 1 simulation, 2 manual.
  GroupList& GetGroupList(int kind) { return m_groupLists.at(static_cast<std::size_t>(kind)); }
  const GroupList& GetGroupList(int kind) const { return m_groupLists.at(static_cast<std::size_t>(kind)); }
  int GetGroupCount() const;
  // Takes the group into the list of the kind; returns it.
  PathGroup* AddGroup(int kind, std::unique_ptr<PathGroup> group);
  PathGroup* FindGroupById(int id) const;
  PathGroup* FindGroupOf(const AnalysisPath* path) const;
  PathGroup* GetSelectedGroup() const { return m_selectedGroup < 0 ? nullptr : FindGroupById(m_selectedGroup); }
  // The current path's kind, else the selected list, else the list of the
  // selected group, else -1.
  int GetCurrentGroupKind() const;
  // Numbers the paths by position and the groups across the three lists.
  void Renumber();

  // --- Deleting. A group that loses its last path goes with it.
  void DeletePath(AnalysisPath* path);
  void DeleteSelectedPaths();
  // The current path; else the selected group with its paths; else every
  // group of the selected list.
  void DeleteCurrent();
  void DeletePathsOfKind(int kind);
  void DeleteAll();
  // The walk state back to none: nothing current or selected, no
  // candidates, no walk or play.
  void Reset();
  // Every path and group, the start and end boxes, then Reset.
  void Clear();

  // --- The walk by hand.
  bool IsRecording() const { return m_recording != 0; }
  void SetRecording(int recording) { m_recording = recording; }
  // Where a walk can go from the box: the boxes its lines lead to (none
  // when it hides its lines), the first of them as the next candidate, and
  // where the flow into it comes from as the previous one. Without a box
  // there are none.
  void ComputeCandidates(Box* box);
  const BoxArray& GetCandidates() const { return m_candidates; }
  // The boxes Next step and Previous step select during a walk; null for
  // none.
  Box* GetNextCandidate() const { return m_nextCandidate; }
  void SetNextCandidate(Box* box) { m_nextCandidate = box; }
  Box* GetPreviousCandidate() const { return m_previousCandidate; }
  void SetPreviousCandidate(Box* box) { m_previousCandidate = box; }
  bool IsWalkActive() const { return m_walkActive != 0; }
  void SetWalkActive(int active) { m_walkActive = active; }
  bool IsPlaying() const { return m_playing != 0; }
  void SetPlaying(int playing) { m_playing = playing; }

  // --- The document's settings: the condition that ends a simulation run,
  // the chosen start and end boxes, and the boxes they name while an engine
  // runs.
  const QString& GetTerminationCondition() const { return m_condition; }
  void SetTerminationCondition(const QString& condition) { m_condition = condition; }
  std::vector<BoxLayerPair>& GetStartPairs() { return m_startPairs; }
  std::vector<BoxLayerPair>& GetEndPairs() { return m_endPairs; }
  const std::vector<BoxLayerPair>& GetStartPairs() const { return m_startPairs; }
  const std::vector<BoxLayerPair>& GetEndPairs() const { return m_endPairs; }
  const std::vector<Box*>& GetStartBoxes() const { return m_startBoxes; }
  const std::vector<Box*>& GetEndBoxes() const { return m_endBoxes; }
  // The start boxes of the pairs that name the layer; none for no layer.
  void ResolveStartBoxes(const DiagramModel* layer);
  // The boxes of the end pairs; none when fromPairs is false.
  void ResolveEndBoxes(bool fromPairs = true);
  bool IsEndBox(const Box* box) const;
  bool IsInEndBoxLayer(const Box* box) const;

  // --- The engines.
  // Files every route from the start boxes in a new group of the analysis
  // list; see analyzer/analysis_data_generate.cpp.
  void GeneratePaths(const GenerationRequest& request, AnalyzerObserver& observer);
  // Runs tokens through the current layer and files every run in a new
  // group of the simulation list; see analyzer/analysis_data_simulate.cpp.
  void RunSimulation(const SimulationRequest& request, AnalyzerObserver& observer);

  // The match of a find over the names and descriptions of the paths (in
  // creation order, name then description), then of the groups of the
  // three lists: the first match numbered above the count already
  // reported. An empty text finds nothing; without match case the case of
  // letters does not count. False when there is no such match.
  struct Match {
    bool inDescription = false;
    // The path's index; -1 for a group.
    int pathIndex = -1;
    // The group's list and its position there; -1 for a path.
    int list = -1;
    int groupPosition = -1;
  };
  bool FindMatch(const QString& text, bool matchCase, int reported, Match& match) const;

  // Lights the path (null: the current one) on the diagram step by step,
  // pausing delayMs between steps; a run is replayed from its seed turn by
  // turn. Does nothing while the stop flag is set or without steps; a stop
  // ends it at the next step with the lit boxes kept. The playing flag is
  // on meanwhile. See analyzer/analysis_data_play.cpp.
  void PlayPath(AnalysisPath* path, PathPlayer& player, int delayMs);

  // The branches of every box of every layer as the lines now run.
  void BuildBranchRecords();
  // The totals of every path anew, with the loop counts the layers' scripts
  // give now.
  void RecalculateAll();
  // After the data fields were edited: every path's totals follow their
  // fields of the first layer to their new places; new fields total 0.
  void RemapTotals();
  // The steps of the paths at the indexes, in that order, become the
  // target's steps; its description lists where they came from and it is
  // named "Merge n" with the number of paths of its group. Indexes outside
  // the list are passed over.
  void MergePaths(AnalysisPath* target, const std::vector<int>& indexes);

  // Every path that steps through a marked box of the list loses its steps.
  void InvalidatePathsWithBoxes(BoxList& list);
  // The same for one box.
  void InvalidatePathsWithBox(const Box* box);

  // --- The stored block, in the document's first layer and in undo
  // snapshots. Read raises ArchiveError for a block it cannot read whole;
  // callers Clear first and resolve after.
  void Write(Archive& ar) const;
  void Read(Archive& ar);
  // The stored pairs of every path from its steps, as a writer that keeps
  // them apart from the block wants them.
  void PrepareAllForWriting();
  // Steps and group members from the numbers the block keeps; a path whose
  // layer or box is missing loses its steps.
  void ResolveAfterLoad();

  LayerList* GetLayerList() const { return m_layerList; }
  void SetLayerList(LayerList* layers) { m_layerList = layers; }

 private:
  void RemovePathAt(int index);
  // A cleared path object, a deleted one when there is one.
  std::unique_ptr<AnalysisPath> TakeSparePath();
  void DeleteGroupWithPaths(PathGroup* group);
  void ClampCurrentPath();

  std::vector<std::unique_ptr<AnalysisPath>> m_paths;
  // Deleted paths, kept with the room of their step lists for the paths
  // made next: the engines file paths by the ten thousand, and memory given
  // back after a delete would otherwise be fetched from the system afresh
  // by the next generation, page by page.
  std::vector<std::unique_ptr<AnalysisPath>> m_sparePaths;
  int m_currentPath = -1;
  int m_selectedPath = -1;
  int m_selectedGroup = -1;
  int m_selectedList = -1;
  int m_walkActive = 0;
  int m_treeDirty = 1;
  int m_playing = 0;
  int m_recording = 0;
  std::array<GroupList, AnalysisPath::kKindCount> m_groupLists;
  BoxArray m_candidates;
  Box* m_nextCandidate = nullptr;
  Box* m_previousCandidate = nullptr;
  QString m_condition;
  std::vector<BoxLayerPair> m_startPairs;
  std::vector<BoxLayerPair> m_endPairs;
  std::vector<Box*> m_startBoxes;
  std::vector<Box*> m_endBoxes;
  LayerList* m_layerList = nullptr;
};

}  // namespace vorrel
