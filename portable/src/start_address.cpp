/*
 * Builds the two text parts of the address: a byte 0x3A becomes "3a", so 24 bytes give 50
 * characters with both slashes.
 */
#include "start_address.h"

namespace zarvel {

std::string prefixFromBytes(std::span<const std::uint8_t, prefixBytes> bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string prefix = "/";
  for (std::uint8_t b : bytes) {
    prefix += digits[b >> 4];
    prefix += digits[b & 0xf];
  }
  prefix += '/';
  return prefix;
}

std::string loopbackHost(std::uint16_t port) { return "127.0.0.1:" + std::to_string(port); }

}  // namespace zarvel
