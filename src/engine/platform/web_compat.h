#pragma once
// Fills the gaps of the browser build's C++ library (libc++ 13), which lacks std::bit_cast and
// std::from_chars for floating point. Every engine and game file is compiled with it first
// (-include) in that build only; with a library that has both, it adds nothing.

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <clocale>
#include <cmath>
#include <limits>
namespace std {
namespace catchfall_compat {
// Plain decimal or exponent notation as std::from_chars reads it (no leading '+', no spaces,
// no hexadecimal), parsed from a bounded copy so the text need not end in a NUL.
template <class Real>
from_chars_result FromChars(const char* first, const char* last, Real& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  bool letters = p != last && (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
  bool digits = p != last && ((*p >= '0' && *p <= '9') || *p == '.');
  if (!letters && !digits) return {first, errc::invalid_argument};
  std::string copy(first, last);
  char* end = nullptr;
  errno = 0;
  long double parsed = std::strtold(copy.c_str(), &end);
  if (end == copy.c_str()) return {first, errc::invalid_argument};
  // strtold also takes hexadecimal "0x..."; from_chars in general form stops after the 0.
  const char* x = copy.c_str() + (p - first);
  if (x[0] == '0' && (x[1] == 'x' || x[1] == 'X')) {
    value = static_cast<Real>(*first == '-' ? -0.0 : 0.0);
    return {first + (p - first) + 1, errc()};
  }
  const char* stop = first + (end - copy.c_str());
  if (errno == ERANGE || std::fabs(parsed) > std::numeric_limits<Real>::max())
    return {stop, errc::result_out_of_range};
  value = static_cast<Real>(parsed);
  return {stop, errc()};
}
}  // namespace catchfall_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return catchfall_compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return catchfall_compat::FromChars(first, last, value);
}
}  // namespace std
#endif
