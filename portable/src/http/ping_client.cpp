#include "http/ping_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <string>

namespace zarvel {

namespace asio = boost::asio;
using asio::ip::tcp;

bool answersPing(const StartAddress& address, std::chrono::milliseconds limit) {
  asio::io_context io;
  tcp::socket socket(io);
  const std::string request = "GET " + address.prefix +
                              "ping HTTP/1.1\r\nHost: " + loopbackHost(address.port) +
                              "\r\nConnection: close\r\n\r\n";
  std::string reply;
  bool answered = false;
  // Every step runs on `io`, which runs for at most `limit`: a holder that accepts and never
  // answers cannot keep the start waiting.
  socket.async_connect({asio::ip::address_v4::loopback(), address.port}, [&](auto ec) {
    if (ec) return;
    asio::async_write(socket, asio::buffer(request), [&](auto ec, std::size_t) {
      if (ec) return;
      asio::async_read_until(
          socket, asio::dynamic_buffer(reply, 1024), "\r\n",
          [&](auto ec, std::size_t) { answered = !ec && reply.starts_with("HTTP/1.1 204 "); });
    });
  });
  io.run_for(limit);
  return answered;
}

}  // namespace zarvel
