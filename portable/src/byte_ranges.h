#pragma once
// The Range header of a GET, judged against a file of known size (RFC 7233).
#include <cstdint>
#include <string_view>
#include <vector>

namespace zarvel {

struct ByteRange {
  std::uint64_t start = 0;
  std::uint64_t length = 0;
  bool operator==(const ByteRange&) const = default;
};

enum class RangeOutcome {
  whole,    // no Range, one to ignore (other unit, bad syntax), or ranges summing past the size
  partial,  // the satisfiable ranges, in the order asked
  unsatisfiable,  // none of the ranges overlaps the file: 416
};

struct RangeDecision {
  RangeOutcome outcome = RangeOutcome::whole;
  std::vector<ByteRange> ranges;
};

RangeDecision decideRanges(std::string_view rangeHeader, std::uint64_t size);

}  // namespace zarvel
