#pragma once

// A stable sort by an unsigned key in passes over 11-bit digits, from the
// lowest. The layout sorts tens of thousands of places, tops and edges at a
// time, where a comparing sort costs several times as much. A digit that
// every key shares leaves the order as it is, and its pass is left out:
// a diagram's coordinates span far less than a key's whole range.

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace vorrel {

// Orders items by keyOf(item), items of equal keys in the order they came
// in.
template <class T, class KeyOf>
void StableRadixSort(std::vector<T>& items, KeyOf keyOf) {
  using Key = std::invoke_result_t<KeyOf&, const T&>;
  static_assert(std::is_unsigned_v<Key>, "the key sorts as an unsigned number");
  constexpr int kDigitBits = 11;
  constexpr std::size_t kDigits = std::size_t(1) << kDigitBits;
  if (items.size() < 2) return;
  std::vector<T> spare(items.size());
  std::vector<std::size_t> starts(kDigits);
  for (int shift = 0; shift < int(8 * sizeof(Key)); shift += kDigitBits) {
    const auto digit = [&keyOf, shift](const T& item) { return std::size_t(keyOf(item) >> shift) & (kDigits - 1); };
    std::fill(starts.begin(), starts.end(), 0);
    for (const T& item : items) ++starts[digit(item)];
    if (starts[digit(items.front())] == items.size()) continue;
    std::size_t at = 0;
    for (std::size_t& start : starts) at += std::exchange(start, at);
    for (const T& item : items) spare[starts[digit(item)]++] = item;
    items.swap(spare);
  }
}

}  // namespace vorrel
