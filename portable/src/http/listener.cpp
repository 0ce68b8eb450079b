/*
 * Runs a cycle in which at most one of three things is pending: an accept, a retry pause or a held
 * newcomer. accept starts a wait, and accepted either stores the socket and tells the host,
 * pauses, or reports a lasting failure. After a newcomer is taken, accept must be called again,
 * since accepted does not do so itself.
 */
#include "http/listener.h"

#include "http/admission.h"
#include "http/server.h"

namespace zarvel {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

namespace {

// Reasons worth a retry after a pause rather than the end of serving.
bool isPassingAcceptError(const ErrorCode& ec) {
  return ec == asio::error::no_descriptors || ec == asio::error::no_buffer_space ||
         ec == asio::error::no_memory || ec == asio::error::connection_aborted ||
         ec == asio::error::connection_reset || ec == asio::error::try_again ||
         ec == asio::error::interrupted;
}

}  // namespace

Listener::Listener(asio::io_context& context, Host host)
    : context_(context), host_(std::move(host)), acceptor_(context), retry_(context) {}

Status Listener::listenLoopback(const ServerLimits& limits) {
  const auto failed = [&limits](const ErrorCode& ec) -> Failure {
    if (limits.socketFailure) return limits.socketFailure("listen on 127.0.0.1", ec.value());
    return Failure{ec.message(), ec.value()};
  };
  ErrorCode ec;
  acceptor_.open(tcp::v4(), ec);
  if (ec) return failed(ec);
  // Done before bind and listen, so the socket is not yet reachable when the hook runs.
  if (limits.keepFromChildren) {
    const Status kept =
        limits.keepFromChildren(static_cast<std::uintptr_t>(acceptor_.native_handle()));
    if (!kept.ok()) return kept;
  }
  acceptor_.bind({asio::ip::address_v4::loopback(), 0}, ec);
  if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) return failed(ec);
  // Port 0 let the system choose, so the real port is read back here.
  const tcp::endpoint local = acceptor_.local_endpoint(ec);
  if (ec) return failed(ec);
  port_ = local.port();
  return Status::success();
}

void Listener::accept() {
  if (accepting_ || retrying_ || newcomer_ || !acceptor_.is_open() || !host_.mayAccept()) return;
  try {
    acceptor_.async_accept(
        context_, [this](ErrorCode ec, tcp::socket socket) { accepted(ec, std::move(socket)); });
    // Set after the call, so that a throw leaves it false and a later accept can try again. The
    // handler never runs inside async_accept, so it cannot be overtaken.
    accepting_ = true;
  } catch (...) {
    // Out of memory: the next round of serve() tries again.
  }
}

void Listener::accepted(const ErrorCode& ec, tcp::socket socket) {
  accepting_ = false;
  if (ec == asio::error::operation_aborted || !acceptor_.is_open()) return;
  if (ec) {
    if (!isPassingAcceptError(ec)) return host_.failed(Failure{ec.message(), ec.value()});
    // Out of descriptors: the longest waiter makes room. Else pause and try again.
    if (ec == asio::error::no_descriptors && host_.makeRoom()) return accept();
    // Grows from the previous pause as admission decides; a successful accept resets it to zero.
    retryPause_ = admission::nextAcceptPause(retryPause_);
    try {
      retry_.expires_after(retryPause_);
      // The error is ignored: after close cancels the pause, accept finds the acceptor closed and
      // returns.
      retry_.async_wait([this](ErrorCode) {
        retrying_ = false;
        accept();
      });
      retrying_ = true;
    } catch (...) {
      // The next round of serve() tries again.
    }
    return;
  }
  retryPause_ = std::chrono::milliseconds(0);
  newcomer_.emplace(std::move(socket));
  host_.arrived();
}

tcp::socket Listener::takeNewcomer() {
  tcp::socket socket = std::move(*newcomer_);
  // Moving the socket out leaves the optional engaged; without the reset, accept would stay
  // blocked.
  newcomer_.reset();
  return socket;
}

void Listener::close() {
  ErrorCode ignored;
  acceptor_.close(ignored);
  retry_.cancel();
  newcomer_.reset();
}

}  // namespace zarvel
