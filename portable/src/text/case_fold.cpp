#include "text/case_fold.h"

#include <cstdint>

namespace zarvel {
namespace {

// A run of code points whose folding is the same kind of step.
struct FoldRange {
  char32_t first;
  char32_t last;
  std::int32_t delta;  // added to fold; 1 with `alternate` means upper at even, lower at odd
  bool alternate;      // only every other code point of the range is upper case
};

// Ranges in ascending order; within an alternating range the upper-case letter comes first.
constexpr FoldRange foldRanges[] = {
    {0x0041, 0x005A, 32, false},   {0x00B5, 0x00B5, 775, false},  // micro sign to mu
    {0x00C0, 0x00D6, 32, false},   {0x00D8, 0x00DE, 32, false},  {0x0100, 0x012F, 1, true},
    {0x0132, 0x0137, 1, true},     {0x0139, 0x0148, 1, true},    {0x014A, 0x0177, 1, true},
    {0x0178, 0x0178, -121, false}, {0x0179, 0x017E, 1, true},    {0x017F, 0x017F, -268, false},
    {0x0345, 0x0345, 116, false},  {0x0370, 0x0373, 1, true},    {0x0376, 0x0377, 1, true},
    {0x037F, 0x037F, 116, false},  {0x0386, 0x0386, 38, false},  {0x0388, 0x038A, 37, false},
    {0x038C, 0x038C, 64, false},   {0x038E, 0x038F, 63, false},  {0x0391, 0x03A1, 32, false},
    {0x03A3, 0x03AB, 32, false},   {0x03C2, 0x03C2, 1, false},   {0x03CF, 0x03CF, 8, false},
    {0x03D0, 0x03D0, -30, false},  {0x03D1, 0x03D1, -25, false}, {0x03D5, 0x03D5, -15, false},
    {0x03D6, 0x03D6, -22, false},  {0x03D8, 0x03EF, 1, true},    {0x03F0, 0x03F0, -54, false},
    {0x03F1, 0x03F1, -48, false},  {0x03F4, 0x03F4, -60, false}, {0x03F5, 0x03F5, -64, false},
    {0x03F7, 0x03F8, 1, true},     {0x03F9, 0x03F9, -7, false},  {0x03FA, 0x03FB, 1, true},
    {0x03FD, 0x03FF, -130, false}, {0x0400, 0x040F, 80, false},  {0x0410, 0x042F, 32, false},
    {0x0460, 0x0481, 1, true},     {0x048A, 0x04BF, 1, true},    {0x04C0, 0x04C0, 15, false},
    {0x04C1, 0x04CE, 1, true},     {0x04D0, 0x052F, 1, true},    {0x0531, 0x0556, 48, false},
    {0x1E00, 0x1E95, 1, true},     {0x1E9B, 0x1E9B, -58, false}, {0x1E9E, 0x1E9E, -7615, false},
    {0x1EA0, 0x1EFF, 1, true},     {0xFF21, 0xFF3A, 32, false},
};

// One code point from the front of `s`; a byte that starts no valid sequence stands for itself
// in the private range above Unicode, so that it only ever equals the same byte.
char32_t nextCodePoint(std::string_view& s) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b0 = byte(0);
  std::size_t length = b0 < 0x80         ? 1
                       : (b0 >> 5) == 6  ? 2
                       : (b0 >> 4) == 14 ? 3
                       : (b0 >> 3) == 30 ? 4
                                         : 0;
  char32_t c = length == 1   ? b0
               : length == 2 ? (b0 & 0x1F)
               : length == 3 ? (b0 & 0x0F)
                             : (b0 & 0x07);
  bool valid = length != 0 && s.size() >= length;
  for (std::size_t i = 1; valid && i < length; ++i) {
    valid = (byte(i) & 0xC0) == 0x80;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (!valid || c < shortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    s.remove_prefix(1);
    return 0x110000 + b0;
  }
  s.remove_prefix(length);
  return c;
}

}  // namespace

char32_t simpleFold(char32_t c) {
  for (const FoldRange& r : foldRanges) {
    if (c < r.first) break;
    if (c > r.last) continue;
    if (r.alternate) return (c - r.first) % 2 == 0 ? c + 1 : c;
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + r.delta);
  }
  return c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  while (!a.empty() && !b.empty()) {
    if (simpleFold(nextCodePoint(a)) != simpleFold(nextCodePoint(b))) return false;
  }
  return a.empty() && b.empty();
}

}  // namespace zarvel
