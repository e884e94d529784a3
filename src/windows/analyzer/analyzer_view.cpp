/*
 * Hosts the Explorer, the work sheet and the walk panel, and carries out the path commands on the
 * controller's path data. OnMessage hands incoming messages to the panes; the OnUpdate methods
 * tell whether a command is available. Starting, merging, generating and simulating record an undo
 * step before they add or delete paths, then send kMsgRefresh so that the Explorer catches up. The
 * AnalyzerIdle flag is 0 while paths play: that turns off the commands that ask IsReady, and a
 * nonzero value stops the playing before the next path.
 */
#include "windows/analyzer/analyzer_view.h"

#include "engine/model/analysis_data.h"
#include "engine/model/box.h"
#include "engine/model/selection.h"
#include "engine/platform/command_ids.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/view_window.h"
#include "engine/platform/window_messages.h"
#include "engine/util/help_topic.h"
#include "engine/util/preferences.h"
#include "engine/util/search_state.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "windows/analyzer/analysis_data_dialog.h"
#include "windows/analyzer/analysis_explorer_dialog.h"
#include "windows/analyzer/diagram_path_player.h"
#include "windows/analyzer/instant_chart_dialog.h"
#include "windows/analyzer/merge_paths_dialog.h"
#include "windows/analyzer/path_progress_dialog.h"
#include "windows/analyzer/path_step_panel.h"
#include "windows/analyzer/work_spreadsheet_pane.h"
#include "windows/widgets/grid_ctrl.h"

#include <QCoreApplication>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vorrel {

namespace {
// Runs and cycles per run lie between these.
constexpr int kLeastRunValue = 1;
constexpr int kMostRunValue = 1000;
constexpr int kInNameTextId = 93830;
// The framework's Print Preview command of a view.
constexpr WPARAM kViewPrintPreviewCommand = 0xE109;
constexpr int kAnalysisPageTextId = 93832;
constexpr int kWorkPageTextId = 93833;
constexpr int kInDescriptionTextId = 93831;
constexpr int kHelpTopicId = 93909;
// The play delay of the preferences counts in these.
constexpr int kPlayDelayUnitMs = 10;

// Joins the arguments of a command for its Record entry: {0, 1, 0, 1} gives "0 1 0 1".
QString ValuesText(std::initializer_list<int> values) {
  QStringList texts;
  for (int value : values) texts << QString::number(value);
  return texts.join(u' ');
}
}  // namespace

// Builds one of two arrangements. With kExplorerAndWalkPanel it returns before the tabs and the
// work sheet are made, which is why other methods test m_tabs and m_workSheet before using them.
AnalyzerView::AnalyzerView(QWidget* parent, Panes panes)
    : StandInView(parent), m_explorer(new AnalysisExplorerDialog), m_walkPanelWindow(new PathStepPanel(this)) {
  // The walk panel keeps its height below the Explorer's page.
  m_walkPanelWindow->setFixedHeight(m_walkPanelWindow->fontMetrics().height() * 8);
  if (panes == Panes::kExplorerAndWalkPanel) {
    // Whoever chose these panes places them.
    m_explorer->setParent(this);
    return;
  }
  m_tabs = new QTabWidget(this);
  m_workSheet = new WorkSpreadsheetPane(this);
  // The Analysis page holds the paths; the Work page the work sheet.
  m_tabs->addTab(m_explorer, LoadResourceString(kAnalysisPageTextId));
  m_tabs->addTab(m_workSheet, LoadResourceString(kWorkPageTextId));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_tabs, 1);
  // Stays hidden until ShowWalkPanel is called.
  m_walkPanelWindow->hide();
  layout->addWidget(m_walkPanelWindow);
  // Connected only after both pages are in: QTabWidget emits currentChanged when its first tab is
  // added, and that must not reach OnTabChosen.
  connect(m_tabs, &QTabWidget::currentChanged, this, &AnalyzerView::OnTabChosen);
}

// The work sheet is loaded here as well, since its contents come from the controller's layer list.
void AnalyzerView::SetController(ViewController* controller) {
  m_controller = controller;
  m_explorer->SetController(controller);
  m_walkPanelWindow->SetController(controller);
  LoadWorkSheet();
}

void AnalyzerView::SaveWorkSheet() {
  if (m_controller && m_workSheet) m_workSheet->Save(m_controller->GetLayerList());
}

void AnalyzerView::LoadWorkSheet() {
  if (m_controller && m_workSheet) m_workSheet->Load(m_controller->GetLayerList());
}

// The message handlers skip refreshing the panel while m_walkPanel is false, so it has to be
// filled again whenever it is shown.
void AnalyzerView::ShowWalkPanel(bool show) {
  m_walkPanel = show;
  m_walkPanelWindow->setVisible(show);
  if (show) m_walkPanelWindow->Refresh();
}

// Answers the user's click on a tab. During a walk the change is refused with a beep and the
// former tab is put back.
void AnalyzerView::OnTabChosen(int index) {
  if (index == m_tabIndex) return;
  if (IsWalkActive()) {
    MessageBeep();
    // This emits currentChanged again; the nested call finds index equal to m_tabIndex and returns
    // at once.
    m_tabs->setCurrentIndex(m_tabIndex);
    return;
  }
  ShowPage(index);
}

// Unknown indexes are ignored, and so is the Work page when there is no work sheet.
void AnalyzerView::ShowPage(int index) {
  if (index != kAnalysisTab && index != kWorkTab) return;
  if (index == kWorkTab && !m_workSheet) return;
  // Set before the tab widget changes, so that the OnTabChosen call this causes sees nothing to
  // do.
  m_tabIndex = index;
  if (m_tabs) m_tabs->setCurrentIndex(index);
  SyncWalkMode();
}

// Null exactly when there is no controller. Methods that have checked this pointer can therefore
// use m_controller without a check of its own.
AnalysisData* AnalyzerView::Paths() const { return m_controller ? &m_controller->GetPathList() : nullptr; }

bool AnalyzerView::IsRecording() const {
  const AnalysisData* paths = Paths();
  return paths && paths->IsRecording();
}

// The conditions of IsReady and, in addition, no recording in progress.
bool AnalyzerView::PathsEditable() const {
  return m_controller && m_controller->GetAnalyzerMode() != 0 && m_controller->GetAnalyzerEditPermission() != 0 &&
         AnalyzerIdle() == 1 && !IsRecording();
}

// True when a controller is set, its analyzer mode and edit permission are on and nothing is
// playing. The OnUpdate methods test it first, which also lets them use Paths() without a null
// check.
bool AnalyzerView::IsReady() const {
  return m_controller && m_controller->GetAnalyzerMode() != 0 && m_controller->GetAnalyzerEditPermission() != 0 &&
         AnalyzerIdle() == 1;
}

bool AnalyzerView::IsWalkActive() const { return Paths() && Paths()->IsWalkActive(); }

bool AnalyzerView::HasSteps() const {
  const AnalysisPath* path = Paths() ? Paths()->GetCurrentPath() : nullptr;
  return path && path->GetStepCount() > 0;
}

// The edit permission follows the mode and the page: it is given only in analyzer mode with the
// first tab, the Analysis page, in front. IsReady reads it back, so the walk and play commands are
// off on the Work page. Call this after either of the two changes.
void AnalyzerView::SyncWalkMode() {
  Record(QStringLiteral("SyncWalkMode"));
  if (m_controller) m_controller->SetAnalyzerEditPermission(m_controller->GetAnalyzerMode() != 0 && m_tabIndex == 0);
}

// The base class sees every message first and its result is not used. The result is 0 except for a
// window registration, which returns RegisterWindow's answer, and a help request, which returns 1.
LRESULT AnalyzerView::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  StandInView::OnMessage(id, wParam, lParam);
  switch (id) {
    case kMsgRefresh:
      m_explorer->Refresh(static_cast<int>(wParam));
      if (m_walkPanel) m_walkPanelWindow->Refresh();
      break;
    case kMsgPathRecordingEnded:
    case kMsgPanelSelectionChanged:
      // The walk panel follows the selected box while it shows; showing it
      // fills it again.
      if (m_walkPanel) m_walkPanelWindow->Refresh();
      break;
    case kMsgDataFieldVisibility:
      m_explorer->AdjustFieldColumns();
      m_walkPanelWindow->AdjustFieldColumns();
      break;
    case kMsgTotalsRefresh:
      // 1: the totals of the data again; otherwise with the what-if values.
      m_explorer->ShowTotals(wParam != 1);
      break;
    case kMsgPlayAllPaths:
      PlayAllPaths();
      break;
    case kMsgInstantChart:
      // The page in front supplies the chart's data. lParam carries the chart as a QWidget
      // pointer.
      if (m_tabIndex == kAnalysisTab)
        m_explorer->FillInstantChart(reinterpret_cast<QWidget*>(lParam), GetDocumentTitle());
      else
        m_workSheet->FillInstantChart(reinterpret_cast<QWidget*>(lParam), GetDocumentTitle());
      break;
    case kMsgRegisterWindow:
      return RegisterWindow(lParam);
    case kMsgHelpRequest:
      ShowHelpTopic(kHelpTopicId);
      return 1;
    case kMsgUnregisterWindow:
      UnregisterWindow(lParam);
      break;
    case kMsgCommand:
      // Print, Print direct and Print Preview of the view go through the
      // analysis data sheet.
      if (wParam == WorkSpreadsheetPane::kCopyCommand) {
        // Copy works on whichever page is in front; Paste below works on the Work page alone.
        if (m_tabIndex == kAnalysisTab)
          m_explorer->CopyClickedGrid();
        else
          m_workSheet->RunCommand(WorkSpreadsheetPane::kCopyCommand);
      }
      if (wParam == WorkSpreadsheetPane::kPasteCommand && m_tabIndex == kWorkTab)
        m_workSheet->RunCommand(WorkSpreadsheetPane::kPasteCommand);
      if (wParam == kCmdFilePrint) OpenAnalysisSheet(AnalysisDataDialog::PrintMode::kWithDialog);
      if (wParam == kCmdFilePrintDirect) OpenAnalysisSheet(AnalysisDataDialog::PrintMode::kDirect);
      if (wParam == kViewPrintPreviewCommand) OpenAnalysisSheet(AnalysisDataDialog::PrintMode::kPreview);
      break;
    default:
      break;
  }
  return 0;
}

// Opens the data sheet on the grid that matters now: the steps grid while the steps pane shows,
// else the totals grid. The description written with it is that of the current path or of the
// selected group, and stays empty when there is none.
AnalysisDataDialog* AnalyzerView::OpenAnalysisSheet(AnalysisDataDialog::PrintMode mode) {
  AnalysisData* paths = Paths();
  const bool steps = m_explorer->IsStepsPaneShown();
  const GridCtrl* totals = m_explorer->GetTotalsGrid();
  AnalysisDataDialog::TotalsRow totalsRow;
  QString description;
  if (steps) {
    // The path's steps, its totals under them.
    if (const AnalysisPath* path = paths ? paths->GetCurrentPath() : nullptr) {
      description = path->GetDescription();
      // Row 0 holds the titles, so the path's totals are in row 1 and exist only when there are at
      // least two rows.
      if (totals->GetRowCount() > 1) {
        totalsRow.label = totals->GetItemText(1, 1);
        // Column 1 gave the label; the values start after the two fixed columns. A grid of five
        // columns yields three values, from columns 2, 3 and 4.
        for (int column = AnalysisExplorerDialog::kTotalsFixedColumns; column < totals->GetColumnCount(); ++column)
          totalsRow.values << totals->GetItemText(1, column);
      }
    }
  } else if (const PathGroup* group = paths ? paths->GetSelectedGroup() : nullptr) {
    description = group->GetDescription();
  }
  // The sheet is handed the window as its parent and is not deleted here; it is shown without
  // waiting for it to close.
  auto* sheet = new AnalysisDataDialog(steps ? m_explorer->GetStepsGrid() : totals, std::move(totalsRow),
                                       GetDocumentTitle(), mode, window());
  sheet->Fill();
  sheet->WriteDescription(description);
  sheet->show();
  // Direct printing and preview start at once; with kWithDialog the sheet is only opened.
  if (mode != AnalysisDataDialog::PrintMode::kWithDialog) sheet->OnPrint();
  return sheet;
}

bool AnalyzerView::IsEditCommandEnabled(unsigned id) const {
  return id == WorkSpreadsheetPane::kCopyCommand || (id == WorkSpreadsheetPane::kPasteCommand && m_tabIndex == kWorkTab);
}

// Returns 1 when the window was added to the charts and 0 when it is no MessageTarget. The sender
// must have converted its pointer to QWidget* before packing it into the LPARAM, since the cast
// back does not adjust addresses. An instant chart is also given a reference to this view.
LRESULT AnalyzerView::RegisterWindow(LPARAM window) {
  auto* widget = reinterpret_cast<QWidget*>(window);
  auto* target = dynamic_cast<MessageTarget*>(widget);
  if (!target) return 0;
  m_charts.push_back(target->Ref());
  if (auto* chart = dynamic_cast<InstantChartDialog*>(widget)) chart->SetAnalyzerView(Ref());
  return 1;
}

// Empties the window's entry instead of erasing it, so the other entries keep their positions. A
// window that is no MessageTarget or was not registered changes nothing.
void AnalyzerView::UnregisterWindow(LPARAM window) {
  auto* target = dynamic_cast<MessageTarget*>(reinterpret_cast<QWidget*>(window));
  const auto entry = std::find_if(m_charts.begin(), m_charts.end(),
                                  [target](const TargetRef& each) { return target && each.Get() == target; });
  if (entry != m_charts.end()) *entry = TargetRef();
}

// --- Find.

PathGroup* AnalyzerView::GroupAt(int list, int position) const {
  // An index outside its range gives null, be it the list or the position: with three groups in a
  // list, positions 0 to 2 are valid, and -1 or 3 is not.
  if (!Paths() || list < 0 || list >= AnalysisPath::kKindCount) return nullptr;
  const AnalysisData::GroupList& groups = Paths()->GetGroupList(list);
  return position >= 0 && position < static_cast<int>(groups.size()) ? groups[static_cast<std::size_t>(position)].get()
                                                                      : nullptr;
}

// Looks for the match that the request's counter asks for and notes in the request where it was
// found. The counter goes up by one for each match, so that calling again with the same request
// moves on. Without a match the request's counter and noted places stay as they were.
bool AnalyzerView::FindAndNote(FindReplaceRequest& request, AnalysisData::Match& match) {
  if (!Paths() || !Paths()->FindMatch(request.findText, request.matchCase != 0, request.matchCounter, match))
    return false;
  ++request.matchCounter;
  request.inDescription = match.inDescription ? 1 : 0;
  request.pathIndex = match.pathIndex;
  // itemIndex takes the group's position and groupIndex its list: a match in the third group of
  // list 1 is noted as itemIndex 2 and groupIndex 1. GetMatchDescription and GetMatchOwnerName
  // read them back in that sense.
  request.itemIndex = match.groupPosition;
  request.groupIndex = match.list;
  return true;
}

int AnalyzerView::FindNext(DiagramObject*, FindReplaceRequest& request) {
  AnalysisData::Match match;
  if (!FindAndNote(request, match)) return 0;
  // A negative path index means that the match lies in a group, not in a path.
  if (match.pathIndex >= 0)
    SelectPath(match.pathIndex);
  else
    SelectGroupElement(match.list, match.groupPosition);
  return 1;
}

// Fills the hit for a list of results. A path's hit carries its index, its name and its group's
// name, the latter empty when the path is in no group. A group's hit carries its position in item
// and its list in layer.
int AnalyzerView::FindNextHit(DiagramObject*, FindReplaceRequest& request, FindHit& hit) {
  AnalysisData::Match match;
  if (!FindAndNote(request, match)) return 0;
  hit.found = 1;
  hit.area = FindHit::kAnalyzer;
  hit.details = LoadResourceString(match.inDescription ? kInDescriptionTextId : kInNameTextId);
  if (match.pathIndex >= 0) {
    const AnalysisPath* path = Paths()->GetPath(match.pathIndex);
    const PathGroup* group = Paths()->FindGroupOf(path);
    hit.item = match.pathIndex;
    hit.pathName = path->GetName();
    hit.groupName = group ? group->GetName() : QString();
    return 1;
  }
  const PathGroup* group = GroupAt(match.list, match.groupPosition);
  SelectGroupElement(match.list, match.groupPosition);
  hit.item = match.groupPosition;
  hit.layer = match.list;
  hit.pathName = LoadResourceString(kNotApplicableTextId);
  // A group's hit shows the text that matched, so for a match in the description this field holds
  // the description instead of the name.
  hit.groupName = match.inDescription ? group->GetDescription() : group->GetName();
  return 1;
}

// Answers only for a match that FindAndNote marked as lying in a description; otherwise the text
// is empty. The noted path is tried first, then the noted group.
QString AnalyzerView::GetMatchDescription(const FindReplaceRequest& request) const {
  if (!request.inDescription || !Paths()) return {};
  if (const AnalysisPath* path = Paths()->GetPath(request.pathIndex)) return path->GetDescription();
  const PathGroup* group = GroupAt(request.groupIndex, request.itemIndex);
  return group ? group->GetDescription() : QString();
}

// Finds the owner in the same order as GetMatchDescription, so both speak of the same path or
// group.
QString AnalyzerView::GetMatchOwnerName(const FindReplaceRequest& request) const {
  if (!request.inDescription || !Paths()) return {};
  if (const AnalysisPath* path = Paths()->GetPath(request.pathIndex)) return path->GetName();
  const PathGroup* group = GroupAt(request.groupIndex, request.itemIndex);
  return group ? group->GetName() : QString();
}

void AnalyzerView::SelectPath(int index) { m_explorer->SelectPath(index); }

void AnalyzerView::SelectGroupElement(int list, int position) { m_explorer->SelectGroup(list, position); }

// --- The walk.

bool AnalyzerView::OnUpdateStartNewPath() const { return IsReady() && !IsWalkActive(); }

// Needs a candidate box as well as a walk. OnNextStep relies on this test before it passes the
// candidate on.
bool AnalyzerView::OnUpdateNextStep() const {
  return IsReady() && IsWalkActive() && Paths()->GetNextCandidate() != nullptr;
}

bool AnalyzerView::OnUpdatePreviousStep() const {
  return IsReady() && IsWalkActive() && Paths()->GetPreviousCandidate() != nullptr;
}

bool AnalyzerView::OnUpdateStepBack() const { return IsReady() && IsWalkActive() && HasSteps(); }

bool AnalyzerView::OnUpdateKeepPath() const { return IsReady() && IsWalkActive() && HasSteps(); }

// Starts a new current path and puts the data into recording and walk state. Paths() must not be
// null, and callers record their undo step first. Each call is paired with EndManualPath, from
// OnKeepPath for a walk and directly for a merge.
void AnalyzerView::BeginManualPath() {
  AnalysisData* paths = Paths();
  paths->StartManualPath();
  paths->SetRecording(1);
  paths->SetWalkActive(1);
  paths->SetTreeDirty(1);
}

// Ends the recording both in the path and in the data, as each keeps its own flag. The walk must
// be over before kMsgRefresh is sent, because the Explorer does not build its tree again during
// one.
void AnalyzerView::EndManualPath() {
  AnalysisData* paths = Paths();
  if (AnalysisPath* path = paths->GetCurrentPath()) path->SetRecording(0);
  paths->SetRecording(0);
  paths->SetWalkActive(0);
  paths->SetTreeDirty(1);
}

// Clears what is left of the former path, its marks and the selected object, before the new path
// starts.
void AnalyzerView::OnStartNewPath() {
  Record(QStringLiteral("OnStartNewPath"));
  if (!m_controller) return;
  m_controller->ClearPathMarks();
  m_controller->GetSelection().SelectObject(nullptr, 0);
  if (ViewWindow* view = m_controller->GetViewWnd()) view->InvalidateRect(kWholeViewRect, true);
  // Recorded before BeginManualPath, so that the step is taken while the new path does not exist
  // yet.
  m_controller->RecordUndo(kUndoGenerateManualPath, -1, nullptr, 0, 0, -1, QString());
  BeginManualPath();
  SendMessage(this, kMsgRefresh, 0, 0);
  PostMessage(this, kMsgPathRecordingEnded);
  PostMessage(m_controller->GetFrame(), kMsgCurrentLayerChanged);
}

void AnalyzerView::OnNextStep() {
  Record(QStringLiteral("OnNextStep"));
  if (OnUpdateNextStep()) m_controller->AddBoxToPath(Paths()->GetNextCandidate(), 1);
}

void AnalyzerView::OnPreviousStep() {
  Record(QStringLiteral("OnPreviousStep"));
  if (OnUpdatePreviousStep()) m_controller->AddBoxToPath(Paths()->GetPreviousCandidate(), 1);
}

// Takes the last step off the path and brings the walk back to the box before it: the view is
// updated, that box is selected and the candidates are worked out from it. HasSteps also ensures
// that there is a controller and a current path.
void AnalyzerView::OnStepBack() {
  Record(QStringLiteral("OnStepBack"));
  if (!HasSteps()) return;
  AnalysisPath* path = Paths()->GetCurrentPath();
  path->RemoveLastStep();
  SendMessage(dynamic_cast<MessageTarget*>(m_controller->GetViewWnd()), kMsgShowCurrentPath, 0, 0);
  SendMessage(this, kMsgPathStepShown);
  // The box before may lie on another layer, which must be made current before the box is
  // selected. The null test covers a path left without boxes, in which case the null is passed on
  // below.
  Box* last = path->GetLastBox();
  if (last && last->GetModel() && last->GetModel() != m_controller->GetModel())
    m_controller->SwitchToLayerObject(last->GetModel());
  m_controller->GetSelection().SelectObject(last, 0);
  Paths()->ComputeCandidates(last);
  PostMessage(this, kMsgPathRecordingEnded);
}

// Finishes the walk and keeps the path as recorded. Outside a walk it does nothing.
void AnalyzerView::OnKeepPath() {
  Record(QStringLiteral("OnKeepPath"));
  if (!IsReady() || !IsWalkActive()) return;
  EndManualPath();
  SendMessage(this, kMsgRefresh, 0, 0);
}

// --- Play.

bool AnalyzerView::OnUpdatePlayPath() const {
  // A current path without steps is not enough; a selected group is, whether or not its paths have
  // steps.
  return IsReady() && !IsWalkActive() && (HasSteps() || Paths()->GetSelectedGroup() != nullptr);
}

bool AnalyzerView::OnUpdatePlayAllPaths() const {
  return IsReady() && !IsWalkActive() && Paths()->GetPathCount() > 0;
}

// Plays a single path with a player that lives only for this call. The delay is turned into
// milliseconds, so a preference of 50 gives 500.
void AnalyzerView::PlayOne(AnalysisPath* path) {
  DiagramPathPlayer player(*m_controller, this);
  Paths()->PlayPath(path, player, GetPreferences().analysis.delay * kPlayDelayUnitMs);
}

// Plays the current path and the other selected ones or, without a current path, all paths of the
// selected group. The idle flag is 0 meanwhile and is set back to 1 on every way out after that,
// also when there was nothing to play.
void AnalyzerView::OnPlayPath() {
  Record(QStringLiteral("OnPlayPath"));
  AnalysisData* paths = Paths();
  if (!paths) return;
  SetAnalyzerIdle(0);
  if (AnalysisPath* current = paths->GetCurrentPath()) {
    // The current path first, then the other selected ones in their order.
    std::vector<AnalysisPath*> played{current};
    // With path 3 current and paths 1, 3 and 5 selected, the order is 3, 1, 5; the test against
    // current keeps path 3 from being played twice.
    for (int i = 0; i < paths->GetPathCount(); ++i) {
      AnalysisPath* path = paths->GetPath(i);
      if (path != current && path->IsSelected()) played.push_back(path);
    }
    for (AnalysisPath* path : played) {
      // Something set the flag during the last path, so the remaining ones are left out.
      if (AnalyzerIdle() != 0) break;
      PlayOne(path);
    }
  } else if (PathGroup* group = paths->GetSelectedGroup()) {
    // A copy of the list, so the loop does not depend on the group's own list staying unchanged
    // while paths play.
    const std::vector<AnalysisPath*> members = group->GetPaths();
    for (AnalysisPath* path : members) {
      if (AnalyzerIdle() != 0) break;
      PlayOne(path);
    }
  } else {
    MessageBeep();
  }
  SetAnalyzerIdle(1);
}

// Only posts the request; PlayAllPaths does the work when OnMessage receives it. The flag is
// cleared here already, so that IsReady turns the commands off in the meantime.
void AnalyzerView::OnPlayAllPaths() {
  Record(QStringLiteral("OnPlayAllPaths"));
  SetAnalyzerIdle(0);
  PostMessage(this, kMsgPlayAllPaths);
}

// Goes through the lists, their groups and the groups' paths in order, making each path current
// before it plays. The flag must be 0 on entry, as OnPlayAllPaths leaves it, or nothing is played.
void AnalyzerView::PlayAllPaths() {
  AnalysisData* paths = Paths();
  if (paths) {
    for (int list = 0; list < AnalysisPath::kKindCount && AnalyzerIdle() == 0; ++list) {
      for (const auto& group : paths->GetGroupList(list)) {
        for (AnalysisPath* path : group->GetPaths()) {
          // Leaves only this group's loop. The following groups stop here at their first path, and
          // the outer loop ends by its own condition.
          if (AnalyzerIdle() != 0) break;
          paths->SetCurrentPath(path->GetIndex());
          PlayOne(path);
          // Lets waiting events be handled between two paths, among them any that set the idle
          // flag to stop the playing.
          QCoreApplication::processEvents();
        }
      }
    }
  }
  // Reached without a controller too, so the flag cleared by OnPlayAllPaths does not stay at 0.
  SetAnalyzerIdle(1);
}

bool AnalyzerView::OnUpdateMergePaths() const {
  // Also makes sure that Paths() is not null for the count below.
  if (!PathsEditable()) return false;
  int selected = 0;
  for (int i = 0; i < Paths()->GetPathCount(); ++i) selected += Paths()->GetPath(i)->IsSelected() ? 1 : 0;
  return selected >= 2;
}

// Joins selected paths into a new one, in the order chosen in the dialog. Cancel keeps the
// selection; every other way out after the paths are collected clears it.
void AnalyzerView::OnMergePaths() {
  Record(QStringLiteral("OnMergePaths"));
  AnalysisData* paths = Paths();
  if (!paths) return;
  // Runs are replayed from their seeds, not walked step by step: they take
  // no part.
  QStringList names;
  std::vector<int> indexes;
  for (int i = 0; i < paths->GetPathCount(); ++i) {
    const AnalysisPath* path = paths->GetPath(i);
    if (!path->IsSelected() || path->GetKind() == AnalysisPath::kSimulationKind) continue;
    // The two lists run in parallel: names[i] belongs to the path with the index indexes[i].
    names << path->GetName();
    indexes.push_back(i);
  }
  if (indexes.empty()) {
    MessageBeep();
    paths->SetSelectedAll(0);
    return;
  }
  std::vector<int> order;
  // A function set in m_mergeDialog answers in place of the dialog. Both get the names and
  // indexes, fill order with the chosen paths and give false for Cancel.
  const bool saved = m_mergeDialog ? m_mergeDialog(names, indexes, order) : [&] {
    MergePathsDialog dialog(names, indexes, window());
    if (dialog.exec() != QDialog::Accepted) return false;
    order = dialog.GetReferences();
    return true;
  }();
  if (!saved) return;
  // The dialog was accepted without a path chosen, so no undo step is recorded and no empty path
  // is made.
  if (order.empty()) {
    MessageBeep();
    paths->SetSelectedAll(0);
    return;
  }
  paths->SetSelectedAll(0);
  m_controller->RecordUndo(kUndoGenerateManualPath, -1, nullptr, 0, 0, -1, QString());
  // The merged path is made like a walked one: started as the current path, filled from the others
  // and ended at once, before the refresh.
  BeginManualPath();
  paths->MergePaths(paths->GetCurrentPath(), order);
  EndManualPath();
  SendMessage(this, kMsgRefresh, 0, 1);
  SendMessage(this, kMsgPathRecordingEnded);
}

// Runs the path generation with the numeric options of the command. Any nonzero option counts as
// set, and a mode outside the known range becomes kAllPaths.
void AnalyzerView::GeneratePaths(int pathMode, int clearAnalysisPaths, int useStartEndForPaths,
                                 int analyzeAllLayers) {
  Record(QStringLiteral("GeneratePaths ") +
         ValuesText({pathMode, clearAnalysisPaths, useStartEndForPaths, analyzeAllLayers}));
  AnalysisData* paths = Paths();
  if (!paths) return;
  GenerationRequest request;
  request.mode = pathMode >= GenerationRequest::kAllPaths && pathMode <= GenerationRequest::kMostLikelyOnly
                     ? pathMode
                     : GenerationRequest::kAllPaths;
  request.useStartAndEndBoxes = useStartEndForPaths != 0;
  request.allLayers = analyzeAllLayers != 0;
  // Comes before the deletion, so that the step is taken while the old paths are still there.
  m_controller->RecordUndo(kUndoGenerateAnalysisPath, -1, nullptr, 0, 0, -1, QString());
  if (clearAnalysisPaths != 0) paths->DeletePathsOfKind(AnalysisPath::kAnalysisKind);
  RunEngine([&](AnalyzerObserver& observer) { paths->GeneratePaths(request, observer); });
}

// Runs the simulation in the same way as GeneratePaths runs the generation. Counts out of range
// are moved to the nearest limit, so 0 runs become 1 and 5000 become 1000, while an unknown
// terminateOn becomes kLastCycle.
void AnalyzerView::RunSimulation(int runCount, int cyclesPerRun, int clearSimulationPaths, int useStartEndForRuns,
                                 int terminateOn) {
  Record(QStringLiteral("RunSimulation ") +
         ValuesText({runCount, cyclesPerRun, clearSimulationPaths, useStartEndForRuns, terminateOn}));
  AnalysisData* paths = Paths();
  if (!paths) return;
  SimulationRequest request;
  request.runs = std::clamp(runCount, kLeastRunValue, kMostRunValue);
  request.cycles = std::clamp(cyclesPerRun, kLeastRunValue, kMostRunValue);
  request.terminateOn = terminateOn >= SimulationRequest::kLastCycle &&
                                terminateOn <= SimulationRequest::kCycleAndCondition
                            ? terminateOn
                            : SimulationRequest::kLastCycle;
  request.useStartAndEndBoxes = useStartEndForRuns != 0;
  m_controller->RecordUndo(kUndoGenerateSimulationPath, -1, nullptr, 0, 0, -1, QString());
  // Deletes paths of the simulation kind alone; generated paths are not affected.
  if (clearSimulationPaths != 0) paths->DeletePathsOfKind(AnalysisPath::kSimulationKind);
  RunEngine([&](AnalyzerObserver& observer) { paths->RunSimulation(request, observer); });
}

// Runs the engine to its end and then updates the panes. Progress goes to the observer if one is
// set, else to a dialog that exists only during the run. The engine must not keep the observer's
// reference after it returns.
void AnalyzerView::RunEngine(const std::function<void(AnalyzerObserver&)>& engine) {
  if (m_observer) {
    engine(*m_observer);
  } else {
    PathProgressDialog progress(window());
    engine(progress);
  }
  // The Explorer shows the new group, totals its paths and lights the
  // current one on its layer.
  SendMessage(this, kMsgRefresh, 0, 1);
  SendMessage(this, kMsgPathRecordingEnded);
  // Set last, whatever the engine left in the flag, so that the commands become available again.
  SetAnalyzerIdle(1);
}

}  // namespace vorrel
