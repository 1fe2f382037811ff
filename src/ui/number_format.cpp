/*
 * Turns numbers into display text, handling NaN and infinities before any rounding or digit work.
 */
#include "ui/number_format.h"

#include <fmt/format.h>
#include <cmath>

std::string FormatN0(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "∞" : "-∞");
  const double rounded = std::round(value);  // halves away from zero
  const bool negative = rounded < 0;
  const std::string digits = fmt::format("{:.0f}", std::fabs(rounded));
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: in 1234567 before index 1 (six
    // left) and index 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::string FormatGeneral(float value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "∞" : "-∞");
  // From this size on, whole values take the shortest form below, which may use an exponent.
  constexpr float kLargestPlain = 1e15f;
  if (value == std::trunc(value) && std::fabs(value) < kLargestPlain)
    return fmt::format("{:.0f}", value == 0 ? 0.0f : value);  // no "-0"
  return fmt::format("{}", value);
}
