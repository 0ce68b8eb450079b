#pragma once
// The Range decision read plainly off the rules, for comparison with the real one: the header
// split into its items first, numbers kept as digit texts, the total counted in 128 bits.
#include <string>
#include <string_view>
#include <vector>

#include "http/byte_ranges.h"

namespace zarvel::fuzz {

inline std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

inline bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Digit texts compared as the numbers they write, however long.
inline int compareNumbers(std::string_view a, std::string_view b) {
  while (a.size() > 1 && a.front() == '0') a.remove_prefix(1);
  while (b.size() > 1 && b.front() == '0') b.remove_prefix(1);
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

// Only called for numbers below a 64-bit size.
inline std::uint64_t valueOf(std::string_view digits) {
  std::uint64_t v = 0;
  for (char c : digits) v = v * 10 + static_cast<std::uint64_t>(c - '0');
  return v;
}

inline RangeDecision referenceRanges(std::string_view header, std::uint64_t size) {
  const RangeDecision whole;
  if (header.size() < 6 || header[5] != '=') return whole;
  for (std::size_t i = 0; i < 5; ++i)
    if (header[i] != "bytes"[i] && header[i] != "BYTES"[i]) return whole;

  std::vector<std::string_view> items;
  std::string_view rest = header.substr(6);
  for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos;) {
    items.push_back(trimBlanks(rest.substr(0, comma)));
    rest.remove_prefix(comma + 1);
  }
  items.push_back(trimBlanks(rest));

  const std::string sizeText = std::to_string(size);
  RangeDecision d{RangeOutcome::partial, {}};
  bool any = false;
  unsigned __int128 total = 0;
  for (std::string_view item : items) {
    if (item.empty()) continue;  // empty list elements are allowed and ignored
    any = true;
    const std::size_t dash = item.find('-');
    if (dash == std::string_view::npos) return whole;
    const std::string_view first = item.substr(0, dash), last = item.substr(dash + 1);
    if (first.empty()) {  // a suffix: the last N bytes
      if (!allDigits(last)) return whole;
      if (compareNumbers(last, "0") == 0 || size == 0) continue;
      const std::uint64_t n = compareNumbers(last, sizeText) < 0 ? valueOf(last) : size;
      d.ranges.push_back({size - n, n});
    } else {
      if (!allDigits(first)) return whole;
      if (!last.empty() && (!allDigits(last) || compareNumbers(last, first) < 0)) return whole;
      if (compareNumbers(first, sizeText) >= 0) continue;  // starts past the end
      const std::uint64_t from = valueOf(first);
      const std::uint64_t to =
          last.empty() || compareNumbers(last, sizeText) >= 0 ? size - 1 : valueOf(last);
      d.ranges.push_back({from, to - from + 1});
    }
    total += d.ranges.back().length;
    if (total > size || d.ranges.size() > maxRanges) return whole;
  }
  if (!any) return whole;
  if (d.ranges.empty()) d.outcome = RangeOutcome::unsatisfiable;
  return d;
}

}  // namespace zarvel::fuzz
