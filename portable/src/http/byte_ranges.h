#pragma once
// The Range header of a GET, judged against a file of known size (RFC 7233).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zarvel {

struct ByteRange {
  std::uint64_t start = 0;
  std::uint64_t length = 0;
  bool operator==(const ByteRange&) const = default;
};

// More satisfiable ranges than this are ignored, as RFC 7233 (6.1) allows: many small ranges
// mean a broken client or an attack, and each part of the reply costs memory of its own.
inline constexpr std::size_t maxRanges = 200;

enum class RangeOutcome {
  // No Range, one to ignore (other unit, bad syntax), ranges summing past the size, or more
  // than maxRanges of them.
  whole,
  partial,        // the satisfiable ranges, in the order asked
  unsatisfiable,  // none of the ranges overlaps the file: 416
};

struct RangeDecision {
  RangeOutcome outcome = RangeOutcome::whole;
  std::vector<ByteRange> ranges;
};

RangeDecision decideRanges(std::string_view rangeHeader, std::uint64_t size);

}  // namespace zarvel
