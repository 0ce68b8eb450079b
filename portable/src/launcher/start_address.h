#pragma once
// The parts of the start address: the listener's host and the secret path prefix.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zarvel {

inline constexpr std::size_t prefixBytes = 24;

// "/", the bytes as 48 lower-case hex digits (high nibble first, bytes in order), "/".
std::string prefixFromBytes(std::span<const std::uint8_t, prefixBytes> bytes);

// "127.0.0.1:" and the port in decimal.
std::string loopbackHost(std::uint16_t port);

// A start address read back from elsewhere: the port and the prefix.
struct StartAddress {
  std::uint16_t port = 0;
  std::string prefix;
  bool operator==(const StartAddress&) const = default;
};

// Exactly "http://127.0.0.1:" + a port from 1 to 65535 in decimal without leading zeros +
// "/" + 48 lower-case hex digits + "/"; nullopt for anything else.
std::optional<StartAddress> parseStartAddress(std::string_view text);

}  // namespace zarvel
