/*
 * Checks how a MessageBus carries an id and two parameters to a target's OnMessage. Send runs the
 * handler before it returns, Post queues the message until Qt dispatches posted events, and
 * Broadcast goes through the registered targets and counts those reached. The recording target
 * logs what arrives and can run a callback in mid-delivery, which lets a test destroy or
 * unregister other targets while the bus is at work. Lifetime is the recurring rule: a target that
 * is destroyed, detached or known only by an expired TargetRef gets nothing.
 */
#include "engine/platform/message_bus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

using namespace vorrel;

namespace {

// The defaulted equality lets a test compare whole vectors, so an extra, lost or reordered message
// fails the same check.
struct Received {
  MessageId id;
  WPARAM wParam;
  LPARAM lParam;
  friend bool operator==(const Received&, const Received&) = default;
};

// Records what it receives; the optional reaction runs inside the handler.
class Recorder : public MessageTarget {
 public:
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    received.push_back({id, wParam, lParam});
    if (reaction) reaction();
    // Mixes both parameters into the result, so a returned value proves what the handler saw: 4
    // and 2 give 42, 6 and 9 give 69.
    return static_cast<LRESULT>(wParam) * 10 + lParam;
  }
  std::vector<Received> received;
  std::function<void()> reaction;
};

// Delivers what is already queued for the calling thread without waiting for new events.
void RunPostedMessages() { QCoreApplication::sendPostedEvents(); }

}  // namespace

TEST(MessageBus, SendDeliversBeforeReturningWithTheHandlersResult) {
  MessageBus bus;
  Recorder target;
  EXPECT_EQ(bus.Send(&target, kMsgRefresh, 4, 2), 42);
  EXPECT_EQ(target.received, (std::vector<Received>{{kMsgRefresh, 4, 2}}));
  EXPECT_EQ(bus.Send(static_cast<MessageTarget*>(nullptr), kMsgRefresh), 0);
}

TEST(MessageBus, PostWaitsForTheEventLoopAndKeepsOrder) {
  MessageBus bus;
  Recorder target;
  EXPECT_TRUE(bus.Post(&target, kMsgApplyScript, 1, 0));
  EXPECT_TRUE(bus.Post(&target, kMsgLayersChanged, 2, 0));
  // Repeats an id with another parameter, so merging equal ids would show as a missing entry.
  EXPECT_TRUE(bus.Post(&target, kMsgApplyScript, 3, 0));
  EXPECT_TRUE(target.received.empty());

  RunPostedMessages();
  EXPECT_EQ(target.received, (std::vector<Received>{
                                 {kMsgApplyScript, 1, 0}, {kMsgLayersChanged, 2, 0}, {kMsgApplyScript, 3, 0}}));
}

TEST(MessageBus, PostToATargetDestroyedBeforeDeliveryIsDropped) {
  MessageBus bus;
  Recorder survivor;
  auto doomed = std::make_unique<Recorder>();
  // Accepted, since the target is still alive at this point; the message is dropped later, at
  // delivery.
  EXPECT_TRUE(bus.Post(doomed.get(), kMsgZoomChanged, 150, 0));
  EXPECT_TRUE(bus.Post(&survivor, kMsgZoomChanged, 100, 0));
  doomed.reset();

  RunPostedMessages();
  EXPECT_EQ(survivor.received, (std::vector<Received>{{kMsgZoomChanged, 100, 0}}));
}

TEST(MessageBus, MessagesToAStaleHandleAreRefused) {
  MessageBus bus;
  TargetRef ref;
  {
    Recorder target;
    ref = target.Ref();
    EXPECT_EQ(ref.Get(), &target);
  }
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(bus.Send(ref, kMsgRefresh, 1, 1), 0);
  EXPECT_FALSE(bus.Post(ref, kMsgRefresh));
}

TEST(MessageBus, BroadcastReachesEveryRegisteredTargetOnce) {
  MessageBus bus;
  Recorder a, b, unregistered;
  bus.Register(&a);
  bus.Register(&b);
  // A second registration must not add a second delivery, hence a count of 2 and not 3 below.
  bus.Register(&a);
  EXPECT_EQ(bus.Broadcast(kMsgSelectionBroadcast, 3, 7), 2);
  EXPECT_EQ(a.received, (std::vector<Received>{{kMsgSelectionBroadcast, 3, 7}}));
  EXPECT_EQ(b.received, a.received);
  EXPECT_TRUE(unregistered.received.empty());

  bus.Unregister(&a);
  EXPECT_FALSE(bus.IsRegistered(&a));
  EXPECT_EQ(bus.Broadcast(kMsgRefresh), 1);
  EXPECT_EQ(a.received.size(), 1u);
  EXPECT_EQ(b.received.size(), 2u);
}

TEST(MessageBus, BroadcastSkipsTargetsClosedByAnEarlierHandler) {
  MessageBus bus;
  Recorder first;
  auto closed = std::make_unique<Recorder>();
  Recorder unregistered;
  bus.Register(&first);
  bus.Register(closed.get());
  bus.Register(&unregistered);
  // Runs while the broadcast is under way and the other two targets still wait for their turn, so
  // the count stays at 1.
  first.reaction = [&] {
    closed.reset();
    bus.Unregister(&unregistered);
  };
  EXPECT_EQ(bus.Broadcast(kMsgRefresh), 1);
  EXPECT_TRUE(unregistered.received.empty());
}

TEST(MessageBus, DestroyedTargetsLeaveTheRegistry) {
  MessageBus bus;
  Recorder stays;
  bus.Register(&stays);
  {
    Recorder leaves;
    bus.Register(&leaves);
    EXPECT_TRUE(bus.IsRegistered(&leaves));
  }
  EXPECT_EQ(bus.Broadcast(kMsgRefresh), 1);
}

TEST(MessageBus, DetachedTargetReceivesNothingMore) {
  // The object outlives the detaching, so its silence cannot come from its destruction.
  struct Closing : Recorder {
    void Close() { DetachMessages(); }
  };
  MessageBus bus;
  Closing target;
  bus.Register(&target);
  bus.Post(&target, kMsgRefresh);
  target.Close();
  RunPostedMessages();
  EXPECT_EQ(bus.Send(&target, kMsgRefresh), 0);
  EXPECT_EQ(bus.Broadcast(kMsgRefresh), 0);
  EXPECT_TRUE(target.received.empty());
}

TEST(MessageBus, SendFromAWorkerThreadRunsOnTheBusThread) {
  MessageBus bus;
  Recorder target;
  QThread* handlerThread = nullptr;
  target.reaction = [&] { handlerThread = QThread::currentThread(); };
  // Taken before the worker starts, so the worker holds a reference and never touches the target
  // itself.
  const TargetRef ref = target.Ref();

  LRESULT result = 0;
  std::unique_ptr<QThread> worker(QThread::create([&] {
    result = bus.Send(ref, kMsgStatusText, 6, 9);
    bus.Post(ref, kMsgLayersChanged);
  }));
  worker->start();
  // The blocked sender needs this thread's event loop to be answered.
  while (!worker->isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  worker->wait();
  // The worker posts just before it ends, so its message may still be queued when the loop above
  // stops.
  RunPostedMessages();

  EXPECT_EQ(result, 69);
  EXPECT_EQ(handlerThread, QThread::currentThread());
  EXPECT_EQ(target.received, (std::vector<Received>{{kMsgStatusText, 6, 9}, {kMsgLayersChanged, 0, 0}}));
}

TEST(MessageBus, GlobalBusServesTheFreeFunctions) {
  Recorder target;
  MessageBus::Global().Register(&target);
  EXPECT_EQ(SendMessage(&target, kMsgHelpRequest, 1, 2), 12);
  EXPECT_TRUE(PostMessage(&target, kMsgHelpRequest, 0, 5));
  // Broadcast delivers at once and overtakes the message posted above, which therefore ends up
  // last, at index 2.
  EXPECT_EQ(BroadcastMessage(kMsgRefresh, 1, 0), 1);
  RunPostedMessages();
  EXPECT_EQ(target.received.size(), 3u);
  EXPECT_EQ(target.received[2], (Received{kMsgHelpRequest, 0, 5}));
  MessageBus::Global().Unregister(&target);
}
