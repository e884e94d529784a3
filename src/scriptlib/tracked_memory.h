#pragma once

// The run's memory: every block comes from TrackedAlloc and is recorded, the
// small texts of boxes and links are carved from pool blocks, and FreeTracked
// releases all of it at the end of the run. Nothing is freed one by one.

#include <cstddef>

namespace scrib {

inline constexpr int kTrackedBlockLimit = 1000;
inline constexpr std::size_t kPoolBlockSize = 16000;

// Zero-filled memory for count elements of the given size, or null after
// reporting "Out of memory." (also when the block table is full).
void* TrackedAlloc(std::size_t count, std::size_t size);

// A piece of pool memory; pieces larger than a pool block get a block of their own.
void* PoolAlloc(std::size_t size);

// A pool copy of the text; null only when memory ran out.
char* PoolStrdup(const char* text);

void FreeTracked();

// Number of blocks recorded now (for the checks of the limit).
int TrackedBlockCount();

}  // namespace scrib
