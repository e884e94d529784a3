/*
 * Runs the function on a temporary QThread and waits for it, carrying any exception back.
 */
#include "platform/large_stack.h"

#include <QThread>

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>

namespace vorrel {

namespace {
// The largest stack QThread takes, rounded down to whole pages.
constexpr std::size_t kLargestStack = (std::size_t{UINT_MAX} / 4096) * 4096;
}  // namespace

void RunOnLargeStack(std::size_t stackBytes, const std::function<void()>& fn) {
  std::exception_ptr failure;
  std::unique_ptr<QThread> thread(QThread::create([&] {
    try {
      fn();
    } catch (...) {
      // An exception leaving the thread function would end the program.
      failure = std::current_exception();
    }
  }));
  // Limited before the cast, as a 4 GiB request would otherwise wrap to 0.
  thread->setStackSize(static_cast<uint>(std::min(stackBytes, kLargestStack)));
  thread->start();
  thread->wait();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vorrel
