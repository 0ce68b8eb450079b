#pragma once
// One connection's life: its requests read on the I/O thread without a thread of their own,
// each whole request handed to a handler slot, the reply written, then the next request, or a
// linger and the close.
#include <array>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/allocation_check.h"
#include "http/deadlines.h"
#include "http/request_reader.h"
#include "http/server.h"
#include "http/waiting_list.h"

namespace zarvel {

class Session;

// What a session asks of its server. All of it on the I/O thread but `post` and `runHandler`.
class SessionHost {
 public:
  virtual boost::asio::io_context& context() = 0;
  virtual const ServerLimits& limits() const = 0;
  virtual void check(AllocationSite site) = 0;
  virtual Deadlines& deadlines() = 0;
  // The reply to a request refused on its header alone, sent without a handler; else nullopt.
  virtual std::optional<Response> screen(const Request& request) = 0;
  // The session's refusal waits until nothing else is ready; then sendRefusal() sends it.
  virtual void deferRefusal(std::shared_ptr<Session> session) = 0;
  // Runs `work` on the I/O thread; false once the server is closed. Any thread.
  virtual bool post(std::function<void()> work) = 0;
  // The session waits for a request to complete (or lingers) and may be displaced meanwhile.
  virtual void startWaiting(Session& session) = 0;
  virtual void stopWaiting(Session& session) = 0;
  // The session's buffer grew (or shrank) by `bytes`; over the budget, waiters are displaced,
  // this one too when it has waited longest.
  virtual void charge(std::ptrdiff_t bytes) = 0;
  // A whole request (or what its limits let be read of it) waits for a handler slot.
  virtual void handOver(std::shared_ptr<Session> session) = 0;
  virtual void ended(Session& session) = 0;
  // The handler's thread.
  virtual void runHandler(Request& request, const ReplyWriter& reply) = 0;

 protected:
  ~SessionHost() = default;
};

class Session final : public std::enable_shared_from_this<Session>,
                      Deadlines::Owner,
                      public WaitingList::Waiter {
 public:
  using Clock = std::chrono::steady_clock;

  Session(SessionHost& host, boost::asio::ip::tcp::socket socket);
  ~Session();

  // I/O thread: reads the first request, counting its time from now.
  void start();
  // A handler slot's thread: runs the handler on the request read, writes its reply, and hands
  // the connection back to the I/O thread.
  void serveRequest();
  // I/O thread: sends the refusal the screen gave, then lingers and closes.
  void sendRefusal();
  // I/O thread: shuts the socket both ways and closes it; pending operations end at once.
  void closeNow();
  bool isOpen() const { return !shut_; }
  // Bytes of the connection's input have arrived and wait to be read (I/O thread).
  bool inputWaiting() const override;
  // I/O thread: closes the connection, which its host displaced from its waiters.
  void displace() override { shared_from_this()->closeNow(); }

 private:
  enum class Next { keepAlive, close, closeLingering };

  // The I/O thread's phase: reads until the header, and a body that fits the reader's limits,
  // are complete, then hands the request over.
  void readStep();
  void readHeaderStep();
  void readBodyStep();
  void receive(Clock::time_point deadline, void (Session::*then)());
  // Waits for the first bytes of the connection before receive() gives it a buffer.
  void awaitInput(Clock::time_point deadline, void (Session::*then)());
  void readSome(Clock::time_point deadline, void (Session::*then)());
  void refuseRequest(std::string_view reply);
  void refuseScreened(const Response& reply);
  // Writes a reply the server makes itself (static text) under the write limit, then `then`.
  void writeFixed(std::string_view text, void (Session::*then)());
  void handOver();
  void afterRequest(Next next);
  void waitForNextRequest();
  void linger();
  void lingerStep(std::size_t drained);
  void recharge();
  // The request begins at `at`: its header and whole-request deadlines count from then.
  void beginRequest(Clock::time_point at);
  // Sets the deadline of the operation about to start; when it passes first, the operation is
  // cancelled and the socket stays open.
  void armTimer(Clock::time_point deadline);
  void disarmTimer();
  void deadlinePassed() override;

  // The handler's thread: hands a write to the I/O thread and waits for it.
  bool send(const std::vector<std::string_view>& pieces, Clock::time_point deadline);

  SessionHost& host_;
  // Beast's tcp_stream keeps a deadline of its own, but it closes the socket when it passes,
  // and a body that does not arrive in time must still be answered; it also keeps a timer per
  // connection. So the deadline is the server's, which only cancels.
  boost::asio::ip::tcp::socket socket_;              // I/O thread only
  bool timedOut_ = false;                            // I/O thread only
  bool shut_ = false;                                // I/O thread only
  bool sendShut_ = false;                            // lingering (I/O thread)
  bool inputEnded_ = false;                          // the client's end read (I/O thread)
  bool noDelay_ = false;                             // Nagle's delay is off (I/O thread)
  std::string screened_;                             // a refusal without a handler, as sent
  std::unique_ptr<std::array<char, 4096>> dropped_;  // input dropped while lingering, if needed
  bool idle_ = false;                                // no byte of the next request yet (I/O thread)
  bool continueSent_ = false;                        // I/O thread
  std::size_t charged_ = 0;                          // I/O thread
  Clock::time_point headerDeadline_;
  Clock::time_point wholeDeadline_;
  // The I/O thread's while the session reads or lingers; the handler's thread's while it runs.
  RequestReader reader_;
};

}  // namespace zarvel
