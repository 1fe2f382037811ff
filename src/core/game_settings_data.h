#pragma once
// The player's settings, saved whole in "GameSettings" of the save folder.

#include <cstdint>

struct GameSettingsData {
  static constexpr const char* kRecordType = "GameSettingsData";

  bool isSFXOn = true;
  bool isBGMOn = true;
  /// Game speed index: 0 is 1.0, 1 is 1.2, 2 is 1.4, any other value 1.6.
  int32_t indexScale = 0;
  bool showTutorial = true;
  bool showNormalModeTutorial = true;
  bool showReverseModeTutorial = true;

  template <typename V>
  void VisitFields(V& v) {
    v(isSFXOn);
    v(isBGMOn);
    v(indexScale);
    v(showTutorial);
    v(showNormalModeTutorial);
    v(showReverseModeTutorial);
  }
  bool operator==(const GameSettingsData&) const = default;
};
