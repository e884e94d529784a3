#pragma once

// Anything that answers private messages: a window, a view, a tool window or
// an engine object such as the view controller. Messages reach it through a
// MessageBus, by the target's pointer or by a TargetRef taken from it.

#include "engine/platform/window_messages.h"

#include <cstdint>
#include <memory>

namespace vorrel {

// Both parameters and the result are wide enough to carry a pointer: many
// messages pass an object, a text or an out-pointer in lParam.
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

class MessageTarget;

// A weak handle to a target, like a window handle: it goes stale when the
// target is destroyed, and Get then gives null. Safe to copy to other threads;
// Get itself belongs on the thread that owns the target.
class TargetRef {
 public:
  TargetRef() = default;
  MessageTarget* Get() const;
  bool IsAlive() const { return !m_anchor.expired(); }

 private:
  friend class MessageTarget;
  explicit TargetRef(std::weak_ptr<MessageTarget*> anchor) : m_anchor(std::move(anchor)) {}
  std::weak_ptr<MessageTarget*> m_anchor;
};

class MessageTarget {
 public:
  MessageTarget();
  // A copy is a new target: it does not share the original's handle.
  MessageTarget(const MessageTarget&);
  MessageTarget& operator=(const MessageTarget&) { return *this; }
  virtual ~MessageTarget();

  virtual LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) = 0;

  TargetRef Ref() const { return TargetRef(m_anchor); }

 protected:
  // A derived class whose destructor could still receive messages (it sends
  // some itself, or other threads hold its handle) calls this first, so that
  // no message reaches the half-destroyed object. Idempotent.
  void DetachMessages();

 private:
  // Owned only here; buses and handles hold weak references to it.
  std::shared_ptr<MessageTarget*> m_anchor;
};

}  // namespace vorrel
