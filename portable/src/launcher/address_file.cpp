/*
 * Turns a launcher's address and key into the two-line file text and reads such text back. The
 * reader drops a leading byte order mark, splits the rest into trimmed lines, and hands the first
 * to the start address parser and the second to the hex reader; if either fails, the whole text is
 * rejected.
 */
#include "launcher/address_file.h"

#include <vector>

#include "text/hex.h"
#include "text/trim_blanks.h"

namespace zarvel {
namespace {

// The lines of the text, each without its CR and the blanks around it.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    found.push_back(trimBlanks(line));
    // A final line break adds no empty line: "a\r\nb\n" gives "a" and "b", just as "a\nb" does.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return found;
}

std::string asciiLowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

std::string addressFileText(const std::string& address, const LauncherKey& key) {
  return address + "\n" + toHex(key) + "\n";
}

std::optional<PublishedLauncher> parseAddressFile(std::string_view text) {
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
  const std::vector<std::string_view> found = lines(text);
  if (found.size() < 2) return std::nullopt;
  for (std::size_t i = 2; i < found.size(); ++i) {
    if (!found[i].empty()) return std::nullopt;
  }
  PublishedLauncher launcher;
  const std::optional<StartAddress> where = parseStartAddress(asciiLowerCase(found[0]));
  if (!where || !fromHex(found[1], launcher.key)) return std::nullopt;
  launcher.where = *where;
  // Rebuilt from the parsed port and prefix, not copied from the line, so it agrees with `where`.
  launcher.address = "http://" + loopbackHost(where->port) + where->prefix;
  return launcher;
}

}  // namespace zarvel
