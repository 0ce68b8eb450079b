// Joining and cleaning path texts, and the parent folder, on both systems' rules. The join is
// compared with a reading by segments; the parent with the join it must undo. Input: the
// separator ('/' or '\') as the first byte, then the parts, one per line.
#include <cctype>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "text/path_text.h"

using namespace zarvel;

namespace {

// Joined text cut into its runs: whether it begins with a separator (and with two, on Windows)
// and the non-empty segments between separators; then written back with single separators.
std::string referenceJoin(const std::vector<std::string_view>& parts, char sep) {
  auto isSep = [&](char c) { return c == sep || (sep == '\\' && c == '/'); };
  std::string joined;
  std::string_view first;
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    if (joined.empty()) first = part;
    joined += (joined.empty() ? "" : std::string(1, sep)) + std::string(part);
  }
  if (joined.empty()) return "";

  std::vector<std::string> segments;
  std::string segment;
  bool trailing = false;
  for (char c : joined) {
    trailing = isSep(c);
    if (!trailing) {
      segment += c;
    } else if (!segment.empty()) {
      segments.push_back(segment);
      segment.clear();
    }
  }
  if (!segment.empty()) segments.push_back(segment);

  const bool leading = isSep(joined[0]);
  // A network path is one whose first part begins with two separators.
  const bool network = sep == '\\' && first.size() >= 2 && isSep(first[0]) && isSep(first[1]);
  std::string out = network ? "\\\\" : leading ? std::string(1, sep) : "";
  for (std::size_t i = 0; i < segments.size(); ++i)
    out += (i ? std::string(1, sep) : "") + segments[i];
  // "C:\" keeps the separator of its root; "C:" alone stays a drive-relative text.
  if (sep == '\\' && !leading && segments.size() == 1 && segments[0].size() == 2 &&
      segments[0][1] == ':' && std::isalpha(static_cast<unsigned char>(segments[0][0])) && trailing)
    out += '\\';
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string_view input = fuzz::asText(data, size);
  if (input.empty()) return 0;
  const char sep = input[0] == '\\' ? '\\' : '/';
  input.remove_prefix(1);
  std::vector<std::string_view> parts;
  for (std::size_t end; (end = input.find('\n')) != std::string_view::npos;
       input.remove_prefix(end + 1))
    parts.push_back(input.substr(0, end));
  parts.push_back(input);

  const std::string joined = joinPath(parts, sep);
  fuzz::expect(joined == referenceJoin(parts, sep), "join", joined);
  fuzz::expect(joinPath({joined}, sep) == joined, "a clean path is not left as it is", joined);

  // Going up one folder and down again by the last element gives the path back. A server name
  // alone ("\\server") has no folder above it.
  const std::size_t last = joined.find_last_of(sep == '\\' ? "\\/" : "/");
  const bool serverOnly = sep == '\\' && joined.starts_with("\\\\") && last == 1;
  if (last != std::string::npos && last + 1 < joined.size() && !serverOnly) {
    const std::string parent = parentFolder(joined, sep);
    fuzz::expect(joinPath({parent, std::string_view(joined).substr(last + 1)}, sep) == joined,
                 "parent folder", parent);
  }
  const bool windowsAbsolute = isWindowsAbsolute(joined);
  fuzz::expect(windowsAbsolute == isWindowsAbsolute(joinPath({joined}, '\\')) || sep == '/',
               "cleaning changed whether a Windows path is absolute", joined);
  return 0;
}
