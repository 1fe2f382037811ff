#pragma once
// Numbers as the screens show them: "{0:N0}" is a whole number (halves away from zero) with a
// comma between each group of three digits, so 1234.5 reads "1,235" and -0.4 reads "0".

#include <string>

/// `value` rounded to a whole number, with thousands separators.
std::string FormatN0(double value);
