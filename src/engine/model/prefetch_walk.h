#pragma once

// Walks over every object of a large layer. The objects live far apart in
// memory and, once the layer outgrows the cache, most of them have to come
// from memory: waiting for each in turn costs more than the walk's own
// work. Asking for them some steps before their turn lets the waits
// overlap.

#include <cstddef>
#include <span>
#include <vector>

namespace vorrel {

// Asks the memory for the cache line holding p. Only the address is used:
// it never faults, whatever p points to.
inline void PrefetchLine(const void* p) { __builtin_prefetch(p); }

// Calls fn for each of items, in order or backwards. Some steps before an
// item's turn askMembers(item) asks for the item's own members; later,
// once those have come, askPointees(item) asks for what they point to.
// askMembers only takes addresses; askPointees reads the item, so fn may
// delete the item it is given but no item after it.
template <typename T, typename AskMembers, typename AskPointees, typename Fn>
void ForEachFetchingAhead(std::span<T* const> items, bool backwards, AskMembers askMembers, AskPointees askPointees,
                          Fn fn) {
  constexpr std::size_t kPointeesAhead = 8;
  constexpr std::size_t kMembersAhead = 2 * kPointeesAhead;
  const std::size_t n = items.size();
  const auto at = [&](std::size_t step) { return items[backwards ? n - 1 - step : step]; };
  for (std::size_t step = 0; step < n; ++step) {
    if (step + kMembersAhead < n) askMembers(at(step + kMembersAhead));
    if (step + kPointeesAhead < n) askPointees(at(step + kPointeesAhead));
    fn(at(step));
  }
}

// The same over a vector.
template <typename T, typename AskMembers, typename AskPointees, typename Fn>
void ForEachFetchingAhead(const std::vector<T*>& items, bool backwards, AskMembers askMembers, AskPointees askPointees,
                          Fn fn) {
  ForEachFetchingAhead(std::span<T* const>(items), backwards, askMembers, askPointees, fn);
}

}  // namespace vorrel
