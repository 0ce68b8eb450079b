/*
 * Builds the prefix and host of a loopback start address and takes such an address apart again.
 * Parsing goes left to right, scheme, port, prefix, and gives up at the first mismatch.
 */
#include "launcher/start_address.h"

#include "text/hex.h"

namespace zarvel {

std::string prefixFromBytes(std::span<const std::uint8_t, prefixBytes> bytes) {
  std::string prefix = "/";
  prefix += toHex(bytes);
  prefix += '/';
  return prefix;
}

std::string loopbackHost(std::uint16_t port) { return "127.0.0.1:" + std::to_string(port); }

std::optional<StartAddress> parseStartAddress(std::string_view text) {
  constexpr std::string_view scheme = "http://127.0.0.1:";
  if (!text.starts_with(scheme)) return std::nullopt;
  text.remove_prefix(scheme.size());
  const std::size_t slash = text.find('/');
  const std::string_view port = text.substr(0, slash);
  // At most five digits keep number at 99999 or below, so the sum cannot overflow before the range
  // check. Refusing a leading zero also rules out port 0.
  if (port.empty() || port.size() > 5 || port[0] == '0') return std::nullopt;
  std::uint32_t number = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (number > 65535) return std::nullopt;
  const std::string_view prefix = slash == std::string_view::npos ? "" : text.substr(slash);
  // The length, 2 * 24 + 2 = 50, is tested first, so back() never sees the empty prefix of an
  // address without a slash.
  if (prefix.size() != 2 * prefixBytes + 2 || prefix.back() != '/') return std::nullopt;
  for (char c : prefix.substr(1, 2 * prefixBytes)) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  }
  return StartAddress{static_cast<std::uint16_t>(number), std::string(prefix)};
}

}  // namespace zarvel
