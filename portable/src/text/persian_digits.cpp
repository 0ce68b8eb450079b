#include "text/persian_digits.h"

namespace zarvel {

std::string persianDigits(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) {
    if (c < '0' || c > '9') {
      out += c;
      continue;
    }
    // U+06F0 + d in UTF-8: 0xDB, 0xB0 + d.
    out += '\xDB';
    out += static_cast<char>(0xB0 + (c - '0'));
  }
  return out;
}

}  // namespace zarvel
