/*
 * Runs the watchdog loop on made-up clocks, then WatchdogTask on a thread of its own. The loop
 * reads the time, closes once when it has reached the expiry, and otherwise asks the clock's
 * second function whether to go on. The expiry is shared with the caller, so a change made during
 * the run counts at the next check.
 */
#include "launcher/watchdog.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

namespace zarvel {
namespace {

// A wall clock that shows the given times, one per check; it stops the watchdog when it runs
// out. Records how many checks were made.
struct ScriptedClock {
  std::vector<std::int64_t> times;
  std::size_t checks = 0;
  WatchdogClock clock() {
    // The second function must be asked before each further reading, since the index is not
    // checked against the end of times.
    return {[this] { return times[checks++]; }, [this] { return checks < times.size(); }};
  }
};

TEST(Watchdog, ClosesOnceTheClockReachesTheExpiry) {
  struct Case {
    const char* name;
    std::int64_t expiry;
    std::vector<std::int64_t> times;
    bool closes;
    std::size_t checks;
  };
  const std::vector<Case> cases = {
      {"past already: at the first check", 100, {150}, true, 1},
      {"reached exactly", 103, {100, 101, 102, 103, 104}, true, 4},
      {"not before", 103, {100, 101, 102}, false, 3},
      {"a long sleep jumps past it", 103, {100, 5000}, true, 2},
      {"a clock set back postpones it", 103, {100, 102, 50, 60, 102, 103}, true, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Expiry expiry = c.expiry;
    ScriptedClock clock{c.times};
    int closed = 0;
    watchdog(expiry, clock.clock(), [&] { ++closed; });
    EXPECT_EQ(closed, c.closes ? 1 : 0);
    EXPECT_EQ(clock.checks, c.checks);
  }
}

TEST(Watchdog, FollowsARenewalBetweenChecks) {
  Expiry expiry = 102;
  std::int64_t now = 100;
  int closed = 0;
  const WatchdogClock clock{[&] { return now; },
                            [&] {
                              // The first step makes now 101 and moves the expiry from 102 to
                              // 1901, so the old expiry passes without a close. The bound of 2000
                              // ends the loop should no close come.
                              if (++now == 101) expiry = now + 1800;  // the page's ping
                              return now < 2000;
                            }};
  watchdog(expiry, clock, [&] { ++closed; });
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(now, 1901);
}

TEST(WatchdogTask, ClosesFromItsOwnThread) {
  // Declared before the task, expiry and the promise are destroyed after it, so its thread does
  // not outlive them.
  Expiry expiry = 10;
  std::promise<void> closed;
  WatchdogTask task(
      expiry, [] { return std::int64_t{10}; }, [&] { closed.set_value(); },
      std::chrono::milliseconds(1));
  closed.get_future().wait();
}

TEST(WatchdogTask, StopsWithoutClosingWhenDestroyed) {
  Expiry expiry = 1000;
  int closed = 0;
  {
    // The clock stands at 10, far from 1000, so the end of this block is what stops the task.
    WatchdogTask task(
        expiry, [] { return std::int64_t{10}; }, [&] { ++closed; });
  }
  EXPECT_EQ(closed, 0);
}

}  // namespace
}  // namespace zarvel
