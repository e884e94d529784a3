#pragma once

// The engine side of the Analyzer view of a document window: what the view
// controller and the document ask of it. The Analyzer view implements it.

#include "platform/message_target.h"
#include "view/partner_view.h"

#include <vector>

namespace vorrel {

class ViewController;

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
};

// Zero while an analyzer run is in progress; the Stop command and every
// attempt to close a document set it to 1, and the run stops at its next
// poll.
int AnalyzerIdle();
void SetAnalyzerIdle(int idle);

}  // namespace vorrel
