#pragma once

// The widths of the texts measured in one font, for the text measures'
// cache. Open addressing over one array of slots, each slot keeping its
// text's hash beside the text's number: a look-up that misses, as most new
// words of a large layer do (the box numbers), compares hashes in a few
// neighbouring slots and reads no other text, and a hit reads the one text
// it matches. A table of chained nodes that does not keep the hashes reads
// the text of every node it passes, each one somewhere else in memory.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorrel {

class TextWidthTable {
 public:
  // The table holds at most capacity texts and starts again empty when an
  // insertion finds it full.
  explicit TextWidthTable(std::size_t capacity) : m_capacity(capacity) {}

  // The width kept for the text, or null; hash is TextHash of the text.
  const int* Find(const QString& text, std::size_t hash) const;
  // For a text that Find did not find.
  void Insert(const QString& text, std::size_t hash, int width);
  std::size_t GetCount() const { return m_texts.size(); }

 private:
  static constexpr std::int32_t kEmpty = -1;
  struct Slot {
    std::size_t hash = 0;
    std::int32_t text = kEmpty;  // number in m_texts
    int width = 0;
  };

  // The first slot to look in: the hash's high bits, which every unit of
  // the text reaches, not its low ones.
  std::size_t HomeOf(std::size_t hash) const;
  void Grow();
  void Clear();

  std::size_t m_capacity;
  // A power of two in size, at most half of them taken.
  std::vector<Slot> m_slots;
  int m_shift = 64;
  std::vector<QString> m_texts;
};

}  // namespace vorrel
