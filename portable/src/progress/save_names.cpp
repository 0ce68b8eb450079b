/*
 * Checks the text forms of page ids and save numbers, rejecting signs, spaces and upper-case hex
 * digits.
 */
#include "progress/save_names.h"

#include <algorithm>

namespace zarvel {

bool isWellFormedPageId(std::string_view id) {
  return !id.empty() && id.size() <= pageIdLimit && std::ranges::all_of(id, [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
}

std::optional<std::uint64_t> parseSaveSequence(std::string_view text) {
  constexpr std::uint64_t largest = (std::uint64_t{1} << 53) - 1;
  // The largest value, 9007199254740991, has 16 digits; stopping there keeps the sum below from
  // overflowing 64 bits.
  if (text.empty() || text.size() > 16 || text[0] == '0') return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > largest) return std::nullopt;
  return value;
}

}  // namespace zarvel
