/*
 * Maps a name to its extension and an extension to a type by a linear search of a constant table.
 * An empty view means a miss at each stage, which lets a caller fall through to its next source.
 */
#include "http/media_type.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace zarvel {
namespace {

// Keys need the leading dot and lower case, because the second lookup uses a lowered extension.
// The array's size must follow the number of rows: a spare row would be an empty pair.
constexpr std::array<std::pair<std::string_view, std::string_view>, 34> table{{
    {".avif", "image/avif"},
    {".bmp", "image/bmp"},
    {".css", "text/css; charset=utf-8"},
    {".csv", "text/csv; charset=utf-8"},
    {".gif", "image/gif"},
    {".htm", "text/html; charset=utf-8"},
    {".html", "text/html; charset=utf-8"},
    {".ico", "image/x-icon"},
    {".jpeg", "image/jpeg"},
    {".jpg", "image/jpeg"},
    {".js", "text/javascript; charset=utf-8"},
    {".json", "application/json"},
    {".map", "application/json"},
    {".md", "text/markdown; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".mp3", "audio/mpeg"},
    {".mp4", "video/mp4"},
    {".ogg", "audio/ogg"},
    {".opus", "audio/opus"},
    {".otf", "font/otf"},
    {".pdf", "application/pdf"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".ttf", "font/ttf"},
    {".txt", "text/plain; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".wav", "audio/wav"},
    {".webm", "video/webm"},
    {".webmanifest", "application/manifest+json"},
    {".webp", "image/webp"},
    {".woff", "font/woff"},
    {".woff2", "font/woff2"},
    {".xml", "text/xml; charset=utf-8"},
    {".zip", "application/zip"},
}};

std::string_view lookup(std::string_view extension) {
  const auto it = std::find_if(table.begin(), table.end(),
                               [&](const auto& row) { return row.first == extension; });
  return it == table.end() ? std::string_view{} : it->second;
}

}  // namespace

// "a.tar.gz" gives ".gz", "dir.d/readme" gives "", and a name ending in a dot gives ".".
std::string_view extensionOf(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || name.find_first_of("/\\", dot) != std::string_view::npos)
    return {};
  return name.substr(dot);
}

std::string_view builtinMediaType(std::string_view extension) {
  if (auto type = lookup(extension); !type.empty()) return type;
  // ".PNG" misses above and is found as ".png". The result views the table, not this local string,
  // so it stays valid after the return.
  std::string lower(extension);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lookup(lower);
}

}  // namespace zarvel
