#pragma once

// The control's Analyzer view as a container drives it: generating and
// simulating paths, playing them, selecting, renaming and deleting paths
// and groups, a group's statistics and paths recorded from box positions.
// Most members need the Analyzer view shown in the right pane.

#include "control/ui/view_automation_object.h"

#include <QList>
#include <QString>

namespace vorrel {

class AnalysisData;
class AnalyzerView;
class PathGroup;

class AAnalizerView : public ViewAutomationObject {
  Q_OBJECT

 public:
  AAnalizerView(CZorbocxCtrl* control, AnalyzerView* view, QObject* parent = nullptr);

  Q_INVOKABLE int GenerateAllPaths();
  Q_INVOKABLE void ClearAllPaths();
  Q_INVOKABLE int GeneratePats(int type, int clearExisting, int useStartEnd, int includeAllLayers);
  Q_INVOKABLE int SimulatePaths(int runs, int cycles, int clearExisting, int useStartEnd, int terminateOn);
  Q_INVOKABLE int GetPathsCount();
  Q_INVOKABLE int SelectPath(int pathId);
  Q_INVOKABLE int PlayPath();
  Q_INVOKABLE int Rename(const QString& name);
  Q_INVOKABLE QString GetDescription();
  Q_INVOKABLE int SelectGroup(int groupId, int groupTypeId);
  Q_INVOKABLE int DeleteSelection();
  Q_INVOKABLE double GetAverage(int col);
  Q_INVOKABLE double GetStdDeviation(int col);
  Q_INVOKABLE double GetAveragePerCycle(int col);
  // The boxes at the positions of the list (up to count of them) become a
  // new manual path.
  Q_INVOKABLE int AddManualPath(int count, const QList<int>& steps);
  Q_INVOKABLE int PlayAllPaths();
  Q_INVOKABLE int SetStartEndBoxes();

 private:
  // The shown view with the error cleared; null with 6802 when it is
  // hidden or gone.
  AnalyzerView* Begin();
  AnalysisData* Paths(AnalyzerView& view) const;
  // The group the statistics are of: the selected one, else the current
  // path's.
  const PathGroup* StatisticsGroup(AnalyzerView& view) const;
  enum class Statistic { kMean, kDeviation, kPerCycle };
  double GetStatistic(int col, Statistic which);
  // The view's play command, when enabled.
  int Play(bool all);
};

}  // namespace vorrel
