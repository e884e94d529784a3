/*
 * Orders a group's paths, computes statistics over their totals and keeps the group in the
 * analysis block. The group holds plain pointers, so its record names paths by index: Read puts
 * the indexes in m_storedIndexes, and ResolveIndexes must be called with the full path list before
 * they become paths. Counts from the archive pass ReadAnalysisCount before memory is reserved for
 * them, so a damaged count raises ArchiveError instead of a huge allocation.
 */
#include "engine/model/path_group.h"

#include "engine/platform/archive.h"
#include "engine/platform/archive_string.h"
#include "engine/platform/file_version.h"

#include <algorithm>
#include <cmath>

namespace vorrel {

namespace {
// Groups keep their sort kind and field from this version on.
constexpr int kFirstGroupSortVersion = 6306;
constexpr int kBytesPerPair = 8;
constexpr int kBytesPerIndex = 4;
}  // namespace

qint32 ReadAnalysisCount(Archive& ar, int bytesPerItem) {
  // The product is taken in 64 bits: a count of 536870912 pairs of 8 bytes is 4294967296, which 32
  // bits cannot hold.
  const qint32 count = ar.ReadInt32();
  if (count < 0 || qint64(count) * bytesPerItem > ar.Remaining()) throw ArchiveError("analysis count out of range");
  return count;
}

void WriteBoxLayerPairs(Archive& ar, const std::vector<BoxLayerPair>& pairs) {
  ar.WriteInt32(static_cast<qint32>(pairs.size()));
  for (const auto& [box, layer] : pairs) {
    ar.WriteInt32(box);
    ar.WriteInt32(layer);
  }
}

void ReadBoxLayerPairs(Archive& ar, std::vector<BoxLayerPair>& pairs) {
  const qint32 count = ReadAnalysisCount(ar, kBytesPerPair);
  // Cleared after the count has passed, so a refused count leaves the caller's pairs as they were.
  pairs.clear();
  pairs.reserve(static_cast<std::size_t>(count));
  for (qint32 i = 0; i < count; ++i) {
    // The box is read in a statement of its own because C++ does not fix the order in which
    // arguments are evaluated; two reads in one call could swap box and layer.
    const qint32 box = ar.ReadInt32();
    pairs.emplace_back(box, ar.ReadInt32());
  }
}

bool PathGroup::Contains(const AnalysisPath* path) const {
  return std::find(m_paths.begin(), m_paths.end(), path) != m_paths.end();
}

bool PathGroup::Remove(const AnalysisPath* path) {
  const auto it = std::find(m_paths.begin(), m_paths.end(), path);
  if (it == m_paths.end()) return false;
  m_paths.erase(it);
  return true;
}

// Ids 2 and 5 give 6; gaps are not filled.
int PathGroup::GetNextId() const {
  int largest = 0;
  for (const AnalysisPath* path : m_paths) largest = std::max(largest, path->GetId());
  return largest + 1;
}

namespace {
// Whether path b must come strictly before path a in the kind's order.
bool ComesBefore(int kind, int field, const AnalysisPath& b, const AnalysisPath& a) {
  // A field that is negative or past a path's totals counts as 0, so paths without it compare as
  // equal to each other.
  const auto total = [field](const AnalysisPath& path) {
    const std::vector<double>& totals = path.GetTotals();
    return field >= 0 && static_cast<std::size_t>(field) < totals.size() ? totals[static_cast<std::size_t>(field)]
                                                                          : 0.0;
  };
  // The comparisons are strict, so equal keys are not exchanged directly. Kinds outside the list
  // sort by id.
  switch (kind) {
    case PathGroup::kCriticalSort:
      return total(b) > total(a);
    case PathGroup::kOptimalSort:
      return total(b) < total(a);
    case PathGroup::kNormalizedSort:
      return b.GetAverageProbability() < a.GetAverageProbability();
    case PathGroup::kShortestSort:
      return b.GetStepCount() < a.GetStepCount();
    case PathGroup::kLongestSort:
      return b.GetStepCount() > a.GetStepCount();
    default:
      return b.GetId() < a.GetId();
  }
}
}  // namespace

void PathGroup::Sort(int kind, int field) {
  m_sortKind = kind;
  m_sortField = field;
  // Exchanges in this order decide where equal keys end up, which the
  // explorer shows; a stable sort would order them differently.
  for (std::size_t i = 0; i < m_paths.size(); ++i) {
    // After pass i, place i holds the path that comes first among the rest. With steps A 3, B 3, C
    // 1 and the shortest first, C changes places with A and the result is C, B, A: the equal A and
    // B have turned round.
    for (std::size_t j = i + 1; j < m_paths.size(); ++j) {
      if (ComesBefore(kind, field, *m_paths[j], *m_paths[i])) std::swap(m_paths[i], m_paths[j]);
    }
  }
}

namespace {
// The statistics over count paths whose totals totalsOf(i) gives; a path
// without a field's total counts 0 for it.
template <typename TotalsOf>
PathGroup::Statistics StatisticsOver(std::size_t count, const TotalsOf& totalsOf, int cyclesPerRun) {
  PathGroup::Statistics statistics;
  // No paths give three empty lists, and the division by n below is not reached.
  if (count == 0) return statistics;
  std::size_t fields = 0;
  // The path with the most totals sets the number of fields.
  for (std::size_t i = 0; i < count; ++i) fields = std::max(fields, totalsOf(i).size());
  const auto totalAt = [&totalsOf](std::size_t i, std::size_t k) {
    const std::vector<double>& totals = totalsOf(i);
    return k < totals.size() ? totals[k] : 0.0;
  };
  const double n = static_cast<double>(count);
  // Totals 2 and 4 have mean 3 and squares 1 + 1 = 2; divided by 1 the deviation is about 1.41. A
  // single path would divide by 0, so it takes 1 and its deviation is 0.
  const double divisor = count > 1 ? n - 1 : 1;
  for (std::size_t k = 0; k < fields; ++k) {
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += totalAt(i, k);
    const double mean = sum / n;
    double squares = 0;
    for (std::size_t i = 0; i < count; ++i) squares += (totalAt(i, k) - mean) * (totalAt(i, k) - mean);
    statistics.mean.push_back(mean);
    // A mean of 3 over 4 cycles gives 0.75; without a positive cycle count the mean itself stands
    // here.
    statistics.perCycle.push_back(cyclesPerRun > 0 ? mean / cyclesPerRun : mean);
    statistics.deviation.push_back(std::sqrt(squares / divisor));
  }
  return statistics;
}
}  // namespace

PathGroup::Statistics PathGroup::ComputeStatistics(int cyclesPerRun) const {
  // The written return type makes the lambda hand out a reference; a deduced one would copy the
  // whole vector for each total read.
  return StatisticsOver(
      m_paths.size(), [this](std::size_t i) -> const std::vector<double>& { return m_paths[i]->GetTotals(); },
      cyclesPerRun);
}

PathGroup::Statistics PathGroup::ComputeStatistics(const std::vector<std::vector<double>>& totals, int cyclesPerRun) {
  return StatisticsOver(
      totals.size(), [&totals](std::size_t i) -> const std::vector<double>& { return totals[i]; }, cyclesPerRun);
}

void PathGroup::Write(Archive& ar) const {
  ar.WriteInt32(GetPathCount());
  ar.WriteInt32(m_sortKind);
  ar.WriteInt32(m_sortField);
  WriteArchiveString(ar, m_name);
  WriteArchiveString(ar, m_description);
  WriteArchiveString(ar, m_condition);
  // Each index has to be the path's position in the list that ResolveIndexes is given after
  // loading.
  for (const AnalysisPath* path : m_paths) ar.WriteInt32(path->GetIndex());
  WriteBoxLayerPairs(ar, m_startPairs);
  WriteBoxLayerPairs(ar, m_endPairs);
}

void PathGroup::Read(Archive& ar) {
  const qint32 count = ReadAnalysisCount(ar, kBytesPerIndex);
  // Records before version 6306 leave the sort kind and field as they are.
  if (GetFileVersion() >= kFirstGroupSortVersion) {
    m_sortKind = ar.ReadInt32();
    m_sortField = ar.ReadInt32();
  }
  m_name = ReadArchiveString(ar);
  m_description = ReadArchiveString(ar);
  m_condition = ReadArchiveString(ar);
  // The first check ran with the three strings still unread, so their bytes counted as room for
  // indexes. With them consumed the count is tested again before the reserve.
  if (qint64(count) * kBytesPerIndex > ar.Remaining()) throw ArchiveError("analysis group past the block");
  m_storedIndexes.clear();
  m_storedIndexes.reserve(static_cast<std::size_t>(count));
  for (qint32 i = 0; i < count; ++i) m_storedIndexes.push_back(ar.ReadInt32());
  ReadBoxLayerPairs(ar, m_startPairs);
  ReadBoxLayerPairs(ar, m_endPairs);
}

// Paths are appended in stored order, without sorting and without dropping duplicates. The indexes
// are cleared afterwards, so a second call adds nothing.
void PathGroup::ResolveIndexes(const std::vector<AnalysisPath*>& paths) {
  for (qint32 index : m_storedIndexes) {
    if (index >= 0 && static_cast<std::size_t>(index) < paths.size()) m_paths.push_back(paths[static_cast<std::size_t>(index)]);
  }
  m_storedIndexes.clear();
}

}  // namespace vorrel
