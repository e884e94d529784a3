#pragma once

// The count of automation objects that other programs hold. While it is
// above zero the program keeps running even with no window open; when it
// falls back to zero the program may end (the released handler decides,
// for a program whose user has closed its window or never saw it).

#include <functional>

namespace vorrel {

class ApplicationLock {
 public:
  // Each object takes one lock when it is made and gives it back when it
  // goes.
  static void Lock();
  static void Unlock();
  static int GetCount();
  // Called each time the count falls back to zero.
  static void SetReleasedHandler(std::function<void()> handler);
};

}  // namespace vorrel
