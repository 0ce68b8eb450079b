#include <gtest/gtest.h>

#include "text/case_fold.h"

namespace zarvel {
namespace {

TEST(CaseFold, EqualTextsAcrossScripts) {
  const std::pair<const char*, const char*> equal[] = {
      {"C:\\Users\\Ali\\Desktop", "c:\\users\\ALI\\desktop"},
      {"ÀÉÎÕÜÞ", "àéîõüþ"},  // Latin-1
      {"ĀĞŁŒŸŽ", "āğłœÿž"},  // Latin Extended-A, with Ÿ far from ÿ
      {"ſ", "S"},            // long s folds to s
      {"µ", "Μ"},            // micro sign and capital mu
      {"ΑΒΓΔΆΏ", "αβγδάώ"},  // Greek
      {"ΣΟΦΟΣ", "σοφος"},    // final sigma folds with sigma
      {"ЁЖЩЯЄҐ", "ёжщяєґ"},  // Cyrillic
      {"ԱԲԳՖ", "աբգֆ"},      // Armenian
      {"ＡＢＣ", "ａｂｃ"},  // full-width forms
      {"ẞ", "ß"},
      {"رتبه یاب زارول ۱.۲", "رتبه یاب زارول ۱.۲"},
  };
  for (auto [a, b] : equal) EXPECT_TRUE(equalIgnoringCase(a, b)) << a << " / " << b;
}

TEST(CaseFold, DifferentTextsStayDifferent) {
  const std::pair<const char*, const char*> different[] = {
      {"Desktop", "Desktop2"},
      {"a", ""},
      {"ß", "ss"},  // only full folding makes these equal
      {"İ", "i"},   // dotted capital I has no simple folding
      {"ı", "i"},
      {"ی", "ي"},  // Persian and Arabic yeh are different letters
      {"\xff", "\xfe"},
      {"\xc3", "\xc3\xa0"},  // a cut sequence is not the letter
  };
  for (auto [a, b] : different) EXPECT_FALSE(equalIgnoringCase(a, b)) << a << " / " << b;
}

TEST(CaseFold, SimpleFoldOfSinglePoints) {
  EXPECT_EQ(simpleFold(U'A'), U'a');
  EXPECT_EQ(simpleFold(U'a'), U'a');
  EXPECT_EQ(simpleFold(U'\u0130'), U'\u0130');
  EXPECT_EQ(simpleFold(U'\u0149'), U'\u0149');
  EXPECT_EQ(simpleFold(U'\u04C1'), U'\u04C2');
  EXPECT_EQ(simpleFold(U'\u04C2'), U'\u04C2');
  EXPECT_EQ(simpleFold(U'\u03F4'), U'\u03B8');
  EXPECT_EQ(simpleFold(U'\u0628'), U'\u0628');
}

}  // namespace
}  // namespace zarvel
