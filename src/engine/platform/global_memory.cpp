/*
 * Keeps every block in one process-wide table, keyed by a handle that counts up from 1. Alloc adds
 * an entry and Free erases it. Lock, Unlock, Size and ToBytes look the handle up first, so an
 * unknown one gives null, false, 0 or an empty array. Handle 0 is never given out and so can stand
 * for failure.
 */
#include "engine/platform/global_memory.h"

#include <algorithm>
#include <map>
#include <memory>
#include <new>

namespace vorrel {

namespace {

struct GlobalMemoryBlock {
  std::unique_ptr<char[]> bytes;
  qint64 size = 0;
  // Lock and Unlock keep this at 0 or more; Free does not look at it, so a pointer from Lock ends
  // with its block.
  int locks = 0;
};

struct GlobalMemoryTable {
  // Map nodes stay put while others come and go, so a found block's pointer holds until that block
  // is erased.
  std::map<GlobalMemory::Handle, GlobalMemoryBlock> blocks;
  GlobalMemory::Handle lastHandle = 0;
};

GlobalMemoryTable& GlobalMemoryTableInstance() {
  static GlobalMemoryTable table;
  return table;
}

GlobalMemoryBlock* FindGlobalMemoryBlock(GlobalMemory::Handle handle) {
  auto& blocks = GlobalMemoryTableInstance().blocks;
  const auto found = blocks.find(handle);
  return found == blocks.end() ? nullptr : &found->second;
}

}  // namespace

GlobalMemory::Handle GlobalMemory::Alloc(quint32 flags, qint64 size) {
  if (size < 0 || size > kMaxBlockSize) return 0;
  GlobalMemoryTable& table = GlobalMemoryTableInstance();
  // Handles count up and skip 0; after four billion blocks they give out.
  if (table.lastHandle == 0xFFFFFFFFu) return 0;
  GlobalMemoryBlock block;
  // One byte at least, so that an empty block still has an address.
  block.bytes.reset(new (std::nothrow) char[static_cast<std::size_t>(size > 0 ? size : 1)]);
  if (!block.bytes) return 0;
  if (flags & kZeroInit) std::fill_n(block.bytes.get(), size, '\0');
  // The size asked for, not the one allocated: 0 stays 0 although one byte is held.
  block.size = size;
  // Counted up only once the bytes exist, so a failed allocation uses up no handle.
  const Handle handle = ++table.lastHandle;
  table.blocks.emplace(handle, std::move(block));
  return handle;
}

GlobalMemory::Handle GlobalMemory::FromBytes(const QByteArray& bytes) {
  const Handle handle = Alloc(kMoveable | kShare, bytes.size());
  if (handle != 0) std::copy(bytes.cbegin(), bytes.cend(), FindGlobalMemoryBlock(handle)->bytes.get());
  return handle;
}

void* GlobalMemory::Lock(Handle handle) {
  GlobalMemoryBlock* block = FindGlobalMemoryBlock(handle);
  if (!block) return nullptr;
  ++block->locks;
  return block->bytes.get();
}

bool GlobalMemory::Unlock(Handle handle) {
  GlobalMemoryBlock* block = FindGlobalMemoryBlock(handle);
  if (!block || block->locks == 0) return false;
  --block->locks;
  return true;
}

qint64 GlobalMemory::Size(Handle handle) {
  const GlobalMemoryBlock* block = FindGlobalMemoryBlock(handle);
  return block ? block->size : 0;
}

QByteArray GlobalMemory::ToBytes(Handle handle) {
  const GlobalMemoryBlock* block = FindGlobalMemoryBlock(handle);
  if (!block) return {};
  return QByteArray(block->bytes.get(), block->size);
}

GlobalMemory::Handle GlobalMemory::Free(Handle handle) {
  return GlobalMemoryTableInstance().blocks.erase(handle) ? 0 : handle;
}

int GlobalMemory::CountBlocks() { return static_cast<int>(GlobalMemoryTableInstance().blocks.size()); }

}  // namespace vorrel
