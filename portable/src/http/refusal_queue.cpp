/*
 * Keeps deferred refusals in arrival order, holding their sessions only weakly, and sends at most
 * one per call.
 */
#include "http/refusal_queue.h"

#include "http/admission.h"
#include "http/session.h"

namespace zarvel {

void RefusalQueue::defer(std::shared_ptr<Session> session, Clock::time_point now) {
  refusals_.emplace_back(now, session);
}

bool RefusalQueue::sendDue(bool otherWorkRan, Clock::time_point now) {
  if (refusals_.empty() || !admission::refusalDue(refusals_.front().first, otherWorkRan, now))
    return false;
  // Only the front's age was checked: behind closed sessions, a younger refusal may go out at
  // once.
  while (!refusals_.empty()) {
    const std::shared_ptr<Session> session = refusals_.front().second.lock();
    refusals_.pop_front();
    if (session && session->isOpen()) {
      session->sendRefusal();
      return true;
    }
  }
  return false;
}

}  // namespace zarvel
