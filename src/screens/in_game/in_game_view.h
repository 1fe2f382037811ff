#pragma once
// The HUD while a level is played: the pause button, the coin icon and balance, the balls
// still to be released, the caught count and the fill bar of the caught share with its
// percent. The HUD's strip across the top takes every touch on it: only the pause button
// answers, and no tap on the HUD reaches the play field. Main thread only.

#include <string>

#include "engine/core/component.h"
#include "screens/framework/basic_view.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class InGameView : public BasicView {
 public:
  engine::Weak<engine::Button> btnPause;
  engine::Weak<engine::Text> txtRemainingBall;
  engine::Weak<engine::Text> txtPercentage;
  /// Filled from the left, 0 to 1: the caught share.
  engine::Weak<engine::Image> imgFillBallCount;
  /// The notch on the bar at the level's pass mark.
  engine::Weak<engine::RectTransform> rectPassMark;
  engine::Weak<engine::Text> txtCoins;
  engine::Weak<engine::Text> txtBallCollected;
  /// The coin icon: caught coin balls fly to its place on screen.
  engine::Weak<engine::RectTransform> rectCoin;
  /// The clear strip under the whole HUD that keeps its touches off the play field.
  engine::Weak<engine::RectTransform> rectHudStrip;

  /// Length of the caught count's punch, seconds of game time.
  static constexpr float kPunchSeconds = 0.1f;
  /// Length of the coin balance's roll to a new value, seconds of real time.
  static constexpr float kCoinRollSeconds = 0.3f;

  /// "{0}" of the balls still to be released.
  void SetTextRemainingBall(int dropBallCount);
  /// "{0}" of the coin balance: at once, or `animated`: the number rolls from the one shown to
  /// `coins` over kCoinRollSeconds of real time (so also while the game stands still) and
  /// ends on it exactly. A new value while it rolls rolls on from the number shown.
  void SetCoins(int coins, bool animated = false);
  /// The balance the text rolls to (or shows).
  int coins() const { return _coinsTarget; }
  /// The caught count; `animated` punches the text's scale (1.2 for 0.1 s of game time),
  /// otherwise any punch stops and the scale is 1.
  void SetBallCollected(int collectedBall, bool animated);
  /// The bar's fill and its colour from red (0) to green (1), and "{0:N0}%" of amount x 100.
  void SetFillBallCount(float amount);
  /// Places the pass mark on the bar at `share` (0 to 1) of its length: the caught share a
  /// level needs.
  void SetPassMark(float share);
  /// The caught count at 0, unanimated.
  void Init();

  /// Moves a rolling coin balance on.
  void OnFrame() override;

  std::string className() const override { return "InGameView"; }

 private:
  /// The coin text shows `coins`.
  void ShowCoins(int coins);

  int _coinsShown = 0;
  int _coinsFrom = 0;
  int _coinsTarget = 0;
  /// Real seconds into the roll; at kCoinRollSeconds or more the target is shown.
  float _coinsRolled = kCoinRollSeconds;
};
