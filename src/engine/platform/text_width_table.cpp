/*
 * Finds text widths by linear probing: the search starts at the hash's home slot, and a slot's
 * number leads to the full text in m_texts. Insert empties a table at capacity and grows one that
 * would become more than half taken, so a free slot remains to end each probe.
 */
#include "engine/platform/text_width_table.h"

#include <algorithm>
#include <bit>

namespace vorrel {

namespace {

constexpr std::size_t kFirstWidthSlots = 64;
// Fibonacci hashing: the product's top bits mix all of the hash's bits.
constexpr std::uint64_t kWidthSlotMixer = 0x9E3779B97F4A7C15ull;

}  // namespace

std::size_t TextWidthTable::HomeOf(std::size_t hash) const {
  return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * kWidthSlotMixer) >> m_shift);
}

const int* TextWidthTable::Find(const QString& text, std::size_t hash) const {
  // Until the first Grow m_shift is 64, and shifting a 64-bit value that far is undefined, so
  // HomeOf must not run.
  if (m_slots.empty()) return nullptr;
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t i = HomeOf(hash);; i = (i + 1) & mask) {
    const Slot& slot = m_slots[i];
    if (slot.text == kEmpty) return nullptr;
    // Points into m_slots, so it holds only until the next Insert.
    if (slot.hash == hash && m_texts[static_cast<std::size_t>(slot.text)] == text) return &slot.width;
  }
}

void TextWidthTable::Insert(const QString& text, std::size_t hash, int width) {
  if (m_texts.size() >= m_capacity) Clear();
  // With 64 slots the 33rd text brings growth to 128.
  if (2 * (m_texts.size() + 1) > m_slots.size()) Grow();
  const std::size_t mask = m_slots.size() - 1;
  std::size_t i = HomeOf(hash);
  while (m_slots[i].text != kEmpty) i = (i + 1) & mask;
  m_slots[i] = {hash, static_cast<std::int32_t>(m_texts.size()), width};
  m_texts.push_back(text);
}

void TextWidthTable::Grow() {
  std::vector<Slot> old = std::move(m_slots);
  const std::size_t size = std::max(kFirstWidthSlots, 2 * old.size());
  m_slots.assign(size, Slot{});
  // 64 slots give a shift of 58, which leaves 6 bits: homes 0 to 63.
  m_shift = 64 - std::countr_zero(size);
  const std::size_t mask = size - 1;
  for (const Slot& slot : old) {
    if (slot.text == kEmpty) continue;
    std::size_t i = HomeOf(slot.hash);
    while (m_slots[i].text != kEmpty) i = (i + 1) & mask;
    m_slots[i] = slot;
  }
}

void TextWidthTable::Clear() {
  // The slots stay as large as they grew: a layer that filled the table
  // once fills it again.
  std::fill(m_slots.begin(), m_slots.end(), Slot{});
  m_texts.clear();
}

}  // namespace vorrel
