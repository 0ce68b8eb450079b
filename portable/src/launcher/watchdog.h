#pragma once
// Ends serving once the wall clock reaches the expiry.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "launcher/expiry.h"

namespace zarvel {

struct WatchdogClock {
  std::function<std::int64_t()> now;  // wall clock, whole seconds since the Unix epoch
  std::function<bool()> sleep;        // one tick; false when the watchdog is being stopped
};

// Checks at once, then after every tick: when `now` has reached the expiry, calls `close` and
// returns. Also returns, without closing, when a tick reports a stop.
void watchdog(const Expiry& expiry, const WatchdogClock& clock, const std::function<void()>& close);

// The watchdog on a thread of its own. The destructor stops it at once, in mid-tick if need be.
class WatchdogTask {
 public:
  WatchdogTask(const Expiry& expiry, std::function<std::int64_t()> now, std::function<void()> close,
               std::chrono::milliseconds tick = std::chrono::seconds(1));
  ~WatchdogTask();
  WatchdogTask(const WatchdogTask&) = delete;
  WatchdogTask& operator=(const WatchdogTask&) = delete;

 private:
  bool sleepTick();

  std::chrono::milliseconds tick_;
  std::mutex m_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace zarvel
