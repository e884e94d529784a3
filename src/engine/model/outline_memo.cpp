#include "engine/model/outline_memo.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vorrel {

namespace {

struct Slot {
  OutlineQuestion question;
  Point crossing;
};

// Far more than the places a diagram's lines meet its shapes from. A shape
// state of 0 is never given out, so an untouched slot holds no answer.
constexpr std::size_t kSlots = 2048;

std::array<Slot, kSlots>& Slots() {
  static std::array<Slot, kSlots> kept{};
  return kept;
}

std::size_t SlotOf(const OutlineQuestion& q) {
  std::uint64_t h = q.shapeState * 0x9E3779B97F4A7C15ull;
  for (const int v : {q.size.cx, q.size.cy, q.from.x, q.from.y, q.to.x, q.to.y})
    h = (h ^ static_cast<std::uint32_t>(v)) * 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(h >> 53) % kSlots;
}

// One count for the whole process, so that shapes of different layers and
// documents never share a state; like the table, used only from the thread
// that lays out and draws.
quint64 g_lastShapeState = 0;

}  // namespace

quint64 NewOutlineShapeState() { return ++g_lastShapeState; }

const Point* FindKeptOutlinePoint(const OutlineQuestion& question) {
  const Slot& slot = Slots()[SlotOf(question)];
  return slot.question == question ? &slot.crossing : nullptr;
}

void KeepOutlinePoint(const OutlineQuestion& question, Point crossing) {
  Slots()[SlotOf(question)] = {question, crossing};
}

}  // namespace vorrel
