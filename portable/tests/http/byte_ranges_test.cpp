#include "http/byte_ranges.h"

#include <gtest/gtest.h>

namespace zarvel {
namespace {

struct Case {
  const char* header;
  RangeOutcome outcome;
  std::vector<ByteRange> ranges;
};

// A file of 100 bytes throughout.
TEST(ByteRanges, JudgesRangesOfAHundredByteFile) {
  using enum RangeOutcome;
  for (const Case& c : {
           Case{"", whole, {}},
           Case{"bytes=0-9", partial, {{0, 10}}},
           Case{"Bytes=0-9", partial, {{0, 10}}},
           Case{"bytes=90-", partial, {{90, 10}}},
           Case{"bytes=-5", partial, {{95, 5}}},
           Case{"bytes=-500", partial, {{0, 100}}},
           Case{"bytes=50-5000", partial, {{50, 50}}},
           Case{"bytes=99-99", partial, {{99, 1}}},
           Case{"bytes=0-0, 10-19 ,-1", partial, {{0, 1}, {10, 10}, {99, 1}}},
           Case{"bytes=0-1,,5-6", partial, {{0, 2}, {5, 2}}},
           Case{"bytes=200-300,0-4", partial, {{0, 5}}},  // the unsatisfiable one is dropped
           Case{"bytes=100-", unsatisfiable, {}},
           Case{"bytes=100-200,150-", unsatisfiable, {}},
           Case{"bytes=-0", unsatisfiable, {}},
           Case{"bytes=99999999999999999999999-", unsatisfiable, {}},
           Case{"bytes=0-59,40-99", whole, {}},  // 160 bytes asked of 100
           Case{"bytes=0-", partial, {{0, 100}}},
           Case{"bytes=0-,0-", whole, {}},
           Case{"items=0-9", whole, {}},
           Case{"bytes=9-0", whole, {}},
           Case{"bytes=abc", whole, {}},
           Case{"bytes=1-2-3", whole, {}},
           Case{"bytes= -", whole, {}},
           Case{"bytes=0-9,x", whole, {}},
           Case{"bytes=", whole, {}},
           Case{"bytes=+1-2", whole, {}},
       }) {
    const RangeDecision d = decideRanges(c.header, 100);
    EXPECT_EQ(d.outcome, c.outcome) << c.header;
    EXPECT_EQ(d.ranges, c.ranges) << c.header;
  }
}

// A header of many small ranges would make a reply of many parts, each with its own headers.
TEST(ByteRanges, ManyRangesAreIgnored) {
  const auto ofCount = [](std::size_t n) {
    std::string header = "bytes=0-0";
    for (std::size_t i = 1; i < n; ++i) {
      const std::string at = std::to_string(i);
      header.append(",").append(at).append("-").append(at);
    }
    return header;
  };
  const RangeDecision most = decideRanges(ofCount(maxRanges), 1000);
  EXPECT_EQ(most.outcome, RangeOutcome::partial);
  EXPECT_EQ(most.ranges.size(), maxRanges);
  EXPECT_EQ(decideRanges(ofCount(maxRanges + 1), 1000).outcome, RangeOutcome::whole);
  // Ranges past the end do not count: none of them makes a part.
  std::string pastTheEnd = ofCount(maxRanges);
  for (int i = 0; i < 300; ++i) pastTheEnd += ",2000-2001";
  EXPECT_EQ(decideRanges(pastTheEnd, 1000).ranges.size(), maxRanges);
}

// 0x1D is "=" with its 0x20 bit cleared; only the letters of the unit ignore case.
TEST(ByteRanges, OnlyAnEqualsSignEndsTheUnit) {
  for (const char* header : {"ByTes\x1D-42222",
                             "bytes\x1D"
                             "0-9",
                             "bytes"}) {
    const RangeDecision d = decideRanges(header, 100);
    EXPECT_EQ(d.outcome, RangeOutcome::whole) << header;
    EXPECT_TRUE(d.ranges.empty()) << header;
  }
}

// Past 64 bits numbers still keep their order: a last position before the first is no range.
TEST(ByteRanges, NumbersPast64BitsKeepTheirOrder) {
  using enum RangeOutcome;
  EXPECT_EQ(decideRanges("bytes=18446744073709551617-18446744073709551616", 100).outcome, whole);
  // Long runs of digits, leading zeros among them: the first range ends before it begins.
  EXPECT_EQ(decideRanges("bytes=00000000111111111111911111111111111111111111111111111"
                         "111111111111111111111111-11111111111111111111110111111011111,"
                         "110000000000000000000000000000000000000000184-",
                         0)
                .outcome,
            whole);
  EXPECT_EQ(decideRanges("bytes=18446744073709551616-18446744073709551617", 100).outcome,
            unsatisfiable);
}

// Two ranges of a file near 2^64 bytes: their total must not wrap around to a small number.
TEST(ByteRanges, TheTotalDoesNotWrapAround) {
  const std::uint64_t size = 9'999'999'999'999'999'999u;
  EXPECT_EQ(decideRanges("bytes=0-,0-", size).outcome, RangeOutcome::whole);
  EXPECT_EQ(decideRanges("bytes=0-", size).ranges, (std::vector<ByteRange>{{0, size}}));
}

TEST(ByteRanges, NothingOfAnEmptyFileIsSatisfiable) {
  EXPECT_EQ(decideRanges("bytes=0-", 0).outcome, RangeOutcome::unsatisfiable);
  EXPECT_EQ(decideRanges("bytes=-1", 0).outcome, RangeOutcome::unsatisfiable);
}

}  // namespace
}  // namespace zarvel
