/*
 * Carries out a container's calls on the path list by way of the view, its controller and the
 * controller's analysis data. A call usually starts with Begin, which resets the last error and
 * requires the view to be shown, then checks its arguments, acts, and posts a layer change if
 * paths were added or removed. Numeric calls answer -1 on failure, and Fail records the reason
 * where there is one to give. When both a group and a path could be meant, the selected group
 * comes first.
 */
#include "control/ui/a_analizer_view.h"

#include "control/ui/zorbocx_automation.h"
#include "control/ui/zorbocx_ctrl.h"
#include "control/zorbocx_view_dispatch_tables.h"
#include "engine/model/analysis_data.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/model_properties.h"
#include "engine/model/path_group.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/view/automation_steps.h"
#include "engine/view/path_list_steps.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/analyzer/analyzer_view.h"

#include <algorithm>
#include <vector>

namespace vorrel {

namespace {

constexpr CommandId kAAnalizerGenerateAllPaths = 33123;

}  // namespace

AAnalizerView::AAnalizerView(CZorbocxCtrl* control, AnalyzerView* view, QObject* parent)
    : ViewAutomationObject(control, view, kAAnalizerViewDispatchTable, parent) {}

// The error is cleared before the check, so a code found afterwards belongs to this call. The cast
// relies on the constructor accepting nothing but an AnalyzerView.
AnalyzerView* AAnalizerView::Begin() {
  ClearError();
  return RequireShown() ? static_cast<AnalyzerView*>(GetView()) : nullptr;
}

// Null when the view has no controller; callers answer that with -1 and record no error of their
// own.
AnalysisData* AAnalizerView::Paths(AnalyzerView& view) const {
  ViewController* controller = view.GetController();
  return controller ? &controller->GetPathList() : nullptr;
}

// --- Generation and simulation.

int AAnalizerView::GenerateAllPaths() {
  // Runs through the control's command, not the view, and ignores its outcome: 0 means the command
  // was issued.
  if (!Begin()) return -1;
  Live()->RunCommand(kAAnalizerGenerateAllPaths);
  return 0;
}

void AAnalizerView::ClearAllPaths() {
  AnalyzerView* view = Begin();
  if (!view || !view->GetController()) return;
  DeleteAllPaths(*view->GetController());
  PostMessage(Live(), kMsgCurrentLayerChanged);
}

// The arguments reach the view unchecked, and 0 means that the view was asked, not that paths were
// found.
int AAnalizerView::GeneratePats(int type, int clearExisting, int useStartEnd, int includeAllLayers) {
  AnalyzerView* view = Begin();
  if (!view || !view->GetController()) return -1;
  view->GeneratePaths(type, clearExisting, useStartEnd, includeAllLayers);
  PostMessage(Live(), kMsgCurrentLayerChanged);
  return 0;
}

int AAnalizerView::SimulatePaths(int runs, int cycles, int clearExisting, int useStartEnd, int terminateOn) {
  AnalyzerView* view = Begin();
  if (!view || !view->GetController()) return -1;
  view->RunSimulation(runs, cycles, clearExisting, useStartEnd, terminateOn);
  PostMessage(Live(), kMsgCurrentLayerChanged);
  return 0;
}

// --- The path list.

int AAnalizerView::GetPathsCount() {
  // An empty list gives 0, which keeps it apart from the -1 of a view that cannot be used.
  AnalyzerView* view = Begin();
  AnalysisData* paths = view ? Paths(*view) : nullptr;
  return paths ? paths->GetPathCount() : -1;
}

int AAnalizerView::SelectPath(int pathId) {
  AnalyzerView* view = Begin();
  AnalysisData* paths = view ? Paths(*view) : nullptr;
  if (!paths) return -1;
  // Ids are positions from zero: with three paths 0 to 2 are accepted and 3 is refused.
  if (pathId < 0 || pathId >= paths->GetPathCount()) {
    Fail(kViewErrorInvalidPathId);
    return -1;
  }
  view->SelectPath(pathId);
  return 0;
}

int AAnalizerView::SelectGroup(int groupId, int groupTypeId) {
  AnalyzerView* view = Begin();
  AnalysisData* paths = view ? Paths(*view) : nullptr;
  if (!paths) return -1;
  // The type is tested first because it picks the list whose size limits groupId; the short
  // circuit keeps a bad type away from GetGroupList.
  if (groupTypeId < 0 || groupTypeId >= AnalysisPath::kKindCount || groupId < 0 ||
      groupId >= static_cast<int>(paths->GetGroupList(groupTypeId).size())) {
    Fail(kViewErrorInvalidPathId);
    return -1;
  }
  view->SelectGroupElement(groupTypeId, groupId);
  return 0;
}

int AAnalizerView::Rename(const QString& name) {
  AnalyzerView* view = Begin();
  AnalysisData* paths = view ? Paths(*view) : nullptr;
  if (!paths) return -1;
  PathGroup* group = paths->GetSelectedGroup();
  // The current path is considered only without a selected group, so exactly one of the two
  // pointers is set after the check below. That check precedes the empty name test, so an empty
  // name with nothing selected is still an error.
  AnalysisPath* path = group ? nullptr : paths->GetCurrentPath();
  if (!group && !path) {
    Fail(kErrorObjectNotSelected);
    return -1;
  }
  // An empty name keeps the old one, as in the path list itself.
  if (name.isEmpty()) return 0;
  if (group)
    group->SetName(name);
  else
    path->SetName(name);
  SendMessage(view, kMsgRefresh);
  return 0;
}

// Does without Begin, so it also answers while the view is hidden. With no view, no path data or
// no selection the result is an empty string, and no error is recorded.
QString AAnalizerView::GetDescription() {
  ClearError();
  auto* view = Live() ? static_cast<AnalyzerView*>(GetView()) : nullptr;
  AnalysisData* paths = view ? Paths(*view) : nullptr;
  if (!paths) return {};
  if (const PathGroup* group = paths->GetSelectedGroup()) return group->GetDescription();
  const AnalysisPath* path = paths->GetCurrentPath();
  return path ? path->GetDescription() : QString();
}

int AAnalizerView::DeleteSelection() {
  AnalyzerView* view = Begin();
  AnalysisData* paths = view ? Paths(*view) : nullptr;
  if (!paths) return -1;
  // Any one of four selections is enough: marked paths, a current path, a group or a whole list,
  // where a negative list index means none.
  if (!paths->HasSelectedPaths() && !paths->GetCurrentPath() && !paths->GetSelectedGroup() &&
      paths->GetSelectedList() < 0) {
    Fail(kErrorObjectNotSelected);
    return -1;
  }
  // The controller needs no test here, since Paths gives a non-null result only when there is one.
  DeletePathSelection(*view->GetController());
  PostMessage(Live(), kMsgCurrentLayerChanged);
  return 0;
}

// --- Statistics of a group.

const PathGroup* AAnalizerView::StatisticsGroup(AnalyzerView& view) const {
  // With no group selected, falls back to the group that holds the current path; null when there
  // is neither.
  AnalysisData* paths = Paths(view);
  if (!paths) return nullptr;
  if (const PathGroup* group = paths->GetSelectedGroup()) return group;
  const AnalysisPath* path = paths->GetCurrentPath();
  return path ? paths->FindGroupOf(path) : nullptr;
}

// Recomputes the whole group's statistics on each call and picks one column. Each failure records
// an error, which tells a failed -1.0 from a statistic of that value.
double AAnalizerView::GetStatistic(int col, Statistic which) {
  AnalyzerView* view = Begin();
  if (!view) return -1.0;
  const PathGroup* group = StatisticsGroup(*view);
  if (!group) {
    Fail(kErrorObjectNotSelected);
    return -1.0;
  }
  const DiagramModel* layer = view->GetController()->GetModel();
  // A missing layer counts as one cycle, and the max below raises a setting of 0 or less to 1 as
  // well.
  const int cycles = layer ? layer->GetProperties().analysisSettings.CyclesPerRun : 1;
  const PathGroup::Statistics statistics = group->ComputeStatistics(std::max(cycles, 1));
  // Refers into the local statistics, so the chosen element is returned by value.
  const std::vector<double>& column = which == Statistic::kMean        ? statistics.mean
                                      : which == Statistic::kDeviation ? statistics.deviation
                                                                       : statistics.perCycle;
  if (col < 0 || col >= static_cast<int>(column.size())) {
    Fail(kViewErrorInvalidDataRange);
    return -1.0;
  }
  return column[static_cast<std::size_t>(col)];
}

double AAnalizerView::GetAverage(int col) { return GetStatistic(col, Statistic::kMean); }
double AAnalizerView::GetStdDeviation(int col) { return GetStatistic(col, Statistic::kDeviation); }
double AAnalizerView::GetAveragePerCycle(int col) { return GetStatistic(col, Statistic::kPerCycle); }

// --- Playing and recording.

int AAnalizerView::Play(bool all) {
  AnalyzerView* view = Begin();
  if (!view) return -1;
  // A disabled command is skipped without an error, so 0 does not prove that playing began.
  if (all ? view->OnUpdatePlayAllPaths() : view->OnUpdatePlayPath()) {
    if (all)
      view->OnPlayAllPaths();
    else
      view->OnPlayPath();
  }
  return 0;
}

int AAnalizerView::PlayPath() { return Play(false); }
int AAnalizerView::PlayAllPaths() { return Play(true); }

// Works in two passes: the steps are checked against the box count first, and recording starts
// only when they all pass, so a position out of range leaves no partly recorded path.
int AAnalizerView::AddManualPath(int count, const QList<int>& steps) {
  AnalyzerView* view = Begin();
  ViewController* controller = view ? view->GetController() : nullptr;
  if (!controller) return -1;
  if (steps.isEmpty() || count <= 0) {
    Fail(kViewErrorNoStepsArray);
    return -1;
  }
  // Stays 0 without a model or box list, which makes the range check below refuse any step.
  int boxCount = 0;
  // Shares the control's last error code, which is why the result at the end is taken from that
  // code and not from the loop.
  AutomationSteps positions(*controller, Live()->LastErrorCode());
  if (DiagramModel* model = controller->GetModel(); model && model->GetBoxList()) {
    model->GetBoxList()->RebuildIndex(1);
    boxCount = model->GetBoxList()->CountObjects();
  }
  // The smaller of count and the list's length: count 5 with three steps uses three, count 2 uses
  // the first two.
  const int used = static_cast<int>(std::min<qsizetype>(std::max(count, 0), steps.size()));
  for (int i = 0; i < used; ++i) {
    if (steps[i] < 0 || steps[i] >= boxCount) {
      Fail(kViewErrorInvalidStep);
      return -1;
    }
  }
  if (!view->OnUpdateStartNewPath()) {
    Fail(kZorbocxErrorInvalidView);
    return -1;
  }
  view->OnStartNewPath();
  for (int i = 0; i < used; ++i) {
    Box* box = positions.BoxAtPosition(steps[i]);
    if (!box) {
      Fail(kViewErrorInvalidStep);
      break;
    }
    controller->AddBoxToPath(box, 1);
  }
  // Also reached after the break above, so the recording is closed and the boxes added before the
  // failing step are kept, though the call returns -1.
  view->OnKeepPath();
  PostMessage(Live(), kMsgCurrentLayerChanged);
  return Live()->GetLastErrorCode() == 0 ? 0 : -1;
}

// Needs a live view with a controller but not a shown one, so Begin is not used.
int AAnalizerView::SetStartEndBoxes() {
  ClearError();
  auto* view = Live() ? static_cast<AnalyzerView*>(GetView()) : nullptr;
  if (!view || !view->GetController()) return -1;
  view->GetController()->ShowToolWindow(kStartEndBoxesWindow);
  return 0;
}

}  // namespace vorrel
