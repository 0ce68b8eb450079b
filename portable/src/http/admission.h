#pragma once
// The rules by which the server admits connections and keeps its waiters within their caps,
// apart from the sockets: each takes the counts and the clock's time, and decides.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>

namespace zarvel {

namespace admission {

using Clock = std::chrono::steady_clock;

struct Limits {
  std::size_t waiting = 1;  // connections waiting for a request
  std::size_t sockets = 3;  // every socket, the listener and a newcomer held at a cap included
  std::chrono::milliseconds idleGrace{0};
};

struct Counts {
  std::size_t waiting = 0;  // sessions waiting for their request, or lingering
  std::size_t open = 0;     // every session, those with a handler too
  bool newcomer = false;    // a connection accepted and held at a cap
};

// The waiters or the sockets are past their caps once the newcomer is counted in. A cap below
// its least (one waiter; the listener, a newcomer and one session) counts as that least.
inline bool overCap(const Limits& limits, const Counts& counts) {
  const std::size_t coming = counts.newcomer ? 1 : 0;
  // The listener and the newcomer's own socket aside: the sockets held never pass the cap.
  const std::size_t sessions = std::max<std::size_t>(limits.sockets, 3) - 2;
  return counts.waiting + coming > std::max<std::size_t>(limits.waiting, 1) ||
         counts.open + coming > sessions;
}

// How many waiters are looked at for one to displace: a crowd of waiters whose bytes have
// arrived costs little to pass over.
inline constexpr int displacementLooks = 64;

// The waiter to displace at a cap, else when to look again.
template <class Waiter>
struct Displacement {
  std::optional<Waiter> chosen;
  Clock::time_point lookAgainAt{};  // when none was chosen
};

// Of `waiters`, the longest first, the first that has waited past the grace and whose bytes
// have not arrived: on a busy machine the I/O thread may simply not have come to one whose bytes
// are there, and closing it would drop an honest request. `since(w)` is when w began to wait;
// `inputArrived(w)` is asked only of the waiters past the grace, and of 64 at most.
template <class Waiters, class Since, class InputArrived>
auto chooseDisplaced(const Waiters& waiters, Since since, InputArrived inputArrived,
                     std::chrono::milliseconds grace, Clock::time_point now)
    -> Displacement<typename Waiters::value_type> {
  Displacement<typename Waiters::value_type> result;
  if (waiters.empty()) return result;
  int seen = 0;
  for (const auto& candidate : waiters) {
    if (since(candidate) + grace > now || ++seen > displacementLooks) break;
    if (!inputArrived(candidate)) {
      result.chosen = candidate;
      return result;
    }
  }
  // The longest waiter's grace, or, when it has passed with none to displace, a grace from now.
  result.lookAgainAt = since(*waiters.begin()) + grace;
  if (result.lookAgainAt <= now) result.lookAgainAt = now + grace;
  return result;
}

// Memory is a hard bound, with no grace: past it, the longest waiter goes, and the next, until
// the bytes are within it.
inline bool overBudget(std::ptrdiff_t buffered, std::size_t budget) {
  return buffered > static_cast<std::ptrdiff_t>(budget);
}

// The longest a refusal waits for the I/O thread to have nothing else ready.
inline constexpr std::chrono::milliseconds refusalPatience{1000};

// Whether the oldest refusal, deferred at `deferredAt`, goes out now: when the I/O thread's
// round found nothing else ready, or once it has waited past the patience.
inline bool refusalDue(Clock::time_point deferredAt, bool otherWorkRan, Clock::time_point now) {
  return !otherWorkRan || deferredAt + refusalPatience <= now;
}

// The pause before the next try at accepting after a passing failure: 5 ms, doubled at each
// failure in a row, up to a second.
inline std::chrono::milliseconds nextAcceptPause(std::chrono::milliseconds last) {
  return std::min(std::max(last * 2, std::chrono::milliseconds(5)),
                  std::chrono::milliseconds(1000));
}

}  // namespace admission

}  // namespace zarvel
