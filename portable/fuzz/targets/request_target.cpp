// The request target's host and path, and percent-decoding, against a plain reading: the query
// and fragment cut first, then the form told by its first characters, then every escape.
// Input: the raw request target.
#include <string>

#include "fuzz_check.h"
#include "request_target.h"

using namespace zarvel;

namespace {

int hexDigit(char c) {
  const std::string_view digits = "0123456789abcdef";
  const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  const std::size_t at = digits.find(lower);
  return at == std::string_view::npos || c == '\0' ? -1 : static_cast<int>(at);
}

std::optional<std::string> referenceDecode(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '%') {
      out += s[i++];
      continue;
    }
    if (s.size() - i < 3 || hexDigit(s[i + 1]) < 0 || hexDigit(s[i + 2]) < 0) return std::nullopt;
    out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
    i += 3;
  }
  return out;
}

bool isSchemeChar(char c, bool first) {
  const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return first ? alpha : alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

std::optional<RequestTarget> referenceTarget(std::string_view target) {
  const std::string_view cut = target.substr(0, target.find_first_of("?#"));
  std::size_t scheme = 0;
  while (scheme < cut.size() && isSchemeChar(cut[scheme], scheme == 0)) ++scheme;
  RequestTarget t;
  std::string_view path;
  if (scheme > 0 && cut.substr(scheme, 3) == "://") {
    const std::string_view authorityAndPath = cut.substr(scheme + 3);
    const std::size_t slash = authorityAndPath.find('/');
    t.host = std::string(authorityAndPath.substr(0, slash));
    path = slash == std::string_view::npos ? "/" : authorityAndPath.substr(slash);
  } else if (!cut.empty() && cut[0] == '/') {
    path = cut;
  } else {
    return t;  // neither form: no path at all
  }
  auto decoded = referenceDecode(path);
  if (!decoded) return std::nullopt;
  t.path = *decoded;
  return t;
}

// Every byte as an escape, in upper or lower case by position.
std::string encodeAll(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char* digits = i % 2 ? "0123456789ABCDEF" : "0123456789abcdef";
    const auto b = static_cast<unsigned char>(s[i]);
    out += '%';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view input = fuzz::asText(data, size);

  const auto decoded = percentDecode(input);
  fuzz::expect(decoded == referenceDecode(input), "percentDecode disagrees with the reference");
  fuzz::expect(percentDecode(encodeAll(input)) == std::string(input),
               "decoding an all-escaped text does not give it back");

  const RequestTarget got = parseRequestTarget(input);
  const auto want = referenceTarget(input);
  fuzz::expect(!got.badEscape == want.has_value(), "target accepted by one reading only");
  if (want) {
    fuzz::expect(got.host == want->host, "host", got.host.value_or("(none)"));
    fuzz::expect(got.path == want->path, "path", got.path);
  }
  return 0;
}
