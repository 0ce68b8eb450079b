// The request target's host and path, and percent-decoding, against a plain reading: the query
// and fragment cut first, then the form told by its first characters, then every escape.
// Input: the raw request target.
#include <string>

#include "fuzz_check.h"
#include "http/request_target.h"

using namespace zarvel;

namespace {

int hexDigit(char c) {
  const std::string_view digits = "0123456789abcdef";
  const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  const std::size_t at = digits.find(lower);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The text decoded up to its first bad escape, and whether there was one.
struct Decoded {
  std::string text;
  bool bad = false;
};

Decoded referenceDecode(std::string_view s) {
  Decoded d;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '%') {
      d.text += s[i++];
      continue;
    }
    if (s.size() - i < 3 || hexDigit(s[i + 1]) < 0 || hexDigit(s[i + 2]) < 0) {
      d.bad = true;
      return d;
    }
    d.text += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
    i += 3;
  }
  return d;
}

bool isSchemeChar(char c, bool first) {
  const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return first ? alpha : alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

RequestTarget referenceTarget(std::string_view target) {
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
  const Decoded decoded = referenceDecode(path);
  t.path = decoded.text;
  t.badEscape = decoded.bad;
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
  const Decoded want = referenceDecode(input);
  fuzz::expect(decoded.has_value() == !want.bad && (!decoded || *decoded == want.text),
               "percentDecode disagrees with the reference");
  fuzz::expect(percentDecode(encodeAll(input)) == std::string(input),
               "decoding an all-escaped text does not give it back");

  const RequestTarget got = parseRequestTarget(input);
  const RequestTarget plain = referenceTarget(input);
  fuzz::expect(got.badEscape == plain.badEscape, "a bad escape seen by one reading only");
  fuzz::expect(got.host == plain.host, "host", got.host.value_or("(none)"));
  // Up to a bad escape the path is decoded all the same: the gate's prefix test relies on it.
  fuzz::expect(got.path == plain.path, "path", got.path);
  return 0;
}
