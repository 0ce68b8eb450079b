/*
 * Pins down both directions of the start address: prefixFromBytes and loopbackHost build its
 * parts, and parseStartAddress takes the whole text apart again into port and prefix. The parser
 * accepts one spelling only, so anything before, between or after the parts gives an empty
 * optional.
 */
#include "launcher/start_address.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <optional>

namespace zarvel {
namespace {

TEST(StartAddress, PrefixIsTheBytesInLowerCaseHexBetweenSlashes) {
  std::array<std::uint8_t, prefixBytes> counting{};
  std::iota(counting.begin(), counting.end(), std::uint8_t{0});
  // The bytes 0 to 23 give two digits each, 48 in all, with small values keeping their leading
  // zero; 23 comes out as 17.
  EXPECT_EQ(prefixFromBytes(counting), "/000102030405060708090a0b0c0d0e0f1011121314151617/");

  std::array<std::uint8_t, prefixBytes> high{};
  high.fill(0xab);
  // A last byte unlike the others shows that the end is not cut off and that the high digit comes
  // first.
  high[23] = 0xf0;
  std::string expected = "/";
  for (int i = 0; i < 23; ++i) expected += "ab";
  EXPECT_EQ(prefixFromBytes(high), expected + "f0/");
}

TEST(StartAddress, HostIsTheLoopbackAddressAndPort) {
  EXPECT_EQ(loopbackHost(8080), "127.0.0.1:8080");
  EXPECT_EQ(loopbackHost(65535), "127.0.0.1:65535");
}

TEST(StartAddress, ParsesOnlyAnExactLoopbackStartAddress) {
  const std::string prefix = "/000102030405060708090a0b0c0d0e0f1011121314151617/";
  const std::string base = "http://127.0.0.1:";
  struct Case {
    std::string text;
    std::optional<StartAddress> parsed;
  };
  // Ports run from 1 to 65535 without sign or leading zero, so 65536, 0, 08080 and +80 all fail.
  // The refused prefixes lack the closing slash, use capitals, or have 47 digits instead of 48.
  for (const Case& c : {
           Case{base + "49152" + prefix, StartAddress{49152, prefix}},
           Case{base + "1" + prefix, StartAddress{1, prefix}},
           Case{base + "65535" + prefix, StartAddress{65535, prefix}},
           Case{base + "65536" + prefix, {}},
           Case{base + "0" + prefix, {}},
           Case{base + "08080" + prefix, {}},
           Case{base + "123456" + prefix, {}},
           Case{base + prefix, {}},
           Case{base + "80", {}},
           Case{base + "+80" + prefix, {}},
           Case{base + "80" + prefix + "\n", {}},
           Case{base + "80" + prefix + "ping", {}},
           Case{base + "80" + prefix.substr(0, prefix.size() - 1), {}},
           Case{base + "80/000102030405060708090A0B0C0D0E0F1011121314151617/", {}},
           Case{base + "80/000102030405060708090a0b0c0d0e0f101112131415161/", {}},
           Case{"http://localhost:80" + prefix, {}},
           Case{"http://10.0.0.1:80" + prefix, {}},
           Case{"http://127.0.0.1.example:80" + prefix, {}},
           Case{"https://127.0.0.1:80" + prefix, {}},
           Case{" " + base + "80" + prefix, {}},
           Case{"", {}},
       }) {
    EXPECT_EQ(parseStartAddress(c.text), c.parsed) << c.text;
  }
}

}  // namespace
}  // namespace zarvel
