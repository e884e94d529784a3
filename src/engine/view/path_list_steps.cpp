/*
 * Removes stored analysis paths for a view controller. Each function records an undo step while
 * the paths are still in place, deletes them, and then sends the analyzer view a refresh and a
 * notice that path recording has ended.
 */
#include "engine/view/path_list_steps.h"

#include "engine/analyzer/analyzer_base.h"
#include "engine/model/analysis_data.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"

namespace vorrel {

void DeletePathSelection(ViewController& controller) {
  AnalysisData& paths = controller.GetPathList();
  AnalyzerBase* analyzer = controller.GetAnalyzerView();
  const bool kept = paths.IsRecording();
  if (kept) {
    if (analyzer) analyzer->OnKeepPath();
    // The recording ends even without a view to end it.
    paths.SetRecording(0);
  }
  const bool selected = paths.HasSelectedPaths();
  // Mirrors what the delete will act on, so it has to be worked out before anything is removed. A
  // group or list counts only when no path is selected and none is current; list index 0 is a real
  // list, a negative one is none.
  const bool group = !selected && !paths.GetCurrentPath() && (paths.GetSelectedGroup() || paths.GetSelectedList() >= 0);
  controller.RecordUndo(group ? kUndoDeleteGroup : kUndoDeletePath, -1, nullptr, 0, 0, -1, QString());
  if (selected)
    paths.DeleteSelectedPaths();
  else
    paths.DeleteCurrent();
  if (kept) paths.Reset();
  SendMessage(analyzer, kMsgRefresh, 0, 1);
  SendMessage(analyzer, kMsgPathRecordingEnded);
}

void DeleteAllPaths(ViewController& controller) {
  AnalyzerBase* analyzer = controller.GetAnalyzerView();
  controller.RecordUndo(kUndoDeleteAllPaths, -1, nullptr, 0, 0, -1, QString());
  controller.GetPathList().DeleteAll();
  SendMessage(analyzer, kMsgRefresh);
  SendMessage(analyzer, kMsgPathRecordingEnded);
}

}  // namespace vorrel
