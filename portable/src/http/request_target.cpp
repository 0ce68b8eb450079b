/*
 * Splits a request target into its host and decoded path. Query and fragment are cut off before
 * decoding, so an escaped "?" (%3F) stays in the path. An absolute form first gives up its scheme
 * and host; the rest is decoded like a plain path.
 */
#include "http/request_target.h"

#include "text/hex.h"

namespace zarvel {
namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The length of "scheme://" at the start of the target, or 0 when there is none.
std::size_t schemeLength(std::string_view t) {
  if (t.empty() || !isAlpha(t[0])) return 0;
  std::size_t i = 1;
  while (i < t.size() && (isAlpha(t[i]) || (t[i] >= '0' && t[i] <= '9') || t[i] == '+' ||
                          t[i] == '-' || t[i] == '.'))
    ++i;
  return t.substr(i).starts_with("://") ? i + 3 : 0;
}

// Decodes into `out` up to the first malformed "%XX"; false when there is one.
bool decodeInto(std::string_view text, std::string& out) {
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // Both digits must be there: for "%4", 0 + 2 >= 2 fails.
    if (i + 2 >= text.size()) return false;
    const int high = hexDigitValue(text[i + 1]), low = hexDigitValue(text[i + 2]);
    if (high < 0 || low < 0) return false;
    out.push_back(static_cast<char>(high * 16 + low));
    // Decoded text is not looked at again: "%2541" gives "%41".
    i += 2;
  }
  return true;
}

}  // namespace

std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  if (!decodeInto(text, out)) return std::nullopt;
  return out;
}

RequestTarget parseRequestTarget(std::string_view target) {
  RequestTarget result;
  std::string_view rest = target.substr(0, target.find_first_of("?#"));
  if (const std::size_t scheme = schemeLength(rest)) {
    rest.remove_prefix(scheme);
    const std::size_t slash = rest.find('/');
    result.host = std::string(rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view("/") : rest.substr(slash);
  } else if (!rest.starts_with('/')) {
    return result;
  }
  result.badEscape = !decodeInto(rest, result.path);
  return result;
}

}  // namespace zarvel
