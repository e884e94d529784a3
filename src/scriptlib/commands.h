#pragma once

// The embedded commands of the old script language, as far as box building
// needs them: the dispatcher (filled in with the command table) and the
// hand-over of command values to the most recent box.

#include <cstddef>

namespace scrib {

inline constexpr std::size_t kCommandBufferSize = 3010;

// Bits of ApplyToCurrentBox.
enum ApplyBits : int {
  kApplyAttachment = 1,
  kApplyData = 2,
  kApplyShape = 4,
  kApplyRow = 8,
  kApplyColumn = 16,
  kAfterStatementText = 0x100,
  kBeforeStatementText = 0x200,
};

// Runs one collected command, quote characters included.
void DispatchCommand(const char* command);

// Gives the pending command values to the most recent box; 1 when it changed it.
int ApplyToCurrentBox(int bits);

}  // namespace scrib
