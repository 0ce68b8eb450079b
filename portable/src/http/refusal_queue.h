#pragma once
// The screen's refusals, waiting for the I/O thread (its only user) to send them in the order
// their requests came. A refused client that repeats its request at once, on many connections,
// would otherwise take its share of every round of the I/O thread, and connections that may carry
// a page's requests would wait in line behind the crowd: so a refusal goes out when nothing else
// was ready, or once it has waited past its patience, and a crowd of refused clients waits on its
// own replies.
#include <chrono>
#include <deque>
#include <memory>
#include <utility>

namespace zarvel {

class Session;

class RefusalQueue {
 public:
  using Clock = std::chrono::steady_clock;

  // May throw std::bad_alloc.
  void defer(std::shared_ptr<Session> session, Clock::time_point now);
  // Sends the oldest refusal of a connection still open, when it is due after a round that ran
  // `otherWorkRan`; true when one went out. A connection closed meanwhile (displaced, say) is not
  // kept for its refusal.
  bool sendDue(bool otherWorkRan, Clock::time_point now);
  void clear() { refusals_.clear(); }

 private:
  std::deque<std::pair<Clock::time_point, std::weak_ptr<Session>>> refusals_;
};

}  // namespace zarvel
