#pragma once

// One path of the analyzer: the boxes it steps through in walk order, how
// it came about (generated, simulated or walked by hand) and how it ended,
// its name and id within its group, and what is kept for the file.

#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

namespace vorrel {

class Archive;
class Box;
class DiagramModel;
class LayerList;

// A box number within its layer and the layer's number, both from 0.
using BoxLayerPair = std::pair<qint32, qint32>;

class AnalysisPath {
 public:
  // The kind is also the index of the group list the path belongs to.
  enum Kind : int { kAnalysisKind = 0, kSimulationKind = 1, kManualKind = 2 };
  static constexpr int kKindCount = 3;
  enum Termination : int {
    kNotTerminated = 0,
    kTerminatedOnStop = 1,
    kTerminatedOnLoop = 2,
    kTerminatedOnConditions = 3,
  };

  const std::vector<Box*>& GetSteps() const { return m_steps; }
  int GetStepCount() const { return static_cast<int>(m_steps.size()); }
  // Appends the box as it is, without touching box or path state.
  void AddStep(Box* box) { m_steps.push_back(box); }
  // The step the engines and the walk add: the box is highlighted as part
  // of a path and the path counts as added to.
  void AddBox(Box* box);
  void RemoveLastStep() { m_steps.pop_back(); }
  void TruncateSteps(int count) { m_steps.resize(static_cast<std::size_t>(count)); }
  // The index of the layer that holds the step's box; -1 outside a layer.
  int GetStepLayer(int step) const;
  // The step after or before the box's first step in the path; null at the
  // ends and for a box the path does not pass.
  Box* GetNextStep(const Box* box) const;
  Box* GetPreviousStep(const Box* box) const;
  Box* GetLastBox() const { return m_steps.empty() ? nullptr : m_steps.back(); }
  bool Contains(const Box* box) const;
  bool HasStepInLayer(const DiagramModel* layer) const;

  // A path as made by the walk: "New Path", no steps, recording, manual.
  void InitNew();
  // Takes the source's steps and termination; the source stops recording.
  void CopyFrom(AnalysisPath& source);
  // The path stays, but loses every step and what was derived from them.
  void ClearSteps();
  // Back to a path as constructed, but keeping the room its lists and name
  // already have: a path filed in its place then allocates nothing it fits.
  void ClearForReuse();

  const QString& GetName() const { return m_name; }
  void SetName(const QString& name) { m_name = name; }
  // The pattern's text with the number in place of its one "%1", as
  // QString::arg gives it, written into the name's own room when that is
  // large enough.
  void SetNumberedName(const QString& pattern, int number);
  const QString& GetDescription() const { return m_description; }
  void SetDescription(const QString& text) { m_description = text; }
  // The termination text and the number of steps, each on its own line.
  void SetDescriptionFromSteps() { m_description = DescribeSteps(m_termination, GetStepCount()); }
  static QString DescribeSteps(int termination, int steps);
  int GetId() const { return m_id; }
  void SetId(int id) { m_id = id; }
  bool IsRecording() const { return m_recording != 0; }
  void SetRecording(int recording) { m_recording = recording; }
  int GetStepAdded() const { return m_stepAdded; }
  int GetSeed() const { return m_seed; }
  void SetSeed(int seed) { m_seed = seed; }
  int GetKind() const { return m_kind; }
  void SetKind(int kind) { m_kind = kind; }
  int GetTermination() const { return m_termination; }
  void SetTermination(int termination) { m_termination = termination; }
  int GetIndex() const { return m_index; }
  void SetIndex(int index) { m_index = index; }
  int GetCycles() const { return m_cycles; }
  void SetCycles(int cycles) { m_cycles = cycles; }
  int GetAverageProbability() const { return m_averageProbability; }
  void SetAverageProbability(int value) { m_averageProbability = value; }
  bool IsSelected() const { return m_selected != 0; }
  void SetSelected(int selected) { m_selected = selected; }

  std::vector<BoxLayerPair>& GetStoredPairs() { return m_storedPairs; }
  std::vector<qint32>& GetVisitCounts() { return m_visitCounts; }
  const std::vector<qint32>& GetVisitCounts() const { return m_visitCounts; }
  // The visit counts become the visit counters of the step boxes, as a run
  // leaves them; returns their sum.
  qint64 TakeVisitCountsFromBoxes();
  std::vector<double>& GetTotals() { return m_totals; }
  const std::vector<double>& GetTotals() const { return m_totals; }

  // One total per data field: the sum of the step boxes' values, each
  // weighted by how often the box is passed (its visit count in a run; in
  // an analysis path, once plus the repeats of the LOOP bodies it lies in).
  // Empty when the first step has no values.
  void ComputeTotals();
  // The totals with the boxes' what-if values in place of their data, each
  // step weighted by its visit count (1 without counts, no loop weights);
  // empty when no step has what-if values.
  std::vector<double> ComputeWhatIfTotals() const;
  // The mean of the branch percentages between consecutive steps, in whole
  // numbers; branches without a percentage are left out.
  void ComputeAverageProbability();

  // The path's record in the analysis block. Write takes the step pairs
  // from the boxes; Read keeps them for resolving and raises ArchiveError
  // for a record that cannot be whole.
  void Write(Archive& ar) const;
  void Read(Archive& ar);
  // The box and layer numbers of a step, as the block keeps them.
  BoxLayerPair GetStepPair(int step) const;
  // The stored pairs from the steps.
  void FillStoredPairs();
  // The kept pairs become steps again; false, with no steps, when a layer
  // or box is missing. The pairs are gone afterwards.
  bool ResolvePairs(const LayerList& layers);

 private:
  std::vector<Box*> m_steps;  // not owned
  QString m_name;
  QString m_description;
  int m_recording = 0;
  int m_id = 0;
  int m_stepAdded = 0;
  int m_seed = 0;
  int m_kind = kManualKind;
  int m_termination = kNotTerminated;
  int m_index = 0;
  int m_cycles = 0;
  int m_averageProbability = 0;
  int m_selected = 0;
  std::vector<BoxLayerPair> m_storedPairs;
  std::vector<qint32> m_visitCounts;
  std::vector<double> m_totals;
};

// The texts of the analyzer's string table that several files share.
QString AnalyzerText(int id);
inline constexpr int kNewPathTextId = 93740;
inline constexpr int kPathNameTextId = 93741;      // "Path %1"
inline constexpr int kRunNameTextId = 93742;       // "Run %1"
inline constexpr int kAnalysisListTextId = 93743;  // then Simulation, Manual
inline constexpr int kTerminatedOnStopTextId = 93746;  // then Loop, Conditions
inline constexpr int kNumberOfStepsTextId = 93749;
inline constexpr int kGroupWordTextId = 93750;
inline constexpr int kCreatedTextId = 93751;
inline constexpr int kMostLikelyTextId = 93752;
inline constexpr int kRunsCyclesTextId = 93753;
inline constexpr int kStartPairsTextId = 93754;
inline constexpr int kEndPairsTextId = 93755;
inline constexpr int kMergeNameTextId = 93756;
inline constexpr int kMergedPathsTextId = 93765;

}  // namespace vorrel
