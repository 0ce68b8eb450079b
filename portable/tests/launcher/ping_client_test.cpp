/*
 * Checks that provesLauncher accepts only a server that answers its fresh challenge with the proof
 * made from the expected key. Each case starts a one-shot server on loopback, lets the client ask
 * it, and looks at the verdict or the request received. The replies come from functions that take
 * the request head, so a genuine proof can be computed from the challenge just sent.
 */
#include "launcher/ping_client.h"

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <regex>
#include <thread>

#include "platform/platform.h"

namespace zarvel {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

const std::string prefix = "/000102030405060708090a0b0c0d0e0f1011121314151617/";
const std::vector<std::uint8_t> key(32, 7);
// Real random bytes and a real HMAC, since the tests compare challenges between calls and verify
// proofs.
const PingOs pingOs{platform::randomBytes, platform::hmacSha256};

// A listener on a free loopback port that takes one connection, reads the request head and
// answers what `reply` makes of it (nothing at all when that is empty, holding the connection
// open meanwhile).
class OneShotServer {
 public:
  // Port 0 lets the system choose a free one. The acceptor listens before the thread starts, so a
  // client that connects at once waits in the queue rather than being refused.
  explicit OneShotServer(std::function<std::string(const std::string& request)> reply)
      : acceptor_(io_, {asio::ip::address_v4::loopback(), 0}) {
    thread_ = std::thread([this, reply = std::move(reply)] {
      boost::system::error_code ec;
      tcp::socket s = acceptor_.accept(ec);
      if (ec) return;
      asio::read_until(s, asio::dynamic_buffer(request_), "\r\n\r\n", ec);
      const std::string answer = reply(request_);
      if (answer.empty()) {
        char byte;
        s.read_some(asio::buffer(&byte, 1), ec);  // until the client gives up
        return;
      }
      asio::write(s, asio::buffer(answer), ec);
    });
  }
  // The thread ends only after a client has connected, so each server needs one connection before
  // it goes out of scope.
  ~OneShotServer() { thread_.join(); }
  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }
  std::string request() {
    // Joining first makes request_ complete and free of concurrent writes. The empty thread put in
    // its place gives the destructor something to join, as joining twice would throw.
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

// Gives an empty string unless the header holds exactly 64 lower-case hex digits up to the line
// end.
std::string challengeOf(const std::string& request) {
  std::smatch m;
  return std::regex_search(request, m, std::regex("X-Zarvel-Challenge: ([0-9a-f]{64})\r\n"))
             ? m[1].str()
             : "";
}

// A 204 with the proof under `withKey` for the request's challenge.
std::function<std::string(const std::string&)> proving(std::vector<std::uint8_t> withKey) {
  return [withKey](const std::string& request) {
    const std::optional<std::string> proof =
        pingProof(withKey, challengeOf(request), platform::hmacSha256);
    return "HTTP/1.1 204 No Content\r\nX-Zarvel-Proof: " + proof.value_or("") + "\r\n\r\n";
  };
}

TEST(PingClient, AsksThePingOfTheAddressWithItsHostAndAFreshChallenge) {
  std::vector<std::string> challenges;
  // Two rounds with the same key and prefix, so that the challenges can be compared: a constant
  // one would pass each round but fail the last check.
  for (int round = 0; round < 2; ++round) {
    OneShotServer server(proving(key));
    EXPECT_TRUE(provesLauncher({server.port(), prefix}, key, std::chrono::seconds(10), pingOs));
    const std::string request = server.request();
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    challenges.push_back(challengeOf(request));
    ASSERT_EQ(challenges.back().size(), 64u);
    EXPECT_EQ(request, "GET " + prefix + "ping HTTP/1.1\r\nHost: " + host +
                           "\r\nX-Zarvel-Challenge: " + challenges.back() +
                           "\r\nConnection: close\r\n\r\n");
  }
  EXPECT_NE(challenges[0], challenges[1]);
}

TEST(PingClient, AnythingButTheKeysProofIsNoAnswer) {
  const auto fixed = [](std::string reply) {
    return [reply](const std::string&) { return reply; };
  };
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> reply;
  };
  // The wrong-challenge case uses the right key, but proves 64 times "a" instead of what the
  // client sent. That shows the proof is tied to the request and an old one cannot be reused.
  const Case cases[] = {
      {"another key's proof", proving(std::vector<std::uint8_t>(32, 8))},
      {"a 204 without proof", fixed("HTTP/1.1 204 No Content\r\n\r\n")},
      {"a 404", fixed("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")},
      {"another protocol", fixed("SSH-2.0-OpenSSH_9.2\r\n")},
      {"the proof of another challenge",
       [](const std::string&) {
         return proving(key)("X-Zarvel-Challenge: " + std::string(64, 'a') + "\r\n");
       }},
      {"no answer at all", fixed("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OneShotServer server(c.reply);
    EXPECT_FALSE(
        provesLauncher({server.port(), prefix}, key, std::chrono::milliseconds(500), pingOs));
  }
}

TEST(PingClient, NothingListeningIsNoAnswer) {
  std::uint16_t port;
  {
    // The acceptor closes at the end of the block, which leaves a port number that was free a
    // moment ago with no listener of this test on it.
    asio::io_context io;
    tcp::acceptor a(io, {asio::ip::address_v4::loopback(), 0});
    port = a.local_endpoint().port();
  }
  EXPECT_FALSE(provesLauncher({port, prefix}, key, std::chrono::seconds(2), pingOs));
}

}  // namespace
}  // namespace zarvel
