#pragma once
// The connections waiting for a request (or lingering), the longest waiter first, and the bytes
// their requests take together, on the I/O thread. Its caps follow the admission rules; the
// server decides when a newcomer makes one go.
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstddef>
#include <functional>
#include <list>

namespace zarvel {

class WaitingList {
 public:
  using Clock = std::chrono::steady_clock;

  // What waits: a connection waiting for its request, or lingering.
  class Waiter {
   public:
    // Bytes of its input have arrived and wait to be read.
    virtual bool inputWaiting() const = 0;
    // Closes it: it leaves the list, and gives its bytes back, before this returns.
    virtual void displace() = 0;

   protected:
    ~Waiter() = default;

   private:
    friend class WaitingList;
    std::list<Waiter*>::iterator at_;
    bool waiting_ = false;
    Clock::time_point since_;
  };

  // `graceEnded` runs when the grace of a waiter that could not be displaced has passed.
  WaitingList(boost::asio::io_context& context, std::size_t budgetBytes,
              std::chrono::milliseconds grace, std::function<void()> graceEnded);

  // A waiter already in the list keeps its place. May throw std::bad_alloc.
  void add(Waiter& waiter, Clock::time_point now);
  void remove(Waiter& waiter);
  std::size_t size() const { return waiting_.size(); }

  // A waiter's buffer grew (or shrank) by `bytes`: past the budget, the longest waiters are
  // displaced until the bytes are within it.
  void charge(std::ptrdiff_t bytes);

  // The longest waiter past the grace whose bytes have not arrived, else nullptr; the grace
  // timer then tells when to look again.
  Waiter* displaceable(Clock::time_point now);

  // Stops the grace timer (at close).
  void cancel();

 private:
  std::list<Waiter*> waiting_;
  std::ptrdiff_t buffered_ = 0;
  std::size_t budget_;
  bool displacing_ = false;
  std::chrono::milliseconds grace_;
  boost::asio::steady_timer graceEnd_;
  bool graceWaiting_ = false;
  std::function<void()> graceEnded_;
};

}  // namespace zarvel
