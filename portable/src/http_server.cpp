#include "http_server.h"

#include <algorithm>
#include <array>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform.h"
#include "reply_frame.h"

namespace zarvel {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using ErrorCode = boost::system::error_code;
using Step = RequestReader::Step;

namespace {

struct Outcome {
  ErrorCode ec;
  std::size_t bytes = 0;
};

Failure failureOf(const ErrorCode& ec) { return Failure{ec.message(), ec.value()}; }

// Reasons worth a retry after a pause rather than the end of serving.
bool isPassingAcceptError(const ErrorCode& ec) {
  return ec == asio::error::no_descriptors || ec == asio::error::no_buffer_space ||
         ec == asio::error::no_memory || ec == asio::error::connection_aborted ||
         ec == asio::error::connection_reset || ec == asio::error::try_again ||
         ec == asio::error::interrupted;
}

// The replies to requests that cannot be read; the connection ends after each.
constexpr std::string_view malformedReply =
    "HTTP/1.1 400 Bad Request\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: "
    "close\r\n\r\n400 Bad Request";
constexpr std::string_view tooLargeReply =
    "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Type: text/plain; "
    "charset=utf-8\r\nConnection: close\r\n\r\n431 Request Header Fields Too Large";

// A connection's thread needs little stack; the address space of a 32-bit process is shared by
// all of them.
constexpr std::size_t connectionStackBytes = 256 * 1024;
// The most a connection reads at once.
constexpr std::size_t readBytes = 16384;

}  // namespace

class Connection;

struct HttpServer::State {
  State(const ServerLimits& l, AllocationCheck c) : limits(l), allocationCheck(std::move(c)) {
    ended.reserve(limits.connections);
  }

  // Runs `work` on the I/O thread; refused once the server is closed.
  bool post(std::function<void()> work) {
    std::lock_guard lock(m);
    if (closed) return false;
    asio::post(ioc, std::move(work));
    return true;
  }

  bool isClosed() {
    std::lock_guard lock(m);
    return closed;
  }

  void check(AllocationSite site) const {
    if (allocationCheck) allocationCheck(site);
  }

  // I/O thread. Waits for the next connection, unless one wait is pending already, or the
  // connections served are at the limit (then the next ones wait in the system's queue).
  void accept();
  void accepted(const ErrorCode& ec, tcp::socket socket);
  // I/O thread: starts the connection held at the cap once a slot is free; else closes the
  // connection idle longest to make room, once it has been idle past the grace.
  void admitWaiting();
  void startConnection(tcp::socket socket);
  // I/O thread: lets go of the connections whose threads have ended, and accepts again.
  void reapEnded();
  void closeAll();  // I/O thread
  // The end of a connection's thread. Allocates nothing: `ended` has room for every
  // connection there can be.
  void threadEnded(std::shared_ptr<Connection> connection) noexcept;

  asio::io_context ioc;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  tcp::acceptor acceptor{ioc};
  asio::steady_timer retry{ioc};
  std::chrono::milliseconds retryPause{0};
  bool accepting = false;  // I/O thread
  bool retrying = false;   // I/O thread
  // I/O thread: a connection accepted at the cap, waiting for the slot of the one it displaces.
  std::optional<tcp::socket> newcomer;
  bool displacing = false;  // a connection has been closed to make room for `newcomer`
  asio::steady_timer graceEnd{ioc};
  bool graceWaiting = false;
  ServerLimits limits;
  AllocationCheck allocationCheck;
  Handler handler;
  std::uint16_t port = 0;
  Status acceptFailure = Status::success();  // I/O thread, read after serving

  std::mutex m;  // guards `closed`, `threads` and `ended`
  bool closed = false;
  int threads = 0;
  std::condition_variable threadsDone;
  std::vector<std::shared_ptr<Connection>> ended;

  std::set<std::shared_ptr<Connection>> open;  // I/O thread
};

class Connection {
 public:
  Connection(HttpServer::State& server, tcp::socket socket)
      : server_(server),
        socket_(std::move(socket)),
        timer_(server.ioc),
        reader_(server.limits.reader),
        accepted_(Clock::now()) {}

  // I/O thread: since when it waits without a request in progress; nullopt while it reads or
  // writes a request, once it is closed, and while bytes of a next request wait unread.
  std::optional<Clock::time_point> idleSince() {
    if (shut_ || !idleSince_) return std::nullopt;
    ErrorCode ec;
    if (socket_.available(ec) > 0 || ec) return std::nullopt;
    return idleSince_;
  }

  // The connection's thread: requests one after another until one side ends the connection.
  void serve();

  // I/O thread: shuts the socket both ways and closes it; pending operations end at once.
  void closeNow() {
    if (shut_) return;
    shut_ = true;
    ErrorCode ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    timer_.cancel();
  }

 private:
  // Outcome of one request: whether the connection may carry another.
  enum class Next { keepAlive, close, closeLingering };

  Next serveOne(Clock::time_point start);
  // Reads more of the connection into the reader; false at its end, on a failure, or when the
  // deadline passes first. `idle`: no request is in progress, so a newcomer may displace it.
  bool receive(Clock::time_point deadline, bool idle);
  bool send(const std::vector<std::string_view>& pieces, Clock::time_point deadline);
  void lingerAndClose();

  // Hands an operation to the I/O thread and waits for it. `start` runs there and must call
  // the completion it is given exactly once; the operation is cancelled at `deadline`, which
  // leaves the socket open (a reply can still follow). Beast's tcp_stream keeps a deadline of
  // its own, but it closes the socket when it passes, and a body read that times out must still
  // be answered; so the deadline is this timer, which only cancels.
  template <class Start>
  Outcome await(Clock::time_point deadline, Start start, bool idle = false) {
    auto pending = std::make_shared<Pending>();
    auto outcome = pending->done.get_future();
    // Only the operation holds `pending`, so that dropping it ends the wait.
    const bool posted = server_.post([this, deadline, &start, pending = std::move(pending), idle] {
      try {
        server_.check(AllocationSite::io);
        if (shut_) return;
        if (idle) {
          idleSince_ = Clock::now();
          server_.admitWaiting();
          if (shut_) return;  // displaced
        }
        const std::uint64_t operation = ++operation_;
        timer_.expires_at(deadline);
        timer_.async_wait([this, operation](ErrorCode ec) {
          if (ec) return;  // the operation ended first, or the connection is gone
          if (operation == operation_ && !shut_) socket_.cancel(ec);
        });
        try {
          start([this, pending](ErrorCode ec, std::size_t n) {
            timer_.cancel();
            idleSince_.reset();
            pending->finish({ec, n});
          });
        } catch (...) {
          timer_.cancel();
          idleSince_.reset();
          throw;
        }
      } catch (...) {
        pending->finish({asio::error::no_memory});
      }
    });
    if (!posted) return {asio::error::operation_aborted};
    return outcome.get();
  }

  // The waiting side of an operation. Should the operation be dropped without completing (its
  // handler destroyed unrun), the wait still ends.
  struct Pending {
    std::promise<Outcome> done;
    bool finished = false;
    void finish(Outcome o) {
      if (finished) return;
      finished = true;
      done.set_value(o);
    }
    ~Pending() { finish({asio::error::operation_aborted}); }
  };

  HttpServer::State& server_;
  tcp::socket socket_;                          // I/O thread only
  asio::steady_timer timer_;                    // I/O thread only
  std::uint64_t operation_ = 0;                 // I/O thread only
  bool shut_ = false;                           // I/O thread only
  std::optional<Clock::time_point> idleSince_;  // I/O thread only
  RequestReader reader_;                        // the connection's thread only
  Clock::time_point accepted_;
};

void Connection::serve() {
  try {
    Clock::time_point start = accepted_;
    for (;;) {
      const Next next = serveOne(start);
      if (next == Next::closeLingering) lingerAndClose();
      if (next != Next::keepAlive) return;
      reader_.nextRequest();
      // An idle connection waits as long as a whole request may take.
      if (!reader_.holdsBytes() && !receive(Clock::now() + server_.limits.request, true)) return;
      start = Clock::now();
    }
  } catch (...) {
    // Out of memory on this thread: this connection ends, the server goes on.
  }
}

bool Connection::receive(Clock::time_point deadline, bool idle) {
  server_.check(AllocationSite::buffer);
  const std::span<char> room = reader_.space(readBytes);
  if (room.empty()) return false;
  const Outcome got = await(
      deadline,
      [this, room](auto done) {
        socket_.async_read_some(asio::buffer(room.data(), room.size()), std::move(done));
      },
      idle);
  if (got.ec) return false;
  reader_.received(got.bytes);
  return true;
}

Connection::Next Connection::serveOne(Clock::time_point start) {
  const ServerLimits& limits = server_.limits;
  const Clock::time_point wholeDeadline = start + limits.request;
  const Clock::time_point headerDeadline = std::min(start + limits.header, wholeDeadline);

  Step step;
  while ((step = reader_.readHeader()) == Step::more)
    // Until its first byte arrives, the request has not begun.
    if (!receive(headerDeadline, !reader_.holdsBytes())) return Next::close;
  if (step == Step::refused) {
    const bool tooLarge = reader_.refusal() == RequestReader::Refusal::tooLarge;
    send({tooLarge ? tooLargeReply : malformedReply}, Clock::now() + limits.write);
    return Next::closeLingering;
  }

  const Clock::time_point writeDeadline = Clock::now() + limits.write;
  Request& request = reader_.request();
  const bool head = request.method == "HEAD";
  const bool http10 = reader_.http10();

  bool bodyTaken = false;
  bool bodyFailed = false;
  request.readBody = [&](std::size_t limit) -> std::optional<std::string> {
    if (bodyTaken) return std::nullopt;
    bodyTaken = true;
    try {
      if (const auto length = reader_.contentLength(); !length || *length <= limit) {
        const bool askedToWait = !http10 && !reader_.bodyDone() &&
                                 boost::beast::iequals(request.header("Expect"), "100-continue");
        if (!askedToWait || send({"HTTP/1.1 100 Continue\r\n\r\n"}, writeDeadline)) {
          Step got;
          while ((got = reader_.readBody(limit)) == Step::more)
            if (!receive(wholeDeadline, false)) break;
          if (got == Step::done) return reader_.takeBody();
        }
      }
    } catch (...) {
      // Out of memory: the body is not read.
    }
    bodyFailed = true;
    return std::nullopt;
  };

  bool replied = false;
  bool close = !reader_.keepAlive();
  bool sent = false;
  const ReplyWriter reply = [&](Response&& response) {
    if (replied) return;
    replied = true;
    try {
      // An unread body stands between this reply and the next request: end the connection.
      const ReplyFrame frame =
          frameReply(response, head, http10, close || bodyFailed || !reader_.bodyDone());
      close = frame.close;
      sent = send(frame.pieces(response.body), writeDeadline);
    } catch (...) {
      close = true;
    }
  };

  try {
    if (request.method == "OPTIONS" && request.target == "*") {
      Response r;
      r.headers.emplace_back("Content-Length", "0");
      reply(std::move(r));
    } else {
      server_.handler(request, reply);
    }
  } catch (...) {
    // Out of memory in the handler (its locks are released as it unwinds).
  }
  if (!replied) {
    Response r;
    r.status = 500;
    r.close = true;
    reply(std::move(r));
  }
  if (!sent) return Next::close;
  return close ? Next::closeLingering : Next::keepAlive;
}

bool Connection::send(const std::vector<std::string_view>& pieces, Clock::time_point deadline) {
  std::vector<asio::const_buffer> out;
  for (const std::string_view piece : pieces)
    out.push_back(asio::buffer(piece.data(), piece.size()));
  const Outcome got =
      await(deadline, [&](auto done) { asio::async_write(socket_, out, std::move(done)); });
  return !got.ec;
}

// Closing with unread input makes the system reset the connection, which can destroy the reply
// before the client reads it. So the sending side is shut first and the rest of the input read
// and dropped for a moment; a newcomer may displace it meanwhile.
void Connection::lingerAndClose() {
  constexpr std::size_t maxDrain = 256 * 1024;
  server_.post([this] {
    ErrorCode ignored;
    if (!shut_) socket_.shutdown(tcp::socket::shutdown_send, ignored);
  });
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(500);
  std::array<char, 4096> dropped;
  std::size_t drained = 0;
  while (drained < maxDrain) {
    const Outcome got = await(
        deadline,
        [&](auto done) { socket_.async_read_some(asio::buffer(dropped), std::move(done)); }, true);
    if (got.ec) break;
    drained += got.bytes;
  }
}

// At the cap one more connection is accepted, so that a newcomer is seen at once; it is held
// until a slot is free and no further one is accepted meanwhile.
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
      acceptFailure = failureOf(ec);
      {
        std::lock_guard lock(m);
        closed = true;
      }
      closeAll();
      return;
    }
    // Out of descriptors or the like: pause and try again, as long as it lasts.
    retryPause = std::min(std::max(retryPause * 2, std::chrono::milliseconds(5)),
                          std::chrono::milliseconds(1000));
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
  admitWaiting();
}

void HttpServer::State::admitWaiting() {
  if (!newcomer) return;
  if (open.size() < limits.connections) {
    tcp::socket socket = std::move(*newcomer);
    newcomer.reset();
    displacing = false;
    try {
      startConnection(std::move(socket));
    } catch (...) {
      // Out of memory: this connection is dropped.
    }
    accept();
    return;
  }
  if (displacing || graceWaiting) return;
  Connection* longestIdle = nullptr;
  Clock::time_point since = Clock::time_point::max();
  for (const auto& connection : open) {
    const auto idle = connection->idleSince();
    if (idle && *idle < since) {
      since = *idle;
      longestIdle = connection.get();
    }
  }
  // None idle: the first one to become idle, or to end, makes room.
  if (!longestIdle) return;
  if (const Clock::time_point due = since + limits.idleGrace; due > Clock::now()) {
    try {
      graceEnd.expires_at(due);
      graceEnd.async_wait([this](ErrorCode ec) {
        graceWaiting = false;
        if (!ec) admitWaiting();
      });
      graceWaiting = true;
    } catch (...) {
      // Out of memory: the next connection to end or fall idle tries again.
    }
    return;
  }
  displacing = true;
  longestIdle->closeNow();
}

void HttpServer::State::startConnection(tcp::socket socket) {
  check(AllocationSite::accept);
  if (!platform::keepFromChildren(static_cast<std::uintptr_t>(socket.native_handle())).ok()) return;
  ErrorCode ignored;
  socket.set_option(tcp::no_delay(true), ignored);
  auto connection = std::make_shared<Connection>(*this, std::move(socket));
  std::function<void()> body = [this, connection]() mutable {
    connection->serve();
    threadEnded(std::move(connection));
  };
  open.insert(connection);
  {
    std::lock_guard lock(m);
    ++threads;
  }
  Status started = Status::success();
  try {
    started = platform::startThread(std::move(body), connectionStackBytes);
  } catch (...) {
    started = Failure{"out of memory for a connection's thread"};
  }
  if (started.ok()) return;
  {
    std::lock_guard lock(m);
    --threads;
    threadsDone.notify_all();
  }
  connection->closeNow();
  open.erase(connection);
}

void HttpServer::State::threadEnded(std::shared_ptr<Connection> connection) noexcept {
  std::lock_guard lock(m);
  ended.push_back(std::move(connection));
  --threads;
  threadsDone.notify_all();
  if (closed) return;
  try {
    asio::post(ioc, [this] { reapEnded(); });
  } catch (...) {
    // The next round of serve() lets it go.
  }
}

void HttpServer::State::reapEnded() {
  {
    std::lock_guard lock(m);
    for (const auto& connection : ended) {
      connection->closeNow();
      open.erase(connection);
    }
    ended.clear();
  }
  admitWaiting();
  accept();
}

void HttpServer::State::closeAll() {
  ErrorCode ignored;
  acceptor.close(ignored);
  retry.cancel();
  graceEnd.cancel();
  newcomer.reset();
  for (const auto& connection : open) connection->closeNow();
  open.clear();
  work.reset();
}

HttpServer::HttpServer(std::unique_ptr<State> state) : s_(std::move(state)) {}

Result<std::unique_ptr<HttpServer>> HttpServer::listenLoopback(const ServerLimits& limits,
                                                               AllocationCheck check) {
  auto state = std::make_unique<State>(limits, std::move(check));
  tcp::acceptor& acceptor = state->acceptor;
  ErrorCode ec;
  acceptor.open(tcp::v4(), ec);
  if (ec) return failureOf(ec);
  const Status kept =
      platform::keepFromChildren(static_cast<std::uintptr_t>(acceptor.native_handle()));
  if (!kept.ok()) return kept.failure();
  acceptor.bind({asio::ip::address_v4::loopback(), 0}, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) return failureOf(ec);
  const tcp::endpoint local = acceptor.local_endpoint(ec);
  if (ec) return failureOf(ec);
  state->port = local.port();
  return std::unique_ptr<HttpServer>(new HttpServer(std::move(state)));
}

HttpServer::~HttpServer() {
  close();
  {
    std::unique_lock lock(s_->m);
    s_->threadsDone.wait(lock, [this] { return s_->threads == 0; });
  }
  // Runs what is left (the closing itself, when serve() never ran) before the sockets go.
  try {
    s_->ioc.restart();
    s_->ioc.run();
  } catch (...) {
  }
  s_->open.clear();
  s_->ended.clear();
}

std::uint16_t HttpServer::port() const { return s_->port; }

Status HttpServer::serve(Handler handler) {
  s_->handler = std::move(handler);
  {
    std::lock_guard lock(s_->m);
    if (!s_->closed) s_->work.emplace(s_->ioc.get_executor());
  }
  while (!s_->ioc.stopped()) {
    try {
      // Whatever a failed allocation left undone (closing, letting an ended connection go,
      // waiting for the next one) is done here at the latest.
      if (s_->isClosed())
        s_->closeAll();
      else
        s_->reapEnded();
      s_->ioc.run_for(std::chrono::seconds(1));
    } catch (...) {
      // Out of memory in an operation's completion: that operation is dropped (its wait ends).
    }
  }
  return s_->acceptFailure;
}

void HttpServer::close() {
  std::lock_guard lock(s_->m);
  if (s_->closed) return;
  s_->closed = true;
  try {
    asio::post(s_->ioc, [this] { s_->closeAll(); });
  } catch (...) {
    // The next round of serve() closes everything.
  }
}

}  // namespace zarvel
