#pragma once
// Numbers as the screens show them: "{0:N0}" is a whole number (halves away from zero) with a
// comma between each group of three digits, so 1234.5 reads "1,235" and -0.4 reads "0". "{0}"
// of a price is the plain number in as few digits as read back the same: 150 reads "150", 2.5
// reads "2.5".

#include <string>

/// `value` rounded to a whole number, with thousands separators.
std::string FormatN0(double value);

/// `value` as a plain number: whole numbers without a fraction or an exponent, others in the
/// fewest digits that read back the same value.
std::string FormatGeneral(float value);
