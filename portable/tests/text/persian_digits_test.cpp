#include <gtest/gtest.h>

#include "text/persian_digits.h"

namespace zarvel {
namespace {

TEST(PersianDigits, EveryDigitAndNothingElse) {
  const struct {
    std::string_view text, persian;
  } cases[] = {
      {"", ""},
      {"1.2", "۱.۲"},
      {"0123456789", "۰۱۲۳۴۵۶۷۸۹"},
      {"v10.0-x", "v۱۰.۰-x"},
      {"رتبه ۳", "رتبه ۳"},  // digits already Persian stay as they are
  };
  for (const auto& c : cases) EXPECT_EQ(persianDigits(c.text), c.persian) << c.text;
}

}  // namespace
}  // namespace zarvel
