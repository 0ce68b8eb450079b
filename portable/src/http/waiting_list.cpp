#include "http/waiting_list.h"

#include "http/admission.h"
#include "http/session.h"

namespace zarvel {

WaitingList::WaitingList(boost::asio::io_context& context, std::size_t budgetBytes,
                         std::chrono::milliseconds grace, std::function<void()> graceEnded)
    : budget_(budgetBytes), grace_(grace), graceEnd_(context), graceEnded_(std::move(graceEnded)) {}

void WaitingList::add(Session& session, Clock::time_point now) {
  WaitingPlace& place = session.waitingPlace();
  if (place.waiting_) return;
  place.at_ = waiting_.insert(waiting_.end(), &session);
  place.waiting_ = true;
  place.since_ = now;
}

void WaitingList::remove(Session& session) {
  WaitingPlace& place = session.waitingPlace();
  if (!place.waiting_) return;
  waiting_.erase(place.at_);
  place.waiting_ = false;
}

void WaitingList::charge(std::ptrdiff_t bytes) {
  buffered_ += bytes;
  // The bytes of a waiter closed below come back through here: only the outermost call
  // displaces.
  if (displacing_) return;
  displacing_ = true;
  // Memory is a hard bound: no grace here. Each waiter closed leaves the list.
  while (admission::overBudget(buffered_, budget_) && !waiting_.empty())
    waiting_.front()->shared_from_this()->closeNow();
  displacing_ = false;
}

Session* WaitingList::displaceable(Clock::time_point now) {
  const auto choice = admission::chooseDisplaced(
      waiting_, [](Session* s) { return s->waitingPlace().since_; },
      [](Session* s) { return s->inputWaiting(); }, grace_, now);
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
