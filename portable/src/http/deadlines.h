#pragma once
// The deadlines of every connection under one timer. A timer per connection is armed and
// cancelled around every read and write, and under Wine each of those is a round trip to the
// wineserver; this one timer moves only when a deadline comes earlier than the one it waits
// for, and a deadline that is lifted costs no system call at all.
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>

namespace zarvel {

class Deadlines {
 public:
  using Clock = std::chrono::steady_clock;

  // What has a deadline: at most one at a time, told once when it passes.
  class Owner {
   public:
    virtual void deadlinePassed() = 0;

   protected:
    ~Owner() = default;
    bool hasDeadline() const { return set_; }

   private:
    friend class Deadlines;
    bool set_ = false;
    std::multimap<Clock::time_point, Owner*>::iterator at_;
  };

  explicit Deadlines(boost::asio::io_context& context);
  Deadlines(const Deadlines&) = delete;
  Deadlines& operator=(const Deadlines&) = delete;

  // The owner's deadline, in place of the one it had. May throw std::bad_alloc; the owner then
  // has none.
  void set(Owner& owner, Clock::time_point at);
  // No call comes for the owner's deadline, if it had one.
  void lift(Owner& owner);
  // Lifts every deadline and stops the timer.
  void clear();
  bool empty() const { return due_.empty(); }

 private:
  void arm(Clock::time_point at);
  void passed(std::uint64_t wait);

  boost::asio::steady_timer timer_;
  std::multimap<Clock::time_point, Owner*> due_;
  std::optional<Clock::time_point> armedFor_;  // the timer's wait, if one is pending
  std::uint64_t wait_ = 0;                     // the pending wait's number
};

}  // namespace zarvel
