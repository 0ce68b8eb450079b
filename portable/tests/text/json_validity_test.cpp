/*
 * Runs isValidJson over small texts grouped by what they probe: values of each type, malformed
 * texts, NUL and byte order mark, and UTF-8 sequences. One parameterized test judges every Case,
 * and a separate test covers deep nesting. A text passes only as exactly one JSON value in valid
 * UTF-8, with nothing but JSON blanks around it.
 */
#include "text/json_validity.h"

#include <gtest/gtest.h>

#include <string>

namespace zarvel {
namespace {

// A std::string built with a length can carry NUL bytes, as the 11 bytes of "[1]\0garbage" do;
// built from the bare literal it would end after "[1]" and be valid.
struct Case {
  std::string text;
  bool valid;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// It shows the first 24 bytes at most.
void PrintTo(const Case& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.text.substr(0, 24)) << (c.valid ? " valid" : " invalid");
}

// Each instantiation below feeds its cases to Judges. Its first argument becomes part of the test
// names, so it must differ from group to group.
class JsonValidity : public ::testing::TestWithParam<Case> {};

TEST_P(JsonValidity, Judges) {
  EXPECT_EQ(isValidJson(GetParam().text), GetParam().valid) << '"' << GetParam().text << '"';
}

// A bare scalar counts as a whole text, and an escaped surrogate pair is fine as long as both
// halves are there.
INSTANTIATE_TEST_SUITE_P(ValuesOfEveryType, JsonValidity,
                         ::testing::Values(Case{"{}", true}, Case{"[]", true}, Case{"5", true},
                                           Case{"-0.5e+3", true}, Case{"\"text\"", true},
                                           Case{"true", true}, Case{"false", true},
                                           Case{"null", true},
                                           Case{" \t\r\n{\"a\":[1,{\"b\":null}]} \n", true},
                                           Case{"\"\\ud83d\\ude00 \\u0000 \\n\"", true}));

// The last two hold control characters: a raw tab is not allowed inside a string, and a vertical
// tab is not a JSON blank.
INSTANTIATE_TEST_SUITE_P(NotOneValue, JsonValidity,
                         ::testing::Values(Case{"", false}, Case{" ", false}, Case{"{} {}", false},
                                           Case{"{\"a\":1,}", false}, Case{"[1,]", false},
                                           Case{"01", false}, Case{"+1", false}, Case{".5", false},
                                           Case{"NaN", false}, Case{"'a'", false},
                                           Case{"/**/1", false}, Case{"{a:1}", false},
                                           Case{"\"tab\there\"", false}, Case{"\v1", false}));

// nlohmann stops at a NUL as if the text ended, and skips a byte order mark.
INSTANTIATE_TEST_SUITE_P(NulAndByteOrderMark, JsonValidity,
                         ::testing::Values(Case{std::string("[1]\0garbage", 11), false},
                                           Case{std::string("\"a\0b\"", 5), false},
                                           Case{std::string("\0", 1), false},
                                           Case{"\xEF\xBB\xBF{}", false}));

// An overlong form spends more bytes than the character needs: C0 AF carries the bits of 0x2F,
// which is "/" and fits in one byte. F4 90 80 80 decodes to 0x110000, the first value past the
// limit.
INSTANTIATE_TEST_SUITE_P(
    Utf8, JsonValidity,
    ::testing::Values(Case{"\"\xD8\xB2\xD8\xA7\xD8\xB1\xD9\x88\xD9\x84\"", true},  // زارول
                      Case{"\"\xF0\x9F\x98\x80\"", true},                          // U+1F600
                      Case{"\"\xEF\xBF\xBF\"", true},                              // U+FFFF
                      Case{"\"\xFF\"", false}, Case{"\"\x80\"", false},
                      Case{"\"\xC0\xAF\"", false},          // overlong "/"
                      Case{"\"\xE0\x80\xAF\"", false},      // overlong, three bytes
                      Case{"\"\xF0\x80\x80\xAF\"", false},  // overlong, four bytes
                      Case{"\"\xED\xA0\x80\"", false},      // encoded surrogate U+D800
                      Case{"\"\xED\xBF\xBF\"", false},      // encoded surrogate U+DFFF
                      Case{"\"\xF4\x90\x80\x80\"", false},  // above U+10FFFF
                      Case{"\"\xD8\"", false},              // cut short
                      Case{"\"\\ud800\"", false},           // lone escaped surrogate
                      Case{"\xD8\xB2", false}));            // outside a string

TEST(JsonValidityDepth, DeepNestingIsJudgedWithoutRecursion) {
  // With a function call per level, 100000 open brackets could exhaust the stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_TRUE(isValidJson(deep));
  // One opening bracket fewer leaves 99999 against 100000, so the last "]" closes nothing.
  EXPECT_FALSE(isValidJson(deep.substr(1)));
}

}  // namespace
}  // namespace zarvel
