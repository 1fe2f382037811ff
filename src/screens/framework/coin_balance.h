#pragma once
// Shows the player's coin balance on a text of the menus. When the balance changes the number
// rolls to the new value over a short real-time moment instead of jumping, so it counts up
// (or down) while the game's time stands still as well. Main thread only.

#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"

namespace engine {
class Text;
}  // namespace engine
class PlayerController;

class CoinBalance : public engine::Behaviour {
 public:
  /// Real seconds a change takes to roll to its new value.
  static constexpr float kRollSeconds = 0.3f;

  /// The text that shows the balance (set in the scene).
  engine::Weak<engine::Text> txtCoins;

  /// Shows the balance at once.
  void OnActivated() override;
  /// Rolls towards the balance when it has changed.
  void OnFrame() override;

  std::string className() const override { return "CoinBalance"; }

 private:
  /// The balance now; none while there is no profile yet.
  std::optional<double> Balance();
  /// Shows the balance at once, without rolling.
  void Jump();
  void Write(double value);

  engine::Weak<PlayerController> _player;
  /// A balance has been shown since the last activation.
  bool _known = false;
  double _shown = 0;
  double _from = 0;
  double _target = 0;
  float _rolled = 0;
};
