#pragma once

// The engine side of the Analyzer view of a document window: what the view
// controller and the document ask of it. The Analyzer view implements it.

#include "platform/message_target.h"
#include "view/partner_view.h"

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
};

// Zero while an analyzer run is in progress; the Stop command and every
// attempt to close a document set it to 1, and the run stops at its next
// poll.
int AnalyzerIdle();
void SetAnalyzerIdle(int idle);

}  // namespace vorrel
