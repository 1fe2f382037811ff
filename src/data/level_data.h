#pragma once
// LeveLData: a level's saved progress, kept in its own save file.

#include <cstdint>

struct LeveLData {
  static constexpr const char* kRecordType = "LeveLData";

  /// The level's id.
  int32_t index = 0;
  bool locked = true;
  /// Best star count reached, 0 to 3.
  int32_t stars = 0;

  template <typename V>
  void VisitFields(V& v) {
    v(index);
    v(locked);
    v(stars);
  }
  bool operator==(const LeveLData&) const = default;
};
