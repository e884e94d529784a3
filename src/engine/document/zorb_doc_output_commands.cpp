// The document's output commands (Export, printing and print preview of
// the five views, Print Box Information, Print Path, Diagram Statistics and
// Document Properties) and the Analyzer's commands, with their enable
// rules. Printing goes to the view that owns what is printed.

#include "engine/analyzer/analyzer_base.h"
#include "engine/document/analysis_condition_steps.h"
#include "engine/document/document_application.h"
#include "engine/document/document_dialogs.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/analysis_data.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_view_base.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/model_properties.h"
#include "engine/output/print_setup.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/view_window.h"
#include "engine/script/editor_partner.h"
#include "engine/view/path_list_steps.h"
#include "engine/view/undo_step.h"
#include "engine/view/window_list.h"

namespace vorrel {

namespace {
// What the views answer as their own File commands.
constexpr CommandId kFilePrint = 0xE107;
constexpr CommandId kFilePrintPreview = 0xE109;

// For plain commands that are just enabled or disabled. The walk panel command is a toggle and
// fills in all three values itself.
CommandState OutputCommandEnabled(bool enabled) { return {enabled, false, false}; }

// The preview commands and the view each goes to.
int PreviewView(CommandId id) {
  // The result -1 means the id is no preview command. Callers test for >= 0, so this one table
  // serves running a command, enabling it and finding its view.
  switch (id) {
    case kDocCmdPreviewDiagram:
      return CZorbDoc::kDiagramView;
    case kDocCmdPreviewEditor:
      return CZorbDoc::kEditView;
    case kDocCmdPreviewOutline:
      return CZorbDoc::kOutlineView;
    case kDocCmdPreviewData:
      return CZorbDoc::kDataView;
    case kDocCmdPreviewAnalyzer:
      return CZorbDoc::kAnalyzerView;
    default:
      return -1;
  }
}

// The views that print themselves on File Print.
int SelfPrintingView(CommandId id) {
  // Only views that need no more than a plain File Print are listed. The diagram and the Editor
  // have several print commands each and are handled by the two tests below.
  switch (id) {
    case kDocCmdPrintOutline:
      return CZorbDoc::kOutlineView;
    case kDocCmdPrintData:
      return CZorbDoc::kDataView;
    case kDocCmdPrintAnalyzer:
      return CZorbDoc::kAnalyzerView;
    default:
      return -1;
  }
}

bool IsDiagramPrint(CommandId id) {
  return id == kDocCmdPrintCurrentLayer || id == kDocCmdPrintAllLayers || id == kDocCmdPrintSelectedLayers;
}

bool IsEditorPrint(CommandId id) {
  return id == kDocCmdPrintCurrentEditor || id == kDocCmdPrintSelectedEditors || id == kDocCmdPrintAllEditors;
}

// The Analyzer's tool windows by command.
int AnalyzerToolWindow(CommandId id) {
  // As with the view tables, -1 says that the id opens no tool window.
  switch (id) {
    case kDocCmdProbabilities:
      return kProbabilitiesWindow;
    case kDocCmdStartEndBoxes:
      return kStartEndBoxesWindow;
    case kDocCmdWhatIf:
      return kWhatIfWindow;
    default:
      return -1;
  }
}
}  // namespace

// The diagram view counts as visible when its client area is not empty; the other views are asked
// through PartnerView. A missing view, or one that is no PartnerView, gives false, because
// dynamic_cast of a null pointer is null.
bool CZorbDoc::IsViewVisible(int position) const {
  if (position == kDiagramView) {
    const ViewWindow* view = GetFirstView();
    return view && !view->GetClientRect().IsRectEmpty();
  }
  const auto* view = dynamic_cast<const PartnerView*>(GetView(position));
  return view && view->IsWindowVisible();
}

// --- Output.

bool CZorbDoc::OnOutputCommand(CommandId id) {
  // Runs an output command and returns false for ids it does not know, so that others can try
  // them. The groups of ids are tested first, and the switch handles what is left.
  if (IsDiagramPrint(id) || id == kDocCmdPrintPath) {
    MessageTarget* view = GetView(kDiagramView);
    if (id == kDocCmdPrintPath) {
      ViewController::AnalyzerPrintFlags flags;
      // The path is printed through the controller with the flags at their defaults, not by a
      // command to the view.
      GetViewController().PrintAnalyzerPath(flags);
    } else {
      // The id is passed on unchanged, since the view has to tell the current, all and selected
      // layers apart. The Editor's print commands below work the same way.
      SendMessage(view, kMsgCommand, id);
    }
    return true;
  }
  if (IsEditorPrint(id)) {
    SendMessage(GetView(kEditView), kMsgCommand, id);
    return true;
  }
  if (const int position = SelfPrintingView(id); position >= 0) {
    // These views know only the general File Print, so the document's own id is translated into
    // it.
    SendMessage(GetView(position), kMsgCommand, kFilePrint);
    return true;
  }
  if (PreviewView(id) >= 0) {
    PrintPreview(id);
    return true;
  }
  switch (id) {
    case kDocCmdExport:
      OnExport();
      return true;
    case kDocCmdPrintEditorScript:
      return true;
    case kDocCmdPrintBoxInformation:
      PrintBoxInformation();
      return true;
    case kDocCmdDiagramStatistics:
      if (m_dialogs) m_dialogs->RunDiagramStatistics(GetViewController());
      return true;
    case kDocCmdDocumentProperties:
      // Looking at the properties and cancelling leaves the document unmodified.
      if (m_dialogs && m_dialogs->RunDocumentProperties(GetViewController(), GetDocumentPath())) SetModifiedFlag(true);
      return true;
    default:
      return false;
  }
}

void CZorbDoc::PrintPreview(CommandId id) {
  // The page setup is brought into line with the layers' page layout first, without a dialog, so
  // that the preview opens with it. The id must be a preview command; for others PreviewView gives
  // no valid position.
  DocumentApplication::Current().GetPrintSetup().RunSilentPageSetup(GetLayers().GetPageLayout());
  SendMessage(GetView(PreviewView(id)), kMsgCommand, kFilePrintPreview);
}

// Fills in the state only when it returns true; for an unknown id it is left as it was. The tests
// follow the order of OnOutputCommand, so a new command has to be added in both.
bool CZorbDoc::UpdateOutputCommand(CommandId id, CommandState& state) const {
  if (IsDiagramPrint(id)) {
    state = OutputCommandEnabled(IsViewVisible(kDiagramView));
    return true;
  }
  if (const int position = SelfPrintingView(id); position >= 0) {
    // A view that prints or previews itself must be on screen for its command to be enabled. The
    // Editor's print commands further down have no such condition.
    state = OutputCommandEnabled(IsViewVisible(position));
    return true;
  }
  if (const int position = PreviewView(id); position >= 0) {
    state = OutputCommandEnabled(IsViewVisible(position));
    return true;
  }
  switch (id) {
    case kDocCmdPrintEditorScript:
      state = OutputCommandEnabled(false);
      return true;
    case kDocCmdPrintPath: {
      const ViewController& controller = GetViewController();
      const AnalysisData& paths = controller.GetLayerList().GetAnalysisData();
      // Needs the analyzer mode, the permission to edit and a current path, all three. Whether an
      // analysis is running plays no part here.
      state = OutputCommandEnabled(controller.GetAnalyzerMode() != 0 && controller.GetAnalyzerEditPermission() != 0 &&
                      paths.GetCurrentPath() != nullptr);
      return true;
    }
    case kDocCmdExport:
    case kDocCmdPrintCurrentEditor:
    case kDocCmdPrintSelectedEditors:
    case kDocCmdPrintAllEditors:
    case kDocCmdPrintBoxInformation:
    case kDocCmdDiagramStatistics:
    case kDocCmdDocumentProperties:
      state = OutputCommandEnabled(true);
      return true;
    default:
      return false;
  }
}

// --- The Analyzer.

bool CZorbDoc::OnAnalyzerCommand(CommandId id) {
  ViewController& controller = GetViewController();
  AnalyzerBase* analyzer = GetAnalyzerView();
  // Tool windows are opened through the controller, so they work without an Analyzer view.
  if (const int window = AnalyzerToolWindow(id); window >= 0) {
    controller.ShowToolWindow(window);
    return true;
  }
  switch (id) {
    case kDocCmdGenerateAllPaths:
      OnGenerateAllPaths();
      return true;
    case kDocCmdPlayPath:
      // Here and below, a missing Analyzer view makes the command do nothing, but it still counts
      // as handled.
      if (analyzer) analyzer->OnPlayPath();
      return true;
    case kDocCmdPlayAllPaths:
      if (analyzer) analyzer->OnPlayAllPaths();
      return true;
    case kDocCmdStartNewPath:
      if (analyzer) analyzer->OnStartNewPath();
      return true;
    case kDocCmdNextStep:
      if (analyzer) analyzer->OnNextStep();
      return true;
    case kDocCmdPreviousStep:
      if (analyzer) analyzer->OnPreviousStep();
      return true;
    case kDocCmdStepBack:
      if (analyzer) analyzer->OnStepBack();
      return true;
    case kDocCmdKeepPath:
      if (analyzer) analyzer->OnKeepPath();
      return true;
    case kDocCmdMergePaths:
      if (analyzer) analyzer->OnMergePaths();
      SetModifiedFlag(true);
      return true;
    case kDocCmdToggleWalkPanel:
      // Asks for the opposite of what is shown now, which makes one command serve for showing and
      // hiding.
      if (analyzer) analyzer->ShowWalkPanel(!analyzer->IsWalkPanelVisible());
      return true;
    case kDocCmdStopAnalysis:
      // Sets the value that UpdateAnalyzerCommand compares with 1 to find the Analyzer idle, so
      // Stop becomes disabled and the editing commands can be enabled again.
      SetAnalyzerIdle(1);
      return true;
    case kDocCmdDeleteAllPaths:
      DeleteAllPaths(controller);
      SetModifiedFlag(true);
      return true;
    case kDocCmdDeletePath:
      DeletePath();
      return true;
    case kDocCmdTerminationCondition:
      EditTerminationCondition();
      return true;
    case kDocCmdDataFieldVisibility:
      EditDataFieldVisibility();
      return true;
    default:
      return false;
  }
}

bool CZorbDoc::UpdateAnalyzerCommand(CommandId id, CommandState& state) const {
  const ViewController& controller = GetViewController();
  const AnalysisData& paths = controller.GetLayerList().GetAnalysisData();
  const AnalyzerBase* analyzer = GetAnalyzerView();
  // Three steps of strictness: "editing" needs mode and permission, "idle" that no analysis is
  // running, and "editable" both of them and no recording. During an analysis editing is true but
  // editable is false, so Stop is enabled while Generate All Paths is not.
  const bool editing = controller.GetAnalyzerMode() != 0 && controller.GetAnalyzerEditPermission() != 0;
  const bool idle = AnalyzerIdle() == 1;
  const bool editable = editing && idle && !paths.IsRecording();
  // Any of the four kinds of selection will do: a current path, a group, a list or marked paths.
  const bool current = paths.GetCurrentPathIndex() >= 0 || paths.GetSelectedGroup() || paths.GetSelectedList() >= 0 ||
                       paths.HasSelectedPaths();
  switch (id) {
    case kDocCmdGenerateAllPaths:
    case kDocCmdProbabilities:
    case kDocCmdStartEndBoxes:
    case kDocCmdDataFieldVisibility:
      state = OutputCommandEnabled(editable);
      return true;
    case kDocCmdWhatIf:
      // Narrower than the selection test above: a selected list or marked paths alone do not
      // enable this command.
      state = OutputCommandEnabled(editable && (paths.GetCurrentPathIndex() >= 0 || paths.GetSelectedGroup()));
      return true;
    case kDocCmdPlayPath:
      // From here to the merge command the Analyzer view applies its own rules; without the view
      // the commands are disabled.
      state = OutputCommandEnabled(analyzer && analyzer->OnUpdatePlayPath());
      return true;
    case kDocCmdPlayAllPaths:
      state = OutputCommandEnabled(analyzer && analyzer->OnUpdatePlayAllPaths());
      return true;
    case kDocCmdStartNewPath:
      state = OutputCommandEnabled(analyzer && analyzer->OnUpdateStartNewPath());
      return true;
    case kDocCmdNextStep:
      state = OutputCommandEnabled(analyzer && analyzer->OnUpdateNextStep());
      return true;
    case kDocCmdPreviousStep:
      state = OutputCommandEnabled(analyzer && analyzer->OnUpdatePreviousStep());
      return true;
    case kDocCmdStepBack:
      state = OutputCommandEnabled(analyzer && analyzer->OnUpdateStepBack());
      return true;
    case kDocCmdKeepPath:
      state = OutputCommandEnabled(analyzer && analyzer->OnUpdateKeepPath());
      return true;
    case kDocCmdMergePaths:
      state = OutputCommandEnabled(analyzer && analyzer->OnUpdateMergePaths());
      return true;
    case kDocCmdToggleWalkPanel:
      // The last value is the check mark, which follows the visible panel but is shown only while
      // the command itself is enabled.
      state = {editing && idle, true, editing && idle && analyzer && analyzer->IsWalkPanelVisible()};
      return true;
    case kDocCmdStopAnalysis:
      state = OutputCommandEnabled(editing && !idle);
      return true;
    case kDocCmdDeleteAllPaths:
      state = OutputCommandEnabled(editable && paths.GetPathCount() > 0);
      return true;
    case kDocCmdDeletePath:
      // Unlike deleting all paths, this needs a selection but does not ask whether a recording is
      // in progress.
      state = OutputCommandEnabled(editing && idle && paths.GetPathCount() > 0 && current);
      return true;
    case kDocCmdTerminationCondition: {
      const DiagramModel* model = GetCurrentModel();
      // A condition is built on data fields, so the layer must have at least one. An analysis in
      // progress does not disable the command.
      state = OutputCommandEnabled(editing && model && model->GetDataFields().GetFieldCount() > 0);
      return true;
    }
    default:
      return false;
  }
}

void CZorbDoc::DeletePath() {
  DeletePathSelection(GetViewController());
  SetModifiedFlag(true);
}

void CZorbDoc::OnGenerateAllPaths() {
  if (!m_dialogs || !GetCurrentModel()) return;
  ViewController& controller = GetViewController();
  // The dialog opens on the tab of the kind of paths the user works with.
  int tab = controller.GetPathList().GetCurrentGroupKind() == AnalysisPath::kSimulationKind ? 1 : 0;
  // Cancelling the dialog starts nothing.
  if (!m_dialogs->RunAnalysisSettings(controller, tab)) return;
  AnalyzerBase* analyzer = GetAnalyzerView();
  DiagramModel* layer = GetCurrentModel();
  // View and layer are fetched after the dialog has closed and tested again, as the test at the
  // top was made before it opened.
  if (!analyzer || !layer) return;
  // The values just confirmed, as Run stored them into the layer.
  const AnalysisSettings& s = layer->GetProperties().analysisSettings;
  // Tab 1 runs the simulation with the run settings; any other tab generates paths with the path
  // settings. Each kind has its own choice for clearing old paths and for using the start and end
  // boxes.
  if (tab == 1)
    analyzer->RunSimulation(s.RunCount, s.CyclesPerRun, s.ClearSimulationPaths, s.UseStartEndForRuns, s.TerminateOn);
  else
    analyzer->GeneratePaths(s.PathMode, s.ClearAnalysisPaths, s.UseStartEndForPaths, s.AnalyzeAllLayers);
}

void CZorbDoc::EditTerminationCondition() {
  // The qualifier is needed: inside the class the plain name finds this method, which takes no
  // arguments, and hides the free function. The same holds for the method below.
  if (m_dialogs && vorrel::EditTerminationCondition(GetViewController(), *m_dialogs)) SetModifiedFlag(true);
}

void CZorbDoc::EditDataFieldVisibility() {
  if (!m_dialogs || !vorrel::EditDataFieldVisibility(GetViewController(), *m_dialogs)) return;
  // The main frame is told only after a confirmed change, since a cancel has already returned
  // above.
  PostToMainFrame(kMsgDataFieldVisibility);
  SetModifiedFlag(true);
}

}  // namespace vorrel
