#pragma once
// The address file beside the progress file: how a start finds the launcher that serves it, and
// the key that launcher proves itself with. Two lines, each ending in "\n": the start address,
// and the key as 64 lower-case hex digits. Only its user can read it (0600 in a 0700 folder), so
// whoever answers with the key's proof is that launcher, not whoever holds its port now.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/start_address.h"

namespace zarvel {

inline constexpr std::size_t launcherKeyBytes = 32;
using LauncherKey = std::array<std::uint8_t, launcherKeyBytes>;

// A launcher as its address file names it.
struct PublishedLauncher {
  std::string address;  // "http://127.0.0.1:" + port + prefix
  StartAddress where;
  LauncherKey key{};
  bool operator==(const PublishedLauncher&) const = default;
};

std::string addressFileText(const std::string& address, const LauncherKey& key);

// Reads what addressFileText wrote, and what an editor or another tool may have made of it: a
// UTF-8 byte order mark, CRLF line ends, blanks around a line, blank lines at the end, hex
// digits in upper case. nullopt for anything else.
std::optional<PublishedLauncher> parseAddressFile(std::string_view text);

}  // namespace zarvel
