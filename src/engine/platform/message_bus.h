#pragma once

// Delivers private messages to targets: sent ones at once, posted ones later
// from the Qt event loop of the bus's thread (the user-interface thread), in
// the order they were posted. Registered targets also receive broadcasts.
// A target that is gone when its message comes due is skipped silently.

#include "engine/platform/message_target.h"

#include <memory>
#include <vector>

class QObject;

namespace vorrel {

class MessageBus {
 public:
  MessageBus();
  ~MessageBus();
  MessageBus(const MessageBus&) = delete;
  MessageBus& operator=(const MessageBus&) = delete;

  // The bus of the program, made on first use on the user-interface thread.
  static MessageBus& Global();

  // Registration only matters for broadcasts; any live target can be sent to.
  // Registering twice keeps one entry; a destroyed target drops out by itself.
  void Register(MessageTarget* target);
  void Unregister(MessageTarget* target);
  bool IsRegistered(const MessageTarget* target) const;

  // The handler's result, or 0 when the target is null or gone. From another
  // thread the caller waits until the bus's thread has handled the message.
  LRESULT Send(const TargetRef& target, MessageId id, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT Send(MessageTarget* target, MessageId id, WPARAM wParam = 0, LPARAM lParam = 0);

  // Queues the message and returns at once; false when the target is already
  // gone. Callable from any thread with a TargetRef.
  bool Post(const TargetRef& target, MessageId id, WPARAM wParam = 0, LPARAM lParam = 0);
  bool Post(MessageTarget* target, MessageId id, WPARAM wParam = 0, LPARAM lParam = 0);

  // Sends to every registered target in the order of registration. Targets
  // registered meanwhile are not reached; ones destroyed meanwhile are
  // skipped. Gives the number of targets reached.
  int Broadcast(MessageId id, WPARAM wParam = 0, LPARAM lParam = 0);

 private:
  void Prune();

  std::unique_ptr<QObject> m_receiver;  // gets the posted events
  std::vector<TargetRef> m_registered;
};

// The program's bus, in the words the windows of the system use.
LRESULT SendMessage(MessageTarget* target, MessageId id, WPARAM wParam = 0, LPARAM lParam = 0);
bool PostMessage(MessageTarget* target, MessageId id, WPARAM wParam = 0, LPARAM lParam = 0);
int BroadcastMessage(MessageId id, WPARAM wParam = 0, LPARAM lParam = 0);

}  // namespace vorrel
