/*
 * Hands out equal slots cut from blocks that grow in number and size. Take pops the list of freed
 * slots first and otherwise cuts a fresh slot, adding a block when the newest is used up; Give
 * pushes a slot back. The list and the fresh-slot pointers are shared, so TakeSlot and AddBlock
 * count on Take holding the mutex.
 */
#include "engine/platform/slot_pool.h"

#include <algorithm>
#include <new>

namespace vorrel {

namespace {

constexpr std::size_t kCacheLine = 64;
// Blocks start small for small diagrams and double up to this many slots.
constexpr std::size_t kFirstBlockSlots = 32;
constexpr std::size_t kMostBlockSlots = 2048;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kEveryObjectFromHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kEveryObjectFromHeap = true;
#else
constexpr bool kEveryObjectFromHeap = false;
#endif
#else
constexpr bool kEveryObjectFromHeap = false;
#endif

std::size_t RoundUp(std::size_t n, std::size_t step) { return (n + step - 1) / step * step; }

}  // namespace

// An object of 100 bytes aligned to 8 gets alignment 64 and slots of 128 bytes. A slot is at least
// as large as the link it holds while free.
SlotPool::SlotPool(std::size_t objectSize, std::size_t objectAlignment)
    : m_objectSize(objectSize),
      m_slotAlignment(RoundUp(objectAlignment, kCacheLine)),
      m_slotSize(RoundUp(std::max(objectSize, sizeof(FreeSlot)), m_slotAlignment)),
      m_nextBlockSlots(kFirstBlockSlots) {}

SlotPool::~SlotPool() {
  for (std::byte* block : m_blocks) ::operator delete (block, std::align_val_t{m_slotAlignment});
}

bool SlotPool::HandsOutSlots() { return !kEveryObjectFromHeap; }

void* SlotPool::Take(std::size_t size) {
  if (kEveryObjectFromHeap || size != m_objectSize) return ::operator new(size);
  std::lock_guard<std::mutex> lock(m_mutex);
  return TakeSlot();
}

void SlotPool::Give(void* p, std::size_t size) noexcept {
  if (!p) return;
  // The same test as in Take: a different size here would send heap memory to the list, or a slot
  // to the heap.
  if (kEveryObjectFromHeap || size != m_objectSize) {
    ::operator delete(p);
    return;
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  auto* slot = static_cast<FreeSlot*>(p);
  slot->next = m_free;
  m_free = slot;
}

void* SlotPool::TakeSlot() {
  if (m_free) {
    FreeSlot* slot = m_free;
    m_free = slot->next;
    return slot;
  }
  if (m_nextFresh == m_blockEnd) AddBlock();
  void* slot = m_nextFresh;
  m_nextFresh += m_slotSize;
  return slot;
}

void SlotPool::AddBlock() {
  const std::size_t bytes = m_slotSize * m_nextBlockSlots;
  // Room is made first, so that push_back cannot throw and lose the block just allocated.
  m_blocks.reserve(m_blocks.size() + 1);
  auto* block = static_cast<std::byte*>(::operator new (bytes, std::align_val_t{m_slotAlignment}));
  m_blocks.push_back(block);
  m_nextFresh = block;
  m_blockEnd = block + bytes;
  m_nextBlockSlots = std::min(m_nextBlockSlots * 2, kMostBlockSlots);
}

}  // namespace vorrel
