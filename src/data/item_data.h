#pragma once
// ItemData: a store item's saved state, kept in its own save file.

struct ItemData {
  static constexpr const char* kRecordType = "ItemData";

  /// Not bought yet.
  bool isLocked = true;
  /// The chosen look of its kind.
  bool isUsed = false;

  template <typename V>
  void VisitFields(V& v) {
    v(isLocked);
    v(isUsed);
  }
  bool operator==(const ItemData&) const = default;
};
