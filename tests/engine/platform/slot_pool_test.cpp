#include "engine/platform/slot_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace vorrel {
namespace {

// An object size that is no multiple of a cache line, as a box's is not.
constexpr std::size_t kPooledObjectSize = 200;

// Fills the object with its own number, so that one written over by another
// shows.
void StampPooled(void* p, std::size_t n) { std::memset(p, static_cast<int>(n % 251), kPooledObjectSize); }

bool HasPooledStamp(const void* p, std::size_t n) {
  const auto* bytes = static_cast<const unsigned char*>(p);
  return std::all_of(bytes, bytes + kPooledObjectSize, [n](unsigned char b) { return b == n % 251; });
}

TEST(SlotPool, KeepsEveryObjectWholeAcrossManyBlocksAndReuse) {
  SlotPool pool(kPooledObjectSize, alignof(std::max_align_t));
  std::vector<void*> taken;
  for (std::size_t n = 0; n < 5000; ++n) {
    taken.push_back(pool.Take(kPooledObjectSize));
    StampPooled(taken.back(), n);
  }
  // Every other one freed and taken again, as deleted boxes make room.
  for (std::size_t n = 0; n < taken.size(); n += 2) pool.Give(taken[n], kPooledObjectSize);
  for (std::size_t n = 0; n < taken.size(); n += 2) {
    taken[n] = pool.Take(kPooledObjectSize);
    StampPooled(taken[n], n);
  }
  for (std::size_t n = 0; n < taken.size(); ++n) {
    EXPECT_TRUE(HasPooledStamp(taken[n], n)) << n;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(taken[n]) % alignof(std::max_align_t), 0u) << n;
  }
  EXPECT_EQ(std::set<void*>(taken.begin(), taken.end()).size(), taken.size());
  for (void* p : taken) pool.Give(p, kPooledObjectSize);
}

TEST(SlotPool, HandsOutObjectsSideBySideOnCacheLinesAndAFreedSlotFirst) {
  if (!SlotPool::HandsOutSlots()) GTEST_SKIP() << "every object comes from the heap in this build";
  SlotPool pool(kPooledObjectSize, alignof(std::max_align_t));
  void* first = pool.Take(kPooledObjectSize);
  void* second = pool.Take(kPooledObjectSize);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 64, 0u);
  EXPECT_EQ(static_cast<char*>(second) - static_cast<char*>(first), 256);
  pool.Give(first, kPooledObjectSize);
  EXPECT_EQ(pool.Take(kPooledObjectSize), first);
  pool.Give(first, kPooledObjectSize);
  pool.Give(second, kPooledObjectSize);
}

TEST(SlotPool, TakesObjectsOfAnotherSizeFromTheHeap) {
  // A derived class's objects: the pool's slots would be too small.
  SlotPool pool(kPooledObjectSize, alignof(std::max_align_t));
  constexpr std::size_t kLargerThanSlot = kPooledObjectSize + 512;
  void* larger = pool.Take(kLargerThanSlot);
  std::memset(larger, 0x5a, kLargerThanSlot);
  void* slot = pool.Take(kPooledObjectSize);
  StampPooled(slot, 7);
  EXPECT_TRUE(HasPooledStamp(slot, 7));
  pool.Give(larger, kLargerThanSlot);
  pool.Give(slot, kPooledObjectSize);
}

TEST(SlotPool, KeepsObjectsApartWhenThreadsTakeAndGiveAtOnce) {
  SlotPool pool(kPooledObjectSize, alignof(std::max_align_t));
  constexpr std::size_t kPoolThreads = 4;
  constexpr std::size_t kPoolRounds = 3000;
  std::vector<int> damaged(kPoolThreads, 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < kPoolThreads; ++t) {
    threads.emplace_back([&pool, &damaged, t] {
      // Each object with the number it was stamped with; every third round
      // frees the one before, so that freed slots pass between the threads.
      std::vector<std::pair<void*, std::size_t>> mine;
      for (std::size_t n = 0; n < kPoolRounds; ++n) {
        const std::size_t stamp = t * kPoolRounds + n;
        mine.emplace_back(pool.Take(kPooledObjectSize), stamp);
        StampPooled(mine.back().first, stamp);
        if (n % 3 == 2) {
          pool.Give(mine[mine.size() - 2].first, kPooledObjectSize);
          mine.erase(mine.end() - 2);
        }
      }
      for (const auto& [p, stamp] : mine)
        if (!HasPooledStamp(p, stamp)) ++damaged[t];
      for (const auto& [p, stamp] : mine) pool.Give(p, kPooledObjectSize);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(damaged, std::vector<int>(kPoolThreads, 0));
}

}  // namespace
}  // namespace vorrel
