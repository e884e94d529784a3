// The commands the document routes on to its diagram view, after its own
// part of them (the pane made active, the enabling rules of the tools).

#include "engine/view/mouse_tracker.h"
#include "windows/view/dview_base.h"
#include "windows/view/view_command_ids.h"

namespace vorrel {

namespace {
// The space tools arm the tracker like the drawing tools, counted from the
// first drawing tool.
constexpr CommandId kFirstSpaceTool = 32830;
constexpr CommandId kLastSpaceTool = 32833;
}  // namespace

bool DviewBase::RunViewCommand(unsigned id) {
  if (id == kCmdSelectPointer) {
    OnSelectPointer();
  } else if (id >= kCmdFirstDrawingTool && id <= kCmdInsertPictureTool) {
    OnDrawingTool(id);
  } else if (id >= kFirstSpaceTool && id <= kLastSpaceTool) {
    MouseTracker& tracker = m_controller.GetTracker();
    ClearSelection();
    tracker.Reset();
    tracker.SetTool(static_cast<int>(id - kCmdFirstDrawingTool));
  } else if (id == kCmdSnapToGrid || id == kCmdAutomaticPagination) {
    return RunCommand(id);
  } else {
    return false;
  }
  return true;
}

bool DviewBase::UpdateViewCommand(unsigned id, bool* enabled, bool* checked) const {
  if (id != kCmdSnapToGrid && id != kCmdAutomaticPagination) return false;
  if (enabled) *enabled = IsCommandEnabled(id);
  if (checked) *checked = GetCommandCheck(id) != 0;
  return true;
}

}  // namespace vorrel
