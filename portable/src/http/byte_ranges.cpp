#include "http/byte_ranges.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <boost/beast/core/string.hpp>

#include "text/trim_blanks.h"

namespace zarvel {
namespace {

constexpr std::uint64_t huge = std::numeric_limits<std::uint64_t>::max();

// Digits only; a value past 64 bits saturates, which is as unsatisfiable as the real one.
std::optional<std::uint64_t> number(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto d = static_cast<std::uint64_t>(c - '0');
    v = v > (huge - d) / 10 ? huge : v * 10 + d;
  }
  return v;
}

// Digit texts compared as the numbers they write. number() saturates past 64 bits, so two such
// numbers would read as equal.
bool numberLess(std::string_view a, std::string_view b) {
  a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
  b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// The unit in any case, then "=".
bool startsWithBytesUnit(std::string_view h) {
  constexpr std::string_view unit = "bytes";
  return h.size() > unit.size() && boost::beast::iequals(h.substr(0, unit.size()), unit) &&
         h[unit.size()] == '=';
}

}  // namespace

RangeDecision decideRanges(std::string_view header, std::uint64_t size) {
  const RangeDecision whole;
  if (!startsWithBytesUnit(header)) return whole;
  std::string_view set = header.substr(6);
  RangeDecision d{RangeOutcome::partial, {}};
  // A set of commas and blanks alone names no range: the whole content is served.
  bool namesARange = false;
  std::uint64_t sum = 0;
  while (true) {
    const std::size_t comma = set.find(',');
    const std::string_view rangeText = trimBlanks(set.substr(0, comma));
    if (!rangeText.empty()) {
      namesARange = true;
      const std::size_t dash = rangeText.find('-');
      if (dash == std::string_view::npos) return whole;
      const auto first = number(rangeText.substr(0, dash));
      const std::string_view lastText = rangeText.substr(dash + 1);
      std::optional<ByteRange> r;
      if (!first) {
        const auto suffix = number(lastText);
        if (dash != 0 || !suffix) return whole;
        if (*suffix > 0 && size > 0) {
          const std::uint64_t n = *suffix < size ? *suffix : size;
          r = ByteRange{size - n, n};
        }
      } else {
        std::uint64_t last = huge;
        if (!lastText.empty()) {
          const auto parsed = number(lastText);
          if (!parsed || numberLess(lastText, rangeText.substr(0, dash))) return whole;
          last = *parsed;
        }
        if (*first < size) r = ByteRange{*first, (last < size ? last + 1 : size) - *first};
      }
      if (r) {
        if (r->length > size - sum) return whole;  // more than the size in all
        if (d.ranges.size() == maxRanges) return whole;
        sum += r->length;
        d.ranges.push_back(*r);
      }
    }
    if (comma == std::string_view::npos) break;
    set.remove_prefix(comma + 1);
  }
  if (!namesARange) return whole;
  if (d.ranges.empty()) d.outcome = RangeOutcome::unsatisfiable;
  return d;
}

}  // namespace zarvel
