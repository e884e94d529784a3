/*
 * Adds the Analyzer's tool windows to a window list by calling each window's own registration
 * function in turn.
 */
#include "windows/analyzer/analyzer_tool_windows.h"

#include "windows/analyzer/probabilities_dialog.h"
#include "windows/analyzer/start_end_boxes_dialog.h"
#include "windows/analyzer/what_if_dialog.h"

namespace vorrel {

void RegisterAnalyzerToolWindows(WindowList& list) {
  RegisterStartEndBoxesWindow(list);
  RegisterProbabilitiesWindow(list);
  RegisterWhatIfWindow(list);
}

}  // namespace vorrel
