// Case-insensitive comparison of path texts against ICU's simple case folding, over the scripts
// the fold covers (any other code point must fold to itself). Every code point is checked once
// at start; each input is then two texts, split at the first NUL byte, compared both ways.
#include <unicode/uchar.h>

#include <cstdio>
#include <string>

#include "fuzz_check.h"
#include "text/case_fold.h"

using namespace zarvel;

namespace {

// Basic Latin to Latin Extended-A, the combining marks (the Greek iota subscript), Greek and
// Coptic, Cyrillic and its supplement, Armenian, Latin Extended Additional, the full-width forms.
bool covered(char32_t c) {
  return c <= 0x017F || (c >= 0x0300 && c <= 0x058F) || (c >= 0x1E00 && c <= 0x1EFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

char32_t referenceFold(char32_t c) {
  return covered(c)
             ? static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT))
             : c;
}

// Code points of a UTF-8 text; a byte that starts no valid sequence stands for itself, apart
// from every code point.
std::u32string decode(std::string_view s) {
  std::u32string out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t n = b < 0x80                ? 1
                          : b >= 0xC2 && b < 0xE0 ? 2
                          : b >= 0xE0 && b < 0xF0 ? 3
                          : b >= 0xF0 && b < 0xF5 ? 4
                                                  : 0;
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    bool ok = n > 0 && s.size() - i >= n;
    for (std::size_t k = 1; ok && k < n; ++k) {
      ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
      c = (c << 6) | (s[i + k] & 0x3F);
    }
    ok = ok && !(n == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) &&
         !(n == 4 && (c < 0x10000 || c > 0x10FFFF));
    out += ok ? c : 0x110000 + b;
    i += ok ? n : 1;
  }
  return out;
}

bool referenceEqual(std::string_view a, std::string_view b) {
  std::u32string x = decode(a), y = decode(b);
  for (char32_t& c : x) c = referenceFold(c);
  for (char32_t& c : y) c = referenceFold(c);
  return x == y;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (simpleFold(c) == referenceFold(c)) continue;
    char detail[80];
    std::snprintf(detail, sizeof detail, "U+%04X folds to U+%04X, ICU says U+%04X",
                  static_cast<unsigned>(c), static_cast<unsigned>(simpleFold(c)),
                  static_cast<unsigned>(referenceFold(c)));
    fuzz::fail("simple case folding", detail);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view input = fuzz::asText(data, size);
  const std::size_t nul = input.find('\0');
  const std::string_view a = input.substr(0, nul);
  const std::string_view b = nul == std::string_view::npos ? a : input.substr(nul + 1);
  const bool equal = equalIgnoringCase(a, b);
  fuzz::expect(equal == referenceEqual(a, b), "texts compared ignoring case");
  fuzz::expect(equal == equalIgnoringCase(b, a), "comparison is not symmetric");
  fuzz::expect(equalIgnoringCase(a, a), "a text differs from itself");
  return 0;
}
