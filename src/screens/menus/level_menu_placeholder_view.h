#pragma once
// PLACEHOLDER until the real level menu lands: the view of a plain level menu, the mode as its
// title, a home button and the mode's levels as simple buttons grouped by band.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/level.h"
#include "data/level_object_data.h"
#include "engine/core/component.h"
#include "ui/basic_view.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

class LevelMenuPlaceholderView : public BasicView {
 public:
  /// One level's button and its level.
  using LevelButton = std::pair<engine::Button*, LevelPtr>;
  /// Lays the bands' level buttons out under the list (set by the scene: the buttons' look).
  using LevelButtonBuilder = std::function<std::vector<LevelButton>(
      engine::SceneObject& levelList, const std::vector<LevelObjectData>& bands)>;

  engine::Weak<engine::Text> txtTitle;
  engine::Weak<engine::Button> btnClose;
  /// The container of the level buttons, rebuilt at every entry.
  engine::Weak<engine::SceneObject> levelList;
  LevelButtonBuilder buildLevelButtons;

  /// "NORMAL" for NORMAL, "REVERSE" for any other mode.
  void SetLevelTitle(Mode mode);
  /// Replaces the level buttons by those of these bands; answers them in level order.
  std::vector<LevelButton> RebuildLevels(const std::vector<LevelObjectData>& bands);

  std::string className() const override { return "LevelMenuPlaceholderView"; }
};
