#pragma once

// Milliseconds from a monotonic clock, for the time rules of the mouse and
// of tips. Tests replace the source so that they control time without
// sleeping.

#include <cstdint>
#include <functional>

namespace vorrel {

// Milliseconds since an arbitrary start; wraps after about 49 days.
std::uint32_t GetTickCount();

// Replaces the clock; an empty source puts the monotonic clock back.
// Returns the old source (empty for the monotonic clock).
std::function<std::uint32_t()> SetTickSource(std::function<std::uint32_t()> source);

}  // namespace vorrel
