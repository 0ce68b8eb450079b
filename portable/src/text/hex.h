#pragma once
// Bytes as hexadecimal text and back.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zarvel {

// The value of a hex digit of either case; -1 for any other character.
int hexDigitValue(char c);

// Two lower-case hex digits per byte, high nibble first, bytes in order.
std::string toHex(std::span<const std::uint8_t> bytes);

// Fills `out` from exactly 2 * out.size() hex digits of either case; false (and `out` in any
// state) for any other text.
bool fromHex(std::string_view text, std::span<std::uint8_t> out);

}  // namespace zarvel
