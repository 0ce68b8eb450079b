#pragma once
// What names a save: the page load it comes from, by an id of its own, and its place among that
// page's saves, by a number that increases with each save.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zarvel {

// 1 to 64 lower-case hex digits.
bool isWellFormedPageId(std::string_view id);
inline constexpr std::size_t pageIdLimit = 64;

// A save's sequence number: decimal, 1 to 2^53 - 1 (the page's largest exact integer), without
// leading zeros; nullopt for anything else.
std::optional<std::uint64_t> parseSaveSequence(std::string_view text);

}  // namespace zarvel
