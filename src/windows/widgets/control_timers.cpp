/*
 * Keeps one QTimer for each number, made at its first use and restarted afterwards; a timeout
 * passes the number to the handler through Fire.
 */
#include "windows/widgets/control_timers.h"

#include <QTimer>

namespace vorrel {

void QtControlTimers::SetTimer(int id, int intervalMs) {
  // The reference into the table lets the new timer be stored by plain assignment; the entry
  // starts as null.
  QTimer*& timer = m_timers[id];
  if (!timer) {
    timer = new QTimer(this);
    QObject::connect(timer, &QTimer::timeout, this, [this, id] { Fire(id); });
  }
  timer->start(intervalMs);
}

void QtControlTimers::KillTimer(int id) {
  // The stopped timer stays in the table for the next SetTimer.
  if (QTimer* timer = m_timers.value(id)) timer->stop();
}

int QtControlTimers::GetInterval(int id) const {
  const QTimer* timer = m_timers.value(id);
  return timer && timer->isActive() ? timer->interval() : 0;
}

}  // namespace vorrel
