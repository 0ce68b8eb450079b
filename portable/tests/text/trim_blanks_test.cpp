#include <gtest/gtest.h>

#include "text/trim_blanks.h"

namespace zarvel {
namespace {

TEST(TrimBlanks, OnlySpacesAndTabsAtEitherEndGo) {
  const struct {
    std::string_view text, trimmed;
  } cases[] = {
      {"", ""},
      {" \t \t", ""},
      {"\t a b \t", "a b"},
      {"*", "*"},
      {" \r\n", "\r\n"},  // line ends and other controls are not blanks
      {"\v a\f", "\v a\f"},
      {"\xC2\xA0x", "\xC2\xA0x"},  // nor is a no-break space
  };
  for (const auto& c : cases) EXPECT_EQ(trimBlanks(c.text), c.trimmed) << '"' << c.text << '"';
}

}  // namespace
}  // namespace zarvel
