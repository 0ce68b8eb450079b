/*
 * Pins the exact text of the two pieces of a start address, the hex prefix and the loopback host
 * with its port.
 */
#include "start_address.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>

namespace zarvel {
namespace {

TEST(StartAddress, PrefixIsTheBytesInLowerCaseHexBetweenSlashes) {
  // Small values show that leading zeros stay: 0 gives "00".
  std::array<std::uint8_t, prefixBytes> counting{};
  std::iota(counting.begin(), counting.end(), std::uint8_t{0});
  EXPECT_EQ(prefixFromBytes(counting), "/000102030405060708090a0b0c0d0e0f1011121314151617/");

  std::array<std::uint8_t, prefixBytes> high{};
  high.fill(0xab);
  // The last byte differs, so order and a trailing zero digit count too.
  high[23] = 0xf0;
  std::string expected = "/";
  for (int i = 0; i < 23; ++i) expected += "ab";
  EXPECT_EQ(prefixFromBytes(high), expected + "f0/");
}

TEST(StartAddress, HostIsTheLoopbackAddressAndPort) {
  EXPECT_EQ(loopbackHost(8080), "127.0.0.1:8080");
  EXPECT_EQ(loopbackHost(65535), "127.0.0.1:65535");
}

}  // namespace
}  // namespace zarvel
