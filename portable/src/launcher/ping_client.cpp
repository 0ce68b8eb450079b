#include "launcher/ping_client.h"

#include <array>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <optional>
#include <string>

#include "text/hex.h"

namespace zarvel {

namespace asio = boost::asio;
using asio::ip::tcp;

// A reply head longer than this is not one of a launcher.
constexpr std::size_t headLimit = 4096;

bool provesLauncher(const StartAddress& address, std::span<const std::uint8_t> key,
                    std::chrono::milliseconds limit, const PingOs& os) {
  std::array<std::uint8_t, challengeBytes> drawn{};
  if (!os.randomBytes(drawn).ok()) return false;
  const std::string challenge = toHex(drawn);
  const std::optional<std::string> proof = pingProof(key, challenge, os.hmac);
  if (!proof) return false;

  asio::io_context io;
  tcp::socket socket(io);
  const std::string request =
      "GET " + address.prefix + "ping HTTP/1.1\r\nHost: " + loopbackHost(address.port) + "\r\n" +
      std::string(challengeHeader) + ": " + challenge + "\r\nConnection: close\r\n\r\n";
  std::string reply;
  bool proven = false;
  // Every step runs on `io`, which runs for at most `limit`: a holder that accepts and never
  // answers cannot keep the start waiting.
  socket.async_connect({asio::ip::address_v4::loopback(), address.port}, [&](auto ec) {
    if (ec) return;
    asio::async_write(socket, asio::buffer(request), [&](auto ec, std::size_t) {
      if (ec) return;
      asio::async_read_until(socket, asio::dynamic_buffer(reply, headLimit), "\r\n\r\n",
                             [&](auto ec, std::size_t length) {
                               if (ec) return;
                               proven = replyProves(std::string_view(reply).substr(0, length - 4),
                                                    *proof);
                             });
    });
  });
  io.run_for(limit);
  return proven;
}

}  // namespace zarvel
