#include "http/server.h"

#include <algorithm>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "http/admission.h"
#include "http/session.h"

namespace zarvel {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using ErrorCode = boost::system::error_code;

namespace {

// Reasons worth a retry after a pause rather than the end of serving.
bool isPassingAcceptError(const ErrorCode& ec) {
  return ec == asio::error::no_descriptors || ec == asio::error::no_buffer_space ||
         ec == asio::error::no_memory || ec == asio::error::connection_aborted ||
         ec == asio::error::connection_reset || ec == asio::error::try_again ||
         ec == asio::error::interrupted;
}

// A handler's thread needs little stack; the address space of a 32-bit process is shared by
// all of them.
constexpr std::size_t handlerStackBytes = 256 * 1024;
// A handler thread with nothing to do this long ends.
constexpr std::chrono::seconds handlerIdle{10};

template <class Handle>
Status keptFromChildren(const ServerLimits& limits, Handle handle) {
  if (!limits.keepFromChildren) return Status::success();
  return limits.keepFromChildren(static_cast<std::uintptr_t>(handle));
}

Status startThread(const ServerLimits& limits, std::function<void()> body) {
  if (limits.startThread) return limits.startThread(std::move(body), handlerStackBytes);
  std::thread(std::move(body)).detach();
  return Status::success();
}

}  // namespace

struct HttpServer::State final : SessionHost {
  State(const ServerLimits& l, AllocationCheck c) : limits_(l), allocationCheck(std::move(c)) {}

  asio::io_context& context() override { return ioc; }
  const ServerLimits& limits() const override { return limits_; }
  void check(AllocationSite site) override {
    if (allocationCheck) allocationCheck(site);
  }
  Deadlines& deadlines() override { return deadlineQueue; }
  std::optional<Response> screen(const Request& request) override {
    if (!screener) return std::nullopt;
    return screener(request);
  }
  void deferRefusal(std::shared_ptr<Session> session) override {
    try {
      refusals.emplace_back(Clock::now(), session);
    } catch (...) {
      session->closeNow();
    }
  }
  // Sends the longest-deferred refusal of a connection still open; false when there was none.
  bool sendRefusal();
  // One round of the I/O thread: a ready operation, else a refusal, else a wait.
  void runOnce();
  bool post(std::function<void()> work) override {
    std::lock_guard lock(m);
    if (closed) return false;
    asio::post(ioc, std::move(work));
    return true;
  }
  bool isClosed() {
    std::lock_guard lock(m);
    return closed;
  }

  void startWaiting(Session& session) override {
    if (session.isWaiting) return;
    session.waitingAt = waiting.insert(waiting.end(), &session);
    session.isWaiting = true;
    session.waitingSince = Clock::now();
    balance();
  }
  void stopWaiting(Session& session) override {
    if (!session.isWaiting) return;
    waiting.erase(session.waitingAt);
    session.isWaiting = false;
    balance();
  }
  void charge(std::ptrdiff_t bytes) override {
    buffered += bytes;
    // The bytes of a waiter closed below come back through here: only the outermost call
    // displaces.
    if (displacing) return;
    displacing = true;
    // Memory is a hard bound: no grace here. Each waiter closed leaves the list.
    while (admission::overBudget(buffered, limits_.waitingBytes) && !waiting.empty())
      waiting.front()->shared_from_this()->closeNow();
    displacing = false;
  }
  void handOver(std::shared_ptr<Session> session) override;
  void ended(Session& session) override {
    stopWaiting(session);
    open.erase(session.shared_from_this());
    balance();  // the newcomer held at the sockets cap, or the next one, takes its place
  }
  // Keeps the waiting connections and every socket within their caps, the newcomer held at a
  // cap included: the longest waiter is displaced once it has waited past the grace.
  void balance();
  bool overCap() const;
  void runHandler(Request& request, const ReplyWriter& reply) override { handler(request, reply); }

  // The longest waiter, once it has waited past the grace; else nullptr, and the grace timer
  // calls balance() again when it passes.
  Session* displaceable();

  // I/O thread. Waits for the next connection, unless one wait is pending already.
  void accept();
  void accepted(const ErrorCode& ec, tcp::socket socket);
  void startSession(tcp::socket socket);
  // A handler's thread: runs the requests handed over until none comes for a while.
  void work() noexcept;
  void closeAll();  // I/O thread

  asio::io_context ioc;
  Deadlines deadlineQueue{ioc};
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> workGuard;
  tcp::acceptor acceptor{ioc};
  asio::steady_timer retry{ioc};
  std::chrono::milliseconds retryPause{0};
  bool accepting = false;  // I/O thread
  bool retrying = false;   // I/O thread
  // I/O thread: a connection accepted at the cap, waiting for the longest waiter to go.
  std::optional<tcp::socket> newcomer;
  asio::steady_timer graceEnd{ioc};
  bool graceWaiting = false;
  bool balancing = false;
  ServerLimits limits_;
  AllocationCheck allocationCheck;
  Handler handler;
  Screen screener;
  std::uint16_t port = 0;
  Status acceptFailure = Status::success();  // I/O thread, read after serving

  std::set<std::shared_ptr<Session>> open;  // I/O thread
  // I/O thread: refusals in the order their requests came, each with its time. A connection
  // closed meanwhile (displaced, say) is not kept for its refusal.
  std::deque<std::pair<Clock::time_point, std::weak_ptr<Session>>> refusals;
  std::list<Session*> waiting;  // I/O thread; the longest waiter first
  std::ptrdiff_t buffered = 0;  // I/O thread
  bool displacing = false;      // I/O thread

  std::mutex m;  // guards what follows
  bool closed = false;
  std::size_t threads = 0;
  std::size_t idleThreads = 0;
  std::deque<std::shared_ptr<Session>> ready;
  std::condition_variable readyOrClosed;
  std::condition_variable threadsDone;
};

void HttpServer::State::accept() {
  if (accepting || retrying || newcomer || !acceptor.is_open()) return;
  {
    std::lock_guard lock(m);
    if (closed) return;
  }
  try {
    acceptor.async_accept(
        ioc, [this](ErrorCode ec, tcp::socket socket) { accepted(ec, std::move(socket)); });
    accepting = true;
  } catch (...) {
    // Out of memory: the next round of serve() tries again.
  }
}

void HttpServer::State::accepted(const ErrorCode& ec, tcp::socket socket) {
  accepting = false;
  if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
  if (ec) {
    if (!isPassingAcceptError(ec)) {
      acceptFailure = Failure{ec.message(), ec.value()};
      {
        std::lock_guard lock(m);
        closed = true;
      }
      closeAll();
      return;
    }
    // Out of descriptors: the longest waiter makes room. Else pause and try again.
    if (ec == asio::error::no_descriptors) {
      if (Session* longest = displaceable()) {
        longest->shared_from_this()->closeNow();
        return accept();
      }
    }
    retryPause = admission::nextAcceptPause(retryPause);
    try {
      retry.expires_after(retryPause);
      retry.async_wait([this](ErrorCode) {
        retrying = false;
        accept();
      });
      retrying = true;
    } catch (...) {
      // The next round of serve() tries again.
    }
    return;
  }
  retryPause = std::chrono::milliseconds(0);
  newcomer.emplace(std::move(socket));
  balance();
}

Session* HttpServer::State::displaceable() {
  const auto choice = admission::chooseDisplaced(
      waiting, [](const Session* s) { return s->waitingSince; },
      [](const Session* s) { return s->inputWaiting(); }, limits_.idleGrace, Clock::now());
  if (choice.chosen || waiting.empty()) return choice.chosen.value_or(nullptr);
  if (!graceWaiting) {
    try {
      graceEnd.expires_at(choice.lookAgainAt);
      graceEnd.async_wait([this](ErrorCode ec) {
        graceWaiting = false;
        if (!ec) balance();
      });
      graceWaiting = true;
    } catch (...) {
      // Out of memory: the next connection to come or go tries again.
    }
  }
  return nullptr;
}

bool HttpServer::State::overCap() const {
  return admission::overCap({limits_.waiting, limits_.sockets, limits_.idleGrace},
                            {waiting.size(), open.size(), newcomer.has_value()});
}

void HttpServer::State::balance() {
  if (balancing) return;
  balancing = true;
  try {
    while (overCap()) {
      Session* longest = displaceable();
      if (!longest) break;
      longest->shared_from_this()->closeNow();
    }
    if (newcomer && !overCap()) {
      tcp::socket socket = std::move(*newcomer);
      newcomer.reset();
      try {
        startSession(std::move(socket));
      } catch (...) {
        // Out of memory: this connection is dropped.
      }
    }
  } catch (...) {
    // Out of memory: the next connection to come or go tries again.
  }
  balancing = false;
  accept();
}

void HttpServer::State::startSession(tcp::socket socket) {
  check(AllocationSite::accept);
  if (!keptFromChildren(limits_, socket.native_handle()).ok()) return;
  auto session = std::make_shared<Session>(*this, std::move(socket));
  open.insert(session);
  session->start();
}

void HttpServer::State::handOver(std::shared_ptr<Session> session) {
  bool startOne = false;
  bool queued = false;
  {
    std::lock_guard lock(m);
    if (closed) return;
    try {
      ready.push_back(session);
      queued = true;
    } catch (...) {
      // Out of memory: the connection ends below.
    }
    if (queued && ready.size() <= idleThreads) {
      readyOrClosed.notify_one();
      return;
    }
    if (queued && threads < limits_.connections) {
      ++threads;
      startOne = true;
    }
  }
  if (!queued) return session->closeNow();
  if (!startOne) return;  // the first slot to come free takes it
  Status started = Status::success();
  try {
    started = startThread(limits_, [this] { work(); });
  } catch (...) {
    started = Failure{"out of memory for a handler's thread"};
  }
  if (started.ok()) return;
  bool stranded = false;
  {
    std::lock_guard lock(m);
    --threads;
    threadsDone.notify_all();
    // With no thread to come, the request would wait for ever.
    if (threads == 0) {
      ready.erase(std::remove(ready.begin(), ready.end(), session), ready.end());
      stranded = true;
    }
  }
  if (stranded) session->closeNow();
}

void HttpServer::State::work() noexcept {
  std::unique_lock lock(m);
  for (;;) {
    ++idleThreads;
    const bool got =
        readyOrClosed.wait_for(lock, handlerIdle, [this] { return closed || !ready.empty(); });
    --idleThreads;
    if (closed || !got) break;
    std::shared_ptr<Session> session = std::move(ready.front());
    ready.pop_front();
    lock.unlock();
    session->serveRequest();
    session.reset();
    lock.lock();
  }
  --threads;
  threadsDone.notify_all();
}

bool HttpServer::State::sendRefusal() {
  while (!refusals.empty()) {
    const std::shared_ptr<Session> session = refusals.front().second.lock();
    refusals.pop_front();
    if (session && session->isOpen()) {
      session->sendRefusal();
      return true;
    }
  }
  return false;
}

// A refused client that repeats its request at once, on many connections, would otherwise take
// its share of every round of the I/O thread: connections that may carry a page's requests would
// wait in line behind the crowd. So refusals go out when nothing else is ready, or once one has
// waited past refusalPatience, and a crowd of refused clients waits on its own replies.
void HttpServer::State::runOnce() {
  const bool ran = ioc.poll_one() > 0;
  if (!refusals.empty() && admission::refusalDue(refusals.front().first, ran, Clock::now()) &&
      sendRefusal())
    return;
  if (ran) return;
  ioc.run_one_for(std::chrono::seconds(1));
}

void HttpServer::State::closeAll() {
  ErrorCode ignored;
  acceptor.close(ignored);
  retry.cancel();
  graceEnd.cancel();
  newcomer.reset();
  // Closing a session takes it out of `open`.
  const std::vector<std::shared_ptr<Session>> all(open.begin(), open.end());
  for (const auto& session : all) session->closeNow();
  open.clear();
  refusals.clear();
  deadlineQueue.clear();
  {
    std::lock_guard lock(m);
    ready.clear();
    readyOrClosed.notify_all();
  }
  workGuard.reset();
}

HttpServer::HttpServer(std::unique_ptr<State> state) : s_(std::move(state)) {}

Result<std::unique_ptr<HttpServer>> HttpServer::listenLoopback(const ServerLimits& limits,
                                                               AllocationCheck check) {
  auto state = std::make_unique<State>(limits, std::move(check));
  const auto failed = [&limits](const ErrorCode& ec) -> Failure {
    if (limits.socketFailure) return limits.socketFailure("listen on 127.0.0.1", ec.value());
    return Failure{ec.message(), ec.value()};
  };
  tcp::acceptor& acceptor = state->acceptor;
  ErrorCode ec;
  acceptor.open(tcp::v4(), ec);
  if (ec) return failed(ec);
  const Status kept = keptFromChildren(limits, acceptor.native_handle());
  if (!kept.ok()) return kept.failure();
  acceptor.bind({asio::ip::address_v4::loopback(), 0}, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) return failed(ec);
  const tcp::endpoint local = acceptor.local_endpoint(ec);
  if (ec) return failed(ec);
  state->port = local.port();
  return std::unique_ptr<HttpServer>(new HttpServer(std::move(state)));
}

HttpServer::~HttpServer() {
  close();
  {
    std::unique_lock lock(s_->m);
    s_->readyOrClosed.notify_all();
    s_->threadsDone.wait(lock, [this] { return s_->threads == 0; });
  }
  // Runs what is left (the closing itself, when serve() never ran) before the sockets go.
  try {
    s_->ioc.restart();
    s_->ioc.run();
  } catch (...) {
  }
  s_->open.clear();
}

std::uint16_t HttpServer::port() const { return s_->port; }

Status HttpServer::serve(Handler handler, Screen screen) {
  s_->handler = std::move(handler);
  s_->screener = std::move(screen);
  {
    std::lock_guard lock(s_->m);
    if (!s_->closed) s_->workGuard.emplace(s_->ioc.get_executor());
  }
  while (!s_->ioc.stopped()) {
    try {
      // Whatever a failed allocation left undone (closing, waiting for the next connection)
      // is done here at the latest.
      if (s_->isClosed())
        s_->closeAll();
      else
        s_->accept();
      s_->runOnce();
    } catch (...) {
      // Out of memory in an operation's completion: that operation is dropped.
    }
  }
  return s_->acceptFailure;
}

void HttpServer::close() {
  std::lock_guard lock(s_->m);
  if (s_->closed) return;
  s_->closed = true;
  s_->readyOrClosed.notify_all();
  try {
    asio::post(s_->ioc, [this] { s_->closeAll(); });
  } catch (...) {
    // The next round of serve() closes everything.
  }
}

}  // namespace zarvel
