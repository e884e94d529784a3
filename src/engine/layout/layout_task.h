#pragma once

// The level and placement handlers of the layout call one another for every
// child they treat, and a flow of steps is a chain of boxes as deep as it is
// long. Every handler is therefore a coroutine: awaiting a child's task
// suspends the caller on a stack kept on the heap, and Run resumes one frame
// at a time, so no depth of the box tree ever reaches the thread's stack.

#include <coroutine>
#include <exception>
#include <utility>
#include <vector>

namespace vorrel {

class LayoutTask {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    std::vector<Handle>* stack = nullptr;
    std::exception_ptr error;

    LayoutTask get_return_object() { return LayoutTask(Handle::from_promise(*this)); }
    // A task starts only when it is awaited or run.
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      // Back to the runner, which resumes the awaiting task next.
      void await_suspend(Handle h) noexcept { h.promise().stack->pop_back(); }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  LayoutTask(LayoutTask&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  LayoutTask(const LayoutTask&) = delete;
  LayoutTask& operator=(const LayoutTask&) = delete;
  LayoutTask& operator=(LayoutTask&&) = delete;
  ~LayoutTask() {
    if (m_handle) m_handle.destroy();
  }

  // co_await runs the task as a child of the awaiting task.
  bool await_ready() const noexcept { return false; }
  void await_suspend(Handle parent) {
    m_handle.promise().stack = parent.promise().stack;
    m_handle.promise().stack->push_back(m_handle);
  }
  void await_resume() const {
    if (m_handle.promise().error) std::rethrow_exception(m_handle.promise().error);
  }

  // Runs the task and everything it awaits to the end; an exception of any
  // of them comes out here.
  void Run() {
    std::vector<Handle> stack{m_handle};
    m_handle.promise().stack = &stack;
    while (!stack.empty()) stack.back().resume();
    await_resume();
  }

 private:
  explicit LayoutTask(Handle handle) : m_handle(handle) {}

  Handle m_handle;
};

}  // namespace vorrel
