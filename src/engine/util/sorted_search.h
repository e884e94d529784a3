#pragma once

// The search of a sorted run of coordinates for the last one at or below a
// value. Route segments ask it at random places, so it halves the run
// without a branch the processor must guess.

#include <cstddef>
#include <vector>

namespace vorrel {

// The position of the last value at or below v in sorted (ascending, not
// empty); 0 also when every value lies above v, which the caller tells
// apart by comparing sorted[0] with v.
inline std::size_t LastAtOrBelow(const std::vector<int>& sorted, int v) {
  const int* at = sorted.data();
  std::size_t count = sorted.size();
  while (count > 1) {
    const std::size_t half = count / 2;
    at = at[half] <= v ? at + half : at;
    count -= half;
  }
  return static_cast<std::size_t>(at - sorted.data());
}

}  // namespace vorrel
