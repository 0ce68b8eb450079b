/*
 * Queues sessions for a changing number of threads, with one mutex over the queue, the counts and
 * the closed flag. handOver wakes an idle thread, starts another or leaves the session queued;
 * work takes sessions from the front and serves them unlocked. To shut down, close comes before
 * waitForThreads, which otherwise waits for threads to idle out.
 */
#include "http/handler_pool.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "http/session.h"

namespace zarvel {

namespace {

// A handler thread with nothing to do this long ends.
constexpr std::chrono::seconds handlerIdle{10};

}  // namespace

HandlerPool::HandlerPool(std::size_t threads, StartThread startThread)
    : cap_(threads), startThread_(std::move(startThread)) {}

// `work` must not call back into the pool: m_ is not recursive.
bool HandlerPool::whileOpen(const std::function<void()>& work) {
  std::lock_guard lock(m_);
  if (closed_) return false;
  work();
  return true;
}

bool HandlerPool::closed() {
  std::lock_guard lock(m_);
  return closed_;
}

bool HandlerPool::close() {
  std::lock_guard lock(m_);
  if (closed_) return false;
  closed_ = true;
  readyOrClosed_.notify_all();
  return true;
}

void HandlerPool::handOver(std::shared_ptr<Session> session) {
  bool startOne = false;
  bool queued = false;
  {
    std::lock_guard lock(m_);
    if (closed_) return;
    try {
      ready_.push_back(session);
      queued = true;
    } catch (...) {
      // Out of memory: the connection ends below.
    }
    // The queue already includes this session: with 2 idle threads a second entry still has a
    // taker, a third does not.
    if (queued && ready_.size() <= idle_) {
      readyOrClosed_.notify_one();
      return;
    }
    if (queued && threads_ < cap_) {
      // Counted before it starts, so that the cap and waitForThreads include it.
      ++threads_;
      startOne = true;
    }
  }
  if (!queued) return session->closeNow();
  if (!startOne) return;  // the first slot to come free takes it
  Status started = Status::success();
  try {
    started = startThread_([this] { work(); });
  } catch (...) {
    started = Failure{"out of memory for a handler's thread"};
  }
  if (started.ok()) return;
  bool stranded = false;
  {
    std::lock_guard lock(m_);
    --threads_;
    threadsDone_.notify_all();
    // With another thread alive the session stays queued for it.
    if (threads_ == 0) {
      ready_.erase(std::remove(ready_.begin(), ready_.end(), session), ready_.end());
      stranded = true;
    }
  }
  if (stranded) session->closeNow();
}

void HandlerPool::work() noexcept {
  std::unique_lock lock(m_);
  for (;;) {
    ++idle_;
    // False only when the time ran out with the queue still empty and the pool open.
    const bool got =
        readyOrClosed_.wait_for(lock, handlerIdle, [this] { return closed_ || !ready_.empty(); });
    --idle_;
    if (closed_ || !got) break;
    std::shared_ptr<Session> session = std::move(ready_.front());
    ready_.pop_front();
    lock.unlock();
    session->serveRequest();
    // Released before locking, so that a last reference does not destroy the session under m_.
    session.reset();
    lock.lock();
  }
  --threads_;
  threadsDone_.notify_all();
}

void HandlerPool::dropWaiting() {
  std::lock_guard lock(m_);
  ready_.clear();
  readyOrClosed_.notify_all();
}

void HandlerPool::waitForThreads() {
  std::unique_lock lock(m_);
  readyOrClosed_.notify_all();
  threadsDone_.wait(lock, [this] { return threads_ == 0; });
}

}  // namespace zarvel
