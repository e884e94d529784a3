#include "scriptlib/commands.h"

#include "scriptlib/diagram_model.h"
#include "scriptlib/run_state.h"
#include "scriptlib/tracked_memory.h"

namespace scrib {

void DispatchCommand(const char* command) {
  // The command table plugs in here; until then a command has no effect.
  (void)command;
}

int ApplyToCurrentBox(int bits) {
  if ((bits & kAfterStatementText) && !g_scan.textSincePendingCleared) return 0;
  if ((bits & kBeforeStatementText) && g_scan.textSincePendingCleared) return 0;
  if (g_model.boxCount == 0) return 0;
  DiagramBox& box = *g_model.boxes[g_model.boxCount - 1];
  WorkBuffers& buffers = g_buffers;
  if ((bits & kApplyAttachment) && buffers.attachmentText != nullptr && buffers.attachmentText[0] != '\0') {
    box.attachmentText = PoolStrdup(buffers.attachmentText);
    buffers.attachmentText[0] = '\0';
  }
  if ((bits & kApplyData) && buffers.dataText != nullptr && buffers.dataText[0] != '\0') {
    box.dataText = PoolStrdup(buffers.dataText);
    buffers.dataText[0] = '\0';
  }
  if ((bits & kApplyShape) && g_commands.shapeNumber >= 0) {
    box.shape = g_commands.shapeNumber;
    if (!g_commands.shapeLasting) g_commands.shapeNumber = -1;
  }
  if (bits & kApplyRow) box.row = g_commands.row;
  if (bits & kApplyColumn) box.column = g_commands.column;
  return 1;
}

}  // namespace scrib
