#pragma once
// The first-play help: an overlay over the in-game screen that explains the controls of a
// play mode, a swipe hand and a text about moving the bucket for NORMAL, a tap hand and a text
// about releasing balls above the line for REVERSE. The in-game screen opens it once per mode
// and starts the level from the callback that runs when the player has closed it.
//
// Its fades run in real time (0.1 s each way); the hands move in game time. The overlay stops
// taking touches the moment its close button is pressed, so the play field below gets them
// while the overlay is still fading out. Main thread only.

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "screens/framework/button_bindings.h"

namespace engine {
class Button;
class PanelGroup;
class RectTransform;
class Text;
}  // namespace engine

class TutorialUIController : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;
  /// Seconds of real time of the overlay's fade in and out.
  static constexpr float kFadeSeconds = 0.1f;
  /// Seconds of game time of one sweep of a hand; the hands sweep back and forth without end.
  static constexpr float kHandSeconds = 2.0f;
  /// Where the swipe hand's x and the tap hand's y sweep to, UI units from their anchors.
  static constexpr float kSwipeToX = -220;
  static constexpr float kTapToY = -30;

  engine::Weak<engine::PanelGroup> canvasGroup;
  engine::Weak<engine::RectTransform> rectNormal;
  engine::Weak<engine::RectTransform> rectReverse;
  engine::Weak<engine::RectTransform> swipeTransform;
  engine::Weak<engine::RectTransform> tapTransform;
  engine::Weak<engine::Button> btnNormalTutorial;
  engine::Weak<engine::Button> btnReverseTutorial;
  engine::Weak<engine::Text> txtNormalTutorial;
  engine::Weak<engine::Text> txtReverseTutorial;

  /// The NORMAL help: its text and panel, the swipe hand moving; `callback` (when given)
  /// becomes the one run after the overlay has closed; then the overlay opens (`show`) or
  /// closes.
  void ShowNormalTutorial(bool show, Callback callback);
  /// The same for the REVERSE help with the tap hand (its text was filled on the first frame).
  void ShowReverseTutorial(bool show, Callback callback);
  /// Fades the overlay in; it takes touches once it is fully shown.
  void ShowPopup();
  /// Plays the close sound, stops taking touches at once and fades out; then the remembered
  /// callback runs, once (a second close finds none).
  void HidePopup();
  void SetTextNormalTutorial();
  void SetTextReverseTutorial();

  /// Binds both close buttons and fills both texts.
  void OnFirstFrame() override;

  std::string className() const override { return "TutorialUIController"; }

 private:
  /// Shows one help panel and hides the other.
  void ShowPanel(bool normal);
  /// Sweeps one axis of a hand to `to` and back without end, in game time. A sweep already
  /// running on that hand is stopped first, so two never fight over it.
  void SweepHand(engine::RectTransform* hand, bool alongX, float to);
  void Remember(Callback callback);
  void StopFades();

  Callback onCloseTutorial;
  ButtonBindings _bindings;
};
