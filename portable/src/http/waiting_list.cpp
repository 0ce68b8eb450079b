#include "http/waiting_list.h"

#include "http/admission.h"

namespace zarvel {

WaitingList::WaitingList(boost::asio::io_context& context, std::size_t budgetBytes,
                         std::chrono::milliseconds grace, std::function<void()> graceEnded)
    : budget_(budgetBytes), grace_(grace), graceEnd_(context), graceEnded_(std::move(graceEnded)) {}

void WaitingList::add(Waiter& waiter, Clock::time_point now) {
  if (waiter.waiting_) return;
  waiter.at_ = waiting_.insert(waiting_.end(), &waiter);
  waiter.waiting_ = true;
  waiter.since_ = now;
}

void WaitingList::remove(Waiter& waiter) {
  if (!waiter.waiting_) return;
  waiting_.erase(waiter.at_);
  waiter.waiting_ = false;
}

void WaitingList::charge(std::ptrdiff_t bytes) {
  buffered_ += bytes;
  // The bytes of a waiter closed below come back through here: only the outermost call
  // displaces.
  if (displacing_) return;
  displacing_ = true;
  // Memory is a hard bound: no grace here. Each waiter closed leaves the list.
  while (admission::overBudget(buffered_, budget_) && !waiting_.empty())
    waiting_.front()->displace();
  displacing_ = false;
}

WaitingList::Waiter* WaitingList::displaceable(Clock::time_point now) {
  const auto choice = admission::chooseDisplaced(
      waiting_, [](Waiter* w) { return w->since_; }, [](Waiter* w) { return w->inputWaiting(); },
      grace_, now);
  if (choice.chosen || waiting_.empty()) return choice.chosen.value_or(nullptr);
  if (!graceWaiting_) {
    try {
      graceEnd_.expires_at(choice.lookAgainAt);
      graceEnd_.async_wait([this](boost::system::error_code ec) {
        graceWaiting_ = false;
        if (!ec) graceEnded_();
      });
      graceWaiting_ = true;
    } catch (...) {
      // Out of memory: the next connection to come or go tries again.
    }
  }
  return nullptr;
}

void WaitingList::cancel() { graceEnd_.cancel(); }

}  // namespace zarvel
