/*
 * Copies a block's bytes and stores them in an archive behind their int32 size, which Read needs
 * first.
 */
#include "engine/platform/memory_block.h"

#include "engine/platform/archive.h"

namespace vorrel {

int MemoryBlock::Assign(const MemoryBlock& other) {
  if (other.IsEmpty()) {
    Free();
    return 1;
  }
  m_bytes = other.m_bytes;
  return 0;
}

void MemoryBlock::Write(Archive& ar) const {
  ar.WriteInt32(Size());
  ar.WriteBytes(m_bytes);
}

void MemoryBlock::Read(Archive& ar) {
  Free();
  const qint32 size = ar.ReadInt32();
  // Zero or less leaves the block empty.
  if (size <= 0) return;
  m_bytes = ar.ReadBytes(size);
}

}  // namespace vorrel
