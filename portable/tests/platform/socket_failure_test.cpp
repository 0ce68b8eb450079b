#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "platform/platform.h"

namespace zarvel {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// A second listener on a port in use fails; the failure names the step and gives the system's
// text for the error, never a bare number.
TEST(SocketFailure, ABusyPortIsDescribedInTheSystemsWords) {
  asio::io_context ioc;
  tcp::acceptor first(ioc, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  tcp::acceptor second(ioc);
  boost::system::error_code ec;
  second.open(tcp::v4(), ec);
  ASSERT_FALSE(ec) << ec.message();
  second.bind(first.local_endpoint(), ec);
  if (!ec) second.listen(asio::socket_base::max_listen_connections, ec);
  ASSERT_TRUE(ec) << "the port was bound twice";

  const Failure f = platform::socketFailure("listen on 127.0.0.1", ec.value());
  EXPECT_EQ(f.code, ec.value());
  if (platform::isWindows) {
    EXPECT_EQ(f.code, 10048);  // WSAEADDRINUSE
    const std::string prefix = "listen on 127.0.0.1: ";
    ASSERT_GT(f.description.size(), prefix.size());
    EXPECT_EQ(f.description.substr(0, prefix.size()), prefix);
    EXPECT_EQ(f.description.find("10048"), std::string::npos) << f.description;
    EXPECT_EQ(f.description.find("Unknown error"), std::string::npos) << f.description;
  } else {
    EXPECT_EQ(f.description, "listen on 127.0.0.1: Address already in use");
  }
}

}  // namespace
}  // namespace zarvel
