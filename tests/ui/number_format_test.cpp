// Numbers as the screens show them: "{0}" of a price and "{0:N0}" of a statistic.

#include "ui/number_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Feeds tables of values to the two number formatters and compares the whole text, covering
// negative zero and NaN.
TEST(NumberFormatTest, GeneralFormatWritesWholeNumbersPlainAndFractionsShortest) {
  struct Case {
    float value;
    const char* text;
  };
  for (Case c : {Case{150, "150"}, Case{2.5f, "2.5"}, Case{0, "0"}, Case{-0.0f, "0"},
                 Case{0.1f, "0.1"}, Case{-12.75f, "-12.75"}, Case{1000000, "1000000"},
                 Case{99999.5f, "99999.5"}, Case{std::numeric_limits<float>::quiet_NaN(), "NaN"}})
    EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
}

// -2.5 must give -3, not the -2 of rounding to even, and -0.4 must come out as "0" with no minus
// sign left over.
TEST(NumberFormatTest, N0RoundsHalvesAwayFromZeroWithThousandsSeparators) {
  struct Case {
    double value;
    const char* text;
  };
  for (Case c : {Case{1234.5, "1,235"}, Case{-0.4, "0"}, Case{999, "999"}, Case{1000, "1,000"},
                 Case{-2.5, "-3"}, Case{1234567, "1,234,567"}})
    EXPECT_EQ(FormatN0(c.value), c.text) << c.value;
}

}  // namespace
