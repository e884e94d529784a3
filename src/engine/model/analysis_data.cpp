/*
 * Holds a document's analysis paths, files them in the groups of three lists, and tracks the
 * current path, the selection and the walk. m_paths owns the paths while groups point at them, so
 * RemovePathAt takes a path out of its group before it moves the object to the spare pool, which
 * AddNewPath and Read draw on. Steps are box pointers in memory but box and layer numbers in the
 * stored block, so a load runs Clear, Read and then ResolveAfterLoad, which needs the layer list
 * to restore steps. Start and end boxes are likewise kept as number pairs and resolved to pointers
 * on request.
 */
#include "engine/model/analysis_data.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/archive.h"
#include "engine/platform/archive_string.h"
#include "engine/platform/build_variant.h"
#include "engine/platform/message_beep.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace vorrel {

namespace {
// Blocks with more paths than this are not read.
constexpr qint32 kMostStoredPaths = 32000;
// The fewest bytes a path record and a group record take.
constexpr int kLeastPathRecordBytes = 44;
constexpr int kLeastGroupRecordBytes = 24;
}  // namespace

AnalysisData::~AnalysisData() = default;

// An index of -1 gives null like any other bad one, so GetCurrentPath can pass m_currentPath
// unchecked when nothing is current.
AnalysisPath* AnalysisData::GetPath(int index) const {
  if (index < 0 || index >= GetPathCount()) return nullptr;
  return m_paths[static_cast<std::size_t>(index)].get();
}

// The list and the current index change after the last call that can throw, so when memory runs
// out both stay as they were.
AnalysisPath* AnalysisData::AddNewPath() {
  try {
    std::unique_ptr<AnalysisPath> path = TakeSparePath();
    path->InitNew();
    // The count before the append is the position the path is about to take.
    path->SetIndex(GetPathCount());
    m_paths.push_back(std::move(path));
  } catch (const std::bad_alloc&) {
    MessageBeep();
    return nullptr;
  }
  m_currentPath = GetPathCount() - 1;
  return m_paths.back().get();
}

std::unique_ptr<AnalysisPath> AnalysisData::TakeSparePath() {
  if (m_sparePaths.empty()) return std::make_unique<AnalysisPath>();
  std::unique_ptr<AnalysisPath> path = std::move(m_sparePaths.back());
  m_sparePaths.pop_back();
  // A spare still carries what it held when it was deleted, so it must be cleared before it is
  // handed out.
  path->ClearForReuse();
  return path;
}

int AnalysisData::SetCurrentPath(int index) {
  m_currentPath = GetPath(index) ? index : -1;
  return m_currentPath >= 0 ? 1 : 0;
}

AnalysisPath* AnalysisData::DuplicateCurrentPath() {
  // Fetched before AddNewPath, which makes the copy current. The pointer survives growth of
  // m_paths because the vector holds owning pointers, not the paths themselves. With no current
  // path the result is a blank new path.
  AnalysisPath* source = GetCurrentPath();
  AnalysisPath* copy = AddNewPath();
  if (copy && source) copy->CopyFrom(*source);
  return copy;
}

void AnalysisData::RecordCopyOf(AnalysisPath& path) {
  // A path without steps leaves path 0 current, or none when the list is empty; otherwise
  // AddNewPath makes the copy current.
  SetCurrentPath(0);
  if (path.GetSteps().empty()) return;
  if (AnalysisPath* copy = AddNewPath()) copy->CopyFrom(path);
  m_treeDirty = 1;
}

void AnalysisData::FilePathInGroup(PathGroup& group, AnalysisPath& path) {
  FilePathInGroup(group, path, group.GetNextId());
}

// The group stores a bare pointer, so m_paths must own the path for as long as it is filed. File a
// path in one group at most: FindGroupOf and RemovePathAt stop at the first group that holds it.
void AnalysisData::FilePathInGroup(PathGroup& group, AnalysisPath& path, int id) {
  path.SetId(id);
  path.SetNumberedName(
      AnalyzerText(path.GetKind() == AnalysisPath::kSimulationKind ? kRunNameTextId : kPathNameTextId), id);
  group.GetPaths().push_back(&path);
}

void AnalysisData::SetSelectedAll(int selected) {
  for (const auto& path : m_paths) path->SetSelected(selected);
}

void AnalysisData::SetSelectedByIndexes(const std::vector<int>& indexes) {
  // This adds to the selection already there; to end up with just these paths, call
  // SetSelectedAll(0) first. Indexes that name no path are skipped.
  for (int index : indexes) {
    if (AnalysisPath* path = GetPath(index)) path->SetSelected(1);
  }
}

bool AnalysisData::HasSelectedPaths() const {
  return std::any_of(m_paths.begin(), m_paths.end(), [](const auto& path) { return path->IsSelected(); });
}

void AnalysisData::CollectSelectedSteps(std::vector<Box*>& out) const {
  for (const auto& path : m_paths) {
    if (path->IsSelected()) out.insert(out.end(), path->GetSteps().begin(), path->GetSteps().end());
  }
}

int AnalysisData::GetGroupCount() const {
  int count = 0;
  for (const GroupList& list : m_groupLists) count += static_cast<int>(list.size());
  return count;
}

// The group keeps the id it came with until Renumber. The returned pointer stays valid while the
// list grows, and a kind outside the three lists makes GetGroupList throw.
PathGroup* AnalysisData::AddGroup(int kind, std::unique_ptr<PathGroup> group) {
  GroupList& list = GetGroupList(kind);
  list.push_back(std::move(group));
  return list.back().get();
}

PathGroup* AnalysisData::FindGroupById(int id) const {
  for (const GroupList& list : m_groupLists) {
    for (const auto& group : list) {
      if (group->GetId() == id) return group.get();
    }
  }
  return nullptr;
}

PathGroup* AnalysisData::FindGroupOf(const AnalysisPath* path) const {
  for (const GroupList& list : m_groupLists) {
    for (const auto& group : list) {
      if (group->Contains(path)) return group.get();
    }
  }
  return nullptr;
}

// A selected group id that no longer names a group ends in -1, the same as no selection.
int AnalysisData::GetCurrentGroupKind() const {
  if (const AnalysisPath* path = GetCurrentPath()) return path->GetKind();
  if (m_selectedList >= 0) return m_selectedList;
  if (const PathGroup* selected = GetSelectedGroup()) {
    for (int kind = 0; kind < AnalysisPath::kKindCount; ++kind) {
      for (const auto& group : GetGroupList(kind)) {
        if (group.get() == selected) return kind;
      }
    }
  }
  return -1;
}

// Group ids run on from list to list: with 2 analysis, 1 simulation and 3 manual groups they
// become 0 to 1, 2, and 3 to 5. An id remembered from before may name another group afterwards.
void AnalysisData::Renumber() {
  for (int i = 0; i < GetPathCount(); ++i) m_paths[static_cast<std::size_t>(i)]->SetIndex(i);
  int id = 0;
  for (GroupList& list : m_groupLists) {
    for (auto& group : list) group->SetId(id++);
  }
}

// Leaves m_currentPath alone, so callers must adjust it themselves. The object goes to the spares
// instead of being freed, but it must leave its group first, or the group would keep pointing at a
// path that is later reused.
void AnalysisData::RemovePathAt(int index) {
  AnalysisPath* path = GetPath(index);
  if (!path) return;
  for (GroupList& list : m_groupLists) {
    const auto it = std::find_if(list.begin(), list.end(), [path](const auto& group) { return group->Contains(path); });
    if (it == list.end()) continue;
    (*it)->Remove(path);
    // Keeps the rule that no list holds an empty group. The erase frees the group and invalidates
    // the iterator, hence the break right after.
    if ((*it)->GetPathCount() == 0) list.erase(it);
    break;
  }
  m_sparePaths.push_back(std::move(m_paths[static_cast<std::size_t>(index)]));
  m_paths.erase(m_paths.begin() + index);
  for (int i = index; i < GetPathCount(); ++i) m_paths[static_cast<std::size_t>(i)]->SetIndex(i);
}

void AnalysisData::DeletePath(AnalysisPath* path) {
  const auto it = std::find_if(m_paths.begin(), m_paths.end(), [path](const auto& p) { return p.get() == path; });
  if (it == m_paths.end()) return;
  const int index = static_cast<int>(it - m_paths.begin());
  RemovePathAt(index);
  // Keeps the same path current when an earlier one goes: with path 3 current, deleting path 1
  // makes it 2. When the current path itself goes, its successor slides into the index, or the
  // clamp moves to the new last path.
  if (m_currentPath > index) --m_currentPath;
  ClampCurrentPath();
}

// With no paths left the result is -1, the value for no current path.
void AnalysisData::ClampCurrentPath() {
  if (m_currentPath >= GetPathCount()) m_currentPath = GetPathCount() - 1;
}

void AnalysisData::DeleteSelectedPaths() {
  // Runs from the end because a removal shifts the later paths down; the indexes still to be
  // visited stay correct.
  for (int i = GetPathCount() - 1; i >= 0; --i) {
    if (m_paths[static_cast<std::size_t>(i)]->IsSelected()) RemovePathAt(i);
  }
  ClampCurrentPath();
  m_selectedPath = m_currentPath;
  m_treeDirty = 1;
}

void AnalysisData::DeleteGroupWithPaths(PathGroup* group) {
  // The last path takes the group with it.
  while (group) {
    AnalysisPath* path = group->GetPaths().back();
    // Read before DeletePath, since removing the last path frees the group and it cannot be asked
    // afterwards.
    const bool last = group->GetPathCount() == 1;
    DeletePath(path);
    if (last) break;
  }
}

void AnalysisData::DeleteCurrent() {
  if (GetCurrentPath()) {
    RemovePathAt(m_currentPath);
    ClampCurrentPath();
    m_selectedPath = m_currentPath;
  } else if (PathGroup* group = GetSelectedGroup()) {
    DeleteGroupWithPaths(group);
    m_selectedGroup = -1;
  } else if (m_selectedList >= 0 && m_selectedList < AnalysisPath::kKindCount) {
    // The loop ends because each group leaves the list together with its last path, so the front
    // is a different group every time.
    GroupList& list = GetGroupList(m_selectedList);
    while (!list.empty()) DeleteGroupWithPaths(list.front().get());
  }
  m_treeDirty = 1;
}

void AnalysisData::DeletePathsOfKind(int kind) {
  if (kind < 0 || kind >= AnalysisPath::kKindCount) return;
  AnalysisPath* current = GetCurrentPath();
  // The stable partition keeps the remaining paths in creation order. It also leaves whole
  // pointers in the tail, where remove_if would leave moved-from ones, so the deleted paths can go
  // to the spares.
  const auto gone =
      std::stable_partition(m_paths.begin(), m_paths.end(), [kind](const auto& path) { return path->GetKind() != kind; });
  std::move(gone, m_paths.end(), std::back_inserter(m_sparePaths));
  m_paths.erase(gone, m_paths.end());
  GetGroupList(kind).clear();
  m_currentPath = -1;
  // The current path is found again by address, as its index may have changed. If it was among the
  // deleted ones nothing matches and -1 stands.
  for (int i = 0; i < GetPathCount(); ++i) {
    m_paths[static_cast<std::size_t>(i)]->SetIndex(i);
    if (m_paths[static_cast<std::size_t>(i)].get() == current) m_currentPath = i;
  }
  m_treeDirty = 1;
}

void AnalysisData::DeleteAll() {
  m_currentPath = -1;
  // Groups go first, while the paths they point at are still in place.
  for (GroupList& list : m_groupLists) list.clear();
  std::move(m_paths.begin(), m_paths.end(), std::back_inserter(m_sparePaths));
  m_paths.clear();
  m_treeDirty = 1;
}

void AnalysisData::Reset() {
  m_currentPath = -1;
  m_selectedPath = -1;
  m_selectedGroup = -1;
  m_selectedList = -1;
  m_candidates.clear();
  m_nextCandidate = nullptr;
  m_previousCandidate = nullptr;
  m_walkActive = 0;
  m_playing = 0;
  m_recording = 0;
  m_treeDirty = 1;
}

// The termination condition is kept; Read replaces it.
void AnalysisData::Clear() {
  DeleteAll();
  m_startPairs.clear();
  m_endPairs.clear();
  m_startBoxes.clear();
  m_endBoxes.clear();
  Reset();
}

void AnalysisData::ComputeCandidates(Box* box) {
  m_candidates.clear();
  m_nextCandidate = nullptr;
  m_previousCandidate = nullptr;
  if (!box) return;
  box->CollectLineTargets(m_candidates);
  if (!m_candidates.empty()) m_nextCandidate = m_candidates.front();
  m_previousCandidate = box->GetPreviousInPath();
}

bool AnalysisData::FindMatch(const QString& text, bool matchCase, int reported, Match& match) const {
  if (text.isEmpty()) return false;
  const Qt::CaseSensitivity sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  // Counts matching names and descriptions across the whole search, one per text however often the
  // words occur in it. With reported at 2, the first two matches are passed over and the third is
  // returned, so a caller continues by raising reported, with no position kept here.
  int number = 0;
  // True when the string matches and its number is past those reported.
  const auto next = [&](const QString& searched) { return searched.contains(text, sensitivity) && ++number > reported; };
  for (int i = 0; i < GetPathCount(); ++i) {
    const AnalysisPath& path = *m_paths[static_cast<std::size_t>(i)];
    for (bool description : {false, true}) {
      if (next(description ? path.GetDescription() : path.GetName())) {
        match = Match{description, i, -1, -1};
        return true;
      }
    }
  }
  for (int list = 0; list < AnalysisPath::kKindCount; ++list) {
    const GroupList& groups = GetGroupList(list);
    for (int position = 0; position < static_cast<int>(groups.size()); ++position) {
      const PathGroup& group = *groups[static_cast<std::size_t>(position)];
      for (bool description : {false, true}) {
        if (next(description ? group.GetDescription() : group.GetName())) {
          match = Match{description, -1, list, position};
          return true;
        }
      }
    }
  }
  return false;
}

void AnalysisData::ResolveStartBoxes(const DiagramModel* layer) {
  m_startBoxes.clear();
  if (!m_layerList || !layer) return;
  const int layerNumber = m_layerList->PositionOf(layer);
  for (const auto& [boxNumber, pairLayer] : m_startPairs) {
    if (pairLayer != layerNumber) continue;
    if (Box* box = m_layerList->GetBoxAt(boxNumber, layerNumber)) m_startBoxes.push_back(box);
  }
}

void AnalysisData::ResolveEndBoxes(bool fromPairs) {
  m_endBoxes.clear();
  if (!m_layerList || !fromPairs) return;
  for (const auto& [boxNumber, layerNumber] : m_endPairs) {
    // A pair is just numbers and can name a layer that is not there, so the range is checked
    // before the lookup.
    if (layerNumber < 0 || layerNumber >= m_layerList->GetLayerCount()) continue;
    if (Box* box = m_layerList->GetBoxAt(boxNumber, layerNumber)) m_endBoxes.push_back(box);
  }
}

bool AnalysisData::IsEndBox(const Box* box) const {
  return std::find(m_endBoxes.begin(), m_endBoxes.end(), box) != m_endBoxes.end();
}

bool AnalysisData::IsInEndBoxLayer(const Box* box) const {
  const DiagramModel* layer = box ? box->GetModel() : nullptr;
  return layer && std::any_of(m_endBoxes.begin(), m_endBoxes.end(),
                              [layer](const Box* end) { return end->GetModel() == layer; });
}

void AnalysisData::BuildBranchRecords() {
  if (!m_layerList) return;
  for (int i = 0; i < m_layerList->GetLayerCount(); ++i) {
    DiagramModel* layer = m_layerList->GetAt(i);
    if (BoxList* boxes = layer ? layer->GetBoxList() : nullptr) boxes->BuildBranchRecords(layer->GetStatements());
  }
}

void AnalysisData::RecalculateAll() {
  if (m_paths.empty()) return;
  // Branch records are rebuilt in the viewer too; the early return below skips just the totals.
  BuildBranchRecords();
  // The viewer shows each path's totals as the document stored them.
  if (IsViewerBuild()) return;
  for (const auto& path : m_paths) path->ComputeTotals();
}

void AnalysisData::RemapTotals() {
  const DiagramModel* first = m_layerList ? m_layerList->GetAt(0) : nullptr;
  if (!first) return;
  std::vector<int> previous;
  const DataFieldList& fields = first->GetDataFields();
  for (const DataField* f = fields.GetFirstField(); f; f = DataFieldList::GetNextField(f))
    previous.push_back(f->GetPreviousPosition());
  for (const auto& path : m_paths) {
    // A copy is needed because totals below refers to the same vector, which assign overwrites.
    // For example, totals 10, 20, 30 with previous positions 2, 0, -1 become 30, 10, 0.
    const std::vector<double> old = path->GetTotals();
    std::vector<double>& totals = path->GetTotals();
    totals.assign(previous.size(), 0.0);
    for (std::size_t j = 0; j < previous.size(); ++j) {
      const int from = previous[j];
      if (from >= 0 && from < static_cast<int>(old.size())) totals[j] = old[static_cast<std::size_t>(from)];
    }
  }
}

void AnalysisData::MergePaths(AnalysisPath* target, const std::vector<int>& indexes) {
  if (!target || m_paths.empty() || indexes.empty()) return;
  const QString lineEnd = QStringLiteral("\r\n");
  QString description = AnalyzerText(kMergedPathsTextId) + lineEnd;
  // Collected in a separate list, starting with the target's own steps, because ClearSteps empties
  // the target and its index may be among the sources.
  std::vector<Box*> steps = target->GetSteps();
  for (int index : indexes) {
    const AnalysisPath* source = GetPath(index);
    if (!source) continue;
    steps.insert(steps.end(), source->GetSteps().begin(), source->GetSteps().end());
    const PathGroup* group = FindGroupOf(source);
    const int listText = source->GetKind() == AnalysisPath::kAnalysisKind ? kAnalysisListTextId
                                                                           : kAnalysisListTextId + AnalysisPath::kManualKind;
    description += AnalyzerText(listText) + u' ' + (group ? group->GetName() : QString()) + u' ' +
                   source->GetName() + lineEnd;
  }
  target->ClearSteps();
  for (Box* box : steps) target->AddStep(box);
  const PathGroup* own = FindGroupOf(target);
  target->SetName(AnalyzerText(kMergeNameTextId).arg(own ? own->GetPathCount() : 0));
  target->SetDescription(description);
}

void AnalysisData::InvalidatePathsWithBoxes(BoxList& list) {
  for (Box* box : list.GetBoxes()) {
    if (box->IsMarked()) InvalidatePathsWithBox(box);
  }
}

// An affected path loses its whole step list but stays in m_paths and in its group.
void AnalysisData::InvalidatePathsWithBox(const Box* box) {
  // The walk must not offer a box that goes.
  if (m_nextCandidate == box) m_nextCandidate = nullptr;
  if (m_previousCandidate == box) m_previousCandidate = nullptr;
  std::erase(m_candidates, box);
  for (const auto& path : m_paths) {
    if (path->Contains(box)) path->ClearSteps();
  }
}

// --- The stored block.

void AnalysisData::Write(Archive& ar) const {
  ar.WriteInt32(GetPathCount());
  WriteArchiveString(ar, m_condition);
  // Without paths the block ends after the condition, and the groups and the start and end pairs
  // are not written. Read stops at the same point for a count below 1, so the two must change
  // together.
  if (m_paths.empty()) return;
  for (const auto& path : m_paths) path->Write(ar);
  for (const GroupList& list : m_groupLists) {
    ar.WriteInt32(static_cast<qint32>(list.size()));
    for (const auto& group : list) group->Write(ar);
  }
  WriteBoxLayerPairs(ar, m_startPairs);
  WriteBoxLayerPairs(ar, m_endPairs);
}

void AnalysisData::PrepareAllForWriting() {
  for (const auto& path : m_paths) path->FillStoredPairs();
}

void AnalysisData::Read(Archive& ar) {
  const qint32 count = ar.ReadInt32();
  QString condition = ReadArchiveString(ar);
  if (count < 1 || count > kMostStoredPaths) {
    m_condition = condition;
    return;
  }
  // Checked before anything is reserved, so a damaged count cannot ask for more paths than the
  // bytes could hold: 1000 paths need at least 44000 bytes left.
  if (qint64(count) * kLeastPathRecordBytes > ar.Remaining()) throw ArchiveError("analysis block past its end");
  // Everything is read aside first, so that a damaged block leaves nothing
  // half read.
  std::vector<std::unique_ptr<AnalysisPath>> paths;
  paths.reserve(static_cast<std::size_t>(count));
  for (qint32 i = 0; i < count; ++i) {
    std::unique_ptr<AnalysisPath> path = TakeSparePath();
    path->SetIndex(i);
    path->Read(ar);
    paths.push_back(std::move(path));
  }
  std::array<GroupList, AnalysisPath::kKindCount> lists;
  for (GroupList& list : lists) {
    const qint32 groups = ReadAnalysisCount(ar, kLeastGroupRecordBytes);
    for (qint32 i = 0; i < groups; ++i) list.push_back(std::make_unique<PathGroup>());
    for (auto& group : list) group->Read(ar);
  }
  std::vector<BoxLayerPair> startPairs;
  std::vector<BoxLayerPair> endPairs;
  ReadBoxLayerPairs(ar, startPairs);
  ReadBoxLayerPairs(ar, endPairs);
  // From here on the members are replaced. An ArchiveError thrown earlier leaves the document's
  // paths, groups, pairs and condition untouched.
  m_condition = condition;
  m_paths = std::move(paths);
  m_groupLists = std::move(lists);
  m_startPairs = std::move(startPairs);
  m_endPairs = std::move(endPairs);
}

// Runs after Read, when paths hold number pairs and groups hold path indexes. A path whose pairs
// do not resolve causes a beep, and the loading goes on.
void AnalysisData::ResolveAfterLoad() {
  for (const auto& path : m_paths) {
    if (path->GetStoredPairs().empty()) continue;
    if (!m_layerList) {
      path->ClearSteps();
      continue;
    }
    if (!path->ResolvePairs(*m_layerList)) MessageBeep();
  }
  // Lists the paths in stored order, because a group's indexes are positions in that order.
  // Nothing may add, remove or move paths between Read and this point.
  std::vector<AnalysisPath*> paths;
  paths.reserve(m_paths.size());
  for (const auto& path : m_paths) paths.push_back(path.get());
  for (GroupList& list : m_groupLists) {
    for (auto& group : list) group->ResolveIndexes(paths);
    // A group whose every index was bad would be an empty group, which the
    // lists never hold.
    std::erase_if(list, [](const auto& group) { return group->GetPathCount() == 0; });
  }
  // Comes last so that the ids have no gaps where empty groups were dropped.
  Renumber();
}

}  // namespace vorrel
