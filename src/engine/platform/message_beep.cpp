/*
 * Keeps one process-wide handler, silent while empty, in a function-local static, which makes it
 * ready whenever it is first used.
 */
#include "engine/platform/message_beep.h"

#include <utility>

namespace vorrel {

namespace {
std::function<void(unsigned)>& Handler() {
  static std::function<void(unsigned)> handler;
  return handler;
}
}  // namespace

void MessageBeep(unsigned kind) {
  if (Handler()) Handler()(kind);
}

std::function<void(unsigned)> SetBeepHandler(std::function<void(unsigned)> handler) {
  return std::exchange(Handler(), std::move(handler));
}

}  // namespace vorrel
