#include "http_server.h"

#include <algorithm>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/read.hpp>
#include <condition_variable>
#include <cstdio>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "request_parser.h"
#include "socket_inheritance.h"

// All socket work runs on the server's one I/O thread (the one in serve()). A connection's own
// thread hands each operation over and waits for it, so the handler can read the body and write
// the reply as plain calls, and close() can end every socket at once from anywhere.

namespace zarvel {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using ErrorCode = boost::system::error_code;

namespace {

struct Outcome {
  ErrorCode ec;
  std::size_t bytes = 0;
};

Failure failureOf(const ErrorCode& ec) { return Failure{ec.message(), ec.value()}; }

bool sameName(std::string_view a, std::string_view b) { return beast::iequals(a, b); }

// Reasons worth a retry after a pause rather than the end of serving.
bool isPassingAcceptError(const ErrorCode& ec) {
  return ec == asio::error::no_descriptors || ec == asio::error::no_buffer_space ||
         ec == asio::error::no_memory || ec == asio::error::connection_aborted ||
         ec == asio::error::connection_reset || ec == asio::error::try_again ||
         ec == asio::error::interrupted;
}

std::string reasonPhrase(int status) {
  const std::string_view r =
      http::obsolete_reason(http::int_to_status(static_cast<unsigned>(status)));
  return r == "<unknown-status>" ? std::string() : std::string(r);
}

std::string hex(std::size_t n) {
  char text[2 * sizeof n + 1];
  std::snprintf(text, sizeof text, "%zx", n);
  return text;
}

}  // namespace

class Connection;

struct HttpServer::State {
  explicit State(const ServerLimits& l) : limits(l) {}

  // Runs `work` on the I/O thread; refused once the server is closed.
  bool post(std::function<void()> work) {
    std::lock_guard lock(m);
    if (closed) return false;
    asio::post(ioc, std::move(work));
    return true;
  }

  void accept();
  void closeAll();  // I/O thread
  void threadStarted() {
    std::lock_guard lock(m);
    ++threads;
  }
  // The end of a connection's thread. The connection itself is let go on the I/O thread (or,
  // once closed, when the server goes), never while that thread may still touch its socket.
  void threadEnded(std::shared_ptr<Connection> connection);

  asio::io_context ioc;
  tcp::acceptor acceptor{ioc};
  asio::steady_timer retry{ioc};
  std::chrono::milliseconds retryPause{0};
  ServerLimits limits;
  Handler handler;
  std::uint16_t port = 0;
  Status acceptFailure;  // I/O thread, read after serving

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
      : server_(server), stream_(std::move(socket)), accepted_(Clock::now()) {}

  // The connection's thread: requests one after another until one side ends the connection.
  void serve();

  // I/O thread: shuts the socket both ways and closes it; pending operations end at once.
  void closeNow() {
    if (shut_) return;
    shut_ = true;
    ErrorCode ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
  }

 private:
  // Outcome of one request: whether the connection may carry another.
  enum class Next { keepAlive, close, closeLingering };

  Next serveOne(Clock::time_point start);
  bool waitForNextRequest();
  bool send(const Response& r, bool head, bool http10, bool& close, Clock::time_point deadline);
  bool sendRaw(std::string bytes, Clock::time_point deadline);
  void lingerAndClose();

  // Hands an operation to the I/O thread and waits for it. `start` runs there and must call
  // the completion it is given exactly once; the operation fails after `deadline`.
  template <class Start>
  Outcome await(Clock::time_point deadline, Start start) {
    auto pending = std::make_shared<Pending>();
    auto outcome = pending->done.get_future();
    const bool posted = server_.post([this, deadline, &start, pending]() mutable {
      if (shut_) return;
      stream_.expires_at(deadline);
      start([pending = std::move(pending)](ErrorCode ec, std::size_t n) {
        pending->finish({ec, n});
      });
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
      finished = true;
      done.set_value(o);
    }
    ~Pending() {
      if (!finished) done.set_value({asio::error::operation_aborted});
    }
  };

  HttpServer::State& server_;
  beast::tcp_stream stream_;  // I/O thread only
  beast::flat_buffer buffer_;
  bool shut_ = false;  // I/O thread only
  Clock::time_point accepted_;
};

void Connection::serve() {
  try {
    Next next = serveOne(accepted_);
    while (next == Next::keepAlive && waitForNextRequest()) next = serveOne(Clock::now());
    if (next == Next::closeLingering) lingerAndClose();
  } catch (...) {
    // Out of memory: this connection ends, the server goes on.
  }
}

bool Connection::waitForNextRequest() {
  if (buffer_.size() > 0) return true;  // pipelined
  const Outcome got = await(Clock::now() + server_.limits.request, [this](auto done) {
    stream_.async_read_some(buffer_.prepare(4096), [this, done](ErrorCode ec, std::size_t n) {
      buffer_.commit(n);
      done(ec, n);
    });
  });
  return !got.ec;
}

Connection::Next Connection::serveOne(Clock::time_point start) {
  const ServerLimits& limits = server_.limits;
  RequestParser parser;
  parser.header_limit(limits.headerBytes);
  parser.body_limit(boost::none);  // the handler sets the limit when it reads the body
  const Clock::time_point wholeDeadline = start + limits.request;

  Outcome got = await(std::min(start + limits.header, wholeDeadline),
                      [&](auto done) { http::async_read_header(stream_, buffer_, parser, done); });
  if (got.ec == http::error::header_limit) {
    sendRaw(
        "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Type: text/plain; "
        "charset=utf-8\r\nConnection: close\r\n\r\n431 Request Header Fields Too Large",
        Clock::now() + limits.write);
    return Next::closeLingering;
  }
  if (got.ec) {
    const bool malformed =
        got.ec.category() == http::make_error_code(http::error::bad_target).category() &&
        got.ec != http::error::end_of_stream && got.ec != http::error::partial_message;
    if (!malformed) return Next::close;  // time-out, or the client went away
    sendRaw(
        "HTTP/1.1 400 Bad Request\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: "
        "close\r\n\r\n400 Bad Request",
        Clock::now() + limits.write);
    return Next::closeLingering;
  }

  const Clock::time_point writeDeadline = Clock::now() + limits.write;
  Request& request = parser.request;
  const bool head = request.method == "HEAD";
  const bool http10 = parser.version < 11;
  const bool keepAlive = parser.keep_alive();

  bool bodyTaken = false;
  bool bodyFailed = false;
  request.readBody = [&](std::size_t limit) -> std::optional<std::string> {
    if (bodyTaken) return std::nullopt;
    bodyTaken = true;
    if (parser.is_done()) return std::move(parser.body);
    if (const auto length = parser.content_length(); length && *length > limit) {
      bodyFailed = true;
      return std::nullopt;
    }
    if (!http10 && beast::iequals(request.header("Expect"), "100-continue") &&
        !sendRaw("HTTP/1.1 100 Continue\r\n\r\n", writeDeadline)) {
      bodyFailed = true;
      return std::nullopt;
    }
    parser.body_limit(limit);
    const Outcome read =
        await(wholeDeadline, [&](auto done) { http::async_read(stream_, buffer_, parser, done); });
    if (read.ec) {
      bodyFailed = true;
      return std::nullopt;
    }
    return std::move(parser.body);
  };

  bool replied = false;
  bool close = !keepAlive;
  bool sent = false;
  const ReplyWriter reply = [&](Response&& response) {
    if (replied) return;
    replied = true;
    // An unread body stands between this reply and the next request: end the connection.
    close = close || response.close || bodyFailed || !parser.is_done();
    sent = send(response, head, http10, close, writeDeadline);
  };

  if (request.method == "OPTIONS" && request.target == "*") {
    Response r;
    r.headers.emplace_back("Content-Length", "0");
    reply(std::move(r));
  } else {
    server_.handler(request, reply);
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

bool Connection::send(const Response& r, bool head, bool http10, bool& close,
                      Clock::time_point deadline) {
  const bool bodyless = head || r.status / 100 == 1 || r.status == 204 || r.status == 304;
  const bool hasLength = std::any_of(r.headers.begin(), r.headers.end(), [](const auto& h) {
    return sameName(h.first, "Content-Length");
  });
  bool chunked = false;
  std::string top = "HTTP/1.1 " + std::to_string(r.status) + " " + reasonPhrase(r.status) + "\r\n";
  for (const auto& [name, value] : r.headers) top += name + ": " + value + "\r\n";
  if (!bodyless && !hasLength) {
    if (r.body.empty())
      top += "Content-Length: 0\r\n";
    else if (http10)
      close = true;  // no chunks in HTTP/1.0: the end of the connection ends the body
    else {
      top += "Transfer-Encoding: chunked\r\n";
      chunked = true;
    }
  }
  if (close)
    top += "Connection: close\r\n";
  else if (http10)
    top += "Connection: keep-alive\r\n";
  top += "\r\n";

  std::vector<asio::const_buffer> out{asio::buffer(top)};
  const std::string chunkSize = chunked ? hex(r.body.size()) + "\r\n" : std::string();
  if (!bodyless && !r.body.empty()) {
    if (chunked) out.push_back(asio::buffer(chunkSize));
    out.push_back(asio::buffer(r.body));
    if (chunked) out.push_back(asio::buffer("\r\n0\r\n\r\n", 7));
  }
  const Outcome got = await(deadline, [&](auto done) { asio::async_write(stream_, out, done); });
  return !got.ec;
}

bool Connection::sendRaw(std::string bytes, Clock::time_point deadline) {
  const Outcome got =
      await(deadline, [&](auto done) { asio::async_write(stream_, asio::buffer(bytes), done); });
  return !got.ec;
}

// Closing with unread input makes the system reset the connection, which can destroy the reply
// before the client reads it. So the sending side is shut first and the rest of the input read
// and dropped for a moment.
void Connection::lingerAndClose() {
  constexpr std::size_t maxDrain = 256 * 1024;
  server_.post([this] {
    ErrorCode ignored;
    if (!shut_) stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  });
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(500);
  std::size_t drained = 0;
  while (drained < maxDrain) {
    buffer_.consume(buffer_.size());
    const Outcome got = await(
        deadline, [this](auto done) { stream_.async_read_some(buffer_.prepare(16384), done); });
    if (got.ec) break;
    drained += got.bytes;
  }
}

void HttpServer::State::accept() {
  acceptor.async_accept(ioc, [this](ErrorCode ec, tcp::socket socket) {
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
      retry.expires_after(retryPause);
      retry.async_wait([this](ErrorCode waited) {
        if (!waited) accept();
      });
      return;
    }
    retryPause = std::chrono::milliseconds(0);
    if (!keepFromChildren(static_cast<std::uintptr_t>(socket.native_handle()))) {
      ErrorCode ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      auto connection = std::make_shared<Connection>(*this, std::move(socket));
      open.insert(connection);
      threadStarted();
      try {
        std::thread([connection, this]() mutable {
          connection->serve();
          threadEnded(std::move(connection));
        }).detach();
      } catch (...) {
        threadEnded(nullptr);
        connection->closeNow();
        open.erase(connection);
      }
    }
    accept();
  });
}

void HttpServer::State::threadEnded(std::shared_ptr<Connection> connection) {
  std::lock_guard lock(m);
  if (connection && !closed) {
    asio::post(ioc, [this, connection = std::move(connection)] {
      connection->closeNow();
      open.erase(connection);
    });
  } else if (connection) {
    ended.push_back(std::move(connection));
  }
  --threads;
  threadsDone.notify_all();
}

void HttpServer::State::closeAll() {
  ErrorCode ignored;
  acceptor.close(ignored);
  retry.cancel();
  for (const auto& connection : open) connection->closeNow();
  open.clear();
}

HttpServer::HttpServer(std::unique_ptr<State> state) : s_(std::move(state)) {}

Result<std::unique_ptr<HttpServer>> HttpServer::listenLoopback(const ServerLimits& limits) {
  auto state = std::make_unique<State>(limits);
  tcp::acceptor& acceptor = state->acceptor;
  ErrorCode ec;
  acceptor.open(tcp::v4(), ec);
  if (ec) return failureOf(ec);
  if (auto f = keepFromChildren(static_cast<std::uintptr_t>(acceptor.native_handle()))) return *f;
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
  s_->post([this] { s_->accept(); });
  for (;;) {
    try {
      s_->ioc.run();
      return s_->acceptFailure;
    } catch (...) {
      // Out of memory in one connection's work: that operation is dropped (its wait ends),
      // the server goes on.
    }
  }
}

void HttpServer::close() {
  std::lock_guard lock(s_->m);
  if (s_->closed) return;
  s_->closed = true;
  asio::post(s_->ioc, [this] { s_->closeAll(); });
}

}  // namespace zarvel
