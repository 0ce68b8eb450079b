#pragma once
// The handler threads. A request read whole waits here for one, first come, first served; a
// thread starts when none is idle, up to the cap, and ends after a while with nothing to do. Its
// lock also guards whether the server is closed, so that nothing is handed over, nor posted to
// the I/O thread, once it is.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "failure.h"

namespace zarvel {

class Session;

class HandlerPool {
 public:
  // Runs a thread's body, detached.
  using StartThread = std::function<Status(std::function<void()> body)>;

  HandlerPool(std::size_t threads, StartThread startThread);
  HandlerPool(const HandlerPool&) = delete;
  HandlerPool& operator=(const HandlerPool&) = delete;

  // Any thread: runs `work` under the lock unless closed; false when closed.
  bool whileOpen(const std::function<void()>& work);
  bool closed();
  // Any thread: false when closed already. The idle threads wake and end.
  bool close();
  // I/O thread: the session's request waits for a thread. When none can start and none runs, it
  // would wait for ever: the connection ends.
  void handOver(std::shared_ptr<Session> session);
  // The requests still waiting for a thread are dropped (at close).
  void dropWaiting();
  // Returns once every thread has ended.
  void waitForThreads();

 private:
  // A handler's thread: runs the requests handed over until none comes for a while.
  void work() noexcept;

  const std::size_t cap_;
  const StartThread startThread_;
  std::mutex m_;  // guards what follows
  bool closed_ = false;
  std::size_t threads_ = 0;
  std::size_t idle_ = 0;
  std::deque<std::shared_ptr<Session>> ready_;
  std::condition_variable readyOrClosed_;
  std::condition_variable threadsDone_;
};

}  // namespace zarvel
