#pragma once
// The simulated network's full-screen ad: a canvas over everything else (screens, popups, the
// transition overlay) with a title, a few balls and a coin hopping, a ring and a number that
// count down the seconds of real time left, and the close button "btnCloseAd". It takes every
// touch while it is up, so nothing of the game underneath can be pressed.
//
// It follows the network's show in progress each frame and removes itself when the show ends.
// Pressing the close button closes the show at once (the reward is earned only when the
// countdown had finished) and takes the overlay away in the same frame.

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "services/simulated_ad_network.h"

namespace engine {
class Button;
class CanvasScaler;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

class RewardedAdOverlay : public engine::Behaviour {
 public:
  /// The scene object name of the close button (the driver's `press btnCloseAd`).
  static constexpr const char* kCloseButtonName = "btnCloseAd";
  /// Drawn above every canvas of the game.
  static constexpr int kSortOrder = 30000;

  /// Builds the overlay in the active scene for the network's show in progress.
  static RewardedAdOverlay& Open(std::weak_ptr<SimulatedAdNetwork> network);

  void OnFrame() override;
  std::string className() const override { return "RewardedAdOverlay"; }

 private:
  struct Hopper {
    engine::Weak<engine::RectTransform> body;
    engine::Weak<engine::RectTransform> shadow;
    float phase = 0;
    /// A coin turns about its upright axis as it hops.
    bool coin = false;
  };

  void Build(engine::SceneObject& root);
  void BuildAnimation(engine::SceneObject& root);
  void BuildCountdown(engine::SceneObject& root);
  void BuildCloseButton(engine::SceneObject& root);
  void ShowProgress(const SimulatedAdNetwork::ShowProgress& progress);
  void Animate(float seconds);
  void FitScreen();
  void OnClickClose();

  std::weak_ptr<SimulatedAdNetwork> _network;
  double _openedAt = 0;
  engine::Weak<engine::CanvasScaler> _scaler;
  engine::Weak<engine::Image> _ring;
  engine::Weak<engine::Text> _txtCountdown;
  engine::Weak<engine::Text> _txtMessage;
  engine::Weak<engine::Text> _txtHint;
  engine::Weak<engine::Image> _closeImage;
  engine::Weak<engine::Button> _btnCloseAd;
  std::vector<Hopper> _hoppers;
};
