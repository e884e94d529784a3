#pragma once

// Timers of a control by number, in the manner of window timers: setting a
// running number again restarts it with the new interval. The controls that
// scroll or wait on their own (the reorderable list, the multi-selection
// tree) take their time from here, and tests put a clock of their own in
// place so that they fire timers without waiting.

#include <QHash>
#include <QObject>

#include <functional>

class QTimer;

namespace vorrel {

class ControlTimers {
 public:
  using FireHandler = std::function<void(int id)>;

  virtual ~ControlTimers() = default;
  virtual void SetTimer(int id, int intervalMs) = 0;
  virtual void KillTimer(int id) = 0;
  // The interval of a running timer; 0 when it does not run.
  virtual int GetInterval(int id) const = 0;

  // The control that owns the timers gives the handler that a timer calls.
  void SetFireHandler(FireHandler handler) { m_fire = std::move(handler); }

 protected:
  void Fire(int id) {
    if (m_fire) m_fire(id);
  }

 private:
  FireHandler m_fire;
};

// Timers on the Qt event loop.
class QtControlTimers : public QObject, public ControlTimers {
 public:
  void SetTimer(int id, int intervalMs) override;
  void KillTimer(int id) override;
  int GetInterval(int id) const override;

 private:
  QHash<int, QTimer*> m_timers;
};

}  // namespace vorrel
