#pragma once

// The embedded commands of the old script language: the dispatcher with its
// command table, and the hand-over of command values to the most recent box.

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

// Bits of the ending-mark set that box texts show.
enum EndingMarks : int {
  kMarkPeriod = 1,
  kMarkQuestion = 2,
  kMarkExclamation = 4,
  kMarkSemicolon = 8,
  kMarkColon = 16,
  kMarkBackslash = 64,
  kMarkMinus = 128,
  kMarkGoto = 256,
  kAllMarks = 95,
};

// Runs one collected command, quote characters included.
void DispatchCommand(const char* command);

// Gives the pending command values to the most recent box; 1 when it changed it.
int ApplyToCurrentBox(int bits);

// An argument counts as "on" when it holds the letter n in either case.
bool IsOn(const char* argument);

}  // namespace scrib
