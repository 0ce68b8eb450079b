#include "http/session.h"

#include <algorithm>
#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>
#include <future>
#include <optional>
#include <utility>

#include "http/reply_frame.h"

namespace zarvel {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;
using Step = RequestReader::Step;

namespace {

// The replies to requests that cannot be read; the connection ends after each.
constexpr std::string_view malformedReply =
    "HTTP/1.1 400 Bad Request\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: "
    "close\r\n\r\n400 Bad Request";
constexpr std::string_view tooLargeReply =
    "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Type: text/plain; "
    "charset=utf-8\r\nConnection: close\r\n\r\n431 Request Header Fields Too Large";
constexpr std::string_view continueReply = "HTTP/1.1 100 Continue\r\n\r\n";

// Asks about the server itself, which answers it: neither the screen nor the handler sees it.
bool isServerWideOptions(const Request& request) {
  return request.method == "OPTIONS" && request.target == "*";
}

// The most a connection reads at once.
constexpr std::size_t readBytes = 16384;
constexpr std::size_t minimumReadBytes = 2048;
// Input dropped after a last reply, at most, and for how long. A client that writes its whole
// request before it reads (a megabyte of chunk-size digits, say) is still sending when it is
// refused; closing on its input resets the connection, and a client whose write fails on the
// reset may drop the reply unread. So the bound is well past what such a client sends.
constexpr std::size_t lingerBytes = 4 * 1024 * 1024;
constexpr std::chrono::milliseconds lingerTime{500};

// The waiting side of a write handed to the I/O thread. Should the write be dropped without
// completing (its handler destroyed unrun), the wait still ends.
struct Pending {
  std::promise<ErrorCode> done;
  bool finished = false;
  void finish(ErrorCode ec) {
    if (finished) return;
    finished = true;
    done.set_value(ec);
  }
  ~Pending() { finish(asio::error::operation_aborted); }
};

}  // namespace

Session::Session(SessionHost& host, tcp::socket socket)
    : host_(host), socket_(std::move(socket)), reader_(host.limits().reader) {}

Session::~Session() {
  if (hasDeadline()) host_.deadlines().lift(*this);
}

void Session::start() {
  beginRequest(Clock::now());
  host_.startWaiting(*this);
  readStep();
}

void Session::closeNow() {
  if (shut_) return;
  shut_ = true;
  ErrorCode ignored;
  // Once both ways have ended, a shutdown would be one more system call for nothing.
  if (!sendShut_ || !inputEnded_) socket_.shutdown(tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
  disarmTimer();
  // Out of the waiters before its bytes are given back, so that a displacement never finds it
  // again.
  host_.stopWaiting(*this);
  host_.charge(-static_cast<std::ptrdiff_t>(charged_));
  charged_ = 0;
  host_.ended(*this);
}

bool Session::inputWaiting() const {
  ErrorCode ec;
  const std::size_t bytes = socket_.available(ec);
  return !ec && bytes > 0;
}

void Session::armTimer(Clock::time_point deadline) {
  timedOut_ = false;
  host_.deadlines().set(*this, deadline);
}

void Session::disarmTimer() { host_.deadlines().lift(*this); }

void Session::deadlinePassed() {
  if (shut_) return;
  timedOut_ = true;
  ErrorCode ignored;
  socket_.cancel(ignored);
}

void Session::beginRequest(Clock::time_point at) {
  headerDeadline_ = at + std::min(host_.limits().header, host_.limits().request);
  wholeDeadline_ = at + host_.limits().request;
}

void Session::recharge() {
  const std::size_t now = reader_.memoryBytes();
  const auto delta = static_cast<std::ptrdiff_t>(now) - static_cast<std::ptrdiff_t>(charged_);
  charged_ = now;
  if (delta != 0) host_.charge(delta);
}

void Session::readStep() {
  if (shut_) return;
  try {
    if (!reader_.headerDone())
      readHeaderStep();
    else
      readBodyStep();
  } catch (...) {
    // Out of memory: this connection ends, the server goes on.
    closeNow();
  }
}

void Session::readHeaderStep() {
  const Step step = reader_.readHeader();
  recharge();
  if (shut_) return;
  if (step == Step::refused) {
    const bool tooLarge = reader_.refusal() == RequestReader::Refusal::tooLarge;
    return refuseRequest(tooLarge ? tooLargeReply : malformedReply);
  }
  if (step == Step::more) return receive(headerDeadline_, &Session::readStep);
  if (!isServerWideOptions(reader_.request())) {
    if (std::optional<Response> refusal = host_.screen(reader_.request()))
      return refuseScreened(*refusal);
  }
  readBodyStep();
}

// A body is read here when it is framed and fits the reader's limit; a larger one is left for
// the handler to refuse.
void Session::readBodyStep() {
  if (reader_.bodyDone()) return handOver();
  const std::size_t limit = host_.limits().reader.bodyBytes;
  if (const auto length = reader_.contentLength(); length && *length > limit) return handOver();
  const bool askedToWait =
      !reader_.http10() &&
      boost::beast::iequals(reader_.request().header("Expect"), "100-continue");
  if (askedToWait && !continueSent_ && !reader_.holdsBytes()) {
    continueSent_ = true;
    return writeFixed(continueReply, &Session::readStep);
  }
  const Step step = reader_.readBody(limit);
  recharge();
  if (shut_) return;
  if (step == Step::more) return receive(wholeDeadline_, &Session::readStep);
  handOver();
}

void Session::receive(Clock::time_point deadline, void (Session::*then)()) {
  if (!reader_.hasBuffer()) return awaitInput(deadline, then);
  readSome(deadline, then);
}

// Until its first bytes come a connection costs its socket and nothing more, so that a crowd of
// silent ones takes little memory and their cap can follow the open files alone.
void Session::awaitInput(Clock::time_point deadline, void (Session::*then)()) {
  armTimer(deadline);
  socket_.async_wait(tcp::socket::wait_read,
                     [self = shared_from_this(), deadline, then](ErrorCode ec) {
                       self->disarmTimer();
                       if (self->shut_) return;
                       if (ec) return self->closeNow();
                       try {
                         self->readSome(deadline, then);
                       } catch (...) {
                         // Out of memory: this connection ends, the server goes on.
                         self->closeNow();
                       }
                     });
}

void Session::readSome(Clock::time_point deadline, void (Session::*then)()) {
  host_.check(AllocationSite::buffer);
  // The buffer grows only when little of it is left: an idle or slow connection keeps one. The
  // first one takes what has come, so that a crowd of small requests takes little memory.
  const std::size_t free = reader_.freeRoom();
  std::size_t wanted = free >= minimumReadBytes ? std::min(free, readBytes) : readBytes;
  if (!reader_.hasBuffer()) {
    ErrorCode ec;
    wanted = std::clamp(socket_.available(ec), minimumReadBytes, readBytes);
  }
  const std::span<char> room = reader_.space(wanted);
  recharge();
  if (shut_) return;  // displaced to keep within the budget
  if (room.empty()) return closeNow();
  host_.check(AllocationSite::io);
  armTimer(deadline);
  socket_.async_read_some(asio::buffer(room.data(), room.size()),
                          [self = shared_from_this(), then](ErrorCode ec, std::size_t n) {
                            self->disarmTimer();
                            if (self->shut_) return;
                            if (ec) {
                              // A body that did not come in time is still answered; anything else
                              // ends here.
                              if (self->timedOut_ && self->reader_.headerDone())
                                return self->handOver();
                              return self->closeNow();
                            }
                            self->reader_.received(n);
                            if (self->idle_) {
                              // The request begins with its first byte.
                              self->idle_ = false;
                              self->beginRequest(Clock::now());
                            }
                            ((*self).*then)();
                          });
}

void Session::refuseRequest(std::string_view reply) { writeFixed(reply, &Session::linger); }

// Answered on the I/O thread: a crowd of such requests never waits for, or wakes, a handler's
// thread.
void Session::refuseScreened(const Response& reply) {
  const ReplyFrame frame = frameReply(reply, reader_.request().method == "HEAD", reader_.http10(),
                                      /*close=*/true);
  screened_.clear();
  for (const std::string_view piece : frame.pieces(reply.body)) screened_.append(piece);
  host_.deferRefusal(shared_from_this());
}

void Session::sendRefusal() {
  if (shut_) return;
  try {
    refuseRequest(screened_);
  } catch (...) {
    closeNow();
  }
}

void Session::writeFixed(std::string_view text, void (Session::*then)()) {
  host_.check(AllocationSite::io);
  armTimer(Clock::now() + host_.limits().write);
  asio::async_write(socket_, asio::buffer(text.data(), text.size()),
                    [self = shared_from_this(), then](ErrorCode ec, std::size_t) {
                      self->disarmTimer();
                      if (self->shut_) return;
                      if (ec) return self->closeNow();
                      ((*self).*then)();
                    });
}

void Session::handOver() {
  if (!noDelay_) {
    // Only for a request that reaches a handler: a refusal goes out in one write anyway.
    noDelay_ = true;
    ErrorCode ignored;
    socket_.set_option(tcp::no_delay(true), ignored);
  }
  host_.stopWaiting(*this);
  host_.handOver(shared_from_this());
}

void Session::serveRequest() {
  Next next = Next::close;
  try {
    const ServerLimits& limits = host_.limits();
    const Clock::time_point writeDeadline = Clock::now() + limits.write;
    Request& request = reader_.request();
    const bool head = request.method == "HEAD";
    const bool http10 = reader_.http10();

    bool bodyTaken = false;
    bool bodyFailed = false;
    request.readBody = [&](std::size_t limit) -> std::optional<std::string> {
      if (!bodyTaken) {
        bodyTaken = true;
        try {
          if (reader_.bodyDone()) {
            std::string body = reader_.takeBody();
            if (body.size() <= limit) return body;
          }
        } catch (...) {
          // Out of memory: the body is not given.
        }
        bodyFailed = true;
      }
      return std::nullopt;
    };

    bool replied = false;
    bool close = !reader_.keepAlive();
    bool sent = false;
    const ReplyWriter reply = [&](Response&& response) {
      if (replied) return;
      replied = true;
      try {
        // A body the handler did not take ends the connection, as one that was never read
        // must: what follows it is not trusted to be a request of its own.
        const bool carriedBody =
            reader_.contentLength().value_or(0) > 0 || request.hasHeader("Transfer-Encoding");
        const bool bodyLeft = !reader_.bodyDone() || (carriedBody && !bodyTaken);
        const ReplyFrame frame =
            frameReply(response, head, http10, close || bodyFailed || bodyLeft);
        close = frame.close;
        sent = send(frame.pieces(response.body), writeDeadline);
      } catch (...) {
        close = true;
      }
    };

    try {
      if (isServerWideOptions(request)) {
        Response r;
        r.headers.emplace_back("Content-Length", "0");
        reply(std::move(r));
      } else {
        host_.runHandler(request, reply);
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
    if (sent) next = close ? Next::closeLingering : Next::keepAlive;
  } catch (...) {
    // Out of memory on this thread: this connection ends, the server goes on.
  }
  try {
    host_.post([self = shared_from_this(), next] { self->afterRequest(next); });
  } catch (...) {
    // Out of memory: the connection stays open until the server closes it.
  }
}

bool Session::send(const std::vector<std::string_view>& pieces, Clock::time_point deadline) {
  std::vector<asio::const_buffer> out;
  for (const std::string_view piece : pieces)
    out.push_back(asio::buffer(piece.data(), piece.size()));
  auto pending = std::make_shared<Pending>();
  auto outcome = pending->done.get_future();
  // Only the write holds `pending`, so that dropping it ends the wait.
  const bool posted = host_.post([this, deadline, &out, pending = std::move(pending)] {
    try {
      host_.check(AllocationSite::io);
      if (shut_) return;
      armTimer(deadline);
      asio::async_write(socket_, out,
                        [self = shared_from_this(), pending](ErrorCode ec, std::size_t) {
                          self->disarmTimer();
                          pending->finish(ec);
                        });
    } catch (...) {
      pending->finish(asio::error::no_memory);
    }
  });
  if (!posted) return false;
  return !outcome.get();
}

void Session::afterRequest(Next next) {
  if (shut_) return;
  try {
    if (next == Next::close) return closeNow();
    if (next == Next::closeLingering) return linger();
    waitForNextRequest();
  } catch (...) {
    closeNow();
  }
}

// Kept alive: the connection waits without a thread, as long as a whole request may take.
void Session::waitForNextRequest() {
  reader_.nextRequest();
  recharge();
  if (shut_) return;
  continueSent_ = false;
  host_.startWaiting(*this);
  if (reader_.holdsBytes()) {
    // A pipelined request, begun already.
    beginRequest(Clock::now());
    return readStep();
  }
  idle_ = true;
  headerDeadline_ = Clock::now() + host_.limits().request;
  receive(headerDeadline_, &Session::readStep);
}

// Closing with unread input makes the system reset the connection, which can destroy the reply
// before the client reads it. So the sending side is shut first and the rest of the input read
// and dropped for a moment; a newcomer may displace it meanwhile.
void Session::linger() {
  try {
    ErrorCode ignored;
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    sendShut_ = true;
    host_.startWaiting(*this);  // a lingering connection may be displaced
    armTimer(Clock::now() + lingerTime);
    lingerStep(0);
  } catch (...) {
    closeNow();
  }
}

void Session::lingerStep(std::size_t drained) {
  // The reader's free room takes the dropped bytes: they are never counted as received. A reader
  // that is full (its request refused for its size) leaves them to a small buffer of the linger's.
  std::span<char> room = reader_.space(4096);
  recharge();
  if (shut_) return;
  // A read that completed as the deadline passed would otherwise start one with none.
  if (drained >= lingerBytes || timedOut_) return closeNow();
  if (room.empty()) {
    if (!dropped_) dropped_ = std::make_unique<std::array<char, 4096>>();
    room = *dropped_;
  }
  host_.check(AllocationSite::io);
  socket_.async_read_some(asio::buffer(room.data(), room.size()),
                          [self = shared_from_this(), drained](ErrorCode ec, std::size_t n) {
                            if (self->shut_) return;
                            if (ec) {
                              self->inputEnded_ = ec == asio::error::eof;
                              return self->closeNow();
                            }
                            try {
                              self->lingerStep(drained + n);
                            } catch (...) {
                              self->closeNow();
                            }
                          });
}

}  // namespace zarvel
