#include "text/path_text.h"

namespace zarvel {
namespace {

bool isSeparator(char c, char separator) {
  return c == separator || (separator == '\\' && c == '/');
}

// "C:", a drive letter and its colon.
bool isDrive(std::string_view s) {
  return s.size() == 2 && s[1] == ':' &&
         ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

// "/", "C:\" and "\\": the separator there is part of the root.
bool isRoot(const std::string& path, char separator) {
  if (path.size() == 1) return true;
  if (separator != '\\') return false;
  return path == "\\\\" || (path.size() == 3 && isDrive(std::string_view(path).substr(0, 2)));
}

}  // namespace

bool isWindowsAbsolute(std::string_view path) {
  auto slash = [](char c) { return c == '\\' || c == '/'; };
  if (path.size() >= 3 && path[1] == ':' && slash(path[2])) {
    char d = path[0];
    return (d >= 'A' && d <= 'Z') || (d >= 'a' && d <= 'z');
  }
  return path.size() >= 2 && slash(path[0]) && slash(path[1]);
}

bool isPosixAbsolute(std::string_view path) { return !path.empty() && path[0] == '/'; }

std::string joinPath(const std::vector<std::string_view>& parts, char separator) {
  std::string joined;
  // Only the first part can begin a network path, never a separator put between parts.
  std::string_view first;
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    if (joined.empty())
      first = part;
    else
      joined += separator;
    joined += part;
  }
  bool network = separator == '\\' && first.size() >= 2 && isSeparator(first[0], separator) &&
                 isSeparator(first[1], separator);
  std::string out = network ? "\\\\" : "";
  for (std::size_t i = out.size(); i < joined.size(); ++i) {
    if (!isSeparator(joined[i], separator)) {
      out += joined[i];
    } else if (out.empty() || out.back() != separator) {
      out += separator;
    }
  }
  while (out.size() > 1 && out.back() == separator && !isRoot(out, separator)) out.pop_back();
  return out;
}

std::string parentFolder(std::string_view path, char separator) {
  std::size_t end = path.size();
  while (end > 0 && !isSeparator(path[end - 1], separator)) --end;
  if (end == 0) return "";
  std::size_t keep = end - 1;
  while (keep > 0 && isSeparator(path[keep - 1], separator)) --keep;
  std::string folder(path.substr(0, keep));
  // The root keeps its separator: "/" and "C:\" rather than "" and "C:".
  if (folder.empty() || (separator == '\\' && isDrive(folder))) folder += separator;
  return folder;
}

}  // namespace zarvel
