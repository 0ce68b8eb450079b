// The Range decision against a plain reading of the rules. Input: the file size in decimal on
// the first line (none: 10,000 bytes), then the header value.
#include <string>

#include "fuzz_check.h"
#include "http/byte_ranges.h"
#include "reference_ranges.h"

using namespace zarvel;

namespace {

std::uint64_t sizeOf(const fuzz::FirstLine& in) {
  if (!in.found) return 10000;
  std::uint64_t size = 0;
  for (char c : in.line.substr(0, 19))
    if (c >= '0' && c <= '9') size = size * 10 + static_cast<std::uint64_t>(c - '0');
  return size;
}

std::string describe(const RangeDecision& d) {
  std::string s = std::to_string(static_cast<int>(d.outcome)) + ":";
  for (const ByteRange& r : d.ranges)
    s += " " + std::to_string(r.start) + "+" + std::to_string(r.length);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const fuzz::FirstLine in = fuzz::splitFirstLine(fuzz::asText(data, size));
  const std::uint64_t fileSize = sizeOf(in);
  const RangeDecision got = decideRanges(in.rest, fileSize);
  const RangeDecision want = fuzz::referenceRanges(in.rest, fileSize);
  if (got.outcome != want.outcome || got.ranges != want.ranges)
    fuzz::fail("range decision", "got " + describe(got) + ", want " + describe(want));
  for (const ByteRange& r : got.ranges)
    fuzz::expect(r.length > 0 && r.start < fileSize && r.length <= fileSize - r.start,
                 "a range outside the file");
  return 0;
}
