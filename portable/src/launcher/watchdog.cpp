/*
 * Compares the clock with a shared expiry on every tick and closes once it is reached. The expiry
 * is loaded afresh each round, so a changed value counts from the next check.
 */
#include "launcher/watchdog.h"

#include <utility>

namespace zarvel {

void watchdog(const Expiry& expiry, const WatchdogClock& clock,
              const std::function<void()>& close) {
  for (;;) {
    const std::int64_t now = clock.now();
    if (expiry.load() <= now) {
      close();
      return;
    }
    if (!clock.sleep()) return;
  }
}

WatchdogTask::WatchdogTask(const Expiry& expiry, std::function<std::int64_t()> now,
                           std::function<void()> close, std::chrono::milliseconds tick)
    : tick_(tick) {
  // The thread starts in the body, after the mutex, condition and flag it uses exist. It refers to
  // expiry, which must outlive this object.
  thread_ = std::thread([this, &expiry, now = std::move(now), close = std::move(close)] {
    watchdog(expiry, {now, [this] { return sleepTick(); }}, close);
  });
}

WatchdogTask::~WatchdogTask() {
  {
    // Setting the flag under the mutex keeps the wake-up from being lost between the waiter's test
    // and its sleep.
    std::lock_guard lock(m_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Also waits for a close that is already running, so close must not destroy this task.
  thread_.join();
}

bool WatchdogTask::sleepTick() {
  std::unique_lock lock(m_);
  return !wake_.wait_for(lock, tick_, [this] { return stopping_; });
}

}  // namespace zarvel
