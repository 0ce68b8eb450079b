#pragma once
// Content sniffing for a file whose name gives no media type, after the WHATWG MIME Sniffing
// standard's rules for an unknown type (scriptable types included).
#include <string_view>

namespace zarvel {

inline constexpr std::size_t sniffLength = 512;

// Judges the first 512 bytes (more are ignored). Never empty: the last resorts are
// "text/plain; charset=utf-8" for text without binary bytes and "application/octet-stream".
std::string_view sniffMediaType(std::string_view bytes);

}  // namespace zarvel
