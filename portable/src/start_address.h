#pragma once
// The parts of the start address: the listener's host and the secret path prefix.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zarvel {

inline constexpr std::size_t prefixBytes = 24;

// "/", the bytes as 48 lower-case hex digits (high nibble first, bytes in order), "/".
std::string prefixFromBytes(std::span<const std::uint8_t, prefixBytes> bytes);

// "127.0.0.1:" and the port in decimal.
std::string loopbackHost(std::uint16_t port);

}  // namespace zarvel
