#pragma once

// A named group of analyzer paths, made by one generation, one simulation
// or by merging. It does not own its paths: the analysis data does.

#include "engine/model/analysis_path.h"

#include <QString>

#include <vector>

namespace vorrel {

class Archive;

class PathGroup {
 public:
  static constexpr int kDefaultSortKind = 5;

  std::vector<AnalysisPath*>& GetPaths() { return m_paths; }
  const std::vector<AnalysisPath*>& GetPaths() const { return m_paths; }
  int GetPathCount() const { return static_cast<int>(m_paths.size()); }
  bool Contains(const AnalysisPath* path) const;
  // False when the path is not in the group.
  bool Remove(const AnalysisPath* path);
  // One more than the largest id in the group, 1 for an empty group.
  int GetNextId() const;

  const QString& GetName() const { return m_name; }
  void SetName(const QString& name) { m_name = name; }
  const QString& GetDescription() const { return m_description; }
  void SetDescription(const QString& text) { m_description = text; }
  const QString& GetCondition() const { return m_condition; }
  void SetCondition(const QString& condition) { m_condition = condition; }
  int GetId() const { return m_id; }
  void SetId(int id) { m_id = id; }
  int GetSortKind() const { return m_sortKind; }
  void SetSortKind(int kind) { m_sortKind = kind; }
  int GetSortField() const { return m_sortField; }
  void SetSortField(int field) { m_sortField = field; }
  std::vector<BoxLayerPair>& GetStartPairs() { return m_startPairs; }
  std::vector<BoxLayerPair>& GetEndPairs() { return m_endPairs; }
  const std::vector<BoxLayerPair>& GetStartPairs() const { return m_startPairs; }
  const std::vector<BoxLayerPair>& GetEndPairs() const { return m_endPairs; }

  // The order kinds: by a field's total, greatest or smallest first; by
  // average probability; by steps, fewest or most first; by id.
  enum SortKind : int {
    kCriticalSort = 0,
    kOptimalSort = 1,
    kNormalizedSort = 2,
    kShortestSort = 3,
    kLongestSort = 4,
    kIdSort = 5,
  };
  // Keeps kind and field and orders the paths; paths with equal keys keep
  // their places towards each other only as far as exchanges allow.
  void Sort(int kind, int field);
  // Per field over the paths' totals: the mean, the mean per cycle and the
  // standard deviation (over n - 1 for more than one path).
  struct Statistics {
    std::vector<double> mean;
    std::vector<double> perCycle;
    std::vector<double> deviation;
  };
  Statistics ComputeStatistics(int cyclesPerRun) const;
  // The same over totals given per path, such as the what-if totals shown
  // in place of the stored ones.
  static Statistics ComputeStatistics(const std::vector<std::vector<double>>& totals, int cyclesPerRun);

  // The group's record in the analysis block: its paths by their indexes.
  void Write(Archive& ar) const;
  // Keeps the indexes for resolving; raises ArchiveError for a record that
  // cannot be whole.
  void Read(Archive& ar);
  // The kept indexes become paths; those outside the list are dropped.
  void ResolveIndexes(const std::vector<AnalysisPath*>& paths);

 private:
  std::vector<AnalysisPath*> m_paths;  // not owned
  QString m_name;
  QString m_description;
  QString m_condition;
  int m_id = -1;
  int m_sortKind = kDefaultSortKind;
  int m_sortField = 0;
  std::vector<qint32> m_storedIndexes;
  std::vector<BoxLayerPair> m_startPairs;
  std::vector<BoxLayerPair> m_endPairs;
};

// A counted list of box and layer numbers, as the analysis block keeps the
// start and end boxes.
void WriteBoxLayerPairs(Archive& ar, const std::vector<BoxLayerPair>& pairs);
// Raises ArchiveError when the count does not fit the bytes left.
void ReadBoxLayerPairs(Archive& ar, std::vector<BoxLayerPair>& pairs);
// A count of items of the given size that the bytes left can hold.
qint32 ReadAnalysisCount(Archive& ar, int bytesPerItem);

}  // namespace vorrel
