#pragma once

// The crossings of line ends with one shape's outline, kept for the next
// line that asks the same. A layout clips both ends of every line to its
// boxes' outlines, and the lines of a diagram meet boxes of few sizes from
// few places: the same question, moved across the page, comes again for
// nearly every line.

#include "platform/geometry.h"

#include <cstddef>
#include <vector>

namespace vorrel {

class OutlineMemo {
 public:
  // The question, relative to the fitted rectangle's top-left corner.
  struct Key {
    Size size;
    Point from;
    Point to;
    friend bool operator==(const Key&, const Key&) = default;
  };

  OutlineMemo() = default;
  // A copy starts empty: what a memo holds belongs to its own shape.
  OutlineMemo(const OutlineMemo&) {}
  OutlineMemo& operator=(const OutlineMemo&) {
    Clear();
    return *this;
  }

  // The crossing kept for the key, relative as the key is; null when none.
  const Point* Find(const Key& key) const;
  // Keeps the crossing, in place of whatever shared its slot.
  void Keep(const Key& key, Point crossing);
  void Clear() { m_slots.clear(); }

 private:
  struct Slot {
    Key key;
    Point crossing;
    bool used = false;
  };
  // Far more than the places a diagram's lines meet one shape from; taken
  // when the first crossing is kept.
  static constexpr std::size_t kSlots = 1024;

  static std::size_t SlotOf(const Key& key);

  std::vector<Slot> m_slots;
};

}  // namespace vorrel
