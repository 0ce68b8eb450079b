#pragma once
// The listening socket and its accepting, on the I/O thread: one wait for the next connection
// at a time, a pause and a retry after a failure that passes, and the connection accepted while
// the server is at a cap held here until the server admits it. The server decides when one is
// admitted and which waiter makes room.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "failure.h"

namespace zarvel {

struct ServerLimits;

class Listener {
 public:
  // What the listener asks of its server, each on the I/O thread.
  struct Host {
    // False once the server is closing: no new wait begins.
    std::function<bool()> mayAccept;
    // Out of descriptors: closes a waiter to free one; false when none may go now.
    std::function<bool()> makeRoom;
    // A newcomer is held: the server takes it (takeNewcomer) once it is within its caps.
    std::function<void()> arrived;
    // Accepting has failed for good.
    std::function<void(const Failure& failure)> failed;
  };

  Listener(boost::asio::io_context& context, Host host);

  // Listens on 127.0.0.1 at a port the system picks, the socket kept from child processes as
  // `limits` says; its failures named by `limits.socketFailure`.
  Status listenLoopback(const ServerLimits& limits);
  std::uint16_t port() const { return port_; }

  // Waits for the next connection, unless a wait or a pause is pending, a newcomer is held, the
  // socket is closed or the server may not accept.
  void accept();

  bool holdsNewcomer() const { return newcomer_.has_value(); }
  // The newcomer held; call only when one is.
  boost::asio::ip::tcp::socket takeNewcomer();

  // Closes the socket, ends the pause, and drops the newcomer held.
  void close();

 private:
  void accepted(const boost::system::error_code& ec, boost::asio::ip::tcp::socket socket);

  boost::asio::io_context& context_;
  Host host_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::uint16_t port_ = 0;
  boost::asio::steady_timer retry_;
  std::chrono::milliseconds retryPause_{0};
  bool accepting_ = false;
  bool retrying_ = false;
  std::optional<boost::asio::ip::tcp::socket> newcomer_;
};

}  // namespace zarvel
