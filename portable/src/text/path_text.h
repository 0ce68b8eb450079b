#pragma once
// Path text rules of both systems as pure functions, so each is testable on the other.
#include <string>
#include <string_view>
#include <vector>

namespace zarvel {

// "C:\x", "C:/x" and "\\server\share" are absolute; "\x" and "C:x" are not.
bool isWindowsAbsolute(std::string_view path);
bool isPosixAbsolute(std::string_view path);

// The parts joined with `separator`; empty parts are left out, doubled and trailing separators
// removed. On Windows ('\\') both slashes count as separators and a leading "\\" (a network
// path) is kept.
std::string joinPath(const std::vector<std::string_view>& parts, char separator);

// The path without its last element ("" when it has a single element).
std::string parentFolder(std::string_view path, char separator);

}  // namespace zarvel
