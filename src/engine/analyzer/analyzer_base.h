#pragma once

// The engine side of the Analyzer view of a document window: what the view
// controller and the document ask of it. The Analyzer view implements it.

#include "engine/analyzer/analyzer_idle.h"
#include "engine/platform/message_target.h"
#include "engine/platform/partner_view.h"

#include <QString>

#include <vector>

namespace vorrel {

class DiagramObject;
class ViewController;
struct FindHit;
struct FindReplaceRequest;

class AnalyzerBase : public PartnerView {
 public:
  // The document links the Analyzer view to its diagram's controller.
  virtual void SetController(ViewController* /*controller*/) {}
  // The step counter of the path walk.
  virtual void SetWalkStep(int /*step*/) {}
  // The walk follows the controller's analyzer mode.
  virtual void SyncWalkMode() {}
  // The tabs show the analyzer data again.
  virtual void RefreshTabs() {}
  // The chart windows the view keeps open.
  virtual std::vector<TargetRef> GetChartWindows() const { return {}; }
  // The work spreadsheet into the document's layer list before it is
  // written, and from it after the document was read.
  virtual void SaveWorkSheet() {}
  virtual void LoadWorkSheet() {}

  // --- Find and Replace over the names and descriptions of the stored
  // paths and of the groups' items. A match in a description sets the
  // request's description flag and indexes. 1 when one was found.
  virtual int FindNext(DiagramObject* /*current*/, FindReplaceRequest& /*request*/) { return 0; }
  virtual int FindNextHit(DiagramObject* /*current*/, FindReplaceRequest& /*request*/, FindHit& /*hit*/) { return 0; }
  // The description the last match lies in, and the name of its path or
  // group item; empty when the match was not in a description.
  virtual QString GetMatchDescription(const FindReplaceRequest& /*request*/) const { return {}; }
  virtual QString GetMatchOwnerName(const FindReplaceRequest& /*request*/) const { return {}; }
  // Shows a listed match: a stored path, or an item of a group.
  virtual void SelectPath(int /*index*/) {}
  virtual void SelectGroupElement(int /*group*/, int /*element*/) {}

  // --- The Analyzer's commands that the document forwards, each with its
  // enabling rule.
  virtual void OnPlayPath() {}
  virtual bool OnUpdatePlayPath() const { return false; }
  virtual void OnPlayAllPaths() {}
  virtual bool OnUpdatePlayAllPaths() const { return false; }
  virtual void OnStartNewPath() {}
  virtual bool OnUpdateStartNewPath() const { return false; }
  virtual void OnNextStep() {}
  virtual bool OnUpdateNextStep() const { return false; }
  virtual void OnPreviousStep() {}
  virtual bool OnUpdatePreviousStep() const { return false; }
  virtual void OnStepBack() {}
  virtual bool OnUpdateStepBack() const { return false; }
  // Ends the recording of a path and keeps it.
  virtual void OnKeepPath() {}
  virtual bool OnUpdateKeepPath() const { return false; }
  // Merges the selected paths, in the order the user gives, into a new
  // manual path.
  virtual void OnMergePaths() {}
  virtual bool OnUpdateMergePaths() const { return false; }
  // The paths from the start to the end boxes (pathMode is a
  // GenerationRequest::Mode), or simulation runs (terminateOn a
  // SimulationRequest::TerminateOn), with the values the settings dialog
  // confirmed.
  virtual void GeneratePaths(int /*pathMode*/, int /*clearAnalysisPaths*/, int /*useStartEndForPaths*/,
                             int /*analyzeAllLayers*/) {}
  virtual void RunSimulation(int /*runCount*/, int /*cyclesPerRun*/, int /*clearSimulationPaths*/,
                             int /*useStartEndForRuns*/, int /*terminateOn*/) {}
  // The walk panel beside the path lists.
  virtual bool IsWalkPanelVisible() const { return false; }
  virtual void ShowWalkPanel(bool /*show*/) {}
  // True while the list of groups, not that of paths, is the active one.
  virtual bool IsGroupListActive() const { return false; }
  // The Edit commands (Copy, Paste) the view answers while it has the
  // focus, as command messages.
  virtual bool IsEditCommandEnabled(unsigned /*id*/) const { return false; }
};

}  // namespace vorrel
