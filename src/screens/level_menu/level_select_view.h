#pragma once
// One pooled level button of the level menu: the level's number, the band's colour, a lock
// mark while the level is locked and its earned stars. The level menu fills it from a level on
// every entry and binds its click to that level. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "data/level.h"
#include "engine/core/behaviour.h"
#include "engine/core/component.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

class LevelSelectView : public engine::Behaviour {
 public:
  using ClickCallback = std::function<void(const LevelPtr& level)>;

  /// The level number.
  engine::Weak<engine::Text> txtLevel;
  /// The button's face, tinted with the band colour.
  engine::Weak<engine::Image> imgLevel;
  /// The lock mark, active while the level is locked.
  engine::Weak<engine::SceneObject> goLock;
  /// The star images, in order.
  std::vector<engine::Weak<engine::Image>> stars;
  engine::Weak<engine::Button> btnLevelSelect;

  /// The level's number, the lock mark (active exactly while levelData.locked), the band's
  /// colour and the earned stars, in that order.
  void UpdateLevelSelectView(const Level& level);
  /// The number written plainly.
  void SetLevelText(int level);
  /// The face takes the band's colour from the level catalogue.
  void SetLevelColor(LevelType type);
  /// Star i (from 0) yellow when i < starsCount, grey otherwise.
  void SetStars(int starsCount);
  void SetLock(bool islocked);
  /// A click on the button calls callback(level).
  void AddClickListener(ClickCallback callback, LevelPtr level);
  /// Removes every click listener of the button.
  void RemoveListener();

  std::string className() const override { return "LevelSelectView"; }
};
