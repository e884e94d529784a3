/*
 * Gives ticks from the replacement source if one is set, else from a timer started when first
 * asked.
 */
#include "engine/platform/tick_clock.h"

#include <QElapsedTimer>

#include <utility>

namespace vorrel {

namespace {

std::function<std::uint32_t()>& Source() {
  static std::function<std::uint32_t()> source;
  return source;
}

std::uint32_t MonotonicTicks() {
  static const QElapsedTimer started = [] {
    QElapsedTimer timer;
    timer.start();
    return timer;
  }();
  // The cut to 32 bits makes the count wrap; unsigned differences survive it: 5 - 4294967290 gives
  // 11.
  return static_cast<std::uint32_t>(started.elapsed());
}

}  // namespace

std::uint32_t GetTickCount() {
  const auto& source = Source();
  return source ? source() : MonotonicTicks();
}

std::function<std::uint32_t()> SetTickSource(std::function<std::uint32_t()> source) {
  return std::exchange(Source(), std::move(source));
}

}  // namespace vorrel
