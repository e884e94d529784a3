#pragma once

// Blocks of bytes behind 32-bit handles, the way a container and a
// component hand memory to each other: one side allocates and fills a
// block, the other reads it through its handle, and whoever owns it at the
// end frees it. Handles are never reused while the process runs, so a
// handle freed twice or never given out is simply unknown. Every call runs
// on the GUI thread.

#include <QByteArray>
#include <QtGlobal>

namespace vorrel {

class GlobalMemory {
 public:
  using Handle = quint32;
  // The allocation flags callers pass; a block is always movable and
  // shareable here, and zeroed only when asked.
  static constexpr quint32 kMoveable = 0x0002;
  static constexpr quint32 kZeroInit = 0x0040;
  static constexpr quint32 kShare = 0x2000;
  // No block may be larger than this; an allocation beyond it fails.
  static constexpr qint64 kMaxBlockSize = qint64(1) << 30;

  // A new block of size bytes; 0 when it cannot be made.
  static Handle Alloc(quint32 flags, qint64 size);
  // A block holding a copy of the bytes; 0 when it cannot be made.
  static Handle FromBytes(const QByteArray& bytes);
  // The block's first byte, counting one more lock; null for an unknown
  // handle.
  static void* Lock(Handle handle);
  // One lock less; false when no lock was held.
  static bool Unlock(Handle handle);
  // The block's size; 0 for an unknown handle.
  static qint64 Size(Handle handle);
  // A copy of the block's bytes; null for an unknown handle.
  static QByteArray ToBytes(Handle handle);
  // Frees the block; 0 when freed, else the handle (unknown).
  static Handle Free(Handle handle);
  // The number of blocks not yet freed.
  static int CountBlocks();
};

}  // namespace vorrel
