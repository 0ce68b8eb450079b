#include "http/server.h"

#include <algorithm>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "http/admission.h"
#include "http/allocation_check.h"
#include "http/handler_pool.h"
#include "http/listener.h"
#include "http/refusal_queue.h"
#include "http/session.h"
#include "http/waiting_list.h"

namespace zarvel {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// A handler's thread needs little stack; the address space of a 32-bit process is shared by
// all of them.
constexpr std::size_t handlerStackBytes = 256 * 1024;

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

// The server's parts: the listener, the waiting list, the refusals and the handler pool, wired
// here. All on the I/O thread but the pool, which guards itself.
struct HttpServer::State final : SessionHost {
  State(const ServerLimits& l, AllocationCheck c)
      : limits_(l),
        allocationCheck(std::move(c)),
        listener(ioc, {.mayAccept = [this] { return !pool.closed(); },
                       .makeRoom = [this] { return displaceLongest(); },
                       .arrived = [this] { balance(); },
                       .failed =
                           [this](const Failure& failure) {
                             acceptFailure = failure;
                             pool.close();
                             closeAll();
                           }}),
        waiting(ioc, l.waitingBytes, l.idleGrace, [this] { balance(); }),
        pool(l.connections,
             [this](std::function<void()> body) { return startThread(limits_, std::move(body)); }) {
  }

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
      refusals.defer(session, Clock::now());
    } catch (...) {
      session->closeNow();
    }
  }
  // One round of the I/O thread: a ready operation, else a refusal, else a wait.
  void runOnce();
  bool post(std::function<void()> work) override {
    return pool.whileOpen([&] { asio::post(ioc, std::move(work)); });
  }

  void startWaiting(Session& session) override {
    waiting.add(session, Clock::now());
    balance();
  }
  void stopWaiting(Session& session) override {
    waiting.remove(session);
    balance();
  }
  void charge(std::ptrdiff_t bytes) override { waiting.charge(bytes); }
  void handOver(std::shared_ptr<Session> session) override { pool.handOver(std::move(session)); }
  void ended(Session& session) override {
    stopWaiting(session);
    open.erase(session.shared_from_this());
    balance();  // the newcomer held at the sockets cap, or the next one, takes its place
    if (crowded && open.size() <= limits_.crowd / 8) {
      crowded = false;
      if (limits_.releaseFreeMemory) limits_.releaseFreeMemory();
    }
  }
  // Keeps the waiting connections and every socket within their caps, the newcomer held at a
  // cap included: the longest waiter is displaced once it has waited past the grace.
  void balance();
  bool overCap() const {
    return admission::overCap({limits_.waiting, limits_.sockets, limits_.idleGrace},
                              {waiting.size(), open.size(), listener.holdsNewcomer()});
  }
  // Closes the longest waiter past the grace; false when none may go now.
  bool displaceLongest();
  void runHandler(Request& request, const ReplyWriter& reply) override { handler(request, reply); }

  void startSession(tcp::socket socket);
  void closeAll();

  asio::io_context ioc;
  Deadlines deadlineQueue{ioc};
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> workGuard;
  ServerLimits limits_;
  AllocationCheck allocationCheck;
  Handler handler;
  Screen screener;

  bool balancing = false;
  Status acceptFailure = Status::success();  // read after serving

  Listener listener;
  std::set<std::shared_ptr<Session>> open;
  bool crowded = false;  // `open` has held a crowd since the memory was last given back
  WaitingList waiting;
  RefusalQueue refusals;
  HandlerPool pool;
};

bool HttpServer::State::displaceLongest() {
  WaitingList::Waiter* longest = waiting.displaceable(Clock::now());
  if (!longest) return false;
  longest->displace();
  return true;
}

void HttpServer::State::balance() {
  if (balancing) return;
  balancing = true;
  try {
    while (overCap() && displaceLongest()) {
    }
    if (listener.holdsNewcomer() && !overCap()) {
      tcp::socket socket = listener.takeNewcomer();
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
  listener.accept();
}

void HttpServer::State::startSession(tcp::socket socket) {
  check(AllocationSite::accept);
  if (!keptFromChildren(limits_, socket.native_handle()).ok()) return;
  auto session = std::make_shared<Session>(*this, std::move(socket));
  open.insert(session);
  crowded = crowded || open.size() >= limits_.crowd;
  session->start();
}

void HttpServer::State::runOnce() {
  const bool ran = ioc.poll_one() > 0;
  if (refusals.sendDue(ran, Clock::now()) || ran) return;
  ioc.run_one_for(std::chrono::seconds(1));
}

void HttpServer::State::closeAll() {
  listener.close();
  waiting.cancel();
  // Closing a session takes it out of `open`.
  const std::vector<std::shared_ptr<Session>> all(open.begin(), open.end());
  for (const auto& session : all) session->closeNow();
  open.clear();
  refusals.clear();
  deadlineQueue.clear();
  pool.dropWaiting();
  workGuard.reset();
}

HttpServer::HttpServer(std::unique_ptr<State> state) : s_(std::move(state)) {}

Result<std::unique_ptr<HttpServer>> HttpServer::listenLoopback(const ServerLimits& limits) {
  return listenLoopbackChecked(limits, {});
}

Result<std::unique_ptr<HttpServer>> listenLoopbackChecked(const ServerLimits& limits,
                                                          AllocationCheck check) {
  using State = HttpServer::State;
  auto state = std::make_unique<State>(limits, std::move(check));
  if (Status listening = state->listener.listenLoopback(limits); !listening.ok())
    return listening.failure();
  return std::unique_ptr<HttpServer>(new HttpServer(std::move(state)));
}

HttpServer::~HttpServer() {
  close();
  s_->pool.waitForThreads();
  // Runs what is left (the closing itself, when serve() never ran) before the sockets go.
  try {
    s_->ioc.restart();
    s_->ioc.run();
  } catch (...) {
  }
  s_->open.clear();
}

std::uint16_t HttpServer::port() const { return s_->listener.port(); }

Status HttpServer::serve(Handler handler, Screen screen) {
  s_->handler = std::move(handler);
  s_->screener = std::move(screen);
  s_->pool.whileOpen([this] { s_->workGuard.emplace(s_->ioc.get_executor()); });
  while (!s_->ioc.stopped()) {
    try {
      // Whatever a failed allocation left undone (closing, waiting for the next connection)
      // is done here at the latest.
      if (s_->pool.closed())
        s_->closeAll();
      else
        s_->listener.accept();
      s_->runOnce();
    } catch (...) {
      // Out of memory in an operation's completion: that operation is dropped.
    }
  }
  return s_->acceptFailure;
}

void HttpServer::close() {
  if (!s_->pool.close()) return;
  try {
    asio::post(s_->ioc, [this] { s_->closeAll(); });
  } catch (...) {
    // The next round of serve() closes everything.
  }
}

}  // namespace zarvel
