/*
 * Remembers crossings in a fixed table with one slot per hash value. Keep overwrites whatever is
 * in the slot, and Find compares the full key, so a collision costs a miss and not a wrong answer.
 */
#include "model/outline_memo.h"

#include <cstdint>

namespace vorrel {

std::size_t OutlineMemo::SlotOf(const Key& key) {
  std::uint64_t h = 0;
  for (const int v : {key.size.cx, key.size.cy, key.from.x, key.from.y, key.to.x, key.to.y})
    h = (h ^ static_cast<std::uint32_t>(v)) * 0x9E3779B97F4A7C15ull;
  // The top ten bits give 0 to 1023, one for each slot.
  return static_cast<std::size_t>(h >> 54) % kSlots;
}

const Point* OutlineMemo::Find(const Key& key) const {
  if (m_slots.empty()) return nullptr;
  const Slot& slot = m_slots[SlotOf(key)];
  return slot.used && slot.key == key ? &slot.crossing : nullptr;
}

void OutlineMemo::Keep(const Key& key, Point crossing) {
  if (m_slots.empty()) m_slots.resize(kSlots);
  m_slots[SlotOf(key)] = {key, crossing, true};
}

}  // namespace vorrel
