#pragma once

// Control timers that never fire by themselves: the test sees which run
// with what interval and fires them when it wants.

#include "windows/widgets/control_timers.h"

#include <QHash>

namespace vorrel::test {

class ManualControlTimers : public ControlTimers {
 public:
  void SetTimer(int id, int intervalMs) override {
    running[id] = intervalMs;
    ++setCount;
  }
  void KillTimer(int id) override { running.remove(id); }
  int GetInterval(int id) const override { return running.value(id, 0); }
  // Fires a running timer; false when it does not run.
  bool FireTimer(int id) {
    if (!running.contains(id)) return false;
    Fire(id);
    return true;
  }

  QHash<int, int> running;
  int setCount = 0;
};

}  // namespace vorrel::test
