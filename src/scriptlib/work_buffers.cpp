/*
 * Sets up and tears down the two globals a run works on, the diagram model and the work buffers.
 * AllocateWorkBuffers resets both and then takes their memory in one chain, mostly from tracked
 * memory and partly straight from calloc. FreeWorkBuffers frees the direct blocks itself, clears
 * both globals and leaves the tracked blocks to FreeTracked. When the chain fails, what was
 * already taken stays in the globals, where FreeWorkBuffers finds it.
 */
#include "scriptlib/commands.h"
#include "scriptlib/diagram_model.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/messages.h"
#include "scriptlib/scanner.h"
#include "scriptlib/string_table.h"
#include "scriptlib/text_routines.h"
#include "scriptlib/tracked_memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace scrib {

DiagramModel g_model;
WorkBuffers g_buffers;

namespace {

constexpr std::size_t kListingErrorLineSize = 300;
// One mark per box and one behind the last.
constexpr std::size_t kMarkSize = kBoxLimit + 1;

// The size argument overrides the size of T, as for tokenRing, whose elements take kTokenRingText
// + 1 bytes each.
template <typename T>
bool Take(T*& target, std::size_t count, std::size_t size = sizeof(T)) {
  target = static_cast<T*>(TrackedAlloc(count, size));
  return target != nullptr;
}

// The box and link pointer tables and the row and column names are taken
// outside the tracked memory and given back by FreeWorkBuffers.
template <typename T>
bool TakeDirect(T*& target, std::size_t count) {
  target = static_cast<T*>(std::calloc(count, sizeof(T)));
  if (target != nullptr) return true;
  // TrackedAlloc reports its own failures; a direct calloc has to be reported here.
  ReportMessage(kMsgOutOfMemory, -1, MessageText(kTextCannotComplete, 0, 0), kFatal);
  return false;
}

}  // namespace

bool AllocateWorkBuffers() {
  WorkBuffers& b = g_buffers;
  b = WorkBuffers{};
  g_model = DiagramModel{};
  // The chain stops at the first block that cannot be had, so only that one failure is reported.
  const bool ok = Take(b.tokenRing, kTokenRingSize, kTokenRingText + 1) && TakeDirect(g_model.boxes, kTableGrowth) &&
                  TakeDirect(g_model.links, kTableGrowth) && Take(g_model.frames, kFrameLimit) &&
                  Take(g_model.labels, kLabelSlots) && Take(g_model.includes, kIncludeLimit + 1) &&
                  TakeDirect(b.rowNames, kRowColumnNameLimit) && TakeDirect(b.columnNames, kRowColumnNameLimit) &&
                  Take(b.headingNames, kHeadingLimit) && Take(b.yesText, kYesNoSize) && Take(b.noText, kYesNoSize) &&
                  Take(b.pendingText, kStatementTextSize) && Take(b.listingLine, kStatementTextSize) &&
                  Take(b.workText, kStatementTextSize) && Take(b.commandBuffer, kCommandBufferSize) &&
                  Take(b.attachmentText, kNoteTextSize) && Take(b.dataText, kNoteTextSize) &&
                  Take(b.title, kTitleSize) && Take(b.errorContext, kErrorContextSize) &&
                  Take(b.quotedContext, kQuotedContextSize) && Take(b.listingErrorLine, kListingErrorLineSize) &&
                  Take(b.marks[0], kMarkSize) && Take(b.marks[1], kMarkSize) && Take(b.numberingFormat, kNameSize) &&
                  Take(b.fontName, kNameSize);
  if (!ok) return false;
  // The capacities must match the entry counts the two tables were allocated with above.
  g_model.boxCapacity = kTableGrowth;
  g_model.linkCapacity = kTableGrowth;
  b.attachmentSize = kNoteTextSize;
  b.dataSize = kNoteTextSize;
  FormatInto(b.yesText, kYesNoSize, "%s", MessageText(kTextYes, 0, 0));
  FormatInto(b.noText, kYesNoSize, "%s", MessageText(kTextNo, 0, 0));
  std::strcpy(b.fontName, "Roman");
  return true;
}

void FreeWorkBuffers() {
  // The names are separate heap blocks and go before the tables that point to them.
  for (int i = 0; g_buffers.rowNames != nullptr && i < g_buffers.rowNameCount; ++i) std::free(g_buffers.rowNames[i]);
  for (int i = 0; g_buffers.columnNames != nullptr && i < g_buffers.columnNameCount; ++i)
    std::free(g_buffers.columnNames[i]);
  std::free(g_buffers.rowNames);
  std::free(g_buffers.columnNames);
  std::free(g_model.boxes);
  std::free(g_model.links);
  // Both globals are cleared only after the direct blocks are freed, because they hold the sole
  // pointers to them here.
  g_buffers = WorkBuffers{};
  g_model = DiagramModel{};
  FreeTracked();
  ReleaseScanner();
}

}  // namespace scrib
