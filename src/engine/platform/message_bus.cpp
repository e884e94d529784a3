/*
 * Carries messages to targets through weak references, so each delivery resolves its target at the
 * last moment. Send calls the handler directly on the receiver's thread and otherwise blocks on a
 * queued call to it; Post wraps the message in a Qt event, which the receiver unpacks and
 * delivers. Broadcast runs through the registered references on the calling thread. The free
 * functions at the end use the one global bus.
 */
#include "engine/platform/message_bus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <algorithm>

namespace vorrel {

namespace {

QEvent::Type PostedMessageType() {
  // registerEventType gives a new number at each call, so the result is kept for sender and
  // receiver to agree on.
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

struct PostedMessage : QEvent {
  PostedMessage(TargetRef t, MessageId i, WPARAM w, LPARAM l)
      : QEvent(PostedMessageType()), target(std::move(t)), id(i), wParam(w), lParam(l) {}
  TargetRef target;
  MessageId id;
  WPARAM wParam;
  LPARAM lParam;
};

LRESULT Deliver(const TargetRef& ref, MessageId id, WPARAM wParam, LPARAM lParam) {
  MessageTarget* target = ref.Get();
  return target ? target->OnMessage(id, wParam, lParam) : 0;
}

class PostedMessageReceiver : public QObject {
 protected:
  bool event(QEvent* e) override {
    if (e->type() != PostedMessageType()) return QObject::event(e);
    // The type number was registered for PostedMessage alone, which makes the downcast valid.
    const auto* message = static_cast<PostedMessage*>(e);
    Deliver(message->target, message->id, message->wParam, message->lParam);
    return true;
  }
};

}  // namespace

MessageBus::MessageBus() : m_receiver(std::make_unique<PostedMessageReceiver>()) {}

MessageBus::~MessageBus() = default;

MessageBus& MessageBus::Global() {
  // Held by pointer and never deleted, so the bus outlives static destructors that may still use
  // it.
  static MessageBus* bus = [] {
    auto* b = new MessageBus;
    // Posted messages must come due on the user-interface thread, whichever
    // thread happened to touch the bus first.
    if (QCoreApplication* app = QCoreApplication::instance()) b->m_receiver->moveToThread(app->thread());
    return b;
  }();
  return *bus;
}

void MessageBus::Register(MessageTarget* target) {
  if (!target || IsRegistered(target)) return;
  Prune();
  m_registered.push_back(target->Ref());
}

void MessageBus::Unregister(MessageTarget* target) {
  if (!target) return;
  std::erase_if(m_registered, [target](const TargetRef& r) { return r.Get() == target; });
  Prune();
}

bool MessageBus::IsRegistered(const MessageTarget* target) const {
  if (!target) return false;
  return std::any_of(m_registered.begin(), m_registered.end(), [target](const TargetRef& r) { return r.Get() == target; });
}

void MessageBus::Prune() {
  std::erase_if(m_registered, [](const TargetRef& r) { return !r.IsAlive(); });
}

LRESULT MessageBus::Send(const TargetRef& target, MessageId id, WPARAM wParam, LPARAM lParam) {
  if (QThread::currentThread() == m_receiver->thread()) return Deliver(target, id, wParam, lParam);
  LRESULT result = 0;
  // The lambda can capture locals by reference because this call returns only after it has run.
  // The bus's thread must be running its event loop and must not be waiting for the caller, or the
  // call never returns.
  QMetaObject::invokeMethod(
      m_receiver.get(), [&] { result = Deliver(target, id, wParam, lParam); }, Qt::BlockingQueuedConnection);
  return result;
}

LRESULT MessageBus::Send(MessageTarget* target, MessageId id, WPARAM wParam, LPARAM lParam) {
  return target ? Send(target->Ref(), id, wParam, lParam) : 0;
}

bool MessageBus::Post(const TargetRef& target, MessageId id, WPARAM wParam, LPARAM lParam) {
  if (!target.IsAlive()) return false;
  // Qt owns the event and deletes it after delivery; whatever wParam or lParam point at must live
  // until then.
  QCoreApplication::postEvent(m_receiver.get(), new PostedMessage(target, id, wParam, lParam));
  return true;
}

bool MessageBus::Post(MessageTarget* target, MessageId id, WPARAM wParam, LPARAM lParam) {
  return target ? Post(target->Ref(), id, wParam, lParam) : false;
}

int MessageBus::Broadcast(MessageId id, WPARAM wParam, LPARAM lParam) {
  // A handler may register or unregister targets, which would invalidate iterators into
  // m_registered itself.
  const std::vector<TargetRef> snapshot = m_registered;
  int reached = 0;
  for (const TargetRef& ref : snapshot) {
    MessageTarget* target = ref.Get();
    // An earlier handler may have closed or unregistered a later window.
    if (!target || !IsRegistered(target)) continue;
    target->OnMessage(id, wParam, lParam);
    ++reached;
  }
  Prune();
  return reached;
}

LRESULT SendMessage(MessageTarget* target, MessageId id, WPARAM wParam, LPARAM lParam) {
  return MessageBus::Global().Send(target, id, wParam, lParam);
}

bool PostMessage(MessageTarget* target, MessageId id, WPARAM wParam, LPARAM lParam) {
  return MessageBus::Global().Post(target, id, wParam, lParam);
}

int BroadcastMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  return MessageBus::Global().Broadcast(id, wParam, lParam);
}

}  // namespace vorrel
