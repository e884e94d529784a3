#pragma once

// Memory for the many objects of one class that the walks over a whole
// layer visit one after the other (boxes, connector lines). The ordinary
// heap puts each object between the texts and lists made with it, so a walk
// that reads a few members of every object strides across all of them;
// here the objects lie side by side in blocks, in the order they are made,
// each starting on a cache line, so that the members a walk reads fall
// into the same lines of every object. A freed slot is handed out again
// before a fresh one.

#include <cstddef>
#include <mutex>
#include <vector>

namespace vorrel {

class SlotPool {
 public:
  // Slots for objects of objectSize bytes aligned to objectAlignment.
  SlotPool(std::size_t objectSize, std::size_t objectAlignment);
  // Frees the blocks, so the pool must outlive its objects.
  ~SlotPool();
  SlotPool(const SlotPool&) = delete;
  SlotPool& operator=(const SlotPool&) = delete;

  // Memory for size bytes. A size other than the pool's (a derived class)
  // comes from the ordinary heap, as does everything in builds with the
  // address sanitizer, so that it still sees a use after free.
  void* Take(std::size_t size);
  // p back, with the size Take was given for it.
  void Give(void* p, std::size_t size) noexcept;
  // False where every object comes from the ordinary heap.
  static bool HandsOutSlots();

 private:
  void* TakeSlot();
  void AddBlock();

  struct FreeSlot {
    FreeSlot* next;
  };

  const std::size_t m_objectSize;
  // At least a cache line, and a multiple of it.
  const std::size_t m_slotAlignment;
  const std::size_t m_slotSize;
  // Freed slots, the last freed first.
  FreeSlot* m_free = nullptr;
  // The fresh slots left in the newest block.
  std::byte* m_nextFresh = nullptr;
  std::byte* m_blockEnd = nullptr;
  std::size_t m_nextBlockSlots;
  // Kept to the end of the pool: a freed slot waits for the next object.
  std::vector<std::byte*> m_blocks;
  // Objects are made and deleted on the user-interface thread, but the lock
  // costs little beside the object's own making and keeps any other thread
  // safe.
  std::mutex m_mutex;
};

}  // namespace vorrel
