#include "http/deadlines.h"

namespace zarvel {

Deadlines::Deadlines(boost::asio::io_context& context) : timer_(context) {}

void Deadlines::set(Owner& owner, Clock::time_point at) {
  lift(owner);
  owner.at_ = due_.emplace(at, &owner);
  owner.set_ = true;
  if (!armedFor_ || at < *armedFor_) {
    try {
      arm(at);
    } catch (...) {
      lift(owner);
      throw;
    }
  }
}

void Deadlines::lift(Owner& owner) {
  if (!owner.set_) return;
  due_.erase(owner.at_);
  owner.set_ = false;
}

void Deadlines::clear() {
  for (auto& [at, owner] : due_) owner->set_ = false;
  due_.clear();
  timer_.cancel();
  armedFor_.reset();
}

void Deadlines::arm(Clock::time_point at) {
  // A wait that is replaced ends with an error, which is ignored.
  timer_.expires_at(at);
  const std::uint64_t wait = ++wait_;
  timer_.async_wait([this, wait](boost::system::error_code ec) {
    if (!ec) passed(wait);
  });
  armedFor_ = at;
}

void Deadlines::passed(std::uint64_t wait) {
  if (wait != wait_) return;  // replaced after it had passed already
  armedFor_.reset();
  const Clock::time_point now = Clock::now();
  while (!due_.empty() && due_.begin()->first <= now) {
    Owner* owner = due_.begin()->second;
    due_.erase(due_.begin());
    owner->set_ = false;
    owner->deadlinePassed();
  }
  // Deadlines lifted meanwhile leave the timer early; it waits again for the first one left.
  if (!due_.empty()) arm(due_.begin()->first);
}

}  // namespace zarvel
