#pragma once
// A raw HTTP client for the server tests: sends bytes as given and reads the replies as they
// come over the wire. Every read gives up after `patience`, so a server fault fails the test
// instead of hanging it.
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarvel::testing {

struct RawReply {
  std::string head;  // status line and header lines as sent, without the blank line
  int status = 0;
  std::string body;      // with chunks decoded
  std::string wireBody;  // as sent
  std::string header(std::string_view name) const {
    std::size_t at = head.find("\r\n");
    while (at != std::string::npos) {
      const std::size_t next = head.find("\r\n", at + 2);
      const std::string line =
          head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
      const std::size_t colon = line.find(':');
      if (colon != std::string::npos &&
          boost::beast::iequals(std::string_view(line).substr(0, colon), name))
        return line.substr(colon + 2);
      at = next;
    }
    return {};
  }
  bool hasHeader(std::string_view name) const {
    return head.find(std::string("\r\n") + std::string(name) + ":") != std::string::npos;
  }
};

class LoopbackClient {
 public:
  explicit LoopbackClient(std::uint16_t port,
                          std::chrono::milliseconds patience = std::chrono::seconds(10))
      : socket_(ioc_), patience_(patience) {
    boost::system::error_code ec;
    socket_.connect({boost::asio::ip::address_v4::loopback(), port}, ec);
    connected_ = !ec;
  }

  bool connected() const { return connected_; }

  // False once the connection no longer takes bytes: the server has closed it.
  bool send(std::string_view bytes) {
    boost::system::error_code ec;
    boost::asio::write(socket_, boost::asio::buffer(bytes.data(), bytes.size()), ec);
    return !ec;
  }

  // One reply; nullopt when the connection ends or patience runs out first.
  std::optional<RawReply> reply(bool toHead = false) {
    RawReply r;
    std::size_t end;
    while ((end = in_.find("\r\n\r\n")) == std::string::npos)
      if (!readMore()) return std::nullopt;
    r.head = in_.substr(0, end);
    in_.erase(0, end + 4);
    r.status = std::stoi(r.head.substr(9, 3));
    if (toHead || r.status / 100 == 1 || r.status == 204 || r.status == 304) return r;
    if (boost::beast::iequals(r.header("Transfer-Encoding"), "chunked")) {
      for (;;) {
        std::size_t line;
        while ((line = in_.find("\r\n")) == std::string::npos)
          if (!readMore()) return std::nullopt;
        const std::size_t size = std::stoul(in_.substr(0, line), nullptr, 16);
        while (in_.size() < line + 2 + size + 2)
          if (!readMore()) return std::nullopt;
        r.wireBody += in_.substr(0, line + 2 + size + 2);
        r.body += in_.substr(line + 2, size);
        in_.erase(0, line + 2 + size + 2);
        if (size == 0) return r;
      }
    }
    const std::string length = r.header("Content-Length");
    if (length.empty()) {
      while (readMore()) {
      }
      r.body = std::move(in_);
      in_.clear();
    } else {
      const std::size_t n = std::stoul(length);
      while (in_.size() < n)
        if (!readMore()) return std::nullopt;
      r.body = in_.substr(0, n);
      in_.erase(0, n);
    }
    r.wireBody = r.body;
    return r;
  }

  // True when the server ends the connection within patience; what it sent is dropped.
  bool closedByServer() {
    while (readMore()) {
    }
    return ended_;
  }

  // Bytes received and not yet taken by reply().
  const std::string& pending() const { return in_; }

 private:
  // Reads what arrives; false at the end of the connection or when patience runs out.
  bool readMore() {
    if (ended_) return false;
    char chunk[65536];
    boost::system::error_code result = boost::asio::error::timed_out;
    std::size_t got = 0;
    socket_.async_read_some(boost::asio::buffer(chunk),
                            [&](boost::system::error_code ec, std::size_t n) {
                              result = ec;
                              got = n;
                            });
    ioc_.restart();
    ioc_.run_for(patience_);
    if (!ioc_.stopped()) {  // patience ran out
      socket_.cancel();
      ioc_.restart();
      ioc_.run();
      return false;
    }
    in_.append(chunk, got);
    if (result) ended_ = true;
    return !result;
  }

  boost::asio::io_context ioc_;
  boost::asio::ip::tcp::socket socket_;
  std::chrono::milliseconds patience_;
  bool connected_ = false;
  bool ended_ = false;
  std::string in_;
};

inline std::string get(std::string_view target, std::string_view extra = "") {
  return "GET " + std::string(target) + " HTTP/1.1\r\nHost: test\r\n" + std::string(extra) + "\r\n";
}

}  // namespace zarvel::testing
