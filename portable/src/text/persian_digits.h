#pragma once
// Numbers as a Persian text writes them.
#include <string>
#include <string_view>

namespace zarvel {

// `text` with each ASCII digit replaced by the Extended Arabic-Indic digit of the same value
// (U+06F0 to U+06F9); every other byte is kept.
std::string persianDigits(std::string_view text);

}  // namespace zarvel
