/*
 * Tests answersPing against a real socket on the loopback interface. A one-shot server runs on its
 * own thread, takes a single connection, keeps the request and sends a canned reply or stays
 * silent. The tests check the exact request sent, the replies that do not count as an answer, and
 * a port where nothing listens.
 */
#include "http/ping_client.h"

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <thread>

namespace zarvel {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

// Ends with a slash, as "ping" is appended to it directly.
const std::string prefix = "/000102030405060708090a0b0c0d0e0f1011121314151617/";

// A listener on a free loopback port that takes one connection, reads the request head and
// answers `reply` (nothing at all when it is empty, holding the connection open meanwhile).
class OneShotServer {
 public:
  // Port 0 lets the system pick a free one. The acceptor is already listening when the thread
  // starts, so port() is valid and a client may connect before accept is reached.
  explicit OneShotServer(std::string reply)
      : acceptor_(io_, {asio::ip::address_v4::loopback(), 0}) {
    thread_ = std::thread([this, reply = std::move(reply)] {
      boost::system::error_code ec;
      tcp::socket s = acceptor_.accept(ec);
      if (ec) return;
      asio::read_until(s, asio::dynamic_buffer(request_), "\r\n\r\n", ec);
      if (reply.empty()) {
        char byte;
        // Returning at once would close the connection and end the client's wait early; this read
        // lasts until the client closes its side, so its timeout is what gets tested.
        s.read_some(asio::buffer(&byte, 1), ec);  // until the client gives up
        return;
      }
      asio::write(s, asio::buffer(reply), ec);
    });
  }
  // The thread blocks in accept until somebody connects, so a test that makes no connection would
  // hang here.
  ~OneShotServer() { thread_.join(); }
  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }
  // The join makes sure that request_ is complete and no longer written to. An empty thread then
  // takes the place of the finished one, because joining a second time, in the destructor, would
  // throw.
  std::string request() {
    thread_.join();
    thread_ = std::thread([] {});
    return request_;
  }

 private:
  asio::io_context io_;
  tcp::acceptor acceptor_;
  std::string request_;
  std::thread thread_;
};

TEST(PingClient, AsksThePingOfTheAddressWithItsHost) {
  OneShotServer server("HTTP/1.1 204 No Content\r\n\r\n");
  EXPECT_TRUE(answersPing({server.port(), prefix}, std::chrono::seconds(10)));
  const std::string host = "127.0.0.1:" + std::to_string(server.port());
  EXPECT_EQ(server.request(),
            "GET " + prefix + "ping HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
}

TEST(PingClient, AnythingButA204IsNoAnswer) {
  // The status must be exactly 204, so "2040" fails, and the version HTTP/1.1. The empty reply
  // runs into the 500 ms timeout.
  for (const std::string reply :
       {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 2040\r\n\r\n",
        "HTTP/1.0 204 No Content\r\n\r\n", "SSH-2.0-OpenSSH_9.2\r\n", ""}) {
    SCOPED_TRACE(reply);
    OneShotServer server(reply);
    EXPECT_FALSE(answersPing({server.port(), prefix}, std::chrono::milliseconds(500)));
  }
}

TEST(PingClient, NothingListeningIsNoAnswer) {
  std::uint16_t port;
  {
    // The acceptor is bound just to learn a free port; leaving the block closes it, so the
    // connection finds no listener.
    asio::io_context io;
    tcp::acceptor a(io, {asio::ip::address_v4::loopback(), 0});
    port = a.local_endpoint().port();
  }
  EXPECT_FALSE(answersPing({port, prefix}, std::chrono::seconds(2)));
}

}  // namespace
}  // namespace zarvel
