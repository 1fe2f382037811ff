#pragma once
// An options panel's controls, found by their objects' names under the view (a name that is
// not there leaves its field empty): music, sound, rate, watch, credits, Twitter, Facebook,
// back, and the header ribbon.

#include <string>

#include "engine/core/component.h"
#include "screens/framework/basic_view.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

class OptionsView : public BasicView {
 public:
  static constexpr const char* BUTTON_FACEBOOK = "Facebook";
  static constexpr const char* BUTTON_TWITTER = "Twitter";
  static constexpr const char* BUTTON_RATE = "Rate";
  static constexpr const char* BUTTON_CREDITS = "Credits";
  static constexpr const char* BUTTON_SFX = "SFX";
  static constexpr const char* BUTTON_BGM = "BGM";
  static constexpr const char* BUTTON_WATCH = "Watch";
  static constexpr const char* BUTTON_BACK = "Back";
  static constexpr const char* RECT_RIBBON = "Header";

  engine::Weak<engine::Button> btnFacebook;
  engine::Weak<engine::Button> btnTwitter;
  engine::Weak<engine::Button> btnRate;
  engine::Weak<engine::Button> btnCredits;
  engine::Weak<engine::Button> btnSFX;
  engine::Weak<engine::Button> btnBGM;
  engine::Weak<engine::Button> btnWatch;
  engine::Weak<engine::Button> btnBack;
  engine::Weak<engine::RectTransform> rectRibbon;

  /// Finds every control by its name among the view's descendants.
  void Init();

  std::string className() const override { return "OptionsView"; }
};
