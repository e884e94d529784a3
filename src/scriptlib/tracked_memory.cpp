/*
 * Hands out zeroed memory that is released all at once by FreeTracked, not piece by piece. Each
 * calloc block is entered in g_blocks; PoolAlloc carves small pieces from one such block, so they
 * use up few entries.
 */
#include "scriptlib/tracked_memory.h"

#include "scriptlib/message_ids.h"
#include "scriptlib/messages.h"
#include "scriptlib/string_table.h"

#include <cstdlib>
#include <cstring>

namespace scrib {

namespace {

void* g_blocks[kTrackedBlockLimit];
int g_blockCount = 0;
char* g_poolBlock = nullptr;
std::size_t g_poolUsed = 0;

void ReportOutOfMemory() { ReportMessage(kMsgOutOfMemory, -1, MessageText(kTextCannotComplete, 2, 0), kFatal); }

}  // namespace

void* TrackedAlloc(std::size_t count, std::size_t size) {
  // The division detects an overflowing product without computing it; the size test in front
  // prevents a division by zero.
  if (g_blockCount >= kTrackedBlockLimit || (size != 0 && count > static_cast<std::size_t>(-1) / size)) {
    ReportOutOfMemory();
    return nullptr;
  }
  // Zero requests become one byte, so null always means failure.
  void* block = std::calloc(count == 0 ? 1 : count, size == 0 ? 1 : size);
  if (block == nullptr) {
    ReportOutOfMemory();
    return nullptr;
  }
  g_blocks[g_blockCount++] = block;
  return block;
}

void* PoolAlloc(std::size_t size) {
  // Keep pieces aligned for any record placed in them.
  size = (size + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
  if (size > kPoolBlockSize) return TrackedAlloc(1, size);
  // The unused rest of the old block is given up, but the block stays tracked and its pieces
  // remain valid.
  if (g_poolBlock == nullptr || kPoolBlockSize - g_poolUsed < size) {
    g_poolBlock = static_cast<char*>(TrackedAlloc(1, kPoolBlockSize));
    g_poolUsed = 0;
    if (g_poolBlock == nullptr) return nullptr;
  }
  void* piece = g_poolBlock + g_poolUsed;
  g_poolUsed += size;
  return piece;
}

char* PoolStrdup(const char* text) {
  const std::size_t length = std::strlen(text);
  char* copy = static_cast<char*>(PoolAlloc(length + 1));
  if (copy != nullptr) std::memcpy(copy, text, length + 1);
  return copy;
}

void FreeTracked() {
  for (int i = 0; i < g_blockCount; ++i) std::free(g_blocks[i]);
  g_blockCount = 0;
  // The pool block was freed through g_blocks, so the next PoolAlloc must start a new one.
  g_poolBlock = nullptr;
  g_poolUsed = 0;
}

int TrackedBlockCount() { return g_blockCount; }

}  // namespace scrib
