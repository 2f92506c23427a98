#include "gui/qt/qt_event_platform.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <algorithm>

namespace morvane {

QtEventPlatform::~QtEventPlatform() {
  for (auto& [id, entry] : timers_) entry.timer->stop();
}

bool QtEventPlatform::DispatchOneMessage() {
  QAbstractEventDispatcher* dispatcher =
      QAbstractEventDispatcher::instance(QThread::currentThread());
  if (dispatcher == nullptr) return false;
  return dispatcher->processEvents(QEventLoop::AllEvents);
}

bool QtEventPlatform::ArmTimer(uint32_t id, uint32_t intervalMs, TimerCallback onExpiry) {
  PortTimer& entry = timers_[id];
  if (!entry.timer) {
    entry.timer = std::make_unique<QTimer>();
    entry.callback = std::make_shared<TimerCallback>();
    // The callback is looked up at each expiry, so that re-arming replaces it.
    std::shared_ptr<TimerCallback> callback = entry.callback;
    QObject::connect(entry.timer.get(), &QTimer::timeout, [callback] {
      // A copy: the callback may re-arm this timer and replace the stored one.
      const TimerCallback run = *callback;
      if (run) run();
    });
  }
  *entry.callback = std::move(onExpiry);
  entry.timer->start(static_cast<int>(std::min<uint32_t>(intervalMs, 0x7FFFFFFF)));
  return true;
}

void QtEventPlatform::KillTimer(uint32_t id) {
  const auto found = timers_.find(id);
  if (found != timers_.end()) found->second.timer->stop();
}

}  // namespace morvane
