#pragma once
// Small UTF-8 helpers for typed text and line breaking.

#include <string>

namespace engine {

class Utf8 {
 public:
  /// True when s is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
  static bool IsValid(const std::string& s);
  /// Number of code points (s must be valid).
  static int Count(const std::string& s);
  /// The byte index after the code point starting at i.
  static size_t Next(const std::string& s, size_t i);
  /// s without its last code point.
  static std::string DropLast(const std::string& s);
  /// The first n code points of s.
  static std::string Prefix(const std::string& s, int n);
  /// s without control characters (below U+0020 and U+007F), for single-line fields.
  static std::string StripControls(const std::string& s);
};

}  // namespace engine
